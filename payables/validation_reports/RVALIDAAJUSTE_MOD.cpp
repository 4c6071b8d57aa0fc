/*
 * Prints the type 8 report: Execute builds one AdjustmentsRun, whose Run opens the page, installs
 * the heading and lets ReadValidatedContraRecibos push the contra-recibos one at a time into
 * line(). Two running Sums are kept, one for the current supplier and one for the report, and a
 * supplier's total is printed when the supplier number changes. This grouping relies on the rows
 * arriving in supplier order. Run itself prints the last supplier's total and the report's,
 * because no further line comes to trigger them.
 */
#include "payables/validation_reports/RVALIDAAJUSTE_MOD.h"

#include "payables/validation_reports/ValidatedContraRecibos.h"
#include "payables/validation_reports/ValidationHeading.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/report/ReportFrame.h"

#include <QTime>

using namespace qv::report;
using payables::validation::ValidatedContraRecibo;
using payables::validation::ValidationRequest;
using payables::validation::ValidationSelection;

namespace {

const QString kObject = QStringLiteral("RVALIDAAJUSTE");
const QString kNarrow = QStringLiteral("Arial Narrow");
const QString kAbadi = QStringLiteral("Abadi MT Condensed");
const QString kMoney = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString kN6 = QStringLiteral("#####0;-####0");
const QString kN4 = QStringLiteral("###0;-##0");

// Left and right edges of an amount column. Detail lines and totals take them from the same table,
// so a column moved there stays aligned in both.
struct Span {
    int l, r;
};
// BRUTO, IVA, AJUSTE, AJ-IVA, NETO.
constexpr Span kAmountX[5] = {{235, 290}, {293, 341}, {343, 393}, {396, 443}, {446, 514}};

// A count and the five amounts of the report.
struct Sums {
    int count = 0;
    qv::Currency amounts[5];
    void Add(const ValidatedContraRecibo& c)
    {
        ++count;
        // The order must match kAmountX and the array in contraRecibo, as the three are tied by
        // index alone. coreieps, coreimpbon and coreivabon have no column in this report and are
        // not summed.
        const qv::Currency* v[5] = {&c.coreimpc, &c.coreiva, &c.coreimpa, &c.coreimpaiva, &c.coreimtot};
        for (int i = 0; i < 5; ++i)
            amounts[i] += *v[i];
    }
};

QString num(int v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }

class AdjustmentsRun {
public:
    // Date and time are taken once here, so the heading shows the same start on each page. The
    // request is kept by reference and must outlive the object.
    explicit AdjustmentsRun(const ValidationRequest& r)
        : r_(r), run_(15, {.pageRule = PageRule::WholePage}), today_(qv::Date::Today()),
          started_(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")))
    {
    }

    void Run()
    {
        // If the page cannot be opened, the run stops before any query and draws no totals.
        if (!run_.OpenGraphic(QStringLiteral("SCR"), QStringLiteral("01 Validacíon de ajustes aplicados a contra recibos"),
                              {.orientation = 2, .maximised = true}))
            return;
        run_.SetHeading([this](ReportRun&) { return heading(); });
        // heading() prints bank_, so the name has to be fetched before the first line is drawn.
        bank_ = payables::validation::BankName(r_.Banco, kObject, QStringLiteral("R01622"));
        bool first = true;
        payables::validation::ReadValidatedContraRecibos(
            r_, kObject, QStringLiteral("R01623"),
            [&](const ValidatedContraRecibo& c) {
                line(c, first);
                first = false;
            },
            ValidationSelection::Adjustments);
        // Both totals are drawn even when no line was accepted, then with a count of 0. A request
        // of another type than 8 ends the same way, since the reader selects nothing for it.
        total(false, supplier_);
        total(true, report_);
        run_.End();
    }

private:
    int heading()
    {
        // left, centre and right shift the three blocks of the shared titles sideways to fit this
        // page; they are offsets, not positions.
        payables::validation::DrawValidationTitles(
            run_, {.request = r_, .bank = bank_, .started = started_, .day = today_, .left = 9, .centre = -13,
                   .right = -35});
        run_.Shade(7, 113, 977, 159, 255);
        run_.Shade(9, 115, 975, 157, 255);
        run_.Font(kNarrow, 7, true);
        // The two group captions whole side by side, the dates' one ending
        // before the adjustment's "FOLIO".
        run_.Text(QStringLiteral("<<< =======================  IMPORTES  ======================= >>>"), 236, 121, 512,
                  133, 256);
        run_.Text(QStringLiteral("<<<=====================   F E C H A S   D E  =====================>>>"), 512, 121,
                  789, 133, 256);
        static const payables::validation::ValidationCaption captions[] = {
            {"PROVEEDOR", 17, 121, 63, 133},   {"U. OPERATIVA", 22, 139, 73, 151}, {"CONTRA", 122, 121, 152, 133},
            {"RECIBO", 125, 139, 152, 151},    {"FOLIO", 168, 121, 191, 133},      {"PUBLI.", 168, 139, 191, 151},
            {"SEM.", 204, 130, 221, 142},      {"BRUTO", 250, 139, 275, 151},      {"IVA", 312, 139, 323, 151},
            {"AJUSTE", 354, 139, 382, 151},    {"AJ-IVA", 408, 139, 430, 151},     {"NETO", 467, 139, 487, 151},
            {"EMISIÓN", 520, 139, 550, 151},   {"VEN-PROV", 555, 139, 592, 151},   {"PUBLIC.", 597, 139, 625, 151},
            {"VEN-NAFIN", 629, 139, 667, 151}, {"DESC.", 675, 139, 696, 151},      {"P-PROV", 710, 139, 737, 151},
            {"PAG-BAN", 747, 139, 778, 151},   {"FOLIO", 789, 121, 812, 133},      {"AJUSTE", 786, 139, 814, 151},
            {"DESCRIPCIÓN", 867, 130, 916, 142}};
        payables::validation::DrawCaptions(run_, captions);
        return 168;
    }

    void line(const ValidatedContraRecibo& c, bool first)
    {
        report_.Add(c);
        // The closing total must be drawn from the old sums before they are cleared. With
        // suppliers 10, 10, 12 the third line first prints a total with count 2, then starts again
        // from 0 for supplier 12.
        if (!first && c.provnum != current_) {
            total(false, supplier_);
            supplier_ = {};
        }
        // The first flag covers a supplier numbered 0: it equals the initial current_, so the
        // comparison alone would leave the name empty.
        if (first || c.provnum != current_) {
            current_ = c.provnum;
            supplierName_ = c.provnom;
        }
        // Read before Add raises the count; afterwards it would be false for each line and no
        // supplier name would be printed.
        const bool opens = supplier_.count == 0;
        supplier_.Add(c);
        // 34 is the 18 of the supplier row plus the 16 of a plain line. Both go in one band, so
        // the name is placed together with its first contra-recibo, which is drawn at y + 18.
        run_.Band(opens ? 34 : 16, [&](int y) {
            if (opens) {
                run_.Font(kNarrow, 8, true);
                run_.Text(num(current_, kN6), 16, y, 45, y + 14, 258);
                run_.Text(supplierName_.toUpper(), 54, y, 383, y + 15, 0);
            }
            contraRecibo(c, opens ? y + 18 : y, opens);
        });
    }

    void contraRecibo(const ValidatedContraRecibo& c, int y, bool opens)
    {
        run_.Font(kAbadi, 8);
        run_.Text(num(c.emprsuc, QStringLiteral("#")), 22, y, 27, y + 13, 258);
        run_.Text(c.unitName.toUpper(), 32, y, 118, y + 15, 0);
        run_.Font(kAbadi, 7, true);
        run_.Text(num(c.corenume, kN6), 123, y, 152, y + 10, 258);
        run_.Font(kAbadi, 7);
        run_.Text(num(c.corefolio, kN4), 170, y, 189, y + 11, 258);
        run_.Text(num(c.periodo, QStringLiteral("##;-#")), 208, y, 217, y + 11, 258);
        const qv::Currency* amounts[5] = {&c.coreimpc, &c.coreiva, &c.coreimpa, &c.coreimpaiva, &c.coreimtot};
        for (int i = 0; i < 5; ++i) {
            run_.Font(kNarrow, 7, i == 4);
            run_.Text(qv_stdfu_mod::FormatNumber(*amounts[i], kMoney), kAmountX[i].l, y, kAmountX[i].r,
                      y + (i >= 3 ? 15 : 12), i == 0 && opens ? 258 : 2);
        }
        run_.Font(kNarrow, 7);
        // The pairs follow the fixed order of DrawDates, from corefrxs to corefpagobco, and must
        // stay under the captions EMISIÓN to PAG-BAN in heading().
        static const int dateX[7][2] = {{518, 553}, {556, 591}, {594, 629}, {631, 666},
                                        {668, 703}, {706, 741}, {745, 780}};
        payables::validation::DrawDates(run_, c, dateX, y, y + 12);
        run_.Text(c.conceptName, 817, y, 966, y + 12, 272);
        run_.Font(kNarrow, 8);
        run_.Text(num(c.coreajufolio, kN6), 786, y, 815, y + 14, 258);
    }

    // Draws the double rule and the sums for a supplier or, with grand set, for the report in a
    // taller band. It does not reset the sums; line() does that for the supplier.
    void total(bool grand, const Sums& s)
    {
        run_.Band(grand ? 50 : 29, [&](int y) {
            run_.Rule(7, y + (grand ? 10 : 5), 977, y + (grand ? 10 : 5));
            run_.Rule(7, y + (grand ? 12 : 3), 977, y + (grand ? 12 : 3));
            const int top = y + (grand ? 17 : 13);
            run_.Font(QStringLiteral("Arial"), 7, true);
            if (grand)
                run_.Text(QStringLiteral("TOTAL"), 163, y + 16, 189, y + 26, 256);
            else
                run_.Text(QStringLiteral("TOTAL POR PROVEEDOR"), 78, top, 189, top + 10, 256);
            run_.Font(kAbadi, 8, true);
            run_.Text(num(s.count, kN4), 201, top, 224, top + 13, 258);
            for (int i = 0; i < 5; ++i) {
                run_.Font(kNarrow, 7, i == 4);
                run_.Text(qv_stdfu_mod::FormatNumber(s.amounts[i], kMoney), kAmountX[i].l, top, kAmountX[i].r,
                          top + (i >= 3 ? 15 : 12), 2);
            }
        });
    }

    const ValidationRequest& r_;
    ReportRun run_;
    qv::Date today_;
    QString started_;
    QString bank_;
    std::int32_t current_ = 0;
    QString supplierName_;
    Sums supplier_, report_;
};

} // namespace

namespace RVALIDAAJUSTE_MOD {
void Execute(const ValidationRequest& request)
{
    // The temporary lives until Run returns, so the request need only last for this call.
    AdjustmentsRun(request).Run();
}
} // namespace RVALIDAAJUSTE_MOD
