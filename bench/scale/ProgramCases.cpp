// The payables, single-window and treasury programs' list panels and the
// payables reports (Cases.h).
#include "bench/scale/Cases.h"

#include "bench/scale/Driving.h"
#include "bench/scale/Figures.h"
#include "bench/scale/PageClock.h"
#include "bench/scale/ScaleData.h"

#include "payables/contra_recibo_elaboration/WSELEC03.h"
#include "payables/payment_requests/WCPTEMPORAL.h"
#include "payables/reports/ContraReciboListings.h"
#include "payables/reports/debt_ageing/DebtAgeing.h"
#include "payables/reports/debt_ageing/RCPSABANA_MOD.h"
#include "payables/selection/WSELEC01.h"
#include "payables/statements/RCPEDOCUENTA_MOD.h"
#include "payables/statements/StatementArgs.h"
#include "single_window/invoices/WVUMAESTRO.h"
#include "single_window/maize_queries/WMAREPORTES.h"
#include "single_window/nafin/WCEGAP_FACTORAJE1.h"
#include "single_window/nafin/WCONSULTACRPUBLICA.h"
#include "single_window/nafin/WCONVERTIRNEGOCIABLES.h"
#include "single_window/payment/WMASELPAGO.h"
#include "single_window/payment/WVUSELECCCR.h"
#include "treasury/authorisation/WAUTORIZADIS.h"
#include "treasury/branch_requests/WABCDISPERSIONSUC.h"
#include "treasury/concentration/WABCCONCENTRACION.h"
#include "treasury/sending/WABCDIS.h"
#include "runtime/core/Date.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace scale {

