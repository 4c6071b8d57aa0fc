/*
 * Draws the validation report on the viewer, with a supplier's name above its first contra-recibo
 * and a total below its last. ValidationRun opens the document, registers the heading, and feeds
 * the rows read to line(), which notices a change of supplier and closes the previous group. Rows
 * and totals take their amount positions from one shared table, so the columns stay in line. The
 * sums for supplier and report are members that line() updates and total() prints, and Run prints
 * the final two totals after the reading.
 */
#include "payables/validation_reports/RVALIDA1_MOD.h"

#include "payables/validation_reports/ValidatedContraRecibos.h"
#include "payables/validation_reports/ValidationHeading.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QTime>

using namespace qv::report;
using payables::validation::ValidatedContraRecibo;
using payables::validation::ValidationRequest;
using payables::validation::ValidationSums;

namespace {

const QString kObject = QStringLiteral("RVALIDA1");
const QString kNarrow = QStringLiteral("Arial Narrow");
const QString kAbadi = QStringLiteral("Abadi MT Condensed");
const QString kArial = QStringLiteral("Arial");
const QString kMoney = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString kMoneyPlain = QStringLiteral("########0.00;-#######0.00");
const QString kN6 = QStringLiteral("#####0;-####0");
const QString kN4 = QStringLiteral("###0;-##0");

// The x boxes of the eight amount columns, in amount order.
struct Span {
    int l, r;
};
// Used for rows and totals alike. The captions in heading() have positions of their own, so moving
// a column means changing them as well.
constexpr Span kAmountX[8] = {{207, 262}, {265, 320}, {323, 370}, {372, 427},
                              {430, 466}, {468, 515}, {517, 564}, {566, 621}};

QString num(int v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }

class ValidationRun {
public:
    // The starting time is fixed here and shown on the pages as it stands; the request is held by
    // reference and has to outlive the run.
    explicit ValidationRun(const ValidationRequest& r)
        : r_(r), run_(15), started_(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")))
    {
    }

    void Run()
    {
        // When no document opens, nothing is read and the run ends quietly.
        if (!run_.OpenGraphic(QStringLiteral("SCR"), QStringLiteral("01 Validación de Contrarecibos"),
                              {.orientation = 2, .maximised = true}))
            return;
        // The callback holds `this` and reads the members when a heading is drawn, so the bank's
        // name is fetched before the rows are laid.
        run_.SetHeading([this](ReportRun&) { return heading(); });
        bank_ = payables::validation::BankName(r_.Banco, kObject, QStringLiteral("R01582"));
        bool first = true;
        payables::validation::ReadValidatedContraRecibos(r_, kObject, QStringLiteral("R01583"),
                                                         [&](const ValidatedContraRecibo& c) {
                                                             line(c, first);
                                                             first = false;
                                                         });
        // Closes the last supplier, which has no following row to do so. An empty reading still
        // prints both totals with zeros.
        total(23, 1, 10, QStringLiteral("TOTAL POR PROVEEDOR"), 44, supplier_, false);
        total(31, 12, 18, QStringLiteral("TOTAL"), 129, report_, true);
        run_.End();
    }

private:
    int heading()
    {
        // The date of the server, read at each page.
        const qv::Date server =
            qvdtfun_mod::DateOnly(qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault)));
        payables::validation::DrawValidationTitles(run_, {.request = r_, .bank = bank_, .started = started_,
                                                          .day = server});
        // Two nested boxes, two units apart, frame the captions; their lower edge is at 162, so
        // the rows can start at the 168 returned below.
        run_.Shade(4, 113, 1006, 162, 255);
        run_.Shade(6, 115, 1004, 160, 255);
        run_.Font(kArial, 8, true);
        run_.Text(QStringLiteral("<<<===========  IMPORTES  ===========>>>"), 222, 122, 456, 135, 256);
        run_.Text(QStringLiteral("<<<============   F E C H A S   D E  ============>>>"), 629, 121, 905, 134, 256);
        static const payables::validation::ValidationCaption captions[] = {
            {"PROVEEDOR", 15, 123, 61, 135},   {"U. OPERATIVA", 20, 139, 71, 151}, {"CONTRA", 120, 123, 150, 135},
            {"RECIBO", 122, 139, 149, 151},    {"FOLIO", 156, 130, 179, 142},      {"SEM.", 186, 130, 203, 142},
            {"IMPORTE", 218, 139, 251, 151},   {"IVA", 287, 139, 298, 151},        {"IEPS", 338, 139, 354, 151},
            {"AJUSTE", 385, 139, 413, 151},    {"IVA-AJUSTE", 427, 139, 469, 151}, {"BON.", 484, 139, 501, 151},
            {"IVA-BON", 526, 139, 555, 151},   {"NETO", 583, 139, 603, 151},       {"EMISIÓN", 631, 139, 661, 151},
            {"VEN-PROV", 666, 139, 703, 151},  {"PUBLIC.", 712, 139, 740, 151},    {"VEN-NAFIN", 747, 138, 785, 150},
            {"DESC.", 796, 139, 817, 151},     {"P-PROV", 833, 139, 860, 151},     {"PAG-BAN", 871, 139, 902, 151},
            {"ZAVOD", 913, 139, 937, 151},     {"ZAVOD", 942, 121, 966, 133},      {"DESC.", 944, 139, 965, 151},
            {"ZAVOD", 973, 121, 997, 133},     {"BANCO", 973, 139, 998, 151}};
        run_.Font(kNarrow, 7, true);
        payables::validation::DrawCaptions(run_, captions);
        return 168;
    }

