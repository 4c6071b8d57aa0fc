// The writers of payables/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/ClerkScreens.h"
#include "tests/refusals/RefusedWriters.h"
#include "tests/refusals/WriterScreens.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/Simulator.h"
#include "tests/support/UserInput.h"

#include "payables/adjustments/TAJUSTE.h"
#include "payables/adjustments/TCPCONCEPTOS.h"
#include "payables/adjustments/WCPREPOSITORIO44.h"
#include "payables/catalogs/Catalogs.h"
#include "payables/catalogs/TDATOS.h"
#include "payables/catalogs/TEMPRE.h"
#include "payables/catalogs/TPERIODOS.h"
#include "payables/contra_recibo_documents/TCORE.h"
#include "payables/contra_recibo_elaboration/PCPPENALIZACIONES_MOD.h"
#include "payables/contra_recibo_elaboration/WCPAJUSTE.h"
#include "payables/contra_recibo_elaboration/WCPREPOSITORIO.h"
#include "payables/contra_recibo_elaboration/WSELEC03.h"
#include "payables/contra_recibo_elaboration/WVENFOLIO.h"
#include "payables/delivery_notes/TCARGA.h"
#include "payables/discount_zavod/WCPGENCEGAPBANCO.h"
#include "payables/contra_recibo_print/WCPIMPOCR.h"
#include "payables/nafin/PCPDESCONTADOS_MOD.h"
#include "payables/nafin/PCPEXPORTSERVICIOS_MOD.h"
#include "payables/nafin/PCPNODESCONTADOS_MOD.h"
#include "payables/nafin/PVUNODESCONTADOS_MOD.h"
#include "payables/nafin/PVURECHAZADOS_MOD.h"
#include "payables/payment_requests/WCPTEMPORAL.h"
#include "payables/providers/TTBLPROV.h"
#include "payables/selection/WCPENVIOFACTO.h"
#include "payables/sending/TCPFISCALES.h"
#include "payables/sending/WCPENVIOCHE.h"
#include "payables/sending/TPROVTEM.h"
#include "payables/selection/WSELEC01.h"
#include "payables/statements/WCPCANCELACR.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"
#include "security/SecurityProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QModelIndex>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;
using zeptest::Refusal;
using zeptest::refusals::InModalPanel;
using zeptest::refusals::RefusedWriterTest;
using zeptest::refusals::RowScreen;
using zeptest::refusals::TakeViewers;

namespace {

// Contra-recibo 7310 of supplier 820, branch 1, unit 1: a delivery-note line
// of 1,000.00 with 160.00 of VAT, due on the Friday of week 50 of 2026,
// whose CFDI says 1,160.00.
QString PrintLine()
{
    // The line and the CFDI row that prepare adds are tied by two values: the FacturUUID here
    // equals CFDiuUID there, and 1000.00 + 160.00 of VAT makes the 1160 of CFDiMontoTotal. Change
    // an amount or the UUID on one side and the pair no longer matches. The status1 'C' and blank
    // selecc are the start values that the case's back statements put back after the draft has
    // been recorded.
    return u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, "
           "rubro, fchrne, imprne, ivarne, factur, impfac, ivafac, impcen, fchint, crecib, fechcr, pedido, FechaPedido, "
           "dplazo, selecc, status1, conpag, presef, tipago, observ, facturnum, cpimprneorig, cpordensuministro, facfec, "
           "facven, parpre, RneTasa, impieps, Tasaieps, Tasaisr, impisr, FacturUUID, FacturUUID2, FacturUUID3) VALUES "
           "(2026, 1, 1, 1, 820, 'A01', 1, 7310, 1, 200, '2026-11-30 00:00:00', 1000.00, 160.00, 'F-7310', 1000.00, "
           "160.00, 0, '2026-12-18 00:00:00', 7310, '0001-01-01 00:00:00', 'P-7310', '2009-01-05 00:00:00', 21, ' ', "
           "'C', 'RM', '2026-11-30 00:00:00', 'C', 'LINEA 7310', 0, 1000.00, 0, '2026-11-30 00:00:00', "
           "'2026-12-18 00:00:00', 21101, 2, 0, 0, 0, 0, '11111111-2222-3333-4444-555555555555', ' ', ' ')"_s;
}

// Shared by the two print cases. The detail tables stand before the tables they hang from (CARGA1
// before CARGA, CORE1 before CORE, FACTTMP1 before FACTTMP); keep that order when a table is
// added.
const QStringList kPrintTables = {u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FOLIOS"_s, u"ZEP.CORE1"_s,
                                  u"ZEP.CORE"_s,     u"ZEP.CARGA1"_s,  u"ZEP.CARGA"_s,  u"CFD.CFDI"_s};

// The arguments 1, 1, 1, 820 are the emprempr, emprsuc, provcls and provnum of PrintLine's row, so
// the panel opens on the supplier whose line was prepared. It is a plain function because both
// print cases hand it to InModalPanel as the way to open the panel.
void OpenPrintPanel() { payables::WCPIMPOCR::QVObjDsp(1, 1, 1, 820, u"C"_s); }

} // namespace