namespace {

// Each call names a panel class, the filters typed into it by control name, and last the values
// the panel opens with. Those trailing values are positional and mostly short, so two swapped ones
// still compile and the panel simply opens on other data; keep them in the order of the panel's
// own opening parameters.
void newerPanels(const char* engine, const Args& a)
{
    // The large supplier is held in two forms because the panels differ: WVUMAESTRO and
    // WVUSELECCCR are filtered by RFC, WSELEC03, WMASELPAGO and WMAREPORTES by supplier number.
    const QString large = QString::fromLatin1(scale::kLargeSupplierRfc);
    const QString supplier = QString::number(scale::kLargeSupplier);
    // Kept as text, since it is typed into fields and also spliced into dates: "15/06/%1" becomes
    // 15 June of the pending year.
    const QString year = QString::number(scale::kPendingYear);
    const QString user = QStringLiteral("ADMIN"), clerk = QStringLiteral("CAPTURA");
    const QString environment = QStringLiteral("Desarrollo");
    // Declared short so that they are handed on as short; a bare literal 1 would be deduced as
    // int.
    const short one = 1, noHome = 0, company = 1, id = 2;
    // The branch with lines not sent yet (branch 10 at the organisation's scale).
    const short branch = short(scale::UnsentBranch(a.options));
    const int area = 500;
    const Shows listing{.listsAtOpening = true};
    // Payables.
    PanelFigures<payables::WSELEC01>(engine, a, "WSELEC01", "head office's default, weeks 1 to 52", {},
                                     {{"edtQVVPeriodo", QStringLiteral("1")}, {"edtQVVPeriodo1", QStringLiteral("52")}},
                                     one, one);
    // The combo box is given the text of its entry, accents and case included, not an index;
    // rewording that entry in the panel breaks this case.
    PanelFigures<payables::WSELEC03>(engine, a, "WSELEC03", "large supplier, a year", {},
                                     {{"edtQVVAnio", year},
                                      {"edtQVVProvnum", supplier},
                                      {"cmbQVVStatus", QStringLiteral("Pendientes de contrarrecibo")}},
                                     one, one,
                                     QStringLiteral("OFICINAS CENTRALES"), QStringLiteral("Unidad Central"), clerk);
    // Nothing is typed here: with the listing flag the rows are expected as the panel opens, so
    // the filter list stays empty.
    PanelFigures<payables::WCPTEMPORAL>(engine, a, "WCPTEMPORAL", "the movements sent to payment", listing, {},
                                        one, one,
                                        noHome, noHome);
    // Single window.
    PanelFigures<single_window::WVUMAESTRO>(engine, a, "WVUMAESTRO", "large supplier in the large unit", {},
                                            {{"edtQVVAnio", year}, {"edtQVVFprovrfc", large}}, one, one, clerk,
                                            company);
    PanelFigures<single_window::WVUSELECCCR>(engine, a, "WVUSELECCCR", "large supplier in the large unit", {},
                                             {{"edtQVVCrprovrfc", large}}, one, one, clerk);
    PanelFigures<single_window::WMASELPAGO>(engine, a, "WMASELPAGO", "the large supplier's open maize lines", {},
                                            {{"edtQVVFprovnum", supplier}}, one, one);
    // The range runs from the first day of the first year to the last day of the pending year, so
    // it widens by itself if either constant moves. This panel opens without arguments.
    PanelFigures<single_window::WMAREPORTES>(engine, a, "WMAREPORTES", "the large supplier's maize, four years", {},
                                             {{"cmbQVVMaestatu", QStringLiteral("Adeudos")},
                                              {"edtQVVFein", QStringLiteral("01/01/%1").arg(scale::kFirstYear)},
                                              {"edtQVVFefi", QStringLiteral("31/12/%1").arg(scale::kPendingYear)},
                                              {"edtQVVProvnum", supplier}});
    PanelFigures<single_window::WCONSULTACRPUBLICA>(engine, a, "WCONSULTACRPUBLICA", "publication", listing, {}, id,
                                                    user);
    PanelFigures<single_window::WCONVERTIRNEGOCIABLES>(
        engine, a, "WCONVERTIRNEGOCIABLES", "falling due in the year", {},
        {{"edtQVVFecvencrini", QStringLiteral("01/01/%1").arg(year)}, {"edtQVVFecvencrfin", QStringLiteral("31/12/%1").arg(year)}},
        id, user, one);
    // An empty grid is the right result here, hence Expect::None for the reload. The date is
    // derived from the last year plus 4: were that year 2020, it would be 15/01/2024. Data falling
    // due on that day would turn the case into a failure.
    PanelFigures<single_window::WCEGAP_FACTORAJE1>(
        engine, a, "WCEGAP_FACTORAJE1", "a due date with nothing (empty by design)", {.reload = Expect::None},
        {{"edtQVVCrvencimientov", QStringLiteral("15/01/%1").arg(scale::kLastYear + 4)}}, one, one, user,
        environment);
    // The same panel once more, now with a bank chosen as well as a due date, so that the search
    // with results can be compared with the empty one above.
    PanelFigures<single_window::WCEGAP_FACTORAJE1>(engine, a, "WCEGAP_FACTORAJE1", "a due date of a bank's", {},
                                                   {{"edtQVVCrvencimientov", QStringLiteral("15/06/%1").arg(year)},
                                                    {"dynQVVNobanco", QStringLiteral("NACIONAL FINANCIERA")}},
                                                   one, one, user, environment);
    // Treasury.
    PanelFigures<treasury::WABCDIS>(engine, a, "WABCDIS", "unsent lines of the year's expenses", {},
                                    {{"cmbQVVTpoprogram", QStringLiteral("Gastos")}, {"edtQVVAyo1", year}}, one, one);
    // The one call that opens on the branch worked out from the options; branch 1 would not be
    // sure to have unsent lines.
    PanelFigures<treasury::WABCDISPERSIONSUC>(engine, a, "WABCDISPERSIONSUC", "a branch's unsent lines", listing, {},
                                              branch, one);
    PanelFigures<treasury::WAUTORIZADIS>(engine, a, "WAUTORIZADIS", "an area's lines", listing, {}, one, one,
                                         area, user);
    PanelFigures<treasury::WABCCONCENTRACION>(engine, a, "WABCCONCENTRACION", "head office", listing, {}, one,
                                              one);
}

// The reports hand nothing back to the caller, so each run finds its result among the open
// viewers, counts the pages there and closes them before the next run.
void newerReports(const char* engine, const Args& a)
{
    const auto run = [&](const QString& what, const std::function<void()>& report) {
        // Asked before any viewer is touched, so a case left out costs no time and prints no
        // figure.
        if (PassedOver(what))
            return;
        Runs times{.surface = Surface::Viewer};
        // At most three runs, as reports are slow: 10 asked for gives 3, 2 gives 2.
        for (int i = 0; i < std::min(a.runs, 3); ++i) {
            // Remembered because deleting the viewers can leave no active window, and panels
            // driven later need one for their focus moves.
            QWidget* active = QApplication::activeWindow();
            // Viewers left from earlier work must go first, or the first viewer in the list might
            // not be this run's and its pages would be counted instead.
            for (auto* v : qv::report::ReportViewer::OpenViewers())
                delete v;
            const Page page = TimedPage(report);
            const auto viewers = qv::report::ReportViewer::OpenViewers();
            // A report that opened no viewer counts as 0 pages. The count is taken while the
            // viewer still exists, since the document is reached through it.
            times.add(page, viewers.isEmpty() ? 0 : int(viewers.first()->document().pages.size()));
            for (auto* v : qv::report::ReportViewer::OpenViewers())
                delete v;
            QApplication::setActiveWindow(active);
            // Lets the closing and the change of active window be processed now, outside the next
            // run's timing.
            Pump();
        }
        Print(engine, what, times.ms(), 2000, times.count(Count(0, "pages")));
    };
    // One closing date for all three reports: the sheet's cutoff and the end of both the listing's
    // and the statement's period.
    const qv::Date cutoff = qv::Date::fromYmd(scale::kPendingYear, 12, 31);
    run(QStringLiteral("RCPSABANA debt sheet 01, every branch"), [&] {
        payables::debt_ageing::SheetArgs args;
        args.kind = 1;
        args.cutoff = cutoff;
        RCPSABANA_MOD::Execute(args);
    });
    run(QStringLiteral("contra-recibo listing 1 (universe of debts), a year"), [&] {
        payables::reports::ListingArgs args;
        args.payment = QStringLiteral("T");
        args.status = QStringLiteral("C");
        args.dateFrom = qv::Date::fromYmd(scale::kPendingYear, 1, 1);
        args.dateTo = cutoff;
        payables::reports::RunContraReciboListing(1, args);
    });
    // Branches 1 to 99 and units 1 to 9 are meant to span them all; a branch numbered 100 would
    // fall outside. The period starts in the first year, so it is longer than the listing's single
    // year.
    run(QStringLiteral("RCPEDOCUENTA statement, every branch"), [&] {
        payables::statements::StatementArgs args;
        args.branchFrom = 1;
        args.branchTo = 99;
        args.unitFrom = 1;
        args.unitTo = 9;
        args.start = qv::Date::fromYmd(scale::kFirstYear, 1, 1);
        args.end = cutoff;
        RCPEDOCUENTA_MOD::Execute(args);
    });
}

} // namespace

// The last parameter, the work folder in the cases that write files, is unnamed because nothing
// here writes one; it keeps the signature the same as theirs.
void ProgramCases(const char* engine, const Args& a, const QString&)
{
    newerPanels(engine, a);
    newerReports(engine, a);
}

} // namespace scale