    void line(const ValidatedContraRecibo& c, bool first)
    {
        report_.Add(c);
        // The old total is printed before its sums are cleared, and this row is added further
        // down, after the change of supplier is settled. In another order it would count for the
        // previous supplier.
        if (first || c.provnum != current_) {
            if (!first) {
                total(23, 1, 10, QStringLiteral("TOTAL POR PROVEEDOR"), 44, supplier_, false);
                supplier_ = {};
            }
            current_ = c.provnum;
            supplierName_ = c.provnom;
        }
        // Must be read before the row is added: a count of 0 marks the first row of a supplier,
        // including the first of the report.
        const bool opens = supplier_.count == 0;
        supplier_.Add(c);
        // The supplier's name and its first row share one band of 34, so they are placed together;
        // the row then starts 18 below the name. Later rows take 14.
        run_.Band(opens ? 34 : 14, [&](int y) {
            int top = y;
            if (opens) {
                run_.Font(kNarrow, 8, true);
                run_.Text(num(current_, kN6), 8, y, 37, y + 14, 258);
                run_.Text(supplierName_.toUpper(), 43, y, 372, y + 15, 0);
                top = y + 18;
            }
            contraRecibo(c, top, opens);
        });
    }

    // The contra-recibo line at `y`: the first line of a supplier keeps its
    // own vertical boxes and alignments.
    void contraRecibo(const ValidatedContraRecibo& c, int y, bool opens)
    {
        const int b = y + 12;
        const int o = opens ? 0 : 1;   // week, folio and number sit one unit lower on a continuation
        run_.Font(kAbadi, 7);
        run_.Text(num(c.corefolio, kN4), 160, y + o, 179, y + 11 + o, 258);
        run_.Text(num(c.periodo, QStringLiteral("##;-#")), 192, y + o, 201, y + 11 + o, 258);
        run_.Font(kAbadi, 7, true);
        run_.Text(num(c.corenume, kN6), 121, y + o, 150, y + 10 + o, 258);
        run_.Font(kNarrow, 7);
        run_.Text(num(c.emprsuc, QStringLiteral("#")), 15, y + (opens ? 1 : 0), 18, b + (opens ? 1 : 0), 258);
        run_.Text(c.unitName.toUpper(), 22, y, 114, y + (opens ? 15 : 13), 0);
        // Same order as kAmountX and as the captions from IMPORTE to NETO; the loop pairs them by
        // index alone.
        const qv::Currency* amounts[8] = {&c.coreimpc,    &c.coreiva,    &c.coreieps,   &c.coreimpa,
                                          &c.coreimpaiva, &c.coreimpbon, &c.coreivabon, &c.coreimtot};
        // IEPS, bonus and its VAT without thousands; the alignments of the two kinds of line.
        static const int alignFirst[8] = {258, 258, 258, 2, 2, 258, 258, 258};
        static const int alignNext[8] = {258, 2, 258, 2, 2, 2, 2, 2};
        for (int i = 0; i < 8; ++i) {
            // The net amount is last, so switching to bold here leaves the others as they were;
            // the font is set back after the loop.
            if (i == 7)
                run_.Font(kNarrow, 7, true);
            const bool plain = i == 2 || i == 5 || i == 6;
            run_.Text(qv_stdfu_mod::FormatNumber(*amounts[i], plain ? kMoneyPlain : kMoney), kAmountX[i].l, y,
                      kAmountX[i].r, b, opens ? alignFirst[i] : alignNext[i]);
        }
        run_.Font(kNarrow, 7);
        // Seven boxes for the dates, lying under the captions from EMISIÓN to PAG-BAN.
        static const int dateX[7][2] = {{630, 665}, {669, 704}, {709, 744}, {749, 784},
                                        {789, 824}, {829, 864}, {869, 904}};
        payables::validation::DrawDates(run_, c, dateX, y, b);
        run_.Text(num(c.corecegap, kN6), 914, y, 937, b, 258);
        run_.Text(num(c.coreprefcegap, kN6), 944, y, 967, b, 258);
        run_.Text(num(c.corecegappaga, kN6), 974, y, 997, b, 258);
    }

