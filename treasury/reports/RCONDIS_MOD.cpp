/*
 * Prints, for one unit at a time, the dispersed amounts by chapter, the concentrated amounts by
 * deposit concept and the difference of the two totals. Both entry points print through Unit,
 * which holds the running totals; its office flag and its Cursors pick the statements, columns and
 * positions of the variant. RCONDIS_MOD asks for the dates and names its single unit in the page
 * header, while RCONDISOF_MOD receives the dates, reads the list of units first and makes a Unit
 * for each. Within a unit the order is fixed: a section must have run before its total is printed.
 */
#include "treasury/reports/RCONDIS_MOD.h"

#include "treasury/reports/ReportLookups.h"
#include "treasury/reports/TreasuryReport.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QString>
#include <utility>

using namespace Qt::StringLiterals;
using qv::data::Cursor;
using treasury::reports::TreasuryReport;
using treasury::reports::kArial;
using treasury::reports::kAmount;
using treasury::reports::kDate;

namespace {

const QString kReceived = u"Recepción de Recursos de Oficinas Centrales"_s;
const QString kSent = u"Envío de Recursos a Oficinas Centrales"_s;

QString money(const qv::Currency& v) { return qv_stdfu_mod::FormatNumber(v, kAmount); }

// The ordinals of each variant's statements.
struct Cursors {
    int concentrations, chapterName, branchName, unitName, lines, conceptName, itemChapter;
};
// Filled by position, in the order of the fields. Within a variant each statement needs an ordinal
// of its own, as names are looked up while a section's cursor is being read; Execute itself takes
// 2 for a branch and 3 for head office. The 0 is not used, since only head office looks up
// itemChapter.
constexpr Cursors kBranchCursors{3, 4, 5, 6, 7, 8, 0};
constexpr Cursors kOfficeCursors{4, 7, 8, 9, 5, 10, 6};

// One unit's two sections and its final block; the positions of the
// branch variant, or of head office's (`office`).
struct Unit {
    TreasuryReport& r;
    const Cursors& cursors;
    bool office;
    // One catalogue year serves the whole range, that of its first date: in a range from December
    // to January the chapters are named by December's year.
    short catalogueYear;
    qv::Date from, to;
    // These only grow, so a Unit serves one branch and unit, once; a second pass would add to the
    // first.
    qv::Currency dispersed, concentrated;

    void text(const QString& t, int left, int right, int y, int align = 256) { r.run().Text(t, left, y, right, y + 14, align); }

    void dispersion(short branch, short unit)
    {
        // SumRuns adds up neighbouring rows with the same first column, so the order must begin
        // with capitul: rows of 50 and 30 in chapter 1000 and of 20 in 2000 give lines of 80 and
        // 20. Unsorted, a chapter could be printed more than once.
        Cursor& c = r.Statement(cursors.lines,
                                u"SELECT capitul, importetotal, ppartida FROM ZEP.DISPERSION1 WHERE SucCve = ? "
                                "AND UopCve = ? AND fecha_solpago >= ? AND fecha_solpago <= ? ORDER BY %1"_s
                                    .arg(office ? u"capitul"_s : u"capitul, ppartida"_s));
        c.SetShort(1, branch).SetShort(2, unit).SetDate(3, from).SetDate(4, to);
        int firstItem = 0;
        TreasuryReport::SumRuns(
            c, 1, 2,
            [&](long chapter, const qv::Currency& sum) {
                int shown = int(chapter);
                if (office) {
                    // head office names the chapter its catalogue gives the run's first item
                    const treasury::reports::BudgetItem item =
                        treasury::reports::ItemOfYear(r, cursors.itemChapter, firstItem, catalogueYear);
                    // An item with neither name nor chapter counts as not found, and the run keeps
                    // its own chapter. A run of 2000 whose item belongs to 3000 is shown as 3000,
                    // number and name alike.
                    if (!item.name.isEmpty() || item.chapter != 0)
                        shown = item.chapter;
                }
                const QString name =
                    treasury::reports::ChapterName(r, cursors.chapterName, catalogueYear, shown).toUpper();
                dispersed += sum;
                r.Block(25, [&](int y) {
                    r.run().Font(kArial, office ? 8 : 9);
                    text(qv_stdfu_mod::FormatNumber(shown, u"###0;-##0"_s), office ? 60 : 100, office ? 132 : 185,
                         y + 5, 258);
                    text(name, office ? 150 : 205, office ? 560 : 600, y + 5);
                    text(money(sum), office ? 640 : 580, office ? 754 : 695, y + 5, 258);
                });
            },
            [&](Cursor& row) { firstItem = row.GetLong(3); });
    }

