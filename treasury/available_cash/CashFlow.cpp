/*
 * Turns movement, factoring and virtual lines into sixteen rounded figures per operative unit.
 * ReadCashFlow reads the movement lines into memory, cuts them into runs of equal branch and unit,
 * and for each run collects unrounded sums in raw: the factoring total, the virtual lines placed
 * by virtualFigure, and the movements placed by figureOf from the spending type the catalogue
 * gives. It rounds the sums into a UnitCashFlow and hands that to the caller's function before it
 * starts the next unit.
 */
#include "treasury/available_cash/CashFlow.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QHash>
#include <QList>
#include <QPair>

#include <cstdint>

using qv::Currency;
using qv::data::Cursor;

namespace treasury {

namespace {

// One movement line copied out of the cursor so that it outlives the read. The status and flow
// type are kept without trailing blanks, because they are compared whole later.
struct Movement {
    short branch = 0;
    short unit = 0;
    qv::Date date;
    Currency amount;
    std::int32_t item = 0;
    short providerClass = 0;
    QString status;
    QString flowType;
    QString branchName;
    QString unitName;
};

// Counts the characters of the decimal text: 76213 gives 5, 430202 gives 6. A minus sign would
// count too.
int digitCount(std::int32_t item) { return int(QString::number(item).size()); }

bool centralCollection(std::int32_t item)
{
    return (item >= 95101 && item <= 95123) || item == 95156 || item == 95173 || item == 95302;
}

// The figure an income or expense movement goes to; -1 for none.
int figureOf(const QString& type, const Movement& m)
{
    const std::int32_t item = m.item;
    // Exact items are tested before the digit count, since 76213, 76226 and the central collection
    // items also have five digits and would otherwise land in other income. An income item of six
    // digits other than 430202 goes nowhere.
    if (type == u"I") {
        if (item == 76213)
            return kCollections;
        if (item == 430202)
            return kFiscalResources;
        if (centralCollection(item))
            return kCentralCollections;
        if (item == 76226)
            return kIncomeServices;
        if (digitCount(item) == 5)
            return kOtherIncome;
        return -1;
    }
    if (type == u"E") {
        if (item == 760213)
            return kLocalExpenses;
        // An item refused here falls through to the later tests: 290102 with status O and provider
        // class 1 ends in other expenses, as it has six digits, while with class 4 it reaches -1.
        // Maize, local expenses and management services are taken whatever the class.
        if ((item == 290102 || item == 290104 || item == 290106 || item == 290123) && m.status != u"O"
            && m.providerClass != 4)
            return kCentralSuppliers;
        if (item == 290101)
            return kMaize;
        if (item == 760226)
            return kExpenseServices;
        if (m.providerClass != 4 && digitCount(item) == 6)
            return kOtherExpenses;
    }
    return -1;
}

int virtualFigure(std::int32_t code)
{
    switch (code) {
    case 10: return kExternalFinancing;
    case 100: return kMaizeAndServices;
    case 101: return kMaizeReserve;
    case 102: return kBeanReserve;
    case 103: return kFinancing;
    default: return -1;
    }
}

} // namespace

Currency UnitCashFlow::Income() const
{
    Currency s;
    // The enum keeps the income figures at 0 to 5, so this loop and the one in Expenses split the
    // array without overlap.
    for (int i = 0; i < kIncomeFigures; ++i)
        s += figures[i];
    return s;
}

Currency UnitCashFlow::Expenses() const
{
    Currency s;
    for (int i = kIncomeFigures; i < kFigureCount; ++i)
        s += figures[i];
    return s;
}

Currency RoundToUnits(const Currency& value)
{
    // the system's rounding, halves up (error 6 past the largest amount)
    return qv_stdfu_mod::Round(value, 0);
}

void ReadCashFlow(const CashFlowRun& run, const qv::Date& cutoff, const std::function<bool(const UnitCashFlow&)>& unit)
{
    qvcsgral_MOD::ConnectOnce();
    const qv::Date start = qv::Date::fromYmd(cutoff.year(), 1, 1);
    const qv::Date end = cutoff.datePart();
    const short conn = qvmdlcon_MOD::ConnDefault;

    // The movement lines, grouped by branch and unit (one statement for one
    // branch, one for all).
    const QString movementsSql = QStringLiteral(
        "SELECT T1.Consec, T1.SucCve, T1.effecha, T1.efimporte, T1.ppartida, T1.provcls, T1.efstatus, "
        "T1.eftipoflujo, T2.SucDesc, T3.UopRazon, T1.UopCve FROM ZEP.FEFLUJO1 T1 "
        "INNER JOIN ZEP.VW_SUCURSAL_VOSK T2 ON T2.SucCve = T1.SucCve "
        "INNER JOIN ZEP.VW_UO_VOSK T3 ON T3.SucCve = T1.SucCve AND T3.UopCve = T1.UopCve WHERE %1"
        "T1.eftipoflujo <> 'L' ORDER BY T1.SucCve, T1.UopCve");
    const bool oneBranch = run.branch >= 0;
    // The two query texts take different parameters, so each has its own cursor name: prefix P0746
    // gives P07462 for one branch and P07462A for all.
    Cursor& mv = Cursor::Declare(conn, run.cursorPrefix + (oneBranch ? QStringLiteral("2") : QStringLiteral("2A")),
                                 run.object, movementsSql.arg(oneBranch ? QStringLiteral("T1.SucCve = ? AND ") : QString()));
    mv.SetFetchSize(10);
    if (oneBranch)
        mv.SetShort(1, run.branch);
    // The lines are read whole before the units are worked out, so that no
    // other statement runs while this one is open.
    QList<Movement> lines;
    for (int st = mv.FetchFirst(); st == 0; st = mv.FetchNext()) {
        Movement m;
        m.branch = mv.GetShort(2);
        m.date = mv.GetDateValue(3).datePart();
        m.amount = mv.GetCurrency(4);
        m.item = mv.GetLong(5);
        m.providerClass = mv.GetShort(6);
        m.status = qv::RTrim(mv.GetText(7));
        m.flowType = qv::RTrim(mv.GetText(8));
        m.branchName = mv.GetText(9);
        m.unitName = mv.GetText(10);
        m.unit = mv.GetShort(11);
        lines << m;
    }
    mv.SetClosable();

    Cursor& factoring = Cursor::Declare(
        conn, run.cursorPrefix + QStringLiteral("3"), run.object,
        QStringLiteral("SELECT SUM(facbimp) FROM ZEP.FACBAN1 WHERE fabfepago >= ? AND fabfepago <= ? "
                       "AND emprempr = ? AND emprsuc = ?"));
    Cursor& virtuals = Cursor::Declare(
        conn, run.cursorPrefix + QStringLiteral("4"), run.object,
        QStringLiteral("SELECT ConsecV, effechav, UopCve, SucCve, efimportev, ppartidav FROM ZEP.FEFLUJOVIRT1 "
                       "WHERE effechav >= ? AND effechav <= ? AND SucCve = ? AND UopCve = ? "
                       "ORDER BY effechav, ppartidav, SucCve, UopCve, ConsecV"));
    virtuals.SetFetchSize(10);
    Cursor& catalogue = Cursor::Declare(
        qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle), run.cursorPrefix + QStringLiteral("5"), run.object,
        QStringLiteral("SELECT PARTCVE, PARTAYO, CAPITTPOGASTO, CONCPTCVE, CAPITCVE FROM CATALOGOS.V_PARTIDA "
                       "WHERE PARTAYO = ? AND PARTCVE = ? ORDER BY PARTAYO, CAPITCVE, CONCPTCVE, PARTCVE"));
    catalogue.SetFetchSize(10);
    // Spending type per year and item, read once per run; "" for an item the
    // catalogue lacks in that year.
    QHash<QPair<int, std::int32_t>, QString> types;
    const auto spendingType = [&](int year, std::int32_t item) {
        const auto key = qMakePair(year, item);
        auto it = types.constFind(key);
        if (it != types.constEnd())
            return *it;
        QString type;
        catalogue.SetShort(1, short(year)).SetLong(2, item);
        for (int st = catalogue.FetchFirst(); st == 0; st = catalogue.FetchNext())
            type = qv::RTrim(catalogue.GetText(3));   // with several rows the last one read decides
        catalogue.SetClosable();
        // An item not found is stored too, with its empty type, so its later movements do not
        // query the catalogue again.
        types.insert(key, type);
        return type;
    };
    // Dates of the range, end inclusive whatever time of day a column holds.
    const QString from = qvdtfun_mod::ToIsoDate(start) + QStringLiteral(" 00:00:00");
    const QString to = qvdtfun_mod::ToIsoDate(end) + QStringLiteral(" 23:59:59");