// "CR   Previo" of the contra-recibo print panel for contra-recibo 7310, its
// line matching its CFDI: the line marked into the contra-recibo and the
// draft's record, in one unit committed before the draft is drawn.
ZEP_REFUSED_WRITER(PayablesDraftContraRecibo)
{
    // One text serves the three steps: the line's mark, the record and the commit belong to one
    // unit, so the clerk is told the same thing whichever of them is refused. It ends in a colon
    // and a space, so it is the beginning of what is told, not the whole message.
    const QString notDone = u"No se pudo registrar el contra recibo: "_s;
    // The commit step names the same table and event as the step before it but sets
    // Refusal::At::Commit, so what is refused is the commit and not the insert. The result reads
    // "1/1": one CORE1 record and one line with status1 'I'. The back statements delete the record
    // and return the line to 'C', so that the draft can be asked for again from the same start.
    return {
        .name = "the draft contra-recibo",
        .covers = {u"payables/contra_recibo_print/PRECIBO_MOD.cpp: PRECIBO_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = kPrintTables,
        .prepare =
            [](RefusedWriterTest& t) {
                // The CFDI row must carry the UUID of PrintLine and the total 1160, the line's
                // 1000.00 plus 160.00. With another total the line would not match its CFDI, and
                // the case would no longer be about a refused write.
                t.Exec({PrintLine(), u"INSERT INTO CFD.CFDI (CFDiuUID, CFDiTipo, CFDiMontoTotal, CFDIComprobanteTipo) "
                                     "VALUES ('11111111-2222-3333-4444-555555555555', 4, 1160, 'ingreso')"_s});
            },
        .steps = {{.what = "the line's mark", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.status1 = 'I'"_s, .notDone = notDone},
                  // a record of the number there already is refreshed instead
                  {.what = "the contra-recibo's record", .table = u"ZEP.CORE1"_s, .event = u"INSERT"_s,
                   .notDone = notDone, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the commit", .table = u"ZEP.CORE1"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .press =
            [](RefusedWriterTest& t) {
                // InModalPanel gets two functions: one that opens the panel and one that acts on
                // it while it is open. The number is typed before the button is pressed because
                // the press works on what the box then holds.
                InModalPanel<payables::WCPIMPOCR>(OpenPrintPanel, [](payables::WCPIMPOCR& panel) {
                    // 7310 is the crecib of PrintLine's row, and also the corenume and crecib that
                    // the written query looks for. The three have to change together.
                    zeptest::Type(&panel, payables::WCPIMPOCR::kNumber, u"7310"_s);
                    zeptest::Press(&panel, u"Btn_enter"_s);
                });
                // Pending events are handled before the viewers are counted: kept expects 0 of
                // them after a refusal, close expects 1 after the draft went through. A count
                // taken too early could miss a viewer still on its way.
                t.Pump();
            },
        .kept = [](RefusedWriterTest&) { EXPECT_EQ(TakeViewers(), 0) << "a draft of work not recorded"; },
        .close = [](RefusedWriterTest&) { EXPECT_EQ(TakeViewers(), 1) << "the draft"; },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.CORE1 WHERE emprempr = 1 AND emprsuc = 1 AND provnum = 820 AND "
                   "corenume = 7310) || '/' || (SELECT COUNT(*) FROM ZEP.CARGA1 WHERE crecib = 7310 AND status1 = "
                   "'I')"_s,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.CORE1 WHERE emprempr = 1 AND emprsuc = 1 AND provnum = 820 AND corenume = 7310"_s,
                 u"UPDATE ZEP.CARGA1 SET status1 = 'C', selecc = ' ' WHERE crecib = 7310"_s},
    };
}

// "CR   Definitivo" of the same panel for the demo's contra-recibo 7301
// (marked for publication), "Guardar observación" ticked with its text: the
// lines' observation written and committed before the copies are drawn.
ZEP_REFUSED_WRITER(PayablesDefinitiveContraRecibo)
{
    // There is no prepare here: contra-recibo 7301 comes with the demo's data. The expected "2" is
    // the number of its lines that take the typed observation, so a change to the lines of 7301 in
    // the demo changes this number too. The back statement blanks observ on the same lines. The
    // message told names the number and ends in an opening bracket, unlike the colon of the
    // draft's case.
    return {
        .name = "the definitive contra-recibo",
        .covers = {u"payables/contra_recibo_print/PCRECIBO_MOD.cpp: PCRECIBO_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = kPrintTables,
        .steps = {{.what = "a line's observation", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s,
                   .notDone = u"No se pudo actualizar el contra recibo 7301 ("_s},
                  {.what = "the commit", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = u"No se pudo actualizar el contra recibo 7301 ("_s}},
        .press =
            [](RefusedWriterTest& t) {
                // The steps in the panel follow the clerk's order: the number, the tick box that
                // asks for the observation to be kept, the observation, then the button. Ticking
                // has to come before the press, since the observation is what the case expects to
                // be written.
                InModalPanel<payables::WCPIMPOCR>(OpenPrintPanel, [](payables::WCPIMPOCR& panel) {
                    zeptest::Type(&panel, payables::WCPIMPOCR::kNumber, u"7301"_s);
                    // The widgets are looked up by the panel's own keys and checked for null
                    // before use. A failed ASSERT returns from this inner function and not from
                    // the test, so nothing after it in the panel runs, the press included.
                    QWidget* keep = panel.Values().Widget(payables::WCPIMPOCR::kOb);
                    ASSERT_NE(keep, nullptr);
                    zeptest::refusals::ClickTickBox(keep);
                    // This box is not a single-line edit, so the text is typed key by key into the
                    // focused widget instead of through zeptest::Type, which serves the number
                    // above. The words are typed in capitals exactly as the written query compares
                    // them.
                    QWidget* text = panel.Values().Widget(payables::WCPIMPOCR::kObserv);   // a box of three lines
                    ASSERT_NE(text, nullptr);
                    text->setFocus();
                    QTest::keyClicks(text, u"PAGAR EN VENTANILLA"_s);
                    // The definitive print has its own button; the draft's case presses Btn_enter
                    // on the same panel. Swapping the two would run the other writer while the
                    // case still claims to cover this one.
                    zeptest::Press(&panel, u"Btn_cr_historico"_s);
                });
                // Events are worked off once the modal panel is done, so that the copies' viewer,
                // if one was opened, is there to be counted by kept (0 expected) or close (1
                // expected).
                t.Pump();
            },
        .kept = [](RefusedWriterTest&) { EXPECT_EQ(TakeViewers(), 0) << "printed what was not written"; },
        .close = [](RefusedWriterTest&) { EXPECT_EQ(TakeViewers(), 1) << "the copies"; },
        .written = u"SELECT COUNT(*) FROM ZEP.CARGA1 WHERE crecib = 7301 AND observ = 'PAGAR EN VENTANILLA'"_s,
        .done = u"2"_s,
        .back = {u"UPDATE ZEP.CARGA1 SET observ = ' ' WHERE crecib = 7301"_s},
    };
}

namespace {

// Contra-recibo 7401 of supplier 834 at branch 46 of this case alone, due on
// 18 December 2026: its row, a delivery-note line, a penalty line to free and
// an adjustment line to delete.
QStringList CancellationRows()
{
    // Builds the insert of one line; %1 takes the type and %2 the note. The lines differ in these
    // two values alone, since branch, supplier, contra-recibo 7401 and amounts are fixed. For
    // example line(20, 8102) gives tiporne 20 and notent 8102 with 500.00 and 80.00 of VAT, 580.00
    // in total; the contra-recibo's 1,160.00 equals two such lines.
    const auto line = [](int type, int note) {
        return u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, "
               "linea, status1, crecib, fchint, presef, observ, selecc, FacturUUID, FacturUUID2, FacturUUID3, imprne, "
               "ivarne, impisr, impieps, impcen, factur, rubro) VALUES (2026, 46, 1, 1, 834, 'A01', %1, %2, 1, 'I', "
               "7401, '2026-12-18 00:00:00', '2026-12-11 00:00:00', 'ENTREGA', 'S', ' ', ' ', ' ', 500.00, 80.00, 0, "
               "0, 0, 'fa-1', 20)"_s.arg(type)
            .arg(note);
    };
    // The deletes come first so that the same list serves twice: prepare runs it to set the scene,
    // and back runs it to return to that scene after a cancellation has gone through. They clear
    // branch 46 whole in CARGA1, CORE1 and SUCESOSCRS, which is why the branch must belong to this
    // case alone. Types 1 and 20 are the lines to free, type 3 the one to delete.
    return {u"DELETE FROM ZEP.CARGA1 WHERE emprempr = 46"_s, u"DELETE FROM ZEP.CORE1 WHERE emprempr = 46"_s,
            u"DELETE FROM ZEP.SUCESOSCRS WHERE SucCve = 46"_s,
            u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
            "coreselec, corepublicado, coreiden, corefrxs, corefeve, coreimtot) VALUES (2026, 46, 1, 1, 834, 50, 7401, "
            "'C', 0, '0001-01-01 00:00:00', 'L', '2026-12-11 00:00:00', '2026-12-18 00:00:00', 1160.00)"_s,
            line(1, 8101), line(20, 8102), line(3, 8103)};
}

} // namespace

// "Cancelación de contra recibos" of branch 46, unit 1: supplier 834,
// contra-recibo 7401 due on 18/12/2026, "Confirmar": its lines freed, its
// adjustment line deleted, its log row and its row's delete, in one unit.
ZEP_REFUSED_WRITER(PayablesContraReciboCancellation)
{
    // The one text is used by the five steps, the commit included, because they share one unit and
    // the clerk sees one outcome for all of them.
    const QString notDone = u"No se pudo cancelar el contra recibo: "_s;
    // The statements are made once and copied into both prepare and back, so the state the case
    // starts from and the state it returns to cannot drift apart.
    const QStringList rows = CancellationRows();
    // The result "0/0/1" reads: no CORE1 row 7401 left, no line of branch 46 still holding crecib
    // 7401 (two freed, one deleted), and one log row. Before the cancellation the same query gives
    // "1/3/0", so each of the three figures moves when the work is done.
    return {
        .name = "the payables contra-recibo cancellation",
        .covers = {u"payables/statements/PCPCANCELACION_MOD.cpp: PCPCANCELACION_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.SUCESOSCRS"_s, u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.BCUOPERATIVAS"_s,
                        u"ZEP.BCSUCURSALES"_s},
        .prepare =
            [rows](RefusedWriterTest& t) {
                // The screens are registered before anything is opened. The branch and its unit
                // are then removed and added again, the unit deleted first and inserted last, and
                // CancellationRows follows. The branch rows are not part of back: the
                // cancellation's steps do not name those tables, so they can stay from one attempt
                // to the next.
                payables::WCPCANCELACR::Register();
                t.Exec(QStringList{u"DELETE FROM ZEP.BCUOPERATIVAS WHERE SucCve = 46"_s,
                                   u"DELETE FROM ZEP.BCSUCURSALES WHERE SucCve = 46"_s,
                                   u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (46, 'DIRECCION DE LA "
                                   "SUCURSAL: PRUEBAS')"_s,
                                   u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (46, 1, 'Unidad "
                                   "Pruebas')"_s}
                       + rows);
            },
        .steps = {{.what = "a line freed", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the adjustment line's delete", .table = u"ZEP.CARGA1"_s, .event = u"DELETE"_s,
                   .notDone = notDone},
                  // a log row there already does not stop it
                  {.what = "the log row", .table = u"ZEP.SUCESOSCRS"_s, .event = u"INSERT"_s, .notDone = notDone,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "the row's delete", .table = u"ZEP.CORE1"_s, .event = u"DELETE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.SUCESOSCRS"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .press =
            [](RefusedWriterTest& t) {
                // The first function opens the panel, the second plays the clerk inside it. The
                // three typed values must name the prepared row together: supplier 834,
                // contra-recibo 7401 and its due date.
                InModalPanel<payables::WCPCANCELACR>(
                    [] {
                        // Branch 46 and unit 1, with the names "PRUEBAS" and "Unidad Pruebas", are
                        // those of the rows that prepare inserts into BCSUCURSALES and
                        // BCUOPERATIVAS.
                        payables::WCPCANCELACR::QVObjDsp(46, u"PRUEBAS"_s, 1, u"Unidad Pruebas"_s, u"SUCURSAL3"_s, 1);
                    },
                    [](payables::WCPCANCELACR& panel) {
                        zeptest::Type(&panel, u"edtQVVProv"_s, u"834"_s);
                        zeptest::Type(&panel, u"edtQVVCreb"_s, u"7401"_s);
                        // The date is typed day first, 18/12/2026, and stands for the corefeve
                        // '2026-12-18 00:00:00' of CancellationRows. Another date here would not
                        // be that of the prepared contra-recibo.
                        zeptest::Type(&panel, u"edtQVVCorefeve"_s, u"18/12/2026"_s);
                        zeptest::Press(&panel, u"Btn_enter"_s);
                    });
                t.Pump();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.CORE1 WHERE emprempr = 46 AND corenume = 7401) || '/' || "
                   "(SELECT COUNT(*) FROM ZEP.CARGA1 WHERE emprempr = 46 AND crecib = 7401) || '/' || (SELECT "
                   "COUNT(*) FROM ZEP.SUCESOSCRS WHERE SucCve = 46)"_s,
        .done = u"0/0/1"_s,
        .back = rows,
    };
}

namespace {

// The supplier of the selection cases. SelectionSupplier deletes by this number alone, without the
// class, so it must be a number that no other data relies on.
constexpr std::int32_t kSelectionSupplier = 9701;

// Contra-recibo `number` of the payment selection of week 45 of 2025:
// selected, central, factored, due on 10 December 2025, of an active
// supplier; published on `published` (the empty date: not yet).
QString SelectionRow(int number, const char* published)
{
    // Placeholders in order: supplier, number, publication date, corebanco. The last one follows
    // from the date: SelectionRow(9401, "2025-11-20") gives corebanco 0, while SelectionRow(9101,
    // "0001-01-01"), the date that stands for not yet published, gives 7. The publication's case
    // relies on this, since its back statement sets corebanco to 7 again. The paper and pay marks
    // start blank and the folio starts at 0.
    return u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
           "coreselec, corepublicado, coreiden, corefrxs, corefeve, coreimtot, coreflujo, corefpago, corevennafin, "
           "coredescontado, corefpagobco, corepapel, corefacto, corepaga, corebanco, corefolio) VALUES (2025, 1, 1, 1, "
           "%1, 45, %2, 'C', 1, '%3 00:00:00', 'C', '2025-11-03 00:00:00', '2025-12-10 00:00:00', 1000.00, 1, "
           "'0001-01-01 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00', ' ', 'S', ' ', "
           "%4, 0)"_s.arg(kSelectionSupplier)
        .arg(number)
        .arg(QString::fromLatin1(published))
        .arg(QLatin1String(published) == QLatin1String("0001-01-01") ? 7 : 0);
}

// Call this before inserting a SelectionRow and not after it: its first statement deletes the
// supplier's contra-recibos.
void SelectionSupplier(RefusedWriterTest& t)
{
    // The contra-recibos and lines go before the supplier they name, and the supplier is then
    // added afresh. Starting with deletes lets several cases, and repeated runs of one case,
    // prepare the same number without meeting a duplicate.
    t.Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSelectionSupplier),
            u"DELETE FROM ZEP.CARGA1 WHERE provnum = %1"_s.arg(kSelectionSupplier),
            u"DELETE FROM ZEP.PROV WHERE provnum = %1"_s.arg(kSelectionSupplier),
            u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, %1, 'ACTIVO SA', 0)"_s.arg(
                kSelectionSupplier)});
}

// The payment selection as the menu opens it for a privileged clerk of head
// office, on week 45 of 2025 (its list read when `listed`).
void OpenSelection(RefusedWriterTest& t, bool listed)
{
    // A panel that is still there from an attempt before is left as it is, with the filters the
    // clerk typed. Opening again would hide whether the panel survived the refusal. The listed
    // argument has no effect on this path.
    if (payables::WSELEC01::Current())
        return;
    // The account ADMIN is also the one entry of the privileged list, which is what makes this
    // clerk a privileged one. Drop it from the list and the cases would run as an ordinary clerk.
    payables::WSELEC01::Open(1, 1, {.account = u"ADMIN"_s, .privileged = {u"ADMIN"_s}});
    t.Pump();
    payables::WSELEC01* panel = payables::WSELEC01::Current();
    // The ASSERT leaves this helper but not the function that called it. That is why the press
    // functions of the cases check the panel for null once more before they use it.
    ASSERT_NE(panel, nullptr) << "the payment selection did not open";
    // Year 2025 and the week range 45 to 45 select exactly the anio and periodo that SelectionRow
    // writes. With another week the prepared contra-recibo falls outside the filters and there is
    // nothing to mark.
    zeptest::Type(panel, u"edtQVVAnio"_s, u"2025"_s);
    zeptest::Type(panel, u"edtQVVPeriodo"_s, u"45"_s);
    zeptest::Type(panel, u"edtQVVPeriodo1"_s, u"45"_s);
    // The mass mark works from the filters and passes false; the paper mark needs a row to click
    // in the grid and passes true.
    if (listed) {
        zeptest::Press(panel, u"qvBtn54"_s);
        t.Pump();
    }
}

// May be called with no panel open: it then just handles pending events. That matters when a case
// ends after its panel failed to open.
void CloseSelection(RefusedWriterTest& t)
{
    if (payables::WSELEC01* panel = payables::WSELEC01::Current())
        panel->Unload();
    t.Pump();
}

} // namespace

// "Marcar Pago" of the payment selection of branch 1, unit 1 on week 45 of
// 2025: the published factored contra-recibos of the filters take the pay
// mark, read and written by set in one unit.
ZEP_REFUSED_WRITER(PayablesMassPayMark)
{
    // The panel is asked for anew at each use instead of being held as a pointer, so a panel that
    // has closed in between shows up as null and not as a stale address.
    const auto panel = [] { return payables::WSELEC01::Current(); };
    const QString notDone = u"No se pudo guardar la marca de pago: "_s;
    // The query turns a blank mark into '-': ' ' is trimmed to '', NULLIF makes that NULL and
    // COALESCE makes it '-'. An unmarked contra-recibo therefore reads '-' and a marked one 'S',
    // and a blank result cannot be mistaken for a missing row. The back statement blanks the mark
    // so that the row can be marked again.
    return {
        .name = "the mass pay mark",
        .covers = {u"payables/selection/PCPSELMAS_MOD.cpp: PCPSELMAS_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.PROV"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                // The order of the two calls matters: SelectionSupplier clears the supplier's
                // contra-recibos, and the row added after it is then the one candidate of this
                // supplier. It is given a publication date because the mass mark takes published
                // contra-recibos.
                SelectionSupplier(t);
                t.Exec({SelectionRow(9401, "2025-11-20")});
            },
        .steps = {{.what = "the marks", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [](RefusedWriterTest& t) { OpenSelection(t, false); },
        .press =
            [panel](RefusedWriterTest& t) {
                // Checked before the dereference in the next line. If opening failed, the case
                // stops here with a plain failure instead of a crash.
                ASSERT_NE(panel(), nullptr);
                zeptest::Press(panel(), u"Btn_marca_pago"_s);
                t.Pump();
            },
        .kept = [panel](RefusedWriterTest&) { ASSERT_NE(panel(), nullptr) << "the panel closed"; },
        .close = [](RefusedWriterTest& t) { CloseSelection(t); },
        .written = u"SELECT COALESCE(NULLIF(TRIM(corepaga), ''), '-') FROM ZEP.CORE1 WHERE anio = 2025 AND corenume = "
                   "9401 AND provnum = %1"_s.arg(kSelectionSupplier),
        .done = u"S"_s,
        .back = {u"UPDATE ZEP.CORE1 SET corepaga = ' ' WHERE anio = 2025 AND corenume = 9401 AND provnum = %1"_s.arg(
            kSelectionSupplier)},
    };
}

// The payment selection of branch 1, unit 1 on week 45 of 2025 listed by a
// privileged clerk, contra-recibo 9401's "Papel" box ticked: its paper mark
// written and committed.
ZEP_REFUSED_WRITER(PayablesSelectionPaperMark)
{
    const auto panel = [] { return payables::WSELEC01::Current(); };
    // The message names contra-recibo 9401, so it goes with the number given to SelectionRow and
    // the number searched for in the grid.
    const QString notDone = u"No se pudo guardar la marca del contra recibo 9401: "_s;
    // The condition is shared by the query and the back statement, so that the row read is the row
    // restored. Year, number and supplier together pick the one row that prepare adds.
    const QString row = u"anio = 2025 AND corenume = 9401 AND provnum = %1"_s.arg(kSelectionSupplier);
    // The mark is read as '-' when blank and 'S' when set, as in the mass mark's case, but from
    // corepapel. The back statement blanks that same column.
    return {
        .name = "a contra-recibo's paper mark in the payment selection",
        .covers = {u"payables/selection/PCPSELECCION_MOD.cpp: PCPSELECCION_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.PROV"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                // The supplier's old rows are cleared first, then contra-recibo 9401 is added with
                // week 45 of 2025, which is the week OpenSelection types. Its corepapel starts
                // blank, so one click on the box sets the mark.
                SelectionSupplier(t);
                t.Exec({SelectionRow(9401, "2025-11-20")});
            },
        .steps = {{.what = "the mark", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [](RefusedWriterTest& t) { OpenSelection(t, true); },
        .press =
            [panel](RefusedWriterTest& t) {
                ASSERT_NE(panel(), nullptr);
                payables::WSELEC01& p = *panel();
                // Starts at -1 so that "not found" can be told from row 0. The grid may list other
                // contra-recibos of the week, so the row is found by its number and not by its
                // position. This row is the grid's and has nothing to do with the SQL condition of
                // the same name outside the lambda.
                int row = -1;
                for (int r = 0; r < p.Model()->rowCount(); ++r)
                    if (p.Model()->index(r, payables::WSELEC01::ColCorenume).data().toString().trimmed() ==
                        u"9401"_s)
                        row = r;
                // Without this check a missing contra-recibo would lead to a click on an invalid
                // index, and the case would fail later with a less telling message.
                ASSERT_GE(row, 0) << "contra-recibo 9401 is not listed";
                // The click goes to the paper column of the row found. The tick itself is the
                // write: there is no confirming button in this case.
                zeptest::ClickTick(p.Grid(), p.Model()->index(row, payables::WSELEC01::ColCorepapel));
                t.Pump();
            },
        .kept = [panel](RefusedWriterTest&) { ASSERT_NE(panel(), nullptr) << "the panel closed"; },
        .close = [](RefusedWriterTest& t) { CloseSelection(t); },
        .written = u"SELECT COALESCE(NULLIF(TRIM(corepapel), ''), '-') FROM ZEP.CORE1 WHERE "_s + row,
        .done = u"S"_s,
        .back = {u"UPDATE ZEP.CORE1 SET corepapel = ' ' WHERE "_s + row},
    };
}

// "Selección de contra recibos a publicar" (Nacional Financiera), the
// preview unticked: due at Nafin, central payment, due from 01/12/2025 to
// 31/12/2025, folio 77, published 05/12/2025, Nafin due 20/01/2026,
// "Aceptar": the selected contra-recibos read locked and given the folio and
// dates by set, in one unit.
ZEP_REFUSED_WRITER(PayablesFactoringPublication)
{
    // The functions put into the returned case run long after this body has ended, so what they
    // share lives behind a shared_ptr that each of them copies. A reference to a local would
    // dangle by the time the case is played. The same pattern serves the other cases that keep a
    // dialog between open, press and close.
    auto s = std::make_shared<zeptest::refusals::Opened<payables::WCPENVIOFACTO>>();
    s->show = [](payables::WCPENVIOFACTO& dialog) { dialog.QVObjDsp(); };
    s->fill = [](payables::WCPENVIOFACTO& dialog, RefusedWriterTest& t) {
        // The choices and boxes are filled in the order the clerk meets them. Both lists are
        // chosen by position, so their entries must keep their order: 1 is "due at Nafin" in the
        // first and central payment in the second.
        zeptest::Choose(&dialog, u"cmbQVVOpcion"_s, 1);
        QWidget* preview = dialog.Form()->Widget(u"chkQVVPrevio"_s);
        ASSERT_NE(preview, nullptr);
        // The click turns the box over rather than setting it, so this counts on the dialog
        // opening with the preview ticked. With the preview left on, the case would not be playing
        // the publication it describes.
        zeptest::refusals::ClickTickBox(preview);
        zeptest::Choose(&dialog, u"cmbQVVPago"_s, 1);
        // The range 01/12/2025 to 31/12/2025 holds the prepared contra-recibo's due date, 10
        // December 2025. The dates are typed day first.
        zeptest::Type(&dialog, u"edtQVVFechaveninicio"_s, u"01/12/2025"_s);
        zeptest::Type(&dialog, u"edtQVVFechavenfinal"_s, u"31/12/2025"_s);
        // 77 is the value the written query expects in corefolio; the row starts with 0 there, so
        // the two states differ.
        zeptest::Type(&dialog, u"edtQVVFolio"_s, u"77"_s);
        zeptest::Type(&dialog, u"edtQVVFechapublicacion"_s, u"05/12/2025"_s);
        zeptest::Type(&dialog, u"edtQVVFechavennafin"_s, u"20/01/2026"_s);
        t.Pump();
    };
    // Contra-recibo 9101 is used here, not the 9401 of the mark cases, and the condition is shared
    // by the query and the back statement.
    const QString row = u"anio = 2025 AND corenume = 9101 AND provnum = %1"_s.arg(kSelectionSupplier);
    // The back statement restores four columns, not just the folio: the publication date, the
    // Nafin due date and corebanco as well. The values are those SelectionRow writes for an
    // unpublished contra-recibo, corebanco 7 among them, so that a second publication finds the
    // same candidate.
    return {
        .name = "the publication at Nacional Financiera",
        .covers = {u"payables/selection/PCPEXPCRFACTORAJE_MOD.cpp: PCPEXPCRFACTORAJE_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.PROV"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                // The supplier is cleared and added first, then the contra-recibo with the empty
                // date "0001-01-01", which marks it as not yet published and gives it corebanco 7.
                SelectionSupplier(t);
                t.Exec({SelectionRow(9101, "0001-01-01")});
            },
        .steps = {{.what = "the folio and dates", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s,
                   .notDone = u"No se pudo guardar la asignación de folios: "_s},
                  {.what = "the commit", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = u"No se pudo guardar la asignación de folios: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT corefolio FROM ZEP.CORE1 WHERE "_s + row,
        .done = u"77"_s,
        .back = {u"UPDATE ZEP.CORE1 SET corefolio = 0, corepublicado = '0001-01-01 00:00:00', corevennafin = "
                 "'0001-01-01 00:00:00', corebanco = 7 WHERE "_s + row},
    };
}

// The import of the delivery penalties at the program's start (its start
// step calls it after the login, for the work area's branch and unit): one
// active penalty of supplier 820 becomes its payables line and its invoice
// draft, in one unit, then is confirmed to the penalties service.
ZEP_REFUSED_WRITER(PayablesPenaltiesImport)
{
    // The simulator sits in an optional so that building the case does not start one. The listing
    // test calls each case's source just to read what it covers; the service is first needed when
    // prepare runs.
    struct State {
        std::optional<zeptest::Simulator> sim;   // the penalties service
    };
    auto s = std::make_shared<State>();
    // The message carries the penalty's document number and supplier, so it depends on the
    // NEDOCTOPENA and NEPROV values of the row inserted in prepare.
    const QString notDone = u"No se importó la penalización PEN-2026-7201 del proveedor 820: "_s;
    // Both conditions begin at FROM, so that the same text can follow "SELECT COUNT(*) " in the
    // query and "DELETE " in back. The line is found by type 20 and note 7201, the penalty's
    // folio.
    const QString line = u"FROM ZEP.CARGA1 WHERE emprempr = 1 AND emprsuc = 1 AND provnum = 820 AND tiporne = 20 AND "
                         "notent = 7201"_s;
    // The draft is found by the same folio, 7201, and the same type, 20, as the payables line, but
    // under the draft table's own column names.
    const QString draft = u"FROM ZEP.FACTTMP WHERE emfctmp = 1 AND scfctmp = 1 AND folcore = 7201 AND TipoCoreNE = "
                          "20"_s;
    // Two writers are covered by one case: the run over the penalties and the function that
    // imports one of them. The result "1/1" is one payables line and one draft header. In back,
    // the draft's line goes before its header, and it is found by its description. The penalty
    // itself is left in place, so the next run finds it not yet imported.
    return {
        .name = "the penalties import at the start",
        .covers = {u"payables/contra_recibo_elaboration/PCPPENALIZACIONES_MOD.cpp: PCPPENALIZACIONES_MOD::Execute"_s,
                   u"payables/contra_recibo_elaboration/PCPPENALIZACIONES_MOD.cpp: "
                   "PCPPENALIZACIONES_MOD::importPenalty"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FACTTMPCONSEC"_s, u"ZEP.CARGA1"_s,
                        u"ZEP.CONSULTA_PENALIZACION"_s, u"ZEP.PROV"_s, u"ZEP.BCUOPERATIVAS"_s},
        .prepare =
            [s](RefusedWriterTest& t) {
                // The simulator is made and checked before the rows are written. It stays alive
                // through the shared state for as long as the case's functions do, because the
                // penalty is confirmed to the service after the unit.
                s->sim.emplace();
                ASSERT_TRUE(s->sim->Ok()) << qPrintable(s->sim->Error());
                // CONSULTA_PENALIZACION is emptied first, so the one penalty inserted at the end
                // is the one to import. Its VAT fits its amount: 16% of 350.50 is 56.08. The
                // supplier is replaced by a row with tax data and the unit is given its invoice
                // series, both before the penalty that uses them.
                t.Exec({u"DELETE FROM ZEP.CONSULTA_PENALIZACION"_s,
                        u"DELETE FROM ZEP.PROV WHERE provcls = 1 AND provnum = 820"_s,
                        u"UPDATE ZEP.BCUOPERATIVAS SET UopSerFact = 'FC' WHERE SucCve = 1 AND UopCve = 1"_s,
                        u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provcp, provmetodopago) VALUES (1, "
                        "820, 'LACTEOS DE LOS ALTOS SA', 'LAL880101QR2', '47600', 17)"_s,
                        u"INSERT INTO ZEP.CONSULTA_PENALIZACION (NESUC, NEUNI, NEALM, NEFOLIO, NEDOCTOPENA, PENAESTATUS, "
                        "NEMONTOP, NEMONTOIVA, NENEGOCIACION, NEPEDIDO, NEFPEDIDO, NEFECENT, NEFARRIBO, LINKPENADOCTO, "
                        "NEPROV) VALUES (1, 1, 1, 7201, 'PEN-2026-7201', 'A', 350.50, 56.08, 'NEG-7201', 7201, "
                        "'2026-11-02 00:00:00', '2026-11-16 00:00:00', '2026-11-17 00:00:00', ' ', 820)"_s});
            },
        // a line another program imported meanwhile: its draft is there
        .steps = {{.what = "the penalty's line", .table = u"ZEP.CARGA1"_s, .event = u"INSERT"_s, .notDone = notDone,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "the draft's header", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s, .notDone = notDone},
                  {.what = "the draft's line", .table = u"ZEP.FACTTMP1"_s, .event = u"INSERT"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CARGA1"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .press =
            [](RefusedWriterTest& t) {
                // Nothing is opened or closed in this case: the import is called directly, with
                // branch 1 and unit 1, the NESUC and NEUNI of the prepared penalty.
                short branch = 1, unit = 1;
                PCPPENALIZACIONES_MOD::Execute(branch, unit);
                t.Pump();
            },
        .written = u"SELECT (SELECT COUNT(*) "_s + line + u") || '/' || (SELECT COUNT(*) "_s + draft + u")"_s,
        .done = u"1/1"_s,
        .back = {u"DELETE "_s + line,
                 u"DELETE FROM ZEP.FACTTMP1 WHERE emfctmp = 1 AND scfctmp = 1 AND descriptmp = 'PENALIZACION POR "
                 "INCUMPLIMIENTO.'"_s,
                 u"DELETE "_s + draft},
    };
}

namespace {

// A box of a row screen typed as the clerk types it: focused, its text typed
// over what it showed (leaving it checks it).
template <class Screen>
void TypeBox(Screen& screen, RefusedWriterTest& t, const char* name, const QString& text)
{
    // The box is looked up by name and may be missing. The failure message prints that name, since
    // this helper serves many boxes and the line alone would not tell which one it was.
    QLineEdit* box = screen.Field(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    box->setFocus();
    // Events are handled between taking the focus and selecting the text, so that whatever the
    // screen does on entering a box is over before selectAll. Done the other way round, the
    // selection could be lost and the typed text added to the old one.
    t.Pump();
    // Selecting first makes the typing replace what the box held. The box typed last keeps the
    // focus, so it is checked when the next box or the confirming button takes the focus away.
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

// "Datos de la empresa" of branch 1, unit 1: the address corrected, "Aceptar".
ZEP_REFUSED_WRITER(PayablesCompanyData)
{
    // RowScreen keeps the screen between the case's functions and supplies Open, Press, Kept and
    // Close. The case fills in how the screen is shown, what is typed and, where it is not the
    // usual one, the confirming button.
    auto s = std::make_shared<RowScreen<payables::TDATOS>>();
    s->show = [](payables::TDATOS& screen) {
        // Branch 1 and unit 1 are the ctrnums and ctrnumu of the row read back below.
        short branch = 1, unit = 1;
        screen.QVObjDsp(branch, unit);
    };
    s->fill = [](payables::TDATOS& screen, RefusedWriterTest& t) {
        TypeBox(screen, t, "edtQVA471", u"CALLE NUEVA 5"_s);
    };
    // This screen's "Aceptar" has a name of its own, so it is set here; cases that leave confirm
    // alone use RowScreen's default.
    s->confirm = u"Btn_enter1"_s;
    // Table and condition are kept in one text, which the query uses whole after FROM. For the
    // UPDATE in back it is cut at " WHERE ": the first part gives "ZEP.DATOS", the rest "ctrnums =
    // 1 AND ctrnumu = 1 AND ctrsist = 1". The text must hold that word once, in capitals and with
    // its blanks.
    const QString row = u"ZEP.DATOS WHERE ctrnums = 1 AND ctrnumu = 1 AND ctrsist = 1"_s;
    // The row is there beforehand, so the write is an UPDATE and back sets the former address
    // again instead of deleting. The Kept check wants the typed address still in its box after a
    // refusal, so the clerk need not type it twice.
    return {
        .name = "the company data corrected",
        .covers = {u"screen: TDATOS"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.DATOS"_s},
        .prepare = [](RefusedWriterTest&) { payables::RegisterCatalogScreens(); },
        .steps = {{.what = "the row", .table = u"ZEP.DATOS"_s, .event = u"UPDATE"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.DATOS"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA471"_s, u"CALLE NUEVA 5"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT ctrdire FROM "_s + row,
        .done = u"CALLE NUEVA 5"_s,
        .back = {u"UPDATE "_s + row.section(u" WHERE "_s, 0, 0) + u" SET ctrdire = 'AV. INSURGENTES SUR 100' WHERE "_s +
                 row.section(u" WHERE "_s, 1)},
    };
}

// "Catálogo de Periodos": a new period 7 of 2030 typed (its days empty),
// "Aceptar".
ZEP_REFUSED_WRITER(PayablesPeriodScreen)
{
    // No confirm button is named, so RowScreen's default one is pressed.
    auto s = std::make_shared<RowScreen<payables::TPERIODOS>>();
    s->show = [](payables::TPERIODOS& screen) { screen.QVObjDsp(); };
    s->fill = [](payables::TPERIODOS& screen, RefusedWriterTest& t) {
        // The year and the week are the key of the new period. They are typed in the screen's
        // order, and the week typed last is the text that Kept looks for after a refusal.
        TypeBox(screen, t, "edtQVA359", u"2030"_s);
        TypeBox(screen, t, "edtQVA360", u"7"_s);
    };
    // The condition names the same 2030 and 7 that fill types. One period of that key is expected
    // after the write, and back deletes it so that the insert can be tried again.
    const QString row = u"ZEP.PERIODOS WHERE anio = 2030 AND periodo = 7"_s;
    // CORE stands before PERIODOS among the tables to reset. The period is new, so the step
    // refuses an INSERT, and a duplicate has its own text: the record is there already.
    return {
        .name = "the periods' new period",
        .covers = {u"screen: TPERIODOS"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CORE"_s, u"ZEP.PERIODOS"_s},
        .prepare = [](RefusedWriterTest&) { payables::RegisterCatalogScreens(); },
        .steps = {{.what = "the period", .table = u"ZEP.PERIODOS"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.PERIODOS"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA360"_s, u"7"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + row,
        .done = u"1"_s,
        .back = {u"DELETE FROM "_s + row},
    };
}

// "Agregar Año" of the periods' catalog, asked and answered, 2028 from
// Monday 27 December 2027 typed, "Confirmar": the 52 weeks in one unit, the
// first one (there already, with other days) rewritten.
ZEP_REFUSED_WRITER(PayablesPeriodsYear)
{
    auto s = std::make_shared<RowScreen<payables::TPERIODOS>>();
    s->show = [](payables::TPERIODOS& screen) { screen.QVObjDsp(); };
    s->fill = [](payables::TPERIODOS& screen, RefusedWriterTest& t) {
        // The first click on "Ins_anio" brings up the year and date boxes, which is why it has to
        // come before they are typed. The same button, pressed again as confirm, then starts the
        // generation.
        QTest::mouseClick(screen.Button(u"Ins_anio"_s), Qt::LeftButton);   // asked: "Aceptar"
        t.Pump();
        TypeBox(screen, t, "edtQVVA", u"2028"_s);
        // The date is the Monday of the first week, typed day first. From 27 December 2027, 52
        // weeks of seven days put the last Monday at 18 December 2028.
        TypeBox(screen, t, "edtQVVFecha", u"27/12/2027"_s);
    };
    // Press uses the button that fill has already clicked once; by then the boxes are filled and
    // the press confirms instead of asking.
    s->confirm = u"Ins_anio"_s;
    // Week 1 is there beforehand with the days of 3 to 9 January 2028. It makes the generation
    // meet both cases in one run: an existing week to update and new weeks to insert.
    const QString first = u"INSERT INTO ZEP.PERIODOS (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES "
                          "(2028, 1, '2028-01-03', '2028-01-04', '2028-01-05', '2028-01-06', '2028-01-07', "
                          "'2028-01-08', '2028-01-09')"_s;
    // The query counts the year's weeks that start on or after 27 December 2027. Before the run
    // the prepared week alone gives 1, afterwards 52. Back clears the year and inserts the old
    // first week again; without it a repeated run would have no UPDATE left to refuse.
    return {
        .name = "a year of periods generated",
        .covers = {u"payables/periods/PBUSPER_MOD.cpp: PBUSPER_MOD::generate"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CORE"_s, u"ZEP.PERIODOS"_s},
        .prepare =
            [first](RefusedWriterTest& t) {
                payables::RegisterCatalogScreens();
                // The year is emptied before the one week is added, so that the other weeks are
                // sure to be inserts. The week itself is needed by the step that refuses an
                // UPDATE.
                t.Exec({u"DELETE FROM ZEP.PERIODOS WHERE anio = 2028"_s, first});
            },
        .steps = {// a week met as a duplicate is there: it takes the new days
                  {.what = "a new week", .table = u"ZEP.PERIODOS"_s, .event = u"INSERT"_s,
                   .notDone = u"NO se pudieron cargar los periodos del año 2028: "_s,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "the week there", .table = u"ZEP.PERIODOS"_s, .event = u"UPDATE"_s,
                   .notDone = u"NO se pudieron cargar los periodos del año 2028: "_s},
                  {.what = "the commit", .table = u"ZEP.PERIODOS"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = u"NO se pudieron cargar los periodos del año 2028: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVVA"_s, u"2028"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.PERIODOS WHERE anio = 2028 AND fein >= '2027-12-27'"_s,
        .done = u"52"_s,
        .back = {u"DELETE FROM ZEP.PERIODOS WHERE anio = 2028"_s, first},
    };
}

// "Conceptos para ajustes" (group 1): a new concept 9 with its description,
// budget item and status "Habilitado", "Aceptar".
ZEP_REFUSED_WRITER(PayablesAdjustmentConcept)
{
    auto s = std::make_shared<RowScreen<payables::TCPCONCEPTOS>>();
    s->show = [](payables::TCPCONCEPTOS& screen) {
        // Group 1 is the conceptoid in the condition below; the concept number typed in fill makes
        // up the rest of the key.
        short group = 1;
        screen.QVObjDsp(group);
    };
    s->fill = [](payables::TCPCONCEPTOS& screen, RefusedWriterTest& t) {
        // The concept number is part of the key and goes through TypeKey; the other boxes go
        // through TypeBox. The key comes first, so that the description and budget item are typed
        // for a concept already named.
        zeptest::refusals::TypeKey(screen, t, u"edtQVA51"_s, u"9"_s);
        TypeBox(screen, t, "edtQVA52", u"FLETE NO PACTADO"_s);
        TypeBox(screen, t, "edtQVA367", u"32600001"_s);
        // The status is chosen by its position in the list: 0 is "Habilitado".
        zeptest::Choose(&screen, u"cmbQVA368"_s, 0);
    };
    // Group 1 comes from the call that shows the screen and 9 from the key typed in it. The insert
    // is counted, and then undone, by this one condition.
    const QString row = u"ZEP.CPCONCEPTOS WHERE conceptoid = 1 AND connumero = 9"_s;
    return {
        .name = "the adjustment concepts' new concept",
        .covers = {u"screen: TCPCONCEPTOS"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CPCONCEPTOS"_s},
        .prepare = [](RefusedWriterTest&) { payables::RegisterAdjustmentScreens(); },
        .steps = {{.what = "the concept", .table = u"ZEP.CPCONCEPTOS"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.CPCONCEPTOS"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA52"_s, u"FLETE NO PACTADO"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + row,
        .done = u"1"_s,
        .back = {u"DELETE FROM "_s + row},
    };
}

// "Presupuesto fiscal": a new row of resource "Fronterizo", 2027, branch 1,
// unit 1, its budgeted and paid amounts typed, "Aceptar".
ZEP_REFUSED_WRITER(PayablesFiscalBudget)
{
    auto s = std::make_shared<RowScreen<payables::TCPFISCALES>>();
    s->show = [](payables::TCPFISCALES& screen) {
        // The user is set before the screen is shown, since it has to be in place when the screen
        // starts up.
        screen.frAV7Usuario = u"PRESUP"_s;
        screen.QVObjDsp();
    };
    s->fill = [](payables::TCPFISCALES& screen, RefusedWriterTest& t) {
        // The list is chosen by position, and the position is not what is stored: entry 1,
        // "Fronterizo", is written as PFRecurso 3, the value the condition below looks for.
        zeptest::Choose(&screen, u"cmbQVA908"_s, 1);
        TypeBox(screen, t, "edtQVA378", u"2027"_s);
        TypeBox(screen, t, "edtQVA379", u"1"_s);
        TypeBox(screen, t, "edtQVA380", u"1"_s);
        // The amount appears in three forms in this case: typed as 1500.5, shown by the box as
        // "1,500.50" after it has been left, and stored as 1500.5. Kept compares the shown form,
        // the query the stored one.
        TypeBox(screen, t, "edtQVA372", u"1500.5"_s);
        TypeBox(screen, t, "edtQVA373", u"2000"_s);
    };
    // The whole key typed by the clerk: resource, year, branch and unit. The amounts are not part
    // of it, so back removes the row whatever amounts it holds.
    const QString row = u"ZEP.CPFISCALES WHERE PFRecurso = 3 AND PFAnio = 2027 AND PFSucCve = 1 AND PFUopCve = 1"_s;
    // The steps come from NewRecordSteps, the shared list for a screen that inserts one new
    // record. The query adds both amounts to the key, so a row written with other figures counts 0
    // and not 1.
    return {
        .name = "the fiscal budget's new row",
        .covers = {u"screen: TCPFISCALES"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CPFISCALES"_s},
        .prepare = [](RefusedWriterTest&) { payables::RegisterLiquidationScreens(); },
        .steps = zeptest::refusals::NewRecordSteps("the row", u"ZEP.CPFISCALES"_s),
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA372"_s, u"1,500.50"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + row + u" AND PFImpFiscal = 1500.5 AND PFImpPagado = 2000"_s,
        .done = u"1"_s,
        .back = {u"DELETE FROM "_s + row},
    };
}

// "Consulta de documentos para su pago": supplier 961's amount typed over on
// its line, the line left downwards (written and committed on its own).
ZEP_REFUSED_WRITER(PayablesPaymentTableLine)
{
    // Positions in the grid, not database columns. If the grid's columns are rearranged, these two
    // have to follow.
    constexpr int kNumber = 5, kAmount = 9;   // grid columns "No." and "Importe"
    auto s = std::make_shared<RowScreen<payables::TPROVTEM>>();
    s->show = [](payables::TPROVTEM& screen) { screen.QVObjDsp(); };
    // KeepRows gives two sets of statements: keep, run by prepare before the line is touched, and
    // restore, run as back. The case can thus change a line of the demo without writing its former
    // values down here.
    const zeptest::refusals::KeptRows line =
        zeptest::refusals::KeepRows(u"ZEP.PROVTEM"_s, u"tprovnum = 961"_s);
    return {
        .name = "a line of the payment table changed",
        .covers = {u"screen: TPROVTEM"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.PROVTEM"_s},
        .prepare =
            [line](RefusedWriterTest& t) {
                // The screens are registered and the line is put by before the screen opens, so
                // that what is kept is the line as the clerk first finds it.
                payables::RegisterSendingScreens();
                t.Exec(line.keep);
            },
        .steps = {{.what = "the line", .table = u"ZEP.PROVTEM"_s, .event = u"UPDATE"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.PROVTEM"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                // Both the pointer and the open state are checked, because the rest of the
                // function works on the screen directly. The message of a closed screen is clearer
                // than the crash that would follow.
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                qv::screens::TransactionGridView* grid = s->screen->GridView();
                int row = -1;
                // The last row is left out of the search: it is the empty one for a new line.
                // Supplier 961 is found by its number and not by position, and -1 means that it is
                // not shown.
                for (int r = 0; r < s->screen->GridModel()->rowCount() - 1; ++r)
                    if (gridtest::Text(grid, r, kNumber) == u"961"_s)
                        row = r;
                ASSERT_GE(row, 0) << "supplier 961's line is not shown";
                // Leaving the line downwards is what writes it, so the Down key is part of the
                // case and not just a way to end the typing. With a key that stays on the line,
                // nothing would have been written yet.
                gridtest::TypeIn(grid, row, kAmount, u"1234.56"_s, Qt::Key_Down);
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isOpen()); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = 961 AND timporcr = 1234.56"_s,
        .done = u"1"_s,
        .back = line.restore,
    };
}

// "Catálogo de Proveedores" by a head-office account editor: a new provider
// 2-4321 typed, "Aceptar" (the provider written), an account of branch 1,
// unit 2 typed, "Aceptar", the accounts left for the provider's name: the
// provider and its account committed together.
ZEP_REFUSED_WRITER(PayablesProviderAndAccount)
{
    // The state holds more than the screen: the folder of the INI file made for this case and the
    // path in force before it. The screen reads its account editors from that file, so folder and
    // screen must live equally long.
    struct State {
        std::unique_ptr<payables::TTBLPROV> screen;
        std::unique_ptr<QTemporaryDir> iniDir;
        QString savedIni;
    };
    auto s = std::make_shared<State>();
    // A box is typed and the events it causes are handled before the next one. The two helpers
    // hold a copy of the state, so they can be captured by open and press and still work after
    // this function has returned.
    const auto type = [s](RefusedWriterTest& t, const char* box, const QString& text) {
        zeptest::Type(s->screen.get(), QString::fromLatin1(box), text);
        t.Pump();
    };
    const auto click = [s](RefusedWriterTest& t, const QString& button) {
        zeptest::Press(s->screen.get(), button);
        t.Pump();
    };
    // The result "1/1" is the provider and its account, and the account counts just with the bank
    // in capitals: "banorte" is typed and 'BANORTE' is looked for. In back the account is deleted
    // before the provider it belongs to.
    return {
        .name = "a new provider and its account",
        .covers = {u"screen: TTBLPROV"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.TBLPROV"_s, u"ZEP.PROV"_s},
        .prepare = [](RefusedWriterTest&) { payables::TTBLPROV::Register(); },
        .steps = {{.what = "the provider", .table = u"ZEP.PROV"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  // an account met as a duplicate, or whose provider the embedded engine finds
                  // missing, is told and stays on its fields for the clerk to correct (the engine's
                  // own case)
                  {.what = "its account", .table = u"ZEP.TBLPROV"_s, .event = u"INSERT"_s,
                   .except = {Refusal::Cause::Duplicate, Refusal::Cause::Key}},
                  {.what = "the commit", .table = u"ZEP.TBLPROV"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open =
            [s, type](RefusedWriterTest& t) {
                // A screen left open by a refused attempt is used again as it stands. Going on
                // would replace the INI path saved in the state by the one this case made, and the
                // real path could not be restored.
                if (s->screen && s->screen->isOpen())
                    return;
                // the installation names its provider-account editors
                s->iniDir = std::make_unique<QTemporaryDir>();
                // Checked because the file below is created inside this folder. If no folder could
                // be made, the case stops before it changes the program's INI path.
                ASSERT_TRUE(s->iniDir->isValid());
                QFile ini(s->iniDir->filePath(u"UMOSKARIN.INI"_s));
                ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
                // CAPTURA is named here as an account editor and is the user the screen is opened
                // with further down; the two must agree, or the clerk would not be allowed to
                // reach the accounts.
                ini.write("[UMOSKARIN]\nProviderAccountEditors=CAPTURA\n");
                // Closing writes out what is still buffered, so that the file is complete when the
                // screen reads it.
                ini.close();
                // One call puts the new path in force and hands back the old one for close to
                // restore. IniFile is shared by the whole program, so leaving it changed would
                // reach the cases that run afterwards. It has to be set before the screen is
                // shown.
                s->savedIni = std::exchange(QV_DISP_MOD::IniFile, ini.fileName());
                s->screen = std::make_unique<payables::TTBLPROV>();
                // The screen is told not to wait, so that QVObjDsp returns while the screen is
                // still open and the typing below can go on.
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                QString user = u"CAPTURA"_s;
                s->screen->QVObjDsp(branch, unit, user);
                t.Pump();
                // Class 2 and number 4321 form the provider's key. The Tab after them leaves the
                // key, and the name, address and tax number are typed after that.
                type(t, "edtQVA142", u"2"_s);
                type(t, "edtQVA96", u"4321"_s);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                t.Pump();
                type(t, "edtQVA148", u"Abarrotes del Norte"_s);
                type(t, "edtQVA780", u"calle uno 10"_s);
                zeptest::Choose(s->screen.get(), u"cmbQVA784"_s, 1);
                type(t, "edtQVA785", u"abn010101aa1"_s);
            },
        .press =
            [s, type, click](RefusedWriterTest& t) {
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                // Level 2 is the accounts. An attempt that follows a refusal of the account or the
                // commit may find the screen there already; the provider's button is then skipped,
                // since pressing it would act on the account instead.
                if (s->screen->Level() != 2) {
                    click(t, u"Btn_enter"_s);   // on to the accounts: the provider is written
                    // A plain return and not an ASSERT, because staying on the provider is the
                    // expected outcome of the step that refuses the provider's insert.
                    if (s->screen->Level() != 2)
                        return;   // the provider refused: told, the clerk stays on it
                }
                // Going to the last account and one further gives an empty one, however many
                // accounts there are.
                click(t, u"Btn_lineLast"_s);
                click(t, u"Btn_lineNext"_s);   // past the last account: a new one
                type(t, "ProvSucCve", u"1"_s);
                type(t, "ProvUopCve", u"2"_s);
                type(t, "provbanco", u"banorte"_s);
                type(t, "provctacve", u"1234"_s);
                type(t, "provctacbe", u"072000000000001234"_s);
                // The same button as for the provider; at level 2 it writes the account. The
                // commit comes later, when the accounts are left.
                click(t, u"Btn_enter"_s);
                // If the screen has already gone back, there are no accounts left to leave, and
                // moving the focus would act on another state of the screen.
                if (s->screen->Level() != 2)
                    return;   // the visit ended with its account
                // The focus goes to the provider's name, a box of level 1. Leaving the accounts
                // ends the visit, and that commits provider and account together; without this
                // line both would be written but not committed.
                s->screen->Field(u"edtQVA148"_s)->setFocus();   // the accounts left: committed
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isOpen()); },
        .close =
            [s](RefusedWriterTest& t) {
                // The order matters: the screen is closed and destroyed first, its pending events
                // are handled, then the old INI path comes back, and last the folder with the file
                // is removed. The file is there for as long as the screen might read it.
                if (s->screen && s->screen->isOpen())
                    s->screen->Unload();
                s->screen.reset();
                t.Pump();
                // The path is restored just when open got as far as making the folder. Had it not,
                // savedIni would still be empty, and writing it back would wipe the program's real
                // path.
                if (s->iniDir)
                    QV_DISP_MOD::IniFile = s->savedIni;
                s->iniDir.reset();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.PROV WHERE provcls = 2 AND provnum = 4321 AND provnom = "
                   "'Abarrotes del Norte') || '/' || (SELECT COUNT(*) FROM ZEP.TBLPROV WHERE provcls = 2 AND "
                   "provnum = 4321 AND ProvSucCve = 1 AND ProvUopCve = 2 AND provbanco = 'BANORTE')"_s,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.TBLPROV WHERE provcls = 2 AND provnum = 4321"_s,
                 u"DELETE FROM ZEP.PROV WHERE provcls = 2 AND provnum = 4321"_s},
    };
}

// "Codificación de la póliza contable" on branch 1's unit 1: its
// warehouses entered (the branch and the unit written on the way), a
// warehouse A03 typed and left, back to the branch: the warehouse committed
// with them.
ZEP_REFUSED_WRITER(PayablesBranchCodingVisit)
{
    // There is nothing to type before the warehouses are entered, so no fill is set; the whole
    // visit is played in press.
    auto s = std::make_shared<RowScreen<payables::TEMPRE>>();
    s->show = [](payables::TEMPRE& screen) { screen.QVObjDsp(); };
    // One condition for the count and for the delete. The code is looked for as 'A03', although
    // the clerk types it in small letters.
    const QString warehouse = u"ZEP.EMPRE2 WHERE emprempr = 1 AND emprsuc = 1 AND empralma = 'A03'"_s;
    // One warehouse is expected after the visit. Back removes just the warehouse: the branch and
    // the unit were there before, and the visit merely writes them again on its way.
    return {
        .name = "a unit's new warehouse",
        .covers = {u"screen: TEMPRE"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.EMPRE3"_s, u"ZEP.EMPRE2"_s, u"ZEP.EMPRE1"_s, u"ZEP.EMPRE"_s},
        .prepare = [](RefusedWriterTest&) { payables::RegisterCatalogScreens(); },
        // a warehouse met as a duplicate, or whose unit the embedded engine finds missing, is
        // told and stays on its row for the clerk to correct: he drops it and goes back to the
        // branch, which commits the visit without it
        .steps = {{.what = "the warehouse", .table = u"ZEP.EMPRE2"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.EMPRE2"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                payables::TEMPRE& screen = *s->screen;
                // The screen has several grids; 3 is the level of the warehouses, the same number
                // that Level() must give once the grid has been entered.
                QTableView* warehouses = screen.GridView(3);
                ASSERT_NE(warehouses, nullptr);
                // The last row is the empty one for a new warehouse. The click both enters the
                // level, writing the branch and unit on the way, and puts the cursor into the
                // first cell.
                gridtest::Click(warehouses, warehouses->model()->rowCount() - 1, 0);
                // An ASSERT is right here, because no step of this case refuses the writes of the
                // branch or the unit; not reaching level 3 is a failure of the case itself.
                ASSERT_EQ(screen.Level(), 3);
                gridtest::Type(u"a03"_s);
                gridtest::Key(Qt::Key_Tab);
                gridtest::Type(u"almacen sur"_s);
                // The second Tab leaves the last cell of the row, and with it the row is written.
                // A refusal of the insert is told at this point, before anything is committed.
                gridtest::Key(Qt::Key_Tab);   // the warehouse is written
                // After some refusals the visit is over and the screen is back at another level.
                // The keys below would then go to the wrong place, so the function ends.
                if (screen.Level() != 3)
                    return;   // the visit ended with its warehouse
                // A row still in edit has not been written. Escape drops it, as the clerk would,
                // so that the way back to the branch is not held up by the same row again.
                if (screen.GridModel(3)->rowEdited())
                    gridtest::Key(Qt::Key_Escape);   // the warehouse refused and told: the clerk drops it
                // Returning to a box of the branch ends the visit, and that is where the commit
                // happens. The commit step is refused here and not at the Tab that wrote the row.
                screen.Field(u"edtQVA150"_s)->setFocus();   // back to the branch: committed
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isOpen()); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + warehouse,
        .done = u"1"_s,
        .back = {u"DELETE FROM "_s + warehouse},
    };
}

// "Captura de notas de entrada": supplier 810's note of 2026 (branch 1, unit
// 1) typed, its lines entered, a purchase line A01 / 9100 typed to its last
// cell (written), the lines left for the year: committed with the note.
ZEP_REFUSED_WRITER(PayablesDeliveryNoteLine)
{
    // The note's key is typed in fill, once; the line itself is typed in press, so that it can be
    // typed again after a refusal.
    auto s = std::make_shared<RowScreen<payables::TCARGA>>();
    s->show = [](payables::TCARGA& screen) { screen.QVObjDsp(); };
    s->fill = [](payables::TCARGA& screen, RefusedWriterTest& t) {
        // The boxes of year, branch and unit are typed in the order of the screen. The class that
        // follows is chosen from a list by its position, 0, and the supplier is typed last, which
        // completes the note.
        for (const auto& [box, text] : {std::pair{"edtQVA139", u"2026"_s}, std::pair{"edtQVA140", u"1"_s},
                                        std::pair{"edtQVA141", u"1"_s}})
            zeptest::Type(&screen, QString::fromLatin1(box), text);
        zeptest::Choose(&screen, u"cmbQVA142"_s, 0);
        zeptest::Type(&screen, u"edtQVA96"_s, u"810"_s);
        t.Pump();
    };
    // The condition has year, supplier and note but no warehouse or line number: 9100 belongs to
    // this case, so the count of 1 also shows that the line was not written twice.
    const QString line = u"ZEP.CARGA1 WHERE aniio = 2026 AND provnum = 810 AND notent = 9100"_s;
    // The steps name CARGA1 alone. Back deletes the line and leaves the note, which was there
    // before the case began.
    return {
        .name = "a delivery note's new line",
        .covers = {u"screen: TCARGA"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s},
        .prepare = [](RefusedWriterTest&) { payables::RegisterDeliveryNoteScreens(); },
        // a line met as a duplicate, or whose note the embedded engine finds missing, is told
        // and stays on its row for the clerk to correct: he drops it and leaves the lines
        .steps = {{.what = "the line", .table = u"ZEP.CARGA1"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.CARGA1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                payables::TCARGA& screen = *s->screen;
                qv::screens::TransactionGridView* grid = screen.GridView();
                // The click on the empty last row enters the lines. The ASSERT after it is right
                // because no step refuses the note, so level 2 has to be reached.
                gridtest::Click(grid, screen.GridModel()->rowCount() - 1, 0);
                ASSERT_EQ(screen.Level(), 2);
                // The row is counted after the lines have been entered, not before, so that it is
                // the new row of the grid as it now stands.
                const int row = screen.GridModel()->rowCount() - 1;
                // The pairs are grid column and text. Warehouse, type, note and line number come
                // first, then the amount 500 in column 6. Column 36 is the last cell: leaving it
                // writes the line, so it has to stay last in the list although its value is 0.
                for (const auto& [column, text] : {std::pair{0, u"A01"_s}, std::pair{1, u"1"_s},
                                                   std::pair{2, u"9100"_s}, std::pair{3, u"1"_s},
                                                   std::pair{6, u"500"_s}, std::pair{36, u"0"_s}})
                    gridtest::TypeIn(grid, row, column, text);   // the last cell: the line is written
                // With the visit already over there is no row to drop and nothing left to commit.
                if (screen.Level() != 2)
                    return;   // the visit ended with its line
                // A row still in edit was refused. It is dropped with Escape before the lines are
                // left, because leaving them would otherwise try the same row again.
                if (screen.GridModel()->rowEdited())
                    gridtest::Key(Qt::Key_Escape);   // the line refused and told: the clerk drops it
                // The year typed is the one already there: what matters is that the focus goes
                // back to the note, since leaving the lines is what commits.
                zeptest::Type(&screen, u"edtQVA139"_s, u"2026"_s);   // back to the note: committed
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isOpen()); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + line,
        .done = u"1"_s,
        .back = {u"DELETE FROM "_s + line},
    };
}

// "Captura de documentos": supplier 820's week 49 of 2026 (branch 5, unit 1)
// typed, its contra-recibos entered (the week written), a pending one 3203
// typed to its last cell (written), the rows left for the year: committed
// with the week.
ZEP_REFUSED_WRITER(PayablesContraReciboDocument)
{
    // Positions of the columns in the grid that are typed below. cSolicitud is the last cell of a
    // row; leaving it is what writes the row.
    enum { cCrs = 0, cRecepcion = 1, cVencimiento = 2, cBruto = 3, cEstatus = 15, cSolicitud = 32 };
    auto s = std::make_shared<RowScreen<payables::TCORE>>();
    s->show = [](payables::TCORE& screen) { screen.QVObjDsp(); };
    s->fill = [](payables::TCORE& screen, RefusedWriterTest& t) {
        // Year, branch, unit, class, supplier and week together name the week's document. They are
        // typed in the order of the screen, since the screen works on them as each box is left.
        for (const auto& [box, text] :
             {std::pair{"edtQVA359", u"2026"_s}, std::pair{"edtQVA140", u"5"_s}, std::pair{"edtQVA141", u"1"_s},
              std::pair{"edtQVA142", u"1"_s}, std::pair{"edtQVA96", u"820"_s}, std::pair{"edtQVA360", u"49"_s}})
            zeptest::Type(&screen, QString::fromLatin1(box), text);
        // The box is visited and left empty on purpose: a blank date takes the Friday of the
        // period. Skipping the box would not play what the clerk does.
        zeptest::Type(&screen, u"edtQVA358"_s, QString());   // blank: the period's Friday
        t.Pump();
    };
    // Document 3203 of week 49, branch 5. The supplier is left out, as the number is this case's
    // own; the same text counts the row and deletes it.
    const QString row = u"ZEP.CORE1 WHERE anio = 2026 AND emprempr = 5 AND periodo = 49 AND corenume = 3203"_s;
    // Unlike the delivery note's case, the first step refuses the write of the header, an UPDATE
    // of CORE made as the rows are entered. The other two refuse the row's insert and the commit.
    // Back deletes the row and leaves the week.
    return {
        .name = "a week's new contra-recibo document",
        .covers = {u"screen: TCORE"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CORE1"_s, u"ZEP.CORE"_s, u"ZEP.AJUSTE1"_s, u"ZEP.AJUSTE"_s},
        .prepare = [](RefusedWriterTest&) { payables::RegisterContraReciboDocumentScreens(); },
        .steps = {{.what = "the week's write as its rows are entered", .table = u"ZEP.CORE"_s,
                   .event = u"UPDATE"_s, .duplicate = u"Ya existe el registro"_s},
                  // a row met as a duplicate, or whose week the embedded engine finds missing, is told
                  // and stays on its row for the clerk to correct: he drops it and leaves the rows
                  {.what = "the contra-recibo", .table = u"ZEP.CORE1"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.CORE1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                payables::TCORE& screen = *s->screen;
                qv::screens::TransactionGridView* grid = screen.GridView();
                // Clicking the empty last row enters the rows, and that writes the week. This is
                // where the first step's refusal happens.
                gridtest::Click(grid, screen.GridModel()->rowCount() - 1, cCrs);
                // Not an ASSERT: when the week's write is refused, staying at level 1 is the right
                // outcome, and there is no row to type.
                if (screen.Level() != 2)
                    return;   // the week refused: told, the clerk stays on it
                // Counted after the click, when the rows have been entered, so that it is the
                // index of the new row.
                const int added = screen.GridModel()->rowCount() - 1;
                // The dates are typed day first: received on 8 December 2026, due on 10 December.
                // The status "C" makes the document a pending one. The last pair is empty but must
                // stay at the end, since leaving that cell writes the row.
                for (const auto& [column, text] :
                     {std::pair{int(cCrs), u"3203"_s}, std::pair{int(cRecepcion), u"08/12/2026"_s},
                      std::pair{int(cVencimiento), u"10/12/2026"_s}, std::pair{int(cBruto), u"200"_s},
                      std::pair{int(cEstatus), u"C"_s}, std::pair{int(cSolicitud), QString()}})
                    gridtest::TypeIn(grid, added, column, text);   // the last cell: the row is written
                // If a refusal has ended the visit, nothing is left to drop or to commit.
                if (screen.Level() != 2)
                    return;   // the visit ended with its row
                // The refused row is dropped first; otherwise leaving the rows would meet the same
                // refusal again, and the commit would not be reached.
                if (screen.GridModel()->rowEdited())
                    gridtest::Key(Qt::Key_Escape);   // the row refused and told: the clerk drops it
                // The same year is typed again: the point is the move back to the week, which ends
                // the visit and commits the row together with the week.
                zeptest::Type(&screen, u"edtQVA359"_s, u"2026"_s);   // back to the week: committed
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isOpen()); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + row,
        .done = u"1"_s,
        .back = {u"DELETE FROM "_s + row},
    };
}

namespace {

// "Elaboración de contra recibos" of head office (branch 1, unit 1), the
// pending lines of 2025 of supplier 810 listed; a line's cell chosen by its
// note and type.
struct ElaborationPanel {
    // Opens the panel and lists the lines once. Later calls find the panel still there and return,
    // so what the clerk typed before a refusal is still in the grid when the press is repeated.
    void Open(RefusedWriterTest& t)
    {
        if (payables::WSELEC03::Shown())
            return;
        payables::WSELEC03::Open(1, 1, u"sucursal"_s, u"unidad"_s, u"CAPTURA"_s);
        t.Pump();
        payables::WSELEC03* p = payables::WSELEC03::Shown();
        ASSERT_NE(p, nullptr);
        // Year, status and supplier are the filters. The lines of these cases have to be of 2025,
        // pending and of supplier 810 to be listed.
        zeptest::Type(p, u"edtQVVAnio"_s, u"2025"_s);
        zeptest::Choose(p, u"cmbQVVStatus"_s, 0);
        zeptest::Type(p, u"edtQVVProvnum"_s, u"810"_s);
        // The key goes to whichever widget has the focus, which is the supplier box just typed in.
        // The lines appear as an effect of this key, so the fill function below must come after it
        // and after the events have been handled.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // the supplier looked up, its lines listed
        t.Pump();
        // Some cases have nothing to type and leave fill empty; calling an empty std::function
        // would throw.
        if (fill)
            fill(*p, t);
    }
    // Gives an invalid index when the panel is not shown or no row has both values, so callers
    // check isValid before use. Note and type are compared together, because a note number alone
    // need not name one line: the penalty's case asks for note 8123 of type 20, the others for
    // type 1.
    static QModelIndex Cell(int notent, int tiporne, int column)
    {
        payables::WSELEC03* p = payables::WSELEC03::Shown();
        // The null check sits in the loop's condition, so with no panel the loop does not run at
        // all and the invalid index below is returned. The comparison is made on the text the grid
        // shows.
        for (int r = 0; p && r < p->Model()->rowCount(); ++r)
            if (p->Model()->cellText(r, payables::WSELEC03::ColNotent) == QString::number(notent) &&
                p->Model()->cellText(r, payables::WSELEC03::ColTiporne) == QString::number(tiporne))
                return p->Model()->index(r, column);
        return {};
    }
    // The line's cell made the current one, as a click does.
    static void Select(int notent, int tiporne, int column)
    {
        // The cell is looked up anew at each call. An index kept from before could point elsewhere
        // once the list has been read again.
        const QModelIndex ix = Cell(notent, tiporne, column);
        ASSERT_TRUE(ix.isValid()) << "note " << notent << " is not listed";
        // Shown() cannot be null here: a valid index is given just when the panel was there to be
        // searched.
        zeptest::ClickCell(payables::WSELEC03::Shown()->Grid(), ix);
    }
    static void StillOpen() { ASSERT_NE(payables::WSELEC03::Shown(), nullptr) << "the panel closed"; }
    // Can be called when the panel is gone already; it then just handles pending events.
    static void Close(RefusedWriterTest& t)
    {
        if (payables::WSELEC03* p = payables::WSELEC03::Shown())
            p->Unload();
        t.Pump();
    }
    // Runs at the end of Open, after the lines are listed, and not again while the panel stays
    // open. What has to be repeated at each attempt belongs in press.
    std::function<void(payables::WSELEC03&, RefusedWriterTest&)> fill;   // what the clerk types once
};

const QStringList kElaborationTables{u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s, u"ZEP.CONTROL2"_s, u"ZEP.FACT"_s};

} // namespace

// The elaboration panel's "Selección" cell of line 8002 (invoiced, pending)
// clicked: the line marked.
ZEP_REFUSED_WRITER(PayablesElaborationMark)
{
    // No fill is set: the click in press is the whole of the clerk's work.
    auto s = std::make_shared<ElaborationPanel>();
    // Table and condition in one text, used whole in the query; for the UPDATE in back the part
    // after " WHERE " is cut out. Year, branch, supplier, note and type name the one line that the
    // click marks.
    const QString line = u"ZEP.CARGA1 WHERE aniio = 2025 AND emprempr = 1 AND provnum = 810 AND notent = 8002 AND "
                         "tiporne = 1"_s;
    const QString notDone = u"No se pudo guardar la marca del documento: "_s;
    // A marked line has selecc 'S', so the count goes from 0 to 1. Back blanks the mark, which
    // also makes the next click set it again rather than take it off.
    return {
        .name = "a line marked in the elaboration panel",
        .covers = {u"payables/contra_recibo_elaboration/PMARCA_MOD.cpp: PMARCA_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = kElaborationTables,
        .steps = {{.what = "the mark", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [](RefusedWriterTest& t) {
                ElaborationPanel::StillOpen();
                payables::WSELEC03* p = payables::WSELEC03::Shown();
                // The cell is looked up for each attempt, and checked, because the list may have
                // been read again since the last one.
                const QModelIndex ix = ElaborationPanel::Cell(8002, 1, payables::WSELEC03::ColSelecc);
                ASSERT_TRUE(ix.isValid());
                // The cell is brought into view first. The click below is made at a place on the
                // viewport, and a cell that is scrolled out of sight has no place there to be hit.
                p->Grid()->scrollTo(ix);
                // The click goes to the viewport, the widget on which a Qt item view receives the
                // mouse, and visualRect gives the cell's place in the viewport's own coordinates.
                QTest::mouseClick(p->Grid()->viewport(), Qt::LeftButton, {}, p->Grid()->visualRect(ix).center());
                t.Pump();
            },
        .kept = [](RefusedWriterTest&) { ElaborationPanel::StillOpen(); },
        .close = [](RefusedWriterTest& t) { ElaborationPanel::Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + line + u" AND selecc = 'S'"_s,
        .done = u"1"_s,
        .back = {u"UPDATE ZEP.CARGA1 SET selecc = ' ' WHERE "_s + line.section(u" WHERE "_s, 1)},
    };
}

// The elaboration panel: invoice A123 typed in line 8003's "Factura" cell,
// "Factura" pressed and its question answered "S": the line's invoice
// number written.
ZEP_REFUSED_WRITER(PayablesElaborationInvoiceNumber)
{
    auto s = std::make_shared<ElaborationPanel>();
    // The invoice number is typed here, in the part that runs once, and not in press. That is what
    // lets kept check that the number is still in its cell after a refusal.
    s->fill = [](payables::WSELEC03& p, RefusedWriterTest& t) {
        // The window is made the active one because the editor below is found through the focus,
        // and a window that is not active may have no focused widget.
        QApplication::setActiveWindow(p.window());   // the clerk's window, after the question before
        ElaborationPanel::Select(8003, 1, payables::WSELEC03::ColFactur);
        // F2 opens the cell's editor, which then holds the focus; this is how it is reached in the
        // next line. The cast gives null if no editor was opened, and the ASSERT stops there.
        QTest::keyClick(p.Grid(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // Whatever the cell held is selected, so that the number replaces it. It is typed as
        // "a123" and appears as "A123" both in the cell and in the table. The Tab ends the editing
        // and hands the text to the grid.
        editor->selectAll();
        QTest::keyClicks(editor, u"a123"_s);
        QTest::keyClick(editor, Qt::Key_Tab);
        t.Pump();
        // The Tab has moved on to another cell. The line is made the current one again, because
        // the button pressed later works on the current line.
        ElaborationPanel::Select(8003, 1, payables::WSELEC03::ColFactur);
    };
    // The condition names the one line, note 8003 of type 1, for both the query and back.
    const QString where = u"aniio = 2025 AND emprempr = 1 AND provnum = 810 AND notent = 8003 AND tiporne = 1"_s;
    const QString notDone = u"El documento NO se modificó: "_s;
    // The query adds factur = 'A123' to the condition, so a line that kept its old number counts
    // 0. Back blanks the number in the table; the typed number in the panel is not touched by it.
    return {
        .name = "a line's invoice number in the elaboration panel",
        .covers = {u"payables/contra_recibo_elaboration/PCPACTFACTURA_MOD.cpp: PCPACTFACTURA_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = kElaborationTables,
        .steps = {{.what = "the invoice number", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [](RefusedWriterTest& t) {
                ElaborationPanel::StillOpen();
                // The answer is set up before the button is pressed. The question comes up during
                // the press, so a line placed after it would come too late to answer.
                zeptest::refusals::AnswerAsked(u"S"_s);
                zeptest::Press(payables::WSELEC03::Shown(), u"Btn_mod"_s);
                t.Pump();
            },
        .kept =
            [](RefusedWriterTest&) {
                ElaborationPanel::StillOpen();
                // Looked up again by note and type, in case the list was read anew after the
                // refusal. The cell must show the number in capitals, as the grid made it from the
                // typed "a123".
                const QModelIndex ix = ElaborationPanel::Cell(8003, 1, payables::WSELEC03::ColFactur);
                ASSERT_TRUE(ix.isValid());
                EXPECT_EQ(ix.data().toString().trimmed(), u"A123"_s) << "the invoice typed is lost";
            },
        .close = [](RefusedWriterTest& t) { ElaborationPanel::Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.CARGA1 WHERE "_s + where + u" AND factur = 'A123'"_s,
        .done = u"1"_s,
        .back = {u"UPDATE ZEP.CARGA1 SET factur = ' ' WHERE "_s + where},
    };
}

// The elaboration panel: penalty 8123 of supplier 810 (its invoice FC
// 00000013 issued) chosen, "CFDI Penalización": the invoice and its CFDI
// written on the penalty's lines, in one unit.
ZEP_REFUSED_WRITER(PayablesElaborationPenaltyInvoice)
{
    auto s = std::make_shared<ElaborationPanel>();
    // Neither argument is used: choosing the line goes through the panel that is shown.
    s->fill = [](payables::WSELEC03&, RefusedWriterTest&) {
        ElaborationPanel::Select(8123, 20, payables::WSELEC03::ColFactur);
    };
    // The invoice belongs to the penalty through two values: FacFolCore 8123 is the line's notent
    // and FacTipoCoreNe 20 its tiporne. Series 'FC' and number '00000013' joined give the
    // 'FC00000013' that the query expects in factur. The deletes come first, so that the list can
    // be run both as preparation and as back.
    const QStringList rows{
        u"DELETE FROM ZEP.CARGA1 WHERE aniio = 2025 AND notent = 8123"_s,
        u"DELETE FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND FacFolCore = 8123"_s,
        u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, rfcfact, FolioFiscal, FacFolCore, "
        "FacTipoCoreNe) VALUES (1, 1, 0, 'FC', '00000013', 3, 1, 'CGS900315AB7', 'UUID-PENA', 8123, 20)"_s,
        u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, status1, "
        "selecc, crecib, factur, FacturUUID, imprne, ivarne, impieps, impisr, impcen, fchrne, rubro, parpre, "
        "rnececopre, rneareacecopre) VALUES (2025, 1, 1, 1, 810, 'A01', 20, 8123, 1, 'C', ' ', 0, ' ', ' ', 1.00, 0, 0, "
        "0, 0, '2025-03-10 00:00:00', 10, 21101, 0, 0)"_s};
    const QString notDone = u"No se pudo asignar la factura de la penalización: "_s;
    // The line starts with a blank factur, so the count goes from 0 to 1. Back runs the whole
    // preparation again, which replaces the line and its invoice instead of undoing single
    // columns.
    return {
        .name = "a penalty's invoice in the elaboration panel",
        .covers = {u"payables/contra_recibo_elaboration/PCPACTUALIZAPENALIZACION_MOD.cpp: "
                   "PCPACTUALIZAPENALIZACION_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = kElaborationTables,
        .prepare = [rows](RefusedWriterTest& t) { t.Exec(rows); },
        .steps = {{.what = "the penalty's lines", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [](RefusedWriterTest& t) {
                ElaborationPanel::StillOpen();
                // The line is chosen again at each attempt, because the button works on the
                // current line and a refusal may have left another one current.
                ElaborationPanel::Select(8123, 20, payables::WSELEC03::ColFactur);
                zeptest::Press(payables::WSELEC03::Shown(), u"Btn_penalizacion"_s);
                t.Pump();
            },
        .kept = [](RefusedWriterTest&) { ElaborationPanel::StillOpen(); },
        .close = [](RefusedWriterTest& t) { ElaborationPanel::Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.CARGA1 WHERE aniio = 2025 AND notent = 8123 AND factur = 'FC00000013'"_s,
        .done = u"1"_s,
        .back = rows,
    };
}

// "Vencimiento" of supplier 830 at branch 1, unit 9 (its marked line 7051 of
// 2026 pending): group "PAR", condition "Presentación Factura", no days,
// "Aceptar": the line's due date and contra-recibo number written with the
// series' counter (at 40), in one unit.
ZEP_REFUSED_WRITER(PayablesDueDateAndNumber)
{
    auto s = std::make_shared<zeptest::refusals::Opened<payables::WVENFOLIO>>();
    // The arguments are branch 1, unit 9, class 1 and supplier 830, the same values as in the line
    // prepared below.
    s->show = [](payables::WVENFOLIO& dialog) { dialog.Open(1, 9, 1, 830); };
    s->fill = [](payables::WVENFOLIO& dialog, RefusedWriterTest& t) {
        // The lists are chosen by position. Group 1, "PAR", covers rubro 10 to 130, and the
        // prepared line has rubro 10, so it falls within the group.
        zeptest::Choose(&dialog, u"cmbQVVRubro"_s, 1);      // "PAR": rubro 10 to 130
        zeptest::Choose(&dialog, u"cmbQVVTipovenc"_s, 1);   // "Presentación Factura"
        zeptest::Type(&dialog, u"edtQVVDias"_s, u"0"_s);
        t.Pump();
    };
    // The line must be pending ('C'), marked ('S') and without a number (crecib 0) to be given
    // one. The counter of branch 1, unit 9 stands at 40, so the next number is 41. The deletes
    // clear supplier 830 and unit 9 whole, which lets the list serve as back too.
    const QStringList rows{
        u"DELETE FROM ZEP.CARGA1 WHERE provnum = 830"_s, u"DELETE FROM ZEP.FOLIOS WHERE UopCve = 9"_s,
        u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, status1, "
        "selecc, crecib, rubro, fchrne, FechaPedido, imprne, ivarne, impcen, fchint, presef, conpag, dplazo) VALUES "
        "(2026, 1, 9, 1, 830, 'H01', 1, 7051, 1, 'C', 'S', 0, 10, '2026-03-02 00:00:00', '2026-02-20 00:00:00', 100.00, "
        "0, 0, '0001-01-01 00:00:00', '0001-01-01 00:00:00', ' ', 0)"_s,
        u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 9, 1, 1, 40, "
        "'Folios de mercancía general')"_s};
    const QString notDone = u"No se pudo asignar el número de contra recibo: "_s;
    // The result "41/41" compares the two sides of the unit: the number on the line and the
    // counter it was taken from. "0/40" is the state before. The counter's refusal has a text of
    // its own that names the series; the line and the commit share the other one.
    return {
        .name = "a supplier's due date and contra-recibo number",
        .covers = {u"payables/contra_recibo_elaboration/PUPDATE_MOD.cpp: PUPDATE_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.FOLIOS"_s},
        .prepare = [rows](RefusedWriterTest& t) { t.Exec(rows); },
        .steps = {{.what = "the series' counter", .table = u"ZEP.FOLIOS"_s, .event = u"UPDATE"_s,
                   .notDone = u"No se asignó ningún número de la serie de folios \""_s},
                  {.what = "the line's number", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT crecib FROM ZEP.CARGA1 WHERE provnum = 830 AND notent = 7051) || '/' || (SELECT "
                   "CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 9 AND folio1 = 1)"_s,
        .done = u"41/41"_s,
        .back = rows,
    };
}

namespace {

// "Envío de pagos" of a branch and unit 9, the payment day 18 December 2026
// typed.
struct SendingPanel : zeptest::refusals::Opened<payables::WCPENVIOCHE> {
    // Setting show and fill in the constructor lets the two cases differ by the branch alone. The
    // branch is copied into the lambda, as the constructor's argument is gone by the time the
    // panel is shown.
    explicit SendingPanel(short branch)
    {
        show = [branch](payables::WCPENVIOCHE& panel) { panel.QVObjDsp(branch, short(9)); };
        fill = [](payables::WCPENVIOCHE& panel, RefusedWriterTest& t) {
            // The cast gives null both for a missing box and for one of another kind, so a single
            // check covers the two.
            auto* day = qobject_cast<QLineEdit*>(panel.Field(u"edtQVVFeccegap"_s));
            ASSERT_NE(day, nullptr);
            day->setFocus();
            day->selectAll();
            QTest::keyClicks(day, u"18/12/2026"_s);
            // The Tab leaves the box, so that the date is checked and taken over before "Aceptar"
            // is clicked.
            QTest::keyClick(day, Qt::Key_Tab);
            t.Pump();
        };
    }
    // Used by both cases in place of Opened's Press, which wants a button's name: this panel hands
    // out its button itself. The button is reached through the base's screen pointer, so StillOpen
    // comes first.
    void Enter(RefusedWriterTest& t)
    {
        StillOpen();
        QTest::mouseClick(screen->EnterButton(), Qt::LeftButton);
        t.Pump();
    }
};

// %1 is the branch; unit 9 and series 5 are fixed. The text starts with the table, so it can
// follow FROM directly.
const QString kGeneralMerchandise = u"ZEP.FOLIOS WHERE SucCve = %1 AND UopCve = 9 AND folio1 = 5"_s;

} // namespace

// "Envío de pagos" of head office, "Aceptar": the next general-merchandise
// payment request folio of unit 9 taken from its counter (at 7), committed.
ZEP_REFUSED_WRITER(PayablesRequestFolio)
{
    auto s = std::make_shared<SendingPanel>(short(1));
    // The counter starts at 7, so the folio taken is 8, which is what the query expects. CPdesmod
    // is the name of the series and comes back word for word in the message below; the two texts
    // must change together.
    const QStringList rows{u"DELETE FROM ZEP.FOLIOS WHERE UopCve = 9"_s,
                           u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 9, 5, "
                           "5, 7, 'MG - Folio Solicitud de Pago')"_s};
    const QString notDone = u"No se asignó ningún número de la serie de folios \"MG - Folio Solicitud de Pago\": "_s;
    // The counter is the one thing written: no payment rows are prepared in this case. Back runs
    // the two statements again and so sets the counter back to 7, which keeps the expected 8 right
    // for a further attempt.
    return {
        .name = "a payment request folio taken",
        .covers = {u"payables/contra_recibo_elaboration/PUPDATE_MOD.cpp: PUPDATE_MOD::AllocateFolio"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.PROVTEM"_s, u"ZEP.FOLIOS"_s},
        .prepare = [rows](RefusedWriterTest& t) { t.Exec(rows); },
        .steps = {{.what = "the counter", .table = u"ZEP.FOLIOS"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.FOLIOS"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Enter(t); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT CPfolio FROM "_s + kGeneralMerchandise.arg(1),
        .done = u"8"_s,
        .back = rows,
    };
}

// "Envío de pagos" of branch 5, "Aceptar": the branch's payment of request
// 45 to supplier 9610 applied onto his contra-recibo 501 and its line, the
// payment row removed, in one unit (then the request folio is taken).
ZEP_REFUSED_WRITER(PayablesBranchPaymentsApplied)
{
    auto s = std::make_shared<SendingPanel>(short(5));
    // The three rows are tied together: the payment's tperiodo '45' is the contra-recibo's
    // coresolicitud 45, its origin branch 5 and unit 1 are the contra-recibo's emprempr and
    // emprsuc, and the delivery-note line has crecib 501, the contra-recibo's number. Break one of
    // these ties and the payment finds nothing to be applied to.
    const QStringList rows{
        u"DELETE FROM ZEP.PROVTEM WHERE tprovnum = 9610"_s, u"DELETE FROM ZEP.CORE1 WHERE provnum = 9610"_s,
        u"DELETE FROM ZEP.CARGA1 WHERE provnum = 9610"_s, u"DELETE FROM ZEP.FOLIOS WHERE UopCve = 9"_s,
        u"INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, tprovnom, tcoreiden, "
        "tperiodo, timporcr, tfechpag, tnumchek, timpocheq, tnumbco, tnumcta, tcuench, tprovbco, tprovcta, tnumcbe, "
        "tclave, tstatus, ttipo, trecibos, tprefolio, tprovayo, tfolcegap) VALUES (5, 9, 5, 1, 1, 9610, 'PROVEEDOR DE "
        "ENVIO', 'L', '45', 1500.00, '2026-03-13 00:00:00', 778899, 1500.00, 12, 'CTA-0001234567890123', 7, ' ', ' ', "
        "' ', 'PM', 0, 'J', ' ', 3456, 2026, 0)"_s,
        u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreiden, "
        "coreflujo, corepaga, corepapel, coreselec, coresolicitud, corebanco, corerecurso, corevennafin, corefpago, "
        "corefpagobco, corenuche, coreimche, corenubco, corenucta, corectaque, coretipo, corecegap, corecegappaga, "
        "coreimtot) VALUES (2026, 5, 1, 1, 9610, 10, 501, 'C', 'L', 1, 'S', 'S', 0, 45, 0, 0, '0001-01-01 00:00:00', "
        "'0001-01-01 00:00:00', '0001-01-01 00:00:00', 0, 0, 0, ' ', 0, ' ', 0, 0, 750.00)"_s,
        u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, status1, "
        "selecc, crecib, fechcr, factur, FacturUUID, tipago) VALUES (2026, 5, 1, 1, 9610, 'H01', 1, 1, 1, 'I', 'S', "
        "501, '0001-01-01 00:00:00', 'F-1', ' ', 'C')"_s};
    const QString notDone = u"No se pudieron aplicar los pagos: "_s;
    // The result "P/0" says that the contra-recibo is paid and the payment row is gone; before the
    // run it reads "C/1". The steps follow the unit's writes: contra-recibo, line, removal of the
    // payment, commit. Back runs the whole preparation again.
    return {
        .name = "a branch's payments applied as it sends",
        .covers = {u"payables/sending/PCPASIGNAPAGO_MOD.cpp: PCPASIGNAPAGO_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.PROVTEM"_s, u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.FACT"_s, u"ZEP.FOLIOS"_s},
        .prepare = [rows](RefusedWriterTest& t) { t.Exec(rows); },
        .steps = {{.what = "the contra-recibo's payment", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "its line's payment", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the payment's removal", .table = u"ZEP.PROVTEM"_s, .event = u"DELETE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.PROVTEM"_s, .event = u"DELETE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Enter(t); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT corestat FROM ZEP.CORE1 WHERE provnum = 9610 AND corenume = 501) || '/' || "
                   "(SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = 9610)"_s,
        .done = u"P/0"_s,
        .back = rows,
    };
}

// "Captura de ajustes": year 2026 and folio 0 typed, the key left: the next
// folio of the adjustments' counter (at 20) taken for the new adjustment,
// committed.
ZEP_REFUSED_WRITER(PayablesAdjustmentFolio)
{
    // No fill is set: typing the key is itself what takes the folio, so it belongs in press, where
    // it is repeated at each attempt.
    auto s = std::make_shared<RowScreen<payables::TAJUSTE>>();
    s->show = [](payables::TAJUSTE& screen) { screen.QVObjDsp(); };
    // The condition names one series of the unit, folio1 and folio2 both 4, and the delete below
    // uses it too, so the other counters of branch 1, unit 1 stay as they are.
    const QString counter = u"ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 4 AND folio2 = 4"_s;
    // The counter is put at 20, so the new adjustment takes 21. The name 'Folios de ajustes' is
    // repeated in the message that the steps expect.
    const QStringList rows{u"DELETE FROM "_s + counter,
                           u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 1, 4, "
                           "4, 20, 'Folios de ajustes')"_s};
    const QString notDone = u"No se asignó ningún número de la serie de folios \"Folios de ajustes\": "_s;
    // What is checked is the counter, not an adjustment: the folio is committed on its own, before
    // the adjustment is recorded. Back sets the counter to 20 again.
    return {
        .name = "a new adjustment's folio",
        .covers = {u"payables/adjustments/PCPFOLAJUSTES_MOD.cpp: PCPFOLAJUSTES_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.AJUSTE1"_s, u"ZEP.AJUSTE"_s, u"ZEP.FOLIOS"_s},
        .prepare =
            [rows](RefusedWriterTest& t) {
                payables::RegisterAdjustmentScreens();
                t.Exec(rows);
            },
        .steps = {{.what = "the counter", .table = u"ZEP.FOLIOS"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.FOLIOS"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                // Folio 0 asks for a new number; another folio would name an existing adjustment.
                // Nothing is written yet while the clerk is still in the key.
                zeptest::Type(s->screen.get(), u"edtQVA711"_s, u"2026"_s);
                zeptest::Type(s->screen.get(), u"edtQVA712"_s, u"0"_s);
                // No button is pressed in this case. Moving the focus to a box outside the key is
                // what makes the screen read the key and then take the folio.
                s->screen->Field(u"edtQVA713"_s)->setFocus();   // the key left: read, then numbered
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isOpen()); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT CPfolio FROM "_s + counter,
        .done = u"21"_s,
        .back = rows,
    };
}

namespace {

// A CFDI list's first CFDI made the current one, as a click does.
void ChooseFirstCfdi(qv::QVScreen& list)
{
    // The first table view found in the list is taken. The checks that follow tell a missing grid
    // from an empty one, which would point to the search or the data instead.
    auto* grid = list.findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->model()->rowCount(), 0) << "the list shows no CFDI";
    // The cell clicked is in column 1 of row 0; the click serves to make the row the current one,
    // which "Aceptar" then works on.
    zeptest::ClickCell(grid, grid->model()->index(0, 1));
}

// A CFDI list opened (show) and filled (fill) by the clerk, "Aceptar": the
// chosen UUID written on `line` of `table` (its column `uuidColumn`) and
// committed, the list left open.
template <class List>
zeptest::refusals::WriterCase CfdiAssignment(const char* name, const QString& covers, QStringList resetTables,
                                             void (*registration)(), std::function<void(List&)> show,
                                             std::function<void(List&, RefusedWriterTest&)> fill,
                                             const QString& table, const QString& line, const QString& uuidColumn,
                                             const QString& uuid)
{
    // The template holds what the two CFDI cases have in common; the list's type, the way it is
    // shown and filled, and the line it writes to come from the caller. The two functions are
    // moved into the shared state, so they live as long as the case.
    auto s = std::make_shared<zeptest::refusals::Opened<List>>();
    s->show = std::move(show);
    s->fill = std::move(fill);
    // The line belongs to the demo's data, so it is kept before the write and restored afterwards.
    // The same table and condition are used by the query, which makes the row restored the row
    // that was checked.
    const zeptest::refusals::KeptRows kept = zeptest::refusals::KeepRows(table, line);
    const QString notDone = u"No se asignó el CFDI al documento: "_s;
    return {
        .name = name,
        .covers = {covers},
        .program = u"UMOSKARIN"_s,
        .resetTables = std::move(resetTables),
        .prepare =
            [kept, registration](RefusedWriterTest& t) {
                // A plain function pointer, copied into the lambda. It registers the screens the
                // list belongs to and has to run before the list is opened.
                registration();
                t.Exec(kept.keep);
            },
        .steps = {{.what = "the line's UUID", .table = table, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = table, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM %1 WHERE %2 AND %3 = '%4'"_s.arg(table, line, uuidColumn, uuid),
        .done = u"1"_s,
        .back = kept.restore,
    };
}

} // namespace

// The supplier's CFDI list of delivery note 7110 of supplier 820 (branch 5,
// unit 1, warehouse G01), opened from the elaboration panel: its first CFDI
// chosen, "Asignación UUID Factura": the UUID written in the line's first
// free slot, committed, the list left open.
ZEP_REFUSED_WRITER(PayablesLineCfdiAssigned)
{
    // The order of the arguments is name, writer covered, tables to reset, registration, show,
    // fill, then table, line, UUID column and expected UUID. The last one is that of the first
    // CFDI in the list, so it depends on how the demo's CFDIs of this supplier are listed.
    return CfdiAssignment<payables::WCPREPOSITORIO4>(
        "a delivery note's CFDI assigned from the supplier's list",
        u"payables/contra_recibo_elaboration/PCPASIGNACFDI_MOD.cpp: PCPASIGNACFDI_MOD::Execute"_s,
        {u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s, u"CFD.CFDI"_s}, &payables::RegisterCfdiAdjustmentScreens,
        [](payables::WCPREPOSITORIO4& list) {
            payables::CfdiListLine l{.aniio = 2026, .emprempr = 5, .emprsuc = 1, .provcls = 1, .provnum = 820,
                                     .empralma = u"G01"_s, .tiporne = 1, .notent = 7110, .linea = 1,
                                     .rfc = u"LAL880101QR2"_s, .cpordensuministro = 5520};
            qv::Currency net;
            short kind = 0;
            list.Show(l, net, kind);
        },
        [](payables::WCPREPOSITORIO4& list, RefusedWriterTest&) { ChooseFirstCfdi(list); }, u"ZEP.CARGA1"_s,
        u"aniio = 2026 AND emprempr = 5 AND emprsuc = 1 AND provcls = 1 AND provnum = 820 AND empralma = 'G01' AND "
        "tiporne = 1 AND notent = 7110 AND linea = 1"_s,
        u"FacturUUID"_s, u"3B71C0DE-8200-4A11-9C01-000000007110"_s);
}

// The supplier's CFDI list of adjustment 1 of 2026, its line 1 (document
// 4480 of branch 5, unit 1): supplier 820 and folio NC-77 typed, the CFDI
// found chosen, "Aceptar": the UUID written on the line, committed.
ZEP_REFUSED_WRITER(PayablesAdjustmentCfdiAssigned)
{
    // The same skeleton as for the delivery note, with the adjustment's table, the column
    // ajufacturaUUID and its own expected UUID.
    return CfdiAssignment<payables::WCPREPOSITORIO44>(
        "an adjustment line's CFDI assigned",
        u"payables/adjustments/PCPASIGNACFDI22_MOD.cpp: PCPASIGNACFDI22_MOD::Execute"_s,
        {u"ZEP.AJUSTE1"_s, u"ZEP.AJUSTE"_s, u"CFD.CFDI"_s}, &payables::RegisterAdjustmentScreens,
        [](payables::WCPREPOSITORIO44& list) {
            // Year, folio and ajunumasg are the key used in the SQL condition below; document,
            // branch and unit describe the line for the list.
            list.Show({.ajuanio = 2026, .ajufolio = 1, .ajunumasg = 1, .ajunum = 4480, .SucCve = 5, .UopCve = 1,
                       .cfdiType = 4});
        },
        [](payables::WCPREPOSITORIO44& list, RefusedWriterTest& t) {
            // This list starts from a search: supplier and folio are typed, and the Return key in
            // the focused box runs it. The events are handled before the first row is chosen,
            // since there is no row to click until the search has answered.
            zeptest::Type(&list, u"edtQVVProvnum"_s, u"820"_s);
            zeptest::Type(&list, u"edtQVVCfdifolio"_s, u"NC-77"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            t.Pump();
            ChooseFirstCfdi(list);
        },
        u"ZEP.AJUSTE1"_s, u"ajuanio = 2026 AND ajufolio = 1 AND ajunumasg = 1"_s, u"ajufacturaUUID"_s,
        u"3B71C0DE-8200-4A11-9C01-000000007120"_s);
}

// "Ajuste" of supplier 820's line 7101 on contra-recibo 3105 (being
// elaborated, branch 5, unit 1): type "Penalización", folio 7170 and
// -125.50 typed, "Aceptar": the adjustment recorded and the contra-recibo
// deleted to be drawn again with it, in one unit.
ZEP_REFUSED_WRITER(PayablesLineAdjustment)
{
    auto s = std::make_shared<zeptest::refusals::Opened<payables::WCPAJUSTE>>();
    s->show = [](payables::WCPAJUSTE& dialog) {
        payables::WCPAJUSTE::Params p;
        p.frAV6empremp = 5;
        p.frAV7emprsuc = 1;
        p.frAV8provcls = 1;
        p.frAV9provnum = 820;
        p.frAV20empral = u"G01"_s;
        p.frAV21tiporn = 1;
        p.frAV22notent = 7101;
        p.frAV23linea = 1;
        p.frAV33rubro = 20;
        p.frAV34fchrne = qv::Date::fromYmd(2026, 10, 5);
        p.frAV13factur = u"LA-4471"_s;
        p.frAV43factur = u"3B71C0DE-8200-4A11-9C01-000000004471"_s;
        p.frAV14fchint = qv::Date::fromYmd(2026, 11, 4);
        p.frAV10crecib = 3105;
        p.frAV18fechap = qv::Date::fromYmd(2026, 9, 28);
        p.frAV15dplazo = 30;
        p.frAV37selecc = u"S"_s;
        p.frAV38status = u"I"_s;
        p.frAV16presef = qv::Date::fromYmd(2026, 10, 5);
        p.frAV39tipago = u"C"_s;
        p.frAV27parpre = 21102;
        p.frAV31Id = 1;
        dialog.Show(p);
    };
    s->fill = [](payables::WCPAJUSTE& dialog, RefusedWriterTest& t) {
        QComboBox* types = zeptest::ComboBox(&dialog, u"cmbQVVTipodocumento"_s);
        ASSERT_NE(types, nullptr);
        // The entry is found by the beginning of its text, so it may go on after "Penalización"
        // and may stand anywhere in the list.
        zeptest::Choose(types, types->findText(u"Penalización"_s, Qt::MatchStartsWith));
        t.Pump();
        // Each box is left with a Tab, so that it is checked and any value depending on it is
        // worked out before the next one is typed. The amount is negative because the adjustment
        // takes away from the contra-recibo.
        for (const auto& [box, text] : {std::pair{u"edtQVVDocumento"_s, u"7170"_s},
                                        std::pair{u"edtQVVImprne"_s, u"-125.50"_s}}) {
            zeptest::Type(&dialog, box, text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            t.Pump();
        }
    };
    // The adjustment's line is looked for under the year of the run, while line and contra-recibo
    // are of 2026. The year is therefore worked out here and not written into the query.
    const int year = qv::Date::Today().year();
    // The contra-recibo is inserted from a SELECT, because its week number is read from the
    // periods' table: the week whose Friday is 6 November 2026, the first Friday after the due
    // date of 4 November. Without that period the statement would insert nothing, and there would
    // be no contra-recibo to delete.
    const QStringList rows{
        u"DELETE FROM ZEP.CORE1 WHERE provnum = 820"_s,
        u"DELETE FROM ZEP.CARGA1 WHERE provnum = 820 AND tiporne = 20 AND notent = 7170"_s,
        u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreselec) "
        "SELECT 2026, 5, 1, 1, 820, periodo, 3105, 'C', 0 FROM ZEP.PERIODOS WHERE anio = 2026 AND fefi = "
        "'2026-11-06 00:00:00'"_s};
    const QString notDone = u"No se pudo registrar el ajuste: "_s;
    // The result "1/0" is the adjustment there and the contra-recibo gone; before the run it is
    // "0/1". Both have to change together, since the contra-recibo is drawn again with the
    // adjustment in it. Back deletes the adjustment and puts the contra-recibo back.
    return {
        .name = "an adjustment recorded on a contra-recibo's line",
        .covers = {u"payables/contra_recibo_elaboration/PCPVALRNEDSCTO2_MOD.cpp: PCPVALRNEDSCTO2_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s, u"ZEP.CORE1"_s},
        .prepare = [rows](RefusedWriterTest& t) { t.Exec(rows); },
        .steps = {{.what = "the contra-recibo's delete", .table = u"ZEP.CORE1"_s, .event = u"DELETE"_s,
                   .notDone = notDone},
                  // an adjustment met as a duplicate was recorded meanwhile: told as such
                  {.what = "the adjustment's line", .table = u"ZEP.CARGA1"_s, .event = u"INSERT"_s,
                   .notDone = notDone, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the commit", .table = u"ZEP.CARGA1"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.CARGA1 WHERE aniio = %1 AND provnum = 820 AND tiporne = 20 AND "
                   "notent = 7170) || '/' || (SELECT COUNT(*) FROM ZEP.CORE1 WHERE provnum = 820 AND corenume = 3105)"_s
                       .arg(year),
        .done = u"1/0"_s,
        .back = rows,
    };
}

// "Solicitudes de pago" of branch 1, unit 1 with supplier 9901's request
// 4401 paid by cheque: its "Pago" cell turned to "Deposito" from its list:
// the request's payment kind written and committed.
ZEP_REFUSED_WRITER(PayablesRequestPaymentKind)
{
    // The table is emptied, so that the panel lists this one request and row 0 is sure to be it.
    // The request starts with tstatus 0 and a blank ttipo.
    const QStringList rows{
        u"DELETE FROM ZEP.PROVTEM"_s,
        u"INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, tprovnom, tcoreiden, "
        "tperiodo, timporcr, tfechpag, tprovbco, tprovcta, tnumcbe, tclave, tstatus, ttipo, tprefolio, tprovayo) VALUES "
        "(1, 1, 1, 1, 1, 9901, 'ABARROTES DEL NORTE', 'C', ' 4401 ', 1360.00, '2026-12-18 00:00:00', 'BANORTE', "
        "'0123456789', '012345678901234567', 'PM', 0, ' ', 0, 0)"_s};
    const QString notDone = u"NO se pudo modificar el estatus del registro: "_s;
    // The query joins the two columns that the choice changes: "0/" before, "2/L" afterwards. The
    // kind's blank is trimmed, so the text ends at the slash while no kind is set. Back empties
    // the table and inserts the request afresh.
    return {
        .name = "a payment request's payment kind",
        .covers = {u"payables/payment_requests/PCPMODPAGOTEMP_MOD.cpp: PCPMODPAGOTEMP_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.PROVTEM"_s},
        .prepare =
            [rows](RefusedWriterTest& t) {
                payables::RegisterPaymentRequestScreens();
                t.Exec(rows);
            },
        .steps = {{.what = "the kind", .table = u"ZEP.PROVTEM"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.PROVTEM"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open =
            [](RefusedWriterTest& t) {
                // A panel that outlived a refusal is used again, so that press works on what the
                // clerk has in front of him.
                if (payables::WCPTEMPORAL::Shown())
                    return;
                payables::WCPTEMPORAL::Open(1, 1, 0, 0);
                t.Pump();
                ASSERT_NE(payables::WCPTEMPORAL::Shown(), nullptr);
            },
        .press =
            [](RefusedWriterTest& t) {
                payables::WCPTEMPORAL* p = payables::WCPTEMPORAL::Shown();
                ASSERT_NE(p, nullptr);
                // Checked because the click below goes to row 0 without looking at the supplier. A
                // second request in the list could put another one there.
                ASSERT_EQ(p->Model()->rowCount(), 1);
                // The list's editor is reached through the focused widget, so the panel's window
                // has to be the active one first.
                QApplication::setActiveWindow(p->window());
                zeptest::ClickCell(p->Grid(), p->Model()->index(0, payables::WCPTEMPORAL::ColPago));
                // F2 opens the cell's list, which then has the focus. The cast tells a list from
                // any other editor and gives null when none was opened.
                QTest::keyClick(p->Grid(), Qt::Key_F2);
                auto* kinds = qobject_cast<QComboBox*>(QApplication::focusWidget());
                ASSERT_NE(kinds, nullptr);
                // The entry is reached with the keyboard, two steps down from where the list
                // stands when it opens. The count depends on the request's start value and on the
                // order of the entries.
                for (int i = 0; i < 2; ++i)
                    QTest::keyClick(kinds, Qt::Key_Down);   // "Deposito"
                // Return takes the entry, and that is what writes the kind; there is no button to
                // confirm it.
                QTest::keyClick(kinds, Qt::Key_Return);
                t.Pump();
                t.Pump();
            },
        .kept = [](RefusedWriterTest&) { ASSERT_NE(payables::WCPTEMPORAL::Shown(), nullptr); },
        .close =
            [](RefusedWriterTest& t) {
                if (payables::WCPTEMPORAL* p = payables::WCPTEMPORAL::Shown())
                    p->Unload();
                t.Pump();
            },
        .written = u"SELECT tstatus || '/' || TRIM(ttipo) FROM ZEP.PROVTEM WHERE tprovnum = 9901"_s,
        .done = u"2/L"_s,
        .back = rows,
    };
}

namespace {

// "Solicitudes de pago" of head office (branch 1, unit 1) opened by CAPTURA on
// its one request (the rows), the voucher's button pressed: the voucher
// (folio 345 from the folio service) and its lines written, what the voucher
// pays marked (the marks) and the request given its pre-folio, in one unit;
// its print follows.
zeptest::refusals::WriterCase RequestVoucher(const char* name, const QString& covers, const QStringList& rows,
                                            const QList<zeptest::refusals::RefusedStep>& marks,
                                            const QString& button, const QStringList& unmark)
{
    // Both members outlast a single function: the simulator must answer while the voucher is made
    // and printed, and the opener is the one that was in force before the case replaced it.
    struct State {
        std::optional<zeptest::Simulator> sim;   // the folio service and the print
        qv::DesktopOpener opener;
    };
    auto s = std::make_shared<State>();
    const QString notDone = u"No se pudo guardar el ZAVOD: "_s;
    // a voucher or a line met as a duplicate is there already: told as such
    QList<zeptest::refusals::RefusedStep> steps{
        {.what = "the voucher", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"INSERT"_s,
         .duplicate = u"ya existe; no se elaboro"_s},
        {.what = "a line", .table = u"ZOZIDIZER3.CEGAPMOVTOS"_s, .event = u"INSERT"_s,
         .duplicate = u"ya existe; no se elaboro"_s}};
    // The step is copied in the loop, since the shared message is added to it and the caller's
    // list stays as it was. The callers can thus leave the message out.
    for (zeptest::refusals::RefusedStep step : marks) {
        step.notDone = notDone;
        steps << step;
    }
    // The condition limits the refusal to updates that set a pre-folio, so another update of the
    // request would not set it off. The commit comes last in the list and is tied to the voucher's
    // insert, which both kinds of voucher make.
    steps << zeptest::refusals::RefusedStep{.what = "the request's pre-folio", .table = u"ZEP.PROVTEM"_s,
                                            .event = u"UPDATE"_s, .when = u"NEW.tprefolio <> 0"_s,
                                            .notDone = notDone}
          << zeptest::refusals::RefusedStep{.what = "the commit", .table = u"ZOZIDIZER3.ZAVOD"_s,
                                            .event = u"INSERT"_s, .at = Refusal::At::Commit, .notDone = notDone};
    // The query counts whole tables: one voucher, and one request with a pre-folio. That holds
    // because the rows of both callers empty ZAVOD and PROVTEM first. Back deletes the voucher's
    // lines before the voucher, frees the request and then runs what the caller adds to take its
    // own marks off.
    return {
        .name = name,
        .covers = {covers},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s, u"ZEP.PROVTEM"_s, u"ZEP.CARGA1"_s,
                        u"ZEP.CORE1"_s, u"ZEP.PROV"_s, u"ZEP.CONTROL2"_s},
        .prepare =
            [s, rows](RefusedWriterTest& t) {
                // A new simulator for each preparation, checked before use. The services are told
                // to answer, and then the folio service is given 345 as its first folio, so that
                // the voucher's number is known beforehand.
                s->sim.emplace();
                ASSERT_TRUE(s->sim->Ok()) << qPrintable(s->sim->Error());
                for (const QString& service : {u"folio_zavod_nacional"_s, u"penalties"_s, u"zavod_print"_s})
                    s->sim->Answer(service);
                s->sim->Behave(u"folio_zavod_nacional"_s, u"answer"_s, {{u"first"_s, 345}});
                // Registered before the rows are written and before the panel is opened, as in the
                // other cases of these screens.
                payables::RegisterPaymentRequestScreens();
                t.Exec(rows);
            },
        .steps = steps,
        .open =
            [s](RefusedWriterTest& t) {
                if (payables::WCPTEMPORAL::Shown())
                    return;
                // The session starts before the panel is opened, since the panel is opened as
                // CAPTURA.
                qv::security::Session::Start(u"CAPTURA"_s);
                // The replacement says that the file was opened and does nothing else, so that the
                // print's PDF brings up no program on the machine running the tests.
                // SetDesktopOpener returns the opener in force until now, which close puts back.
                s->opener = qv::SetDesktopOpener([](const QString&) { return true; });   // the print's PDF
                payables::WCPTEMPORAL::Open(1, 1, 0, 0);
                t.Pump();
                ASSERT_NE(payables::WCPTEMPORAL::Shown(), nullptr);
            },
        .press =
            [button](RefusedWriterTest& t) {
                payables::WCPTEMPORAL* p = payables::WCPTEMPORAL::Shown();
                ASSERT_NE(p, nullptr);
                ASSERT_GT(p->Model()->rowCount(), 0);
                // The request is made the current one first, as the voucher's button works on the
                // current row. With one request prepared, row 0 is that request.
                zeptest::ClickCell(p->Grid(), p->Model()->index(0, payables::WCPTEMPORAL::ColNumero));
                zeptest::Press(p, button);
                t.Pump();
            },
        .kept = [](RefusedWriterTest&) { ASSERT_NE(payables::WCPTEMPORAL::Shown(), nullptr); },
        .close =
            [s](RefusedWriterTest& t) {
                // The panel goes first, and the opener and the session afterwards, in the reverse
                // of the order in which open set them up. Both are shared by the whole program, so
                // they must not be left changed for the next case.
                if (payables::WCPTEMPORAL* p = payables::WCPTEMPORAL::Shown())
                    p->Unload();
                t.Pump();
                qv::SetDesktopOpener(s->opener);
                qv::security::Session::End();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD) || '/' || (SELECT COUNT(*) FROM ZEP.PROVTEM WHERE "
                   "tprefolio <> 0)"_s,
        .done = u"1/1"_s,
        .back = QStringList{u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s,
                            u"UPDATE ZEP.PROVTEM SET tprefolio = 0, tprovayo = 0"_s} +
                unmark,
    };
}

} // namespace

// The voucher of supplier 9901's central request 4401 over his contra-recibo
// 500 of two lines, "ZAVOD Proveedores".
ZEP_REFUSED_WRITER(PayablesCentralVoucher)
{
    // The dates are built on the year of the run, so the request and its documents fall in the
    // current year whenever the case is played.
    const int year = qv::Date::Today().year();
    // The figures agree throughout: the two lines come to 1000.00 + 160.00 + 200.00 = 1360.00,
    // which is the contra-recibo's coreimtot and the request's timporcr. The request's number 4401
    // links them, stored with blanks around it in tperiodo and as a plain number in coresolicitud.
    // The lines carry crecib 500, the contra-recibo's number.
    const QStringList rows{
        u"DELETE FROM ZEP.PROVTEM"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s,
        u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s,
        u"DELETE FROM ZEP.PROV WHERE provnum = 9901"_s,
        u"INSERT INTO ZEP.PROV (provcls, provnum, provrfc) VALUES (1, 9901, 'ANO900101AB1')"_s,
        u"DELETE FROM ZEP.CONTROL2 WHERE crempres = 1 AND crsucurs = 1 AND cralmace = 0"_s,
        u"INSERT INTO ZEP.CONTROL2 (crempres, crsucurs, cralmace, ap) VALUES (1, 1, 0, 10)"_s,
        u"INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, tprovnom, tcoreiden, "
        "tperiodo, timporcr, tfechpag, tprovbco, tprovcta, tnumcbe, tclave, tstatus, ttipo, tprefolio, tprovayo) VALUES "
        "(1, 1, 1, 1, 1, 9901, 'ABARROTES DEL NORTE', 'C', ' 4401 ', 1360.00, '%1-12-18 00:00:00', 'BANORTE', "
        "'0123456789', '012345678901234567', 'PM', 0, 'L', 0, 0)"_s.arg(year),
        u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, corepaga, "
        "coreiden, coresolicitud, coreieps, coreajufolio, coreimtot, corebanco, corevennafin, corefrxs, corecegappaga) "
        "VALUES (%1, 1, 1, 1, 9901, 50, 500, 'C', 'S', 'C', 4401, 0, 0, 1360.00, 0, '%1-12-18 00:00:00', "
        "'%1-11-23 00:00:00', 0)"_s.arg(year),
        u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, imprne, "
        "ivarne, impieps, impcen, factur, fchrne, facfec, facven, crecib, status1, tipago, parpre, pedido, FacturUUID, "
        "rnececopre, rnenedoctopena) VALUES (%1, 1, 1, 1, 9901, 'A01', 1, 10, 1, 1000.00, 160.00, 0, 0, 'A1234', "
        "'%1-11-23 00:00:00', '%1-11-23 00:00:00', '%1-12-18 00:00:00', 500, 'I', 'C', 21101, 'P-55', "
        "'1A2B3C4D-0000-4000-8000-000000000001', 77, 'PEN-1')"_s.arg(year),
        u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, imprne, "
        "ivarne, impieps, impcen, factur, fchrne, facfec, facven, crecib, status1, tipago, parpre, pedido, FacturUUID, "
        "rnececopre, rnenedoctopena) VALUES (%1, 1, 1, 1, 9901, 'A01', 1, 11, 1, 200.00, 0, 0, 0, 'A1234', "
        "'%1-11-23 00:00:00', '%1-11-23 00:00:00', '%1-12-18 00:00:00', 500, 'I', 'C', 21101, 'P-55', ' ', 77, "
        "'PEN-1')"_s.arg(year)};
    // The two empty lists mean that this voucher adds no step of its own and has nothing more to
    // undo in back: the voucher, its lines and the request are what RequestVoucher already covers.
    return RequestVoucher("a central payment request's voucher",
                          u"payables/payment_requests/PCEGAPPAGONACIONAL_MOD.cpp: "
                          "payables::payment_requests::SupplierRun::Run"_s,
                          rows, {}, u"Btn_zavod_prov"_s, {});
}

// The voucher of institution 3's request (FB) over the two contra-recibos it
// discounted (700 of 900.00, 702 of 250.00), "ZAVOD de Banco": a line per
// contra-recibo, and the contra-recibos marked with it.
ZEP_REFUSED_WRITER(PayablesInstitutionVoucher)
{
    const int year = qv::Date::Today().year();
    // The institution is a provider of class 5, number 3, and that 3 is the corebanco of the
    // contra-recibos added below. The request's 1150.00 is the sum of the two, 900.00 and 250.00.
    QStringList rows{
        u"DELETE FROM ZEP.PROVTEM"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s,
        u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s,
        u"DELETE FROM ZEP.PROV WHERE provcls = 5 AND provnum = 3"_s,
        u"INSERT INTO ZEP.PROV (provcls, provnum, provrfc) VALUES (5, 3, 'BAN850101XX1')"_s,
        u"DELETE FROM ZEP.CONTROL2 WHERE crempres = 1 AND crsucurs = 1 AND cralmace = 0"_s,
        u"INSERT INTO ZEP.CONTROL2 (crempres, crsucurs, cralmace, ap) VALUES (1, 1, 0, 10)"_s,
        u"INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, tprovnom, tcoreiden, "
        "tperiodo, timporcr, tfechpag, tprovbco, tprovcta, tnumcbe, tclave, tstatus, ttipo, tprefolio, tprovayo) VALUES "
        "(1, 1, 1, 1, 5, 3, 'BANCO DEL NORTE', 'C', ' 4401 ', 1150.00, '%1-12-18 00:00:00', 'BBVA BANCOMER', "
        "'0123456789', '012345678901234567', 'FB', 0, 'L', 0, 0)"_s.arg(year)};
    // One contra-recibo for each pair. The arguments fill %1 with the year, %2 with the number and
    // %3 with the total, which is kept as text so that its two decimals reach the statement as
    // written. Both are paid ('P') and start with corecegappaga 0, that is, with no voucher yet.
    for (const auto& [number, total] : {std::pair{700, "900.00"}, std::pair{702, "250.00"}})
        rows << u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
                "corepaga, coreiden, coresolicitud, coreieps, coreajufolio, coreimtot, corebanco, corevennafin, corefrxs, "
                "corecegappaga, coreprefcegap) VALUES (%1, 1, 1, 1, 9901, 50, %2, 'P', 'S', 'C', 4401, 0, 0, %3, 3, "
                "'%1-12-18 00:00:00', '%1-11-23 00:00:00', 0, 290)"_s.arg(year)
                    .arg(number)
                    .arg(QLatin1StringView(total));
    // This voucher also marks the contra-recibos, so the caller gives one step more, refused just
    // when corecegappaga is set to something other than 0. The last argument takes that mark off
    // again in back; without it the contra-recibos would already have their voucher at the next
    // attempt.
    return RequestVoucher("a financial institution's voucher",
                          u"payables/payment_requests/PCEGAPINSTITUCIONESANVO_MOD.cpp: PCEGAPINSTITUCIONESANVO_MOD::Execute"_s,
                          rows,
                          {{.what = "the contra-recibos' voucher", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s,
                            .when = u"NEW.corecegappaga <> 0"_s}},
                          u"Btn_zavod_banco"_s, {u"UPDATE ZEP.CORE1 SET corecegappaga = 0"_s});
}

// marks written in one unit; its print follows.
ZEP_REFUSED_WRITER(PayablesDiscountVoucher)
{
    struct State {
        std::optional<zeptest::Simulator> sim;   // the folio service and the print
        qv::DesktopOpener opener;
    };
    // Two shared objects: s for the services and the saved opener, form for the panel. The
    // functions that need both capture both.
    auto s = std::make_shared<State>();
    auto form = std::make_shared<zeptest::refusals::Opened<payables::WCPGENCEGAPBANCO>>();
    const int year = qv::Date::Today().year();
    form->show = [](payables::WCPGENCEGAPBANCO& f) { f.QVObjDsp(); };
    form->fill = [year](payables::WCPGENCEGAPBANCO& f, RefusedWriterTest& t) {
        // The cut date, 5 March of the year of the run, is the coredescontado of the
        // contra-recibos prepared below. It is typed before the institution is chosen.
        zeptest::Type(&f, u"edtQVVFechacorte"_s, u"05/03/%1"_s.arg(year));
        // The list of institutions is recognised by what it holds and not by its name: it is the
        // one with an entry "BANCO DEL AHORRO". A missing entry leaves the pointer null, and the
        // message then says what was looked for.
        QComboBox* banks = nullptr;
        for (QComboBox* box : f.findChildren<QComboBox*>())
            if (box->findText(u"BANCO DEL AHORRO"_s) >= 0)
                banks = box;
        ASSERT_NE(banks, nullptr) << "no list of institutions";
        // The entry is chosen by its text, since its position depends on what other institutions
        // are in the tables.
        zeptest::Choose(banks, banks->findText(u"BANCO DEL AHORRO"_s));
        t.Pump();
    };
    // The institution is set up twice under number 77 and the same name, as a provider of class 5
    // and in BANFA. Contra-recibos, lines, adjustments and vouchers are cleared whole, so that the
    // counts at the end are those of this case.
    QStringList rows{u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s, u"DELETE FROM ZEP.AJUSTE1"_s,
                     u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s,
                     u"DELETE FROM ZEP.PROV WHERE provcls = 5 AND provnum = 77"_s,
                     u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (5, 77, 'BANCO DEL AHORRO')"_s,
                     u"DELETE FROM ZEP.BANFA WHERE numbco = 77"_s,
                     u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (77, 'BANCO DEL AHORRO')"_s};
    // Three contra-recibos, each with one line. Two have budget item 21101 and one 21102, so the
    // voucher is made over more than one item.
    for (const auto& [number, amount, vat, item] :
         {std::tuple{101, "86.21", "13.79", 21101}, std::tuple{102, "200.00", "0", 21101},
          std::tuple{103, "300.00", "0", 21102}}) {
        // The total is worked out from the line, so the two cannot disagree: "86.21" + "13.79"
        // gives 100.00, and the others are 200.00 and 300.00. It is written with two decimals and
        // a point, as SQL wants it.
        rows << u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
                "corepaga, coreiden, coresolicitud, coreieps, coreajufolio, coreimtot, corebanco, coredescontado, "
                "corevennafin, corefrxs, corecegappaga) VALUES (%1, 1, 1, 1, 9911, 10, %2, 'P', 'S', 'C', 0, 0, 0, %3, "
                "77, '%1-03-05 00:00:00', '%1-03-05 00:00:00', '%1-02-01 00:00:00', 0)"_s.arg(year)
                    .arg(number)
                    .arg(QString::number(QString::fromLatin1(amount).toDouble() + QString::fromLatin1(vat).toDouble(),
                                         'f', 2));
        // The note is the contra-recibo's number less 100, so 101 has note 1 and invoice 'F-1'; %2
        // stands in both places and is filled by one argument. The fifth placeholder, crecib,
        // takes the full number and ties the line to its contra-recibo.
        rows << u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, "
                "imprne, ivarne, impieps, impcen, factur, fchrne, facfec, facven, crecib, status1, fechcr, parpre, "
                "FacturUUID) VALUES (%1, 1, 1, 1, 9911, 'A01', 1, %2, 1, %3, %4, 0, 0, 'F-%2', '%1-02-01 00:00:00', "
                "'%1-02-01 00:00:00', '%1-03-01 00:00:00', %5, 'P', '%1-03-05 00:00:00', %6, ' ')"_s.arg(year)
                    .arg(number - 100)
                    .arg(QLatin1StringView(amount), QLatin1StringView(vat))
                    .arg(number)
                    .arg(item);
    }
    const QString notDone = u"No se pudo guardar el ZAVOD: "_s;
    // The result "1/3" is one voucher and the three contra-recibos marked with it; COALESCE makes
    // a null mark count as unmarked. Back deletes the voucher's lines before the voucher and then
    // sets the marks to 0, so that the same three can be discounted again.
    return {
        .name = "an institution's discount voucher",
        .covers = {u"payables/discount_zavod/PCREACEGAPDESCONZ2BANCO_MOD.cpp: payables::discount_zavod::Run::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s, u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s,
                        u"ZEP.AJUSTE1"_s, u"ZEP.CPCONCEPTOS"_s, u"ZEP.PROV"_s, u"ZEP.BANFA"_s},
        .prepare =
            [s, rows](RefusedWriterTest& t) {
                // As in the vouchers of payment requests, the folio service gives 345 first. The
                // services told to answer differ: this voucher works with cfdi_polizas, not with
                // the penalties.
                s->sim.emplace();
                ASSERT_TRUE(s->sim->Ok()) << qPrintable(s->sim->Error());
                for (const QString& service : {u"folio_zavod_nacional"_s, u"cfdi_polizas"_s, u"zavod_print"_s})
                    s->sim->Answer(service);
                s->sim->Behave(u"folio_zavod_nacional"_s, u"answer"_s, {{u"first"_s, 345}});
                payables::WCPGENCEGAPBANCO::Register();
                t.Exec(rows);
            },
        // a voucher or a line met as a duplicate is there already: told as such
        .steps = {{.what = "the voucher", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"INSERT"_s,
                   .duplicate = u"ya existe; no se elaboro"_s},
                  {.what = "a line", .table = u"ZOZIDIZER3.CEGAPMOVTOS"_s, .event = u"INSERT"_s,
                   .duplicate = u"ya existe; no se elaboro"_s},
                  {.what = "a contra-recibo's mark", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.coreprefcegap <> 0"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .open =
            [s, form](RefusedWriterTest& t) {
                if (!form->screen) {
                    qv::security::Session::Start(u"CAPTURA"_s);
                    s->opener = qv::SetDesktopOpener([](const QString&) { return true; });   // the print's PDF
                }
                form->Open(t);
            },
        .press = [form](RefusedWriterTest& t) { form->Press(t, u"Btn_enter"_s); },
        .kept = [form](RefusedWriterTest&) { form->StillOpen(); },
        .close =
            [s, form](RefusedWriterTest& t) {
                // The panel is closed while the session and the opener are still those of the
                // case; after that both are given back.
                form->Close(t);
                qv::SetDesktopOpener(s->opener);
                qv::security::Session::End();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD) || '/' || (SELECT COUNT(*) FROM ZEP.CORE1 WHERE "
                   "COALESCE(coreprefcegap, 0) <> 0)"_s,
        .done = u"1/3"_s,
        .back = {u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s,
                 u"UPDATE ZEP.CORE1 SET coreprefcegap = 0"_s},
    };
}

// The single window's file for Nacional Financiera, folio 46 cut on 14 May
// 2031, as its panel runs it once the file's name is chosen: pending
// contra-recibo 88 of branch 9, unit 4 written and then marked published
// with the folio, in one unit.
ZEP_REFUSED_WRITER(PayablesNafinServicesExport)
{
    // The folder is made together with the case and is deleted with its files when the last
    // function holding the state is gone. It must not be a local of this function, as the export
    // writes into it later.
    struct State {
        QTemporaryDir dir;
    };
    auto s = std::make_shared<State>();
    // Needed while the case is being built, because the messages the steps expect contain the
    // file's path.
    const QString path = s->dir.filePath(u"FB46.txt"_s);
    const QString row = u"SucCve = 9 AND UopCve = 4 AND CrNumCore = 88"_s;
    // The first statement takes the status 'C' from whatever else is pending, so that
    // contra-recibo 88 is the one left to publish. It is then inserted with 'C', folio 0 and empty
    // publication dates, and its supplier is added under the same RFC before it.
    const QStringList rows{
        u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'X' WHERE CrStatus = 'C'"_s,
        u"DELETE FROM ZEP.CONTRAR1 WHERE "_s + row,
        u"DELETE FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'VUA010101AA1'"_s,
        u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial) VALUES (2, "
        "'VUA010101AA1', 1, 7705, 'PROVEEDOR VU')"_s,
        u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, CrImpNetoFact, "
        "CrStatus, CrNoZAVOD, CrTipoCompra, Crcapitulo, CrFchRecepcionNafin, CrTipoCR, CrNo_empresa, Crpublicado, "
        "CrVenNafin, CrFolio) VALUES (9, 4, 'VUA010101AA1', 88, '2031-05-01 00:00:00', '2031-05-31 00:00:00', 150.50, "
        "'C', 5001, 'S', 3000, '2031-05-03 00:00:00', 0, 1, '0001-01-01 00:00:00', '0001-01-01 00:00:00', 0)"_s};
    // The path is turned into the platform's own separators because that is how the clerk is told
    // it. The text also says that the file was written: the mark comes after the file, so a
    // refusal at this point leaves the file there.
    const QString notMarked = u"El archivo %1 se escribió, pero el contra recibo 88 no se pudo marcar como publicado: "_s
                                  .arg(QDir::toNativeSeparators(path));
    // The two steps expect different texts. A refused mark names contra-recibo 88; a refused
    // commit speaks of the file's contra-recibos as a whole, since by then none of them is marked.
    // Back clears the folio and both dates but not the status, which is what makes the row pending
    // again for the next export.
    return {
        .name = "the single window's file for Nacional Financiera",
        .covers = {u"payables/nafin/PCPEXPORTSERVICIOS_MOD.cpp: payables::PCPEXPORTSERVICIOS_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.CPPROVEEDORES"_s},
        .prepare =
            [s, rows](RefusedWriterTest& t) {
                // Checked here, before any export is tried: with no folder there would be no place
                // for the file, and the case would fail for a reason of its own.
                ASSERT_TRUE(s->dir.isValid());
                t.Exec(rows);
            },
        .steps = {{.what = "the publication's mark", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .notDone = notMarked},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = u"Los contra recibos del archivo %1 no se pudieron marcar como publicados: "_s.arg(
                       QDir::toNativeSeparators(path))}},
        // as the panel calls it with the file's name chosen
        .press =
            [path](RefusedWriterTest& t) {
                // The status is dropped on purpose and the reason given with it. 46 is the folio
                // the query expects in CrFolio, and 14 May 2031 is the day the file is cut.
                qv::data::IgnoreStatus(
                    payables::PCPEXPORTSERVICIOS_MOD::Execute(path, 46, qv::Date::fromYmd(2031, 5, 14)),
                    "the case reads what was told and written, not the result");
                t.Pump();
            },
        .written = u"SELECT CrFolio FROM ZEP.CONTRAR1 WHERE "_s + row,
        .done = u"46"_s,
        .back = {u"UPDATE ZEP.CONTRAR1 SET CrFolio = 0, Crpublicado = '0001-01-01 00:00:00', CrVenNafin = "
                 "'0001-01-01 00:00:00' WHERE "_s + row},
    };
}

namespace {

// Contra-recibo 4577 of supplier 7711 (branch 5, unit 3, folio 123) for
// 1,500.50, due at the platform on 30 June 2031, pending.
const QString kAnswered = u"provnum = 7711 AND corenume = 4577"_s;
// Shared by the discounted and the not-discounted answers. Each of the two cases runs it in its
// prepare, so neither depends on what the other left behind.
QStringList AnsweredContraRecibo()
{
    // Branch 5, unit 3, folio 123 and number 4577 come back in the answer files as
    // "05030123/4577": two digits of branch, two of unit, four of folio, then the number. The due
    // date 30 June 2031 and the amount 1500.50 are repeated there as well. A change here must be
    // made in those records too.
    return {u"DELETE FROM ZEP.CORE1 WHERE provnum = 7711"_s, u"DELETE FROM ZEP.CARGA1 WHERE provnum = 7711"_s,
            u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, corefrxs, "
            "corefeve, corefpago, coreimtot, corepublicado, corefolio, corevennafin, coredescontado, corebanco, "
            "coreidnafin, coreiden) VALUES (2031, 5, 3, 1, 7711, 19, 4577, 'C', '2031-05-10 00:00:00', '2031-06-15 "
            "00:00:00', '0001-01-01 00:00:00', 1500.50, '2031-05-14 00:00:00', 123, '2031-06-30 00:00:00', "
            "'0001-01-01 00:00:00', 0, 0, ' ')"_s};
}

// %1 is the contra-recibo's number, filled in by each case. The text names record 1, so the answer
// files of these cases hold the contra-recibo in their first record.
const QString kRecordNotApplied =
    u"El renglón 1 del archivo answer.txt no se pudo aplicar al contra recibo %1: "_s;
// For the commit: the unit spans the whole file, so the text names the file and no single
// contra-recibo.
const QString kNothingApplied = u"Los contra recibos del archivo answer.txt no se pudieron actualizar: "_s;

} // namespace

// "Importar descontados" of the factoring panel: the platform's answer naming
// contra-recibo 4577 discounted by bank 74 is applied, one unit for the
// file: the contra-recibo paid, its delivery-note line and its bonus line
// paid, and the invoice behind the bonus paid by the bank.
ZEP_REFUSED_WRITER(PayablesDiscountedAnswer)
{
    auto s = std::make_shared<zeptest::refusals::AnswerFile>();
    // The UUID links three places: the invoice inserted in FACT, the bonus line that refers to it
    // and the query that looks whether the invoice was paid.
    const QString uuid = u"0A1B2C3D-0000-0000-0000-0000000077B1"_s;
    QStringList rows = AnsweredContraRecibo();
    // The bank's name is what the answer file carries and 74 is what ends up in corebanco, so the
    // name here and in the file must be the same. The invoice starts with PagadoEn 0.
    rows << u"DELETE FROM ZEP.BANFA WHERE numbco = 74"_s
         << u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (74, 'BANCO FACTOR DEL ESTE')"_s
         << u"DELETE FROM ZEP.FACT WHERE FolioFiscal = '%1'"_s.arg(uuid)
         << u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, FolioFiscal, DoctoB, PagadoEn) "
            "VALUES (5, 3, 0, 'NF', '990011', 1, 1, '%1', 0, 0)"_s.arg(uuid);
    // Two lines of contra-recibo 4577: note 1 of type 1 with no UUID, the delivery note, and note
    // 2 of type 19 with the UUID, the bonus. Leaving the second out would leave the invoice's step
    // with nothing to refuse.
    for (const auto& [note, type, lineUuid] : {std::tuple{1, 1, QString()}, std::tuple{2, 19, uuid}})
        rows << u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, empralma, provcls, provnum, tiporne, notent, "
                "linea, status1, fchrne, crecib, fechcr, selecc, tipago, FacturUUID) VALUES (2031, 5, 3, 'a01', 1, "
                "7711, %1, %2, 1, 'C', '2031-05-01 00:00:00', 4577, '0001-01-01 00:00:00', ' ', ' ', '%3')"_s
                    .arg(type)
                    .arg(note)
                    .arg(lineUuid);
    const QString notApplied = kRecordNotApplied.arg(4577);
    // The result "P/74/2/1" reads: contra-recibo paid, by bank 74, two lines paid, one invoice
    // paid by the bank. Before the import it is "C/0/0/0". The conditions in the steps limit the
    // refusal to the updates that set these paid values. Back undoes the three tables column by
    // column.
    return {
        .name = "the factoring platform's answer of discounted payables contra-recibos",
        .covers = {u"payables/nafin/PCPDESCONTADOS_MOD.cpp: payables::PCPDESCONTADOS_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.FACT"_s, u"ZEP.BANFA"_s},
        .prepare =
            [s, rows](RefusedWriterTest& t) {
                t.Exec(rows);
                // One record, its fields parted by bars, with "x" in the places the case does not
                // care about. It must name the bank as in BANFA, the supplier 7711, the key
                // "05030123/4577", the due date and the amount of the prepared contra-recibo. The
                // file is written in prepare, so it is there before the import is started.
                s->Write(u"BANCO FACTOR DEL ESTE|15/03/2031|x|7711|x|05030123/4577|x|30/06/2031|x|1500.50|1|x|2|987|"
                         "15/03/2031|\r\n"_s);
            },
        .steps = {{.what = "the contra-recibo's payment", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.corestat = 'P'"_s, .notDone = notApplied},
                  {.what = "its delivery-note line's", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.status1 = 'P'"_s, .notDone = notApplied},
                  {.what = "the invoice behind its bonus", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.PagadoEn = 1"_s, .notDone = notApplied},
                  {.what = "the commit", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.corestat = 'P'"_s, .at = Refusal::At::Commit, .notDone = kNothingApplied}},
        .press = [s](RefusedWriterTest& t) { ImportAnswer<payables::PCPDESCONTADOS_MOD>(t, *s); },
        .written = u"SELECT corestat || '/' || corebanco || '/' || (SELECT COUNT(*) FROM ZEP.CARGA1 WHERE provnum = "
                   "7711 AND status1 = 'P') || '/' || (SELECT COUNT(*) FROM ZEP.FACT WHERE FolioFiscal = '%1' AND "
                   "PagadoEn = 1) FROM ZEP.CORE1 WHERE %2"_s.arg(uuid, kAnswered),
        .done = u"P/74/2/1"_s,
        .back = {u"UPDATE ZEP.CORE1 SET corestat = 'C', corebanco = 0, coreidnafin = 0, coreiden = ' ', coredescontado "
                 "= '0001-01-01 00:00:00', corefpago = '0001-01-01 00:00:00' WHERE "_s + kAnswered,
                 u"UPDATE ZEP.CARGA1 SET status1 = 'C', fechcr = '0001-01-01 00:00:00', selecc = ' ', tipago = ' ' "
                 "WHERE provnum = 7711"_s,
                 u"UPDATE ZEP.FACT SET PagadoEn = 0, DoctoB = 0, FechaPagoB = '0001-01-01 00:00:00' WHERE FolioFiscal "
                 "= '%1'"_s.arg(uuid)},
    };
}

// "Importar no descontados" of the factoring panel: the platform's answer
// naming contra-recibo 4577 not discounted marks it so with the
// platform's identifier, one unit for the file.
ZEP_REFUSED_WRITER(PayablesNotDiscountedAnswer)
{
    auto s = std::make_shared<zeptest::refusals::AnswerFile>();
    // The same contra-recibo as in the discounted answer, but without lines or an invoice: this
    // answer touches the contra-recibo alone.
    const QStringList rows = AnsweredContraRecibo();
    // The query reads the platform's identifier and not the mark: coreidnafin goes from 0 to the
    // number at the end of the record. The steps are recognised by the mark, corefacto 'S', which
    // is set by the same update. Back clears both.
    return {
        .name = "the factoring platform's answer of payables contra-recibos not discounted",
        .covers = {u"payables/nafin/PCPNODESCONTADOS_MOD.cpp: payables::PCPNODESCONTADOS_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s},
        .prepare =
            [s, rows](RefusedWriterTest& t) {
                t.Exec(rows);
                // The layout differs from the discounted answer's: the key stands in the second
                // field and the identifier in the last one. That last number, 555000000004577, is
                // the one the query expects.
                s->Write(u"x|05030123/4577|x|10/05/2031|30/06/2031|x|1500.50|x|x|x|x|x|x|x|x|7711|x|x|x|x|"
                         "555000000004577|\r\n"_s);
            },
        .steps = {{.what = "the contra-recibo's mark", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.corefacto = 'S'"_s, .notDone = kRecordNotApplied.arg(4577)},
                  {.what = "the commit", .table = u"ZEP.CORE1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.corefacto = 'S'"_s, .at = Refusal::At::Commit, .notDone = kNothingApplied}},
        .press = [s](RefusedWriterTest& t) { ImportAnswer<payables::PCPNODESCONTADOS_MOD>(t, *s); },
        .written = u"SELECT coreidnafin FROM ZEP.CORE1 WHERE "_s + kAnswered,
        .done = u"555000000004577"_s,
        .back = {u"UPDATE ZEP.CORE1 SET corefacto = ' ', coreidnafin = 0 WHERE "_s + kAnswered},
    };
}

namespace {

// Single-window contra-recibo 91 of branch 9, unit 4, RFC VUA010101AA1, for
// 150.50, published with folio 46 on 14 May 2031.
const QString kServiceAnswered = u"SucCve = 9 AND UopCve = 4 AND CrNumCore = 91"_s;
QStringList AnsweredServiceContraRecibo()
{
    // Folio 46 with branch 9 and unit 4 appears in the answer files as "09040046/91". The row
    // starts as published on 14 May 2031, unmarked and with identifier 0, which suits both cases:
    // one sets the identifier, the other clears the folio. The delete before it lets each of them
    // prepare it anew.
    return {u"DELETE FROM ZEP.CONTRAR1 WHERE "_s + kServiceAnswered,
            u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, CrImpNetoFact, "
            "CrStatus, CrNoZAVOD, CrTipoCompra, Crcapitulo, CrFchRecepcionNafin, CrTipoCR, CrNo_empresa, Crpublicado, "
            "CrVenNafin, CrFolio, Crferprovnum, CrCorepaga, CridNafin) VALUES (9, 4, 'VUA010101AA1', 91, '2031-05-01 "
            "00:00:00', '2031-05-31 00:00:00', 150.50, 'C', 5001, 'S', 3000, '2031-05-03 00:00:00', 0, 1, '2031-05-14 "
            "00:00:00', '2031-05-14 00:00:00', 46, 7705, ' ', 0)"_s};
}

} // namespace

// "Importar no descontados" of the single window's factoring files, from
// this program: the platform's answer naming single-window contra-recibo 91
// marks it not discounted with the platform's identifier.
ZEP_REFUSED_WRITER(PayablesServicesNotDiscountedAnswer)
{
    auto s = std::make_shared<zeptest::refusals::AnswerFile>();
    const QStringList rows = AnsweredServiceContraRecibo();
    // The identifier goes from 0 to 655, the last field of the record. The steps are tied to the
    // mark CrCorepaga 'S', set on the contra-recibo along with it, and back takes both away.
    return {
        .name = "the factoring platform's answer of single-window contra-recibos not discounted",
        .covers = {u"payables/nafin/PVUNODESCONTADOS_MOD.cpp: payables::PVUNODESCONTADOS_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s},
        .prepare =
            [s, rows](RefusedWriterTest& t) {
                t.Exec(rows);
                // The record names the contra-recibo by its key, the supplier's number 7705 and
                // his RFC. The RFC is written with blanks around it, so the import has to take it
                // without them to find the row.
                s->Write(u"x|09040046/91|x|01/05/2031|14/05/2031|x|150.50|x|x|x|x|x|x|x|x|7705| VUA010101AA1 |x|x|x|"
                         "655|\r\n"_s);
            },
        .steps = {{.what = "the contra-recibo's mark", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrCorepaga = 'S'"_s, .notDone = kRecordNotApplied.arg(91)},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrCorepaga = 'S'"_s, .at = Refusal::At::Commit, .notDone = kNothingApplied}},
        .press = [s](RefusedWriterTest& t) { ImportAnswer<payables::PVUNODESCONTADOS_MOD>(t, *s); },
        .written = u"SELECT CridNafin FROM ZEP.CONTRAR1 WHERE "_s + kServiceAnswered,
        .done = u"655"_s,
        .back = {u"UPDATE ZEP.CONTRAR1 SET CrCorepaga = ' ', CridNafin = 0 WHERE "_s + kServiceAnswered},
    };
}

// "Importar rechazados" of the single window's factoring files: the
// platform's answer of rejected documents naming contra-recibo 91 sends it
// back to the next publication (its folio and publication date cleared).
ZEP_REFUSED_WRITER(PayablesServicesRejectedAnswer)
{
    auto s = std::make_shared<zeptest::refusals::AnswerFile>();
    const QStringList rows = AnsweredServiceContraRecibo();
    // Here the work done is a value going back: CrFolio from 46 to 0. The condition of the steps,
    // NEW.CrFolio = 0, picks out the update that undoes the publication. Back gives the folio and
    // the publication date again, so that there is a publication to undo at the next attempt.
    return {
        .name = "the factoring platform's answer of rejected single-window contra-recibos",
        .covers = {u"payables/nafin/PVURECHAZADOS_MOD.cpp: payables::PVURECHAZADOS_MOD::Execute"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s},
        .prepare =
            [s, rows](RefusedWriterTest& t) {
                t.Exec(rows);
                // The key "09040046/91", the amount 150.50 and the RFC are those of the prepared
                // row. This answer has yet another layout, with the supplier's number in the first
                // field and the key in the second.
                s->Write(u"7705|09040046/91|01/05/2031|31/05/2031|1|150.50|N|VUA010101AA1|03/05/2031|S|3000|28|\r\n"_s);
            },
        .steps = {{.what = "the contra-recibo's publication undone", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrFolio = 0"_s, .notDone = kRecordNotApplied.arg(91)},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrFolio = 0"_s, .at = Refusal::At::Commit, .notDone = kNothingApplied}},
        .press = [s](RefusedWriterTest& t) { ImportAnswer<payables::PVURECHAZADOS_MOD>(t, *s); },
        .written = u"SELECT CrFolio FROM ZEP.CONTRAR1 WHERE "_s + kServiceAnswered,
        .done = u"0"_s,
        .back = {u"UPDATE ZEP.CONTRAR1 SET CrFolio = 46, Crpublicado = '2031-05-14 00:00:00' WHERE "_s +
                 kServiceAnswered},
    };
}