    void concentration(short branch, short unit)
    {
        // Head office adds up importeconx and a branch importecon, so the two reports can show
        // different amounts for the same deposits. The order by concepcon is what gives one line
        // per concept.
        Cursor& c = r.Statement(cursors.concentrations,
                                u"SELECT concepcon, %1 FROM ZEP.CONCENTRACION WHERE SucCve = ? AND UopCve = ? "
                                "AND fechacon >= ? AND fechacon <= ? ORDER BY concepcon"_s
                                    .arg(office ? u"importeconx"_s : u"importecon"_s));
        c.SetShort(1, branch).SetShort(2, unit).SetDate(3, from).SetDate(4, to);
        TreasuryReport::SumRuns(c, 1, 2, [&](long deposit, const qv::Currency& sum) {
            const QString name = treasury::reports::ConceptName(r, cursors.conceptName, int(deposit));
            r.Block(25, [&](int y) {
                r.run().Font(kArial, 9);
                text(qv_stdfu_mod::FormatNumber(deposit, u"#0;-0"_s), 100, 143, y + 5, 258);
                text(name, 165, 500, y + 5);
                text(money(sum), 580, office ? 752 : 695, y + 5, 258);
            });
            concentrated += sum;
        });
    }

    void heading(const QString& caption, bool rules)
    {
        r.Block(40, [&](int y) {
            auto& p = r.run();
            if (rules)
                p.Rule(10, y + 1, 790, y + 1);
            p.Font(kArial, 9, true);
            text(caption, office ? 80 : 10, office ? 450 : 354, y + 13, office ? 256 : 258);
            text(u"Importes"_s, 600, office ? 740 : 695, y + 13, 258);
            if (rules)
                p.Rule(10, y + 39, 790, y + 39);
        });
    }

    // Both sections of the unit and its final block.
    void sections(short branch, short unit)
    {
        // Only head office writes this caption here; a branch has it in its page header.
        if (office)
            heading(kReceived, false);
        dispersion(branch, unit);
        r.Block(40, [&](int y) {
            auto& p = r.run();
            p.Shade(10, y + 5, office ? 805 : 790, y + 35, 200);
            p.Font(kArial, office ? 8 : 9, true);
            if (office)
                text(u"Total de Recepción de Recursos de Oficinas Centrales"_s, 150, 516, y + 13, 258);
            else
                text(u"Total"_s, 500, 560, y + 13);
            text(money(dispersed), 580, office ? 754 : 695, y + 13, 258);
        });
        heading(kSent, !office);
        concentration(branch, unit);
        // Both sums are complete only after the two sections. Dispersed 1,000 and concentrated 700
        // give 300; the difference is negative when the unit sent more than it received. A unit
        // without rows still gets its total blocks, with zeros.
        const qv::Currency difference = dispersed - concentrated;
        r.Block(65, [&](int y) {
            auto& p = r.run();
            p.Shade(10, y + 5, office ? 800 : 790, y + 60, 147);
            p.Font(kArial, 9, true);
            if (office) {
                text(u"Total de Envío de Recursos a Oficinas Centrales"_s, 200, 569, y + 13, 258);
                text(u"Diferencia"_s, 500, 628, y + 37, 258);
            } else {
                text(u"Total"_s, 500, 560, y + 13);
                text(u"Diferencia"_s, 500, 580, y + 37);
            }
            text(money(concentrated), 580, office ? 757 : 695, y + 13, 258);
            text(money(difference), 580, office ? 757 : 695, y + 37, 258);
        });
    }
};

// An empty date gives year 0, so that no year is taken from a day that is not there.
short yearOf(const qv::Date& d) { return d.isEmptyDay() ? short(0) : short(d.year()); }

// The title, the run's stamp and the date range.
void titleAndRange(TreasuryReport& t, int titleLeft, int stampLeft, int rangeY, const qv::Date& from,
                   const qv::Date& to)
{
    // The height of the dates varies: 100 for a branch, whose names stand above them, and 75 for
    // head office. They are 14 high and so end above the rule that follows, at 124 and at 100.
    auto& p = t.run();
    p.Font(kArial, 14, true);
    p.Text(u"Resúmen de Recursos a Sucursales"_s, titleLeft, 0, titleLeft + 340, 21);
    t.Stamp(stampLeft, 790);
    p.Font(kArial, 9, true);
    p.Text(u"Del:"_s, 10, rangeY, 40, rangeY + 14);
    p.Text(u"al"_s, 127, rangeY, 136, rangeY + 14);
    p.Font(kArial, 9);
    p.Text(qvdtfun_mod::FormatDate(from, kDate), 45, rangeY, 106, rangeY + 14);
    p.Text(qvdtfun_mod::FormatDate(to, kDate), 150, rangeY, 211, rangeY + 14);
}

} // namespace

