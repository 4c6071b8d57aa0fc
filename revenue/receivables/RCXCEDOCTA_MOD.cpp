/*
 * Prints a client's movements over a period as a graphic report with a running balance. Both
 * Execute functions feed one routine, Run, whose perUnit flag selects the cursor names and whether
 * the movements are limited to the given series. Run asks for the output first, then connects,
 * reads the branch and unit names, registers the heading and prints one band per movement. The
 * balance starts at the opening amount handed in by the caller; it is not worked out here.
 */
#include "revenue/receivables/RCXCEDOCTA_MOD.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/receivables/StatementMovements.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/Clock.h"

#include <QDateTime>

namespace revenue::receivables {

using qv::Currency;
using qv::data::Cursor;

namespace {

// Each movement's texts are 14 units high and start at y or y + 1, so they end at y + 15 at the
// latest and stay inside the band.
constexpr int BandHeight = 16;
// The part after the semicolon is the picture for negative amounts, so a balance in the client's
// favour prints with a minus sign.
const QString AmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");

// Gives an empty text when the branch has no name, so the heading prints with a blank line instead
// of stopping the report.
QString BranchName(const QString& cursor, const QString& object, short branch)
{
    return qv::RTrim(qv::lookups::ReadBranchName(branch, qv::lookups::NameSource::View, {cursor, object})
                         .value_or(QString()));
}

// Returns false when the user cancels the output or it cannot be opened; otherwise the result is
// that of closing the run.
bool Run(bool perUnit, short branch, short unit, const qv::Date& first, const qv::Date& last, const QString& rfc,
         const QString& clientName, const Currency& opening, const QStringList& series)
{
    const QString object = perUnit ? QStringLiteral("RCXCEDOCTA") : QStringLiteral("RCXCEDOCTAGLOBAL");
    QString output;
    // Asked before connecting, so a cancelled report reads nothing from the database.
    if (!qv::report::AskOutput(QStringLiteral("Estado de Cuenta"), output))
        return false;
    // Taken once, so that the date and time in the heading stay the same however long the report
    // takes.
    const QDateTime now = qv::clock::Now();
    const QString runDate = now.toString(QStringLiteral("dd/MM/yy"));
    const QString runTime = now.toString(QStringLiteral("hh:mm:ss"));

    qv::report::ReportRun run(15);
    if (!run.OpenGraphic(output, QStringLiteral("Estado de Cuenta"), {.orientation = 2}))
        return false;
    qvcsgral_MOD::ConnectOnce();
    const QString branchName = BranchName(perUnit ? QStringLiteral("R10092") : QStringLiteral("R10142"), object, branch);
    QString unitName;
    // Called only for the unit's name, which it puts in unitName; the series it returns are
    // ignored, because the ones to select by come in as a parameter.
    UnitSeries(branch, unit, perUnit ? QStringLiteral("R10093") : QStringLiteral("R10143"), object, &unitName);

    // The heading holds references to the local values above, so they must stay alive and
    // unchanged until run.End().
    run.SetHeading([&](qv::report::ReportRun& r) {
        r.Rule(0, 103, 1003, 103);
        r.Rule(0, 166, 1003, 166);
        r.Font(QStringLiteral("Courier New"), 9);
        r.Text(runDate, 939, 6, 994, 20, 258);
        r.Text(runTime, 939, 21, 994, 35, 258);
        // The page number is asked for while the heading is being drawn, not when it is
        // registered.
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 953, 36, 994, 50, 258);
        r.Text(rfc, 112, 85, 202, 99, 256);
        r.Text(clientName, 207, 86, 766, 100, 256);
        r.Text(qvdtfun_mod::FormatDate(last, QStringLiteral("dd/mm/yyyy")), 279, 110, 348, 124, 256);
        r.Text(qvdtfun_mod::FormatDate(first, QStringLiteral("dd/mm/yyyy")), 174, 111, 243, 125, 256);
        r.Text(qv_stdfu_mod::FormatNumber(opening, AmountPicture), 890, 86, 987, 100, 258);
        // A font holds for the texts that follow it, so the heading is grouped by font and not by
        // position; a text moved to another group changes its look.
        r.Font(QStringLiteral("Courier New"), 9, true);
        r.Text(QStringLiteral("Razon Social :"), 7, 84, 104, 99, 256);
        r.Text(QStringLiteral("Saldo Inicial :"), 778, 86, 882, 101, 256);
        // 172.5 units at its font: it ends where the first date begins
        r.Text(QStringLiteral("Periodo de Informacion :"), 1, 111, 174, 126, 256);
        r.Text(QStringLiteral("Al :"), 249, 110, 276, 125, 256);
        r.Font(QStringLiteral("Courier New"), 11);
        r.Text(branchName, 297, 1, 746, 17, 257);
        r.Text(unitName.toUpper(), 344, 20, 703, 36, 257);
        r.Font(QStringLiteral("Courier New"), 12, true);
        r.Text(QStringLiteral("GERENCIA DE TESORERÍA"), 412, 46, 621, 63, 256);
        r.Text(QStringLiteral("ESTADO DE CUENTA"), 433, 65, 592, 82, 256);
        r.Font(QStringLiteral("MS Sans Serif"), 8, true);
        r.Text(QStringLiteral("Fecha:"), 886, 7, 925, 19, 256);
        r.Text(QStringLiteral("Hora:"), 886, 22, 917, 34, 256);
        r.Text(QStringLiteral("Página:"), 886, 37, 929, 49, 256);
        r.Text(QStringLiteral("Fecha"), 15, 152, 50, 164, 256);
        r.Text(QStringLiteral("Documento"), 68, 153, 132, 165, 256);
        r.Text(QStringLiteral("Serie"), 157, 152, 186, 164, 256);
        r.Text(QStringLiteral("Folio"), 209, 151, 236, 163, 256);
        r.Text(QStringLiteral("Met. Pago"), 258, 152, 316, 164, 256);
        r.Text(QStringLiteral("F o l i o    F i s c a l"), 381, 152, 493, 164, 256);
        r.Text(QStringLiteral("Total"), 586, 153, 615, 165, 256);
        r.Text(QStringLiteral("Cargo"), 693, 151, 726, 163, 256);
        r.Text(QStringLiteral("Abono"), 813, 152, 849, 164, 256);
        r.Text(QStringLiteral("Saldo Final"), 913, 151, 976, 163, 256);
        // 171 lies just below the lower rule at 166, which keeps the first movement clear of the
        // column titles.
        return 171;
    });