    // Each pass takes lines i to j - 1, one unit's, and ends with i = j. Lines of units 1, 1 and 2
    // in one branch give the runs 0 to 1 and 2 to 2. This rests on the query's ORDER BY: without
    // it one unit could be handed over several times, each with part of its movements.
    for (qsizetype i = 0; i < lines.size();) {
        qsizetype j = i;
        while (j < lines.size() && lines[j].branch == lines[i].branch && lines[j].unit == lines[i].unit)
            ++j;
        const Movement& first = lines[i];
        if (run.skipUnitZero && first.unit == 0) {
            i = j;
            continue;
        }
        UnitCashFlow u;
        u.branch = first.branch;
        u.unit = first.unit;
        u.unitName = first.unitName;
        u.branchName = first.branchName;
        std::array<Currency, kFigureCount> raw{};

        // SUM returns one row even when no payment matches. A plain assignment is enough below
        // because nothing else feeds kFactoring.
        factoring.SetDateTime(1, from).SetDateTime(2, to).SetShort(3, u.branch).SetShort(4, u.unit);
        if (factoring.FetchFirst() == 0)
            raw[kFactoring] = factoring.GetCurrency(1);
        factoring.SetClosable();

        if (!(run.skipBranches3And5Virtual && (u.branch == 3 || u.branch == 5))) {
            virtuals.SetDateTime(1, from).SetDateTime(2, to).SetShort(3, u.branch).SetShort(4, u.unit);
            for (int st = virtuals.FetchFirst(); st == 0; st = virtuals.FetchNext())
                if (const int f = virtualFigure(virtuals.GetLong(6)); f >= 0)
                    raw[f] += virtuals.GetCurrency(5);
            virtuals.SetClosable();
        }

        for (qsizetype k = i; k < j; ++k) {
            const Movement& m = lines[k];
            // The query sets no dates, so the range is applied here; a unit whose movements all
            // lie outside it is still handed over, with its factoring and virtual sums. The flow
            // type is tested again after trimming, which also catches an L stored with trailing
            // blanks.
            if (m.date < start || m.date > end || m.flowType == u"L")
                continue;
            if (const int f = figureOf(spendingType(m.date.year(), m.item), m); f >= 0)
                raw[f] += m.amount;
        }
        // Rounding comes after a figure's lines are summed: two movements of 0.30 in one figure
        // give 0.60 and so 1, while 0.30 in each of two income figures gives 0 and 0, and Income
        // then returns 0.
        for (int f = 0; f < kFigureCount; ++f)
            u.figures[f] = RoundToUnits(raw[f]);
        // The cursors read for the unit have been released by now, so the function can run
        // statements of its own. False leaves the remaining units out.
        if (!unit(u))
            return;
        i = j;
    }
}

} // namespace treasury