namespace RCONDIS_MOD {

void Execute(short& branch, short& unit)
{
    qvcsgral_MOD::ConnectOnce();
    TreasuryReport r(*treasury::reports::FindModule(u"RCONDIS_MOD"_s));
    qv::Date from, to;
    // The dates are asked before the output is opened, so a report given up at the dates opens
    // nothing.
    if (!treasury::reports::AskDates(r, from, to) || !r.Open())
        return;
    // Unit copies the dates and takes its catalogue year from them, so it is made after AskDates
    // has filled them.
    Unit u{.r = r, .cursors = kBranchCursors, .office = false, .catalogueYear = yearOf(from), .from = from, .to = to};
    // The names, when a request of the unit falls in the range.
    QString branchName, unitName;
    Cursor& h = r.Statement(2, u"SELECT periodo FROM ZEP.DISPERSION WHERE SucCve = ? AND UopCve = ? "
                               "AND fecha_solpago >= ? AND fecha_solpago <= ? ORDER BY periodo"_s);
    h.SetShort(1, branch).SetShort(2, unit).SetDate(3, from).SetDate(4, to);
    // Only the existence of a row counts; the period selected is not used. Without one the names
    // stay blank in the header, though deposits may still be listed.
    const bool requests = h.FetchFirst() == 0;
    h.SetClosable();
    if (requests) {
        branchName = treasury::reports::BranchName(r, kBranchCursors.branchName, branch).toUpper();
        unitName = treasury::reports::UnitName(r, kBranchCursors.unitName, branch, unit).toUpper();
    }
    // The names are captured by reference and must last until End, as pages are drawn up to then.
    // The 160 returned lies just below the last rule, at 155.
    r.SetHeader([&](TreasuryReport& t) {
        auto& p = t.run();
        titleAndRange(t, 185, 645, 100, from, to);
        p.Font(kArial, 9, true);
        p.Text(u"Sucursal:"_s, 10, 60, 140, 74);
        p.Text(u"Unidad Operativa:"_s, 10, 80, 140, 94);
        p.Font(kArial, 9);
        p.Text(branchName, 150, 60, 600, 74);
        p.Text(unitName, 150, 80, 600, 94);
        p.Rule(10, 124, 805, 124);
        p.Font(kArial, 9, true);
        p.Text(kReceived, 10, 133, 391, 147, 258);
        p.Text(u"Importes"_s, 600, 133, 695, 147, 258);
        p.Rule(10, 155, 805, 155);
        return 160;
    });
    u.sections(branch, unit);
    r.End();
}

} // namespace RCONDIS_MOD

namespace RCONDISOF_MOD {

void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& from, const qv::Date& to)
{
    qvcsgral_MOD::ConnectOnce();
    TreasuryReport r(*treasury::reports::FindModule(u"RCONDISOF_MOD"_s));
    // The two ranges apply independently: branches 1 to 2 with units 5 to 6 take 1/5, 1/6, 2/5 and
    // 2/6, but not 1/9, although it sorts between them.
    Cursor& c = r.Statement(3, u"SELECT SucCve, UopCve FROM ZEP.VW_UO_VOSK WHERE SucCve >= ? AND SucCve <= ? "
                               "AND UopCve >= ? AND UopCve <= ? ORDER BY SucCve, UopCve"_s);
    c.SetShort(1, branchFrom).SetShort(2, branchTo).SetShort(3, unitFrom).SetShort(4, unitTo);
    QList<std::pair<short, short>> units;
    TreasuryReport::Rows(c, [&](Cursor& row) { units.append({row.GetShort(1), row.GetShort(2)}); });
    if (!r.Open())
        return;
    r.SetHeader([&](TreasuryReport& t) {
        t.run().Rule(10, 65, 805, 65);
        titleAndRange(t, 165, 633, 75, from, to);
        t.run().Rule(10, 100, 805, 100);
        return 105;
    });
    for (const auto& [branch, unit] : units) {
        // A new Unit for each pair starts its totals at zero. Here the names are looked up whether
        // or not the unit has requests.
        Unit u{.r = r, .cursors = kOfficeCursors, .office = true, .catalogueYear = yearOf(from), .from = from,
               .to = to};
        const QString branchName = treasury::reports::BranchName(r, kOfficeCursors.branchName, branch).toUpper();
        const QString unitName = treasury::reports::UnitName(r, kOfficeCursors.unitName, branch, unit).toUpper();
        r.Block(50, [&](int y) {
            auto& p = r.run();
            p.Font(kArial, 10, true);
            p.Text(u"Sucursal:"_s, 5, y + 15, 75, y + 31);
            p.Text(branchName, 80, y + 15, 410, y + 31);
            p.Text(u"U. Operativa:"_s, 415, y + 15, 500, y + 31);
            p.Text(unitName, 505, y + 15, 805, y + 31);
        });
        u.sections(branch, unit);
    }
    r.End();
}

} // namespace RCONDISOF_MOD