    // The global report comes here with perUnit false and an empty series list.
    StatementQuery q{.rfc = rfc, .first = first, .last = last, .series = series, .perUnit = perUnit};
    Currency balance = opening;
    for (const Movement& m : LoadMovements(q, perUnit ? QStringLiteral("R10094") : QStringLiteral("R10144"), object, true)) {
        const Currency charge = m.charge();
        const Currency credit = m.credit();
        // Updated before the band is drawn, so each line shows the balance after its own movement:
        // an opening 1,000.00 with a charge of 200.00 prints 1,200.00, and a credit of 50.00 on
        // the next line prints 1,150.00. A movement whose type is not 1 to 4 gets an empty label
        // but still prints and still counts here.
        balance += charge - credit;
        // Charges print as "Factura" (charge notes too), credits as "Recibo".
        const QString label = m.tipo == 1 || m.tipo == 4 ? QStringLiteral("Factura")
                              : m.tipo == 2 || m.tipo == 3 ? QStringLiteral("Recibo")
                                                          : QString();
        run.Band(BandHeight, [&](int y) {
            run.Font(QStringLiteral("Courier New"), 9);
            run.Text(qvdtfun_mod::FormatDate(m.fecha, QStringLiteral("dd/mm/yyyy")), 2, y, 71, y + 14, 256);
            run.Text(label, 75, y, 144, y + 14, 256);
            run.Text(m.serie, 148, y, 196, y + 14, 256);
            run.Text(m.folio, 200, y, 255, y + 14, 256);
            run.Text(m.metodoPago, 272, y, 292, y + 14, 256);
            run.Text(m.folioFiscal, 303, y + 1, 554, y + 15, 256);
            run.Text(qv_stdfu_mod::FormatNumber(m.total, AmountPicture), 560, y, 657, y + 14, 258);
            run.Text(qv_stdfu_mod::FormatNumber(charge, AmountPicture), 661, y, 758, y + 14, 258);
            run.Text(qv_stdfu_mod::FormatNumber(credit, AmountPicture), 762, y, 859, y + 14, 258);
            run.Text(qv_stdfu_mod::FormatNumber(balance, AmountPicture), 882, y + 1, 979, y + 15, 258);
        });
    }
    return run.End();
}

} // namespace

} // namespace revenue::receivables

namespace RCXCEDOCTA_MOD {
// The four series are passed on as one list: invoices, credit notes, charge notes, receipts.
bool Execute(short branch, short unit, const qv::Date& first, const qv::Date& last, const QString& rfc,
             const QString& clientName, const qv::Currency& opening, const QString& serFact, const QString& serNoCre,
             const QString& serNoCar, const QString& serRec)
{
    return revenue::receivables::Run(true, branch, unit, first, last, rfc, clientName, opening,
                                     {serFact, serNoCre, serNoCar, serRec});
}
} // namespace RCXCEDOCTA_MOD

namespace RCXCEDOCTAGLOBAL_MOD {
bool Execute(short branch, short unit, const qv::Date& first, const qv::Date& last, const QString& rfc,
             const QString& clientName, const qv::Currency& opening, const QString&, const QString&, const QString&,
             const QString&)
{
    return revenue::receivables::Run(false, branch, unit, first, last, rfc, clientName, opening, {});
}
} // namespace RCXCEDOCTAGLOBAL_MOD