    // Serves both kinds of total; the offsets count from the top of the band. For a supplier the
    // rule is at 1 and the amounts run from 9 to 21 within a height of 23. For the report the
    // rules are at 10 and 12 and the amounts start at 17, within 31.
    void total(int height, int ruleY, int textY, const QString& caption, int captionX, const ValidationSums& s,
               bool grand)
    {
        run_.Band(height, [&](int y) {
            run_.Rule(4, y + ruleY, 1006, y + ruleY);
            if (grand)
                run_.Rule(4, y + 10, 1006, y + 10);
            run_.Font(QString(), 7, true);
            run_.Text(caption, captionX, y + textY, 155, y + textY + 10, 256);
            run_.Text(num(s.count, kN4), 174, y + textY, 193, y + textY + 10, 258);
            run_.Font(kNarrow, 7);
            const int top = grand ? y + 17 : y + 9;
            for (int i = 0; i < 8; ++i) {
                // In the grand total the second amount sits one unit lower, ending at 18 + 12 =
                // 30, still inside the band.
                const int t = grand && i == 1 ? top + 1 : top;
                // Uses the grouped picture for the eight sums, also where the rows print plain
                // figures.
                run_.Text(qv_stdfu_mod::FormatNumber(s.amounts[i], kMoney), kAmountX[i].l, t, kAmountX[i].r, t + 12,
                          2);
            }
        });
    }

    const ValidationRequest& r_;
    ReportRun run_;
    QString started_;
    QString bank_;
    // Supplier of the group being printed; its starting value is not consulted, because the first
    // row is recognised by its own flag.
    std::int32_t current_ = 0;
    QString supplierName_;
    // The first is cleared when the supplier changes, the second is carried through the whole
    // reading.
    ValidationSums supplier_, report_;
};

} // namespace

namespace RVALIDA1_MOD {
void Execute(const ValidationRequest& request)
{
    // The run is a temporary that lives until Run returns, and the heading callback that points to
    // it is used within that time.
    ValidationRun(request).Run();
}
} // namespace RVALIDA1_MOD
