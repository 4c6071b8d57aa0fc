/*
 * Draws the adjustments on the report viewer as pages of fixed columns. Execute opens the
 * document, gives the run a callback that draws the page heading, and then turns each line from
 * ForEachAdjustment into bands: one per carrying contra-recibo, followed by one with the figures.
 * The column positions in the detail band and in the heading are separate literals, so moving a
 * column means changing both.
 */
#include "payables/validation_reports/PAJUSTESOC_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportFrame.h"

#include <QTime>

using namespace payables::payments;
using qv::report::ReportRun;
using qv_stdfu_mod::FormatNumber;
using namespace Qt::StringLiterals;

namespace PAJUSTESOC_MOD {

namespace {

constexpr int kLeft = 256, kCentre = 257, kRight = 258;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kNumber = u"#####0;-####0"_s;

// A horizontal rule from 0 to 960, the full width used by the heading; it draws straight on the
// viewer, not through the run.
void line(int y, int pen) { QVRView::Instance().QvDrawLine(0, y, 960, y, pen, 0, 0, 0); }
QString date(const qv::Date& d) { return d.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(d, u"dd/mm/yyyy"_s); }

// Draws the title, date range, clock, page number and column titles, and answers 94, the position
// just under its last rule at 93.
int heading(ReportRun& r, const AdjustmentsRequest& a, const QString& time)
{
    // The date is asked of the server each time the heading is drawn, while the time comes from
    // the workstation, read once in Execute. An empty answer from the server leaves the date
    // blank.
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    r.Font(u"Times New Roman"_s, 10, true);
    r.Text(u"AJUSTES APLICADOS EN OFICINA CENTRAL"_s, 348, 0, 613, 14, kLeft);
    r.Font(u"Times New Roman"_s, 8);
    r.Text(u"MODULO DE CUENTAS POR PAGAR"_s, 389, 17, 572, 30, kLeft);
    r.Text(date(a.Fein), 404, 33, 457, 46, kCentre);
    r.Text(u"AL"_s, 473, 33, 487, 46, kLeft);
    r.Text(date(a.Fefi), 500, 33, 553, 46, kCentre);
    r.Font(u"Arial Narrow"_s, 8);
    r.Text(u"Fecha:"_s, 846, 0, 874, 14, kLeft);
    r.Text(now.isEmpty() ? QString() : date(qvdtfun_mod::IsoToDate(now)), 900, 0, 945, 14, kRight);
    r.Text(u"Hora:"_s, 846, 16, 867, 30, kLeft);
    r.Text(time, 882, 16, 945, 30, kRight);
    r.Text(u"Página:"_s, 846, 32, 876, 46, kLeft);
    r.Text(u"de"_s, 918, 32, 927, 46, kLeft);
    r.Font(u"Arial Narrow"_s, 7);
    r.Text(FormatNumber(r.pages(), kNumber), 894, 32, 917, 44, kLeft);
    r.Text(u"{{Pages}}"_s, 914, 32, 949, 47, 2);
    line(50, 2);
    line(52, 1);
    r.Font(u"Arial"_s, 8, true);
    struct Head {
        const char16_t* text;
        int x1, x2, y;
    };
    // Titles of two lines stand at 56 and 72, those of one line at 64, halfway between: "FOLIO" is
    // drawn above "AJUSTE", with "PROVEEDOR" level with the middle of the pair.
    for (const Head& h : {Head{u"PROVEEDOR", 5, 68, 64}, Head{u"UNIDAD OPERATIVA", 83, 184, 64},
                          Head{u"FOLIO", 204, 235, 56}, Head{u"AJUSTE", 199, 239, 72},
                          Head{u"CONCEPTO", 312, 370, 64}, Head{u"IMPORTE", 448, 495, 64},
                          Head{u"IVA", 521, 538, 64}, Head{u"TOTAL", 570, 605, 64}, Head{u"CONTRA", 618, 662, 56},
                          Head{u"RECIBO", 621, 659, 72}, Head{u"FECHA", 691, 725, 56}, Head{u"VENC.", 673, 704, 72},
                          Head{u"PAGO", 725, 754, 72}, Head{u"PARTIDA", 767, 812, 64},
                          Head{u"U.O. QUE", 835, 879, 56}, Head{u"EXPIDIO CR", 828, 886, 72},
                          Head{u"ZAVOD", 902, 938, 64}})
        r.Text(QString::fromUtf16(h.text), h.x1, h.y, h.x2, h.y + 13, kLeft);
    line(91, 2);
    line(93, 1);
    return 94;
}

} // namespace

bool Execute(const AdjustmentsRequest& a)
{
    // Read before the run starts so that every heading shows the same time. The heading callback
    // refers to this variable and to the request, and both outlive the run.
    const QString time = QTime::currentTime().toString(u"hh:mm:ss"_s);
    ReportRun run(15, {.pageRule = qv::report::PageRule::WholePage});
    if (!run.OpenGraphic(u"SCR"_s, u"Ajustes aplicados en oficina central"_s, {.orientation = 2, .maximised = true}))
        return false;
    run.SetHeading([&](ReportRun& r) { return heading(r, a, time); });
    ForEachAdjustment(a, u"P01862"_s, u"PAJUSTESOC"_s, [&](const AdjustmentLine& l) {
        for (const CarryingContraRecibo& cr : l.carriers)
            run.Band(20, [&](int y) {
                run.Font(u"Arial Narrow"_s, 8, true);
                run.Text(FormatNumber(int(cr.provnum), u"###0;-##0"_s), 5, y, 34, y + 14, kRight);
                run.Text(cr.provider, 41, y, 240, y + 14, kLeft);
            });
        // The last carrier's dates, issuing unit and ZAVOD; blanks without one.
        const CarryingContraRecibo cr = l.carriers.isEmpty() ? CarryingContraRecibo{} : l.carriers.last();
        // Written once per adjustment, whatever the number of carriers: two carriers give two
        // bands of 20 and then this one of 12, while none gives this band alone.
        run.Band(12, [&](int y) {
            // Both bands choose their font themselves, since the supplier band and the heading use
            // other ones.
            run.Font(u"Arial"_s, 7);
            run.Text(l.unitName.toUpper(), 76, y, 199, y + 11, 0);
            run.Text(FormatNumber(int(l.folio), kNumber), 205, y, 234, y + 11, kRight);
            run.Text(l.conceptName, 242, y, 441, y + 11, 272);
            run.Text(FormatNumber(l.amount, kAmount), 444, y, 499, y + 11, 2);
            run.Text(FormatNumber(l.vat, kAmount), 502, y, 557, y + 11, 2);
            // The total is worked out here from the two amounts before it: 100.00 with a VAT of
            // 16.00 prints 116.00.
            run.Text(FormatNumber(l.amount + l.vat, kAmount), 560, y, 615, y + 11, 2);
            run.Text(FormatNumber(int(l.contraRecibo), kNumber), 626, y, 655, y + 11, kRight);
            run.Text(date(cr.due), 666, y, 711, y + 11, kCentre);
            run.Text(date(cr.paid), 717, y, 762, y + 11, kCentre);
            run.Text(FormatNumber(int(l.item), u"#######0;-######0"_s), 770, y, 809, y + 11, kRight);
            run.Text(cr.issuingUnit.toUpper(), 818, y, 897, y + 11, kLeft);
            run.Text(FormatNumber(int(cr.zavod), kNumber), 906, y, 935, y + 11, kRight);
        });
    });
    run.End();
    return true;
}

} // namespace PAJUSTESOC_MOD
