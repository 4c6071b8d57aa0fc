/*
 * Reads the names and budget items that report lines print, and interprets the answers typed into
 * the report prompts. A lookup takes the report's statement for the given ordinal, binds its
 * values and then keeps either the first row or the last one. Branch and unit names go through the
 * shared lookups instead, under the same cursor naming. Since the ordinal selects the cursor, a
 * module must give each of its lookups an ordinal of its own.
 */
#include "treasury/reports/ReportLookups.h"

#include "common/lookups/BranchUnitNames.h"
#include "treasury/reports/TreasuryReport.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>

using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace treasury::reports {

namespace {

// The connection for the CATALOGOS queries. Those on ZEP pass none and so run on the default one
// of TreasuryReport::Statement.
short catalogs() { return qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle); }

// Fetches one row at most. The text is taken before the result is released, and the release
// happens even when no row was found.
QString first(Cursor& c, int column)
{
    QString text;
    if (c.FetchFirst() == 0)
        text = qv::RTrim(c.GetText(column));
    c.SetClosable();
    return text;
}

// Each row overwrites the one before, so the query's ORDER BY decides which one wins. The columns
// must come as number, name, chapter. Without rows the asked number remains, with a blank name and
// chapter 0.
BudgetItem lastRow(Cursor& c, int item)
{
    BudgetItem found{.number = item};
    TreasuryReport::Rows(c, [&](Cursor& row) {
        found.number = row.GetLong(1);
        found.name = qv::RTrim(row.GetText(2));
        found.chapter = row.GetLong(3);
    });
    return found;
}

} // namespace

// The shared lookup gets this module's cursor name and statement object, so its cursor fits in
// with those made by Statement. No result becomes a blank name.
QString BranchName(TreasuryReport& r, int ordinal, short branch)
{
    return qv::RTrim(qv::lookups::ReadBranchName(branch, qv::lookups::NameSource::View,
                                                 {CursorName(r.values(), ordinal), StatementObject(r.values())})
                         .value_or(QString()));
}

QString UnitName(TreasuryReport& r, int ordinal, short branch, short unit)
{
    return qv::RTrim(qv::lookups::ReadUnitName(branch, unit, qv::lookups::NameSource::View,
                                               {CursorName(r.values(), ordinal), StatementObject(r.values())})
                         .value_or(QString()));
}

QString BankName(TreasuryReport& r, int ordinal, short bank)
{
    Cursor& c = r.Statement(ordinal, u"SELECT bnomban FROM ZEP.BCBANCO WHERE bnumban = ? ORDER BY bnumban"_s);
    c.SetShort(1, bank);
    return first(c, 1);
}

QString ChapterName(TreasuryReport& r, int ordinal, short year, int chapter)
{
    Cursor& c = r.Statement(ordinal, u"SELECT nomcapi FROM CATALOGOS.V_CAPITUL WHERE ayopar = ? AND capitul = ?"_s,
                            catalogs());
    c.SetShort(1, year).SetLong(2, chapter);
    return first(c, 1);
}

QString ConceptName(TreasuryReport& r, int ordinal, int depositConcept)
{
    Cursor& c = r.Statement(
        ordinal, u"SELECT conceptodescrip FROM ZEP.BKCONCEPTOSDEPOSITOS WHERE cve = 1 AND conceptodeposito = ?"_s);
    c.SetLong(1, depositConcept);
    return first(c, 1);
}

BudgetItem ItemOfYear(TreasuryReport& r, int ordinal, int item, short year)
{
    Cursor& c = r.Statement(ordinal, u"SELECT PARTCVE, PARTDES, CAPITCVE FROM CATALOGOS.V_PARTIDA "
                                     "WHERE PARTCVE = ? AND PARTAYO = ? ORDER BY PARTCVE"_s,
                            catalogs());
    c.SetLong(1, item).SetShort(2, year);
    return lastRow(c, item);
}

BudgetItem ItemOfLatestYear(TreasuryReport& r, int ordinal, int item)
{
    // PARTAYO must sort ascending because lastRow keeps the final row: an item listed for 2019 and
    // 2021 answers with its 2021 name and chapter.
    Cursor& c = r.Statement(ordinal, u"SELECT PARTCVE, PARTDES, CAPITCVE FROM CATALOGOS.V_PARTIDA WHERE PARTCVE = ? "
                                     "ORDER BY PARTAYO, CAPITCVE, CONCPTCVE, PARTCVE"_s,
                            catalogs());
    c.SetLong(1, item);
    return lastRow(c, item);
}

BudgetItem OlderItem(TreasuryReport& r, int ordinal, int item, short year)
{
    Cursor& c = r.Statement(ordinal, u"SELECT ppartida, pnombre, capitul FROM ZEP.PARTIDA2 "
                                     "WHERE ppartida = ? AND ayopar = ? ORDER BY ppartida"_s);
    c.SetLong(1, item).SetShort(2, year);
    return lastRow(c, item);
}

bool AskDates(TreasuryReport& r, qv::Date& from, qv::Date& to)
{
    QList<qv::report::AskEntry> entries{
        {.kind = 1, .length = 10, .label = u"Fecha Inicial: "_s, .picture = u"99/99/9999"_s},
        {.kind = 1, .length = 10, .label = u"Fecha Final: "_s, .picture = u"99/99/9999"_s}};
    // On cancel both dates are left as the caller passed them.
    if (!r.Ask(entries))
        return false;
    from = AnswerDate(entries[0].value);
    to = AnswerDate(entries[1].value);
    return true;
}

qv::Date AnswerDate(const QString& text)
{
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDate(text.trimmed(), u"dd/mm/yyyy"_s, invalid);
    return invalid != 0 ? qv::Date::empty() : d;
}

// Reads an optional sign, then digits, then at most one decimal; whatever follows is ignored. So
// "12.5" gives 13, "-12.5" gives -13 and "12.49" gives 12, as only the first decimal counts.
long AnswerNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    long value = 0;
    bool digits = false;
    // The limit stops reading after nine significant digits, so the value never passes 999999999
    // and fits a 32-bit long.
    for (; i < t.size() && t[i].isDigit() && value < 100000000; ++i, digits = true)
        value = value * 10 + t[i].digitValue();
    // A digit is needed before the decimal point: ".7" or a lone sign answers 0.
    if (!digits)
        return 0;
    if (i + 1 < t.size() && t[i] == u'.' && t[i + 1].isDigit() && t[i + 1].digitValue() >= 5)
        ++value;
    // The sign is applied after rounding, which is what makes halves go away from zero on both
    // sides.
    return negative ? -value : value;
}

} // namespace treasury::reports
