// The writers of single_window/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/ClerkScreens.h"
#include "tests/refusals/RefusedWriters.h"
#include "tests/refusals/WriterScreens.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/Simulator.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UserInput.h"

#include "single_window/catalogs/Catalogs.h"
#include "single_window/catalogs/TALMACENES.h"
#include "single_window/catalogs/TCONTRATOS.h"
#include "single_window/catalogs/TMCONCEPTOS.h"
#include "single_window/catalogs/WGENERADIADESCANSO.h"
#include "single_window/contra_recibos/WVUIMPOCR.h"
#include "single_window/cr_reports/CrReportsTargets.h"
#include "single_window/cr_reports/WCANCELACR1.h"
#include "single_window/invoices/InvoiceScreens.h"
#include "single_window/invoices/TFFACTURASIEPS.h"
#include "single_window/invoices/TVUFACTURAS.h"
#include "single_window/invoices/WVUMAESTRO.h"
#include "single_window/invoices/WVUVENCIMIENTO.h"
#include "single_window/maize_payment/TMAIZ.h"
#include "single_window/maize_zavod/MaizeZavod.h"
#include "single_window/maize_zavod/PAGREGAREGCANASTA_MOD.h"
#include "single_window/maize_zavod/PAGREGAREGMAIZ_MOD.h"
#include "single_window/maize_zavod/WCANASTA_BAS.h"
#include "single_window/maize_zavod/WCONTRATOSM.h"
#include "single_window/maize_zavod/WMAIZ_CONTRATOS.h"
#include "single_window/payment/TVENTAUTEM.h"
#include "single_window/nafin/NafinZavodTargets.h"
#include "single_window/nafin/PEXPORTANEGOCIABLES_MOD.h"
#include "single_window/nafin/PVUNODESCONTADOS2_MOD.h"
#include "single_window/nafin/PublicationPanel.h"
#include "single_window/nafin/WCEGAP_DESCONTADOS.h"
#include "single_window/nafin/WCEGAP_FACTORAJE1.h"
#include "single_window/nafin/WCONSULTACRPUBLICA.h"
#include "single_window/portal/PMVASIGNACIONCFDI_MOD.h"
#include "single_window/portal/WVUCOMPLEMENTOCFDI2.h"
#include "single_window/providers/ProviderScreens.h"
#include "single_window/providers/TCPPROVEEDORES.h"
#include "single_window/payment/WMASELPAGO.h"
#include "single_window/payment/WMVSOLPAGO.h"
#include "single_window/payment/WVUCONENVSUC.h"
#include "single_window/payment/WVUENVSUC.h"
#include "single_window/payment/WVUPONECEGAP.h"
#include "single_window/payment/WVUSELECCCR.h"

#include "common/lookups/NumberCounters.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/TransactionGrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>
#include <optional>

using namespace Qt::StringLiterals;
using zeptest::Refusal;
using zeptest::refusals::RefusedWriterTest;
using zeptest::refusals::TakeViewers;

namespace {

// The SQL of PaymentRows and the written and back queries of the cases spell this same RFC inside
// their text instead of using the constant. Changing it here alone would open the forms on a
// supplier that has none of the seeded rows, while the queries went on counting the rows of the
// former one.
const QString kServices = u"LIM880808KL3"_s;         // demo: contra-recibos 101, 102 cheque, 103 transfer
// Handed to the request form for the maize transfer and to PaidRequestOf for request 691. The
// refusal text expected by the maize feedback case has this RFC written inside it, so both have to
// change together. The maize lines in the SQL do not carry it: they name the supplier by its
// number, 102.
const QString kMaize = u"AGR990909ZZ6"_s;            // demo: supplier 102, FM-0102 freight by transfer
// Goes to the sending screen as its supplier. The seeded line and the queries of that case know
// the same supplier as MaProvNum 103, so the RFC and the number must go on naming one supplier.
const QString kBranchSupplier = u"RAMS701010BB7"_s;   // demo: supplier 103

// The rows the payment writers of the single window work on: the signatories
// of head office, the services supplier's contra-recibo 101 open and
// unpublished with its open invoice and the budget item of its ZAVOD, one
// pending line of the branch supplier 103.
QStringList PaymentRows()
{
    // Each insert comes after a delete of the rows it would collide with, so the list can run on
    // tables that hold them already. Contra-recibo 101 is only updated, never inserted: the demo
    // data must have it. Invoice R-1 is tied to it by FactCR 101 and starts with FCEGAP 0; the
    // line RS-0321 starts with maseleccion and mafolsolpag at 0. Those zeros are what the writers
    // change and what the back statements of the cases return to.
    return {u"DELETE FROM ZEP.PERSONAS WHERE SucCve = 1 AND UopCve = 1 AND numero IN (7, 8)"_s,
            u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 7, "
            "'DIANA ISABEL TORRES LEAL', 'ANALISTA DE VENTANILLA UNICA', 'VENTANILLA UNICA')"_s,
            u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 8, "
            "'ROBERTO CARLOS NAVA GIL', 'COORDINADOR DE ACOPIO', 'ACOPIO')"_s,
            u"DELETE FROM ZEP.MAIZ1 WHERE MaProvNum = 102 AND madocumento NOT LIKE 'FM-%'"_s,
            u"DELETE FROM ZEP.PROV WHERE provcls = 7 AND provnum = 3"_s,
            u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provbco, provcta) VALUES (7, 3, "
            "'LIMPIEZA INTEGRAL DEL BAJIO SA', 'LIM880808KL3', 'BANORTE', '7788990011')"_s,
            u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0, Crpublicado = '0001-01-01 00:00:00' WHERE Crprovrfc = "
            "'LIM880808KL3' AND CrNumCore = 101"_s,
            u"DELETE FROM ZEP.FFACTURAS1 WHERE FactNumero = 'R-1'"_s,
            u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FactCR, Fstatus, "
            "FFolioFiscal, FechaFact, FCEGAP, FTipoCR) VALUES (1, 1, 'LIM880808KL3', 'R-1', 1, 101, 'C', 'U-R1', "
            "'2026-11-05 00:00:00', 0, 0)"_s,
            u"DELETE FROM CATALOGOS.PARTIDA WHERE PARTAYO = 2026 AND PARTCVE = 211"_s,
            u"INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTPUB, CAPITCVE) VALUES (2026, 211, 1, 2000)"_s,
            u"DELETE FROM ZEP.MAIZ1 WHERE MaProvNum = 103"_s,
            u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
            "maconsecutivo, matidocumento, maestatu, maiva, MaIepsImporte, maimpretension, mapartida, mafedocumento, "
            "maferecepcion, mafevencimiento, macorenume, maconcepto, mavolumen, mactounitario, maivatasa, "
            "maretension, matipopago, ma_cheque, mamonpag, mafecpag, manumbco, manumcta, maseleccion, masuccve, "
            "mauopcve, manametipag, mafolsolpag, masuccveenv, mauopcveenv, mamovto, macegap, MaIeps, "
            "MaFolioFiscal, MaCeCopreDet) VALUES ('CM-2026-103', 1, 1, 3, 103, 1, 'RS-0321', 1, 1, 'C', 0, 0, 0, "
            "22100001, '2026-12-02 00:00:00', '2026-12-03 00:00:00', '2027-01-02 00:00:00', 0, 1, 10, 100.00, 0, 0, "
            "3, 0, 0, '0001-01-01 00:00:00', 0, ' ', 0, 0, 0, ' ', 0, 0, 0, ' ', 0, 0, ' ', 0)"_s};
}
// Holds every table that PaymentRows writes, plus VENTAUTEM and BKVUNICATMP, into which the
// writers insert their requests and sendings. The four payment cases pass it as their resetTables,
// so a row added to PaymentRows for a further table needs that table named here too.
const QStringList kPaymentTables = {u"ZEP.VENTAUTEM"_s, u"ZEP.BKVUNICATMP"_s, u"ZEP.FFACTURAS1"_s,
                                    u"ZEP.CONTRAR1"_s,  u"ZEP.MAIZ1"_s,       u"ZEP.PROV"_s,
                                    u"ZEP.PERSONAS"_s,  u"CATALOGOS.PARTIDA"_s};

// What a payment writer shares across its presses: the services simulator
// (the portal's reports), the run's day.
struct PaymentState {
    // Empty until Prepare runs. The state is built while the case is being described, and the
    // simulator should start only when the case is really run, which is why it is an optional and
    // not a plain member.
    std::optional<zeptest::Simulator> sim;
    // Kept as a member so that the chosen day holds through all presses of the case and ends with
    // the shared state. A local in Prepare would be gone before the first form opened.
    std::optional<zeptest::FixedDay> day;
    // The simulator comes first, then the day, then the rows. An ASSERT leaves only the function
    // it stands in, so when the simulator does not start neither the day nor the rows are set, and
    // the failure is recorded with the simulator's own error.
    void Prepare(RefusedWriterTest& t, const QDate& on)
    {
        // On an optional already filled, emplace destroys the old simulator before it makes the
        // new one, so preparing again starts with a simulator that has recorded no calls.
        sim.emplace();
        ASSERT_TRUE(sim->Ok()) << qPrintable(sim->Error());
        day.emplace(on);
        t.Exec(PaymentRows());
    }
    // After a refused press: its one message, no letter and no portal report
    // of work not stored.
    void NothingTold(RefusedWriterTest& t)
    {
        // Exactly one message is asked for: none would mean that the clerk was left without a
        // word, two that the refusal was told twice or that a success was told along with it. The
        // joined texts are printed so that a failure shows which messages came.
        EXPECT_EQ(t.Messages().size(), 1) << t.Messages().join(u" | "_s).toStdString();
        // The letter belongs after the commit. A viewer counted here would show that the writer
        // had drawn the letter of a request that was then rolled back.
        EXPECT_EQ(TakeViewers(), 0) << "a letter of work not stored";
        EXPECT_EQ(sim->Calls(zeptest::Simulator::Polizas).size(), 0) << "the portal told of work not stored";
        // The recorded calls are dropped after the check, so that the next press is judged by its
        // own calls. The lines above use EXPECT and not ASSERT, so this clearing is reached even
        // when one of them fails.
        sim->Clear(zeptest::Simulator::Polizas);
    }
};

// The request form as the selection panels open it: the services supplier
// with its cheque and transfer totals, or the maize supplier's transfer.
struct RequestForm : PaymentState {
    // Null before the first Open and again after Close. Between refusals it keeps the same form,
    // which is what lets Kept read back the text typed before the press.
    std::unique_ptr<single_window::WMVSOLPAGO> form;
    // Chooses the supplier, the amounts, the folios and the kind passed to the form. It has to be
    // set before Open runs; left false, the form is the services one with two folios, set to true
    // the maize one with the single folio 603.
    bool maize = false;
    void Open(RefusedWriterTest& t)
    {
        // A form still on screen after a refused press is used again as it stands, without typing
        // anything. The next press therefore shows that the clerk can simply repeat Enter with
        // what the form kept. Typing again here would hide a form that had lost its text.
        if (form && form->isVisible())
            return;
        form = std::make_unique<single_window::WMVSOLPAGO>();
        // The lines after QVObjDsp type into the form, so the call has to come back while the form
        // is still open. This entry kind is set before the call for that reason.
        form->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        // The last argument is the group: 2 for maize, 1 for services, the same two numbers that
        // FeedbackScreen takes. The amounts are handed over as the selection panels would hand
        // them, already summed; the form is not asked to work them out from the rows.
        if (maize)
            form->QVObjDsp(short(1), short(1), kMaize, qv::Currency::fromText(u"160"_s), qv::Currency(), short(2));
        else
            form->QVObjDsp(short(1), short(1), kServices, qv::Currency::fromText(u"75.25"_s),
                           qv::Currency::fromText(u"1700.50"_s), short(1));
        // The events of the opening are run before any typing, so that the form has finished
        // filling its fields and does not write over what is typed next.
        t.Pump();
        if (!maize)
            zeptest::Type(form.get(), u"edtQVVFolche"_s, u"601"_s);
        // The services form gets 601 for its cheque and 602 for its transfer, the maize form 603
        // alone. The written and back queries of both cases look for exactly these folios, so a
        // folio changed here has to be changed there as well.
        zeptest::Type(form.get(), u"edtQVVFolban"_s, maize ? u"603"_s : u"602"_s);
    }
    // Enter is pressed and the events it leaves are run before the case looks at messages, viewers
    // or tables. The same function serves the refused presses and the one that goes through.
    void Press(RefusedWriterTest& t)
    {
        zeptest::Press(form.get(), u"Btn_enter"_s);
        t.Pump();
    }
    // A request not stored keeps its screen and what was typed.
    void Kept(RefusedWriterTest& t)
    {
        // ASSERT and not EXPECT, because the next line reads a field of the form: without this
        // stop, a form that had closed would be read through a null or hidden object.
        ASSERT_TRUE(form && form->isVisible()) << "the form closed on a request not stored";
        // The transfer folio is the field that both suppliers fill, so one check serves both
        // cases. It is trimmed because a field may show its text padded to its width.
        EXPECT_EQ(zeptest::LineEdit(form.get(), u"edtQVVFolban"_s)->text().trimmed(), maize ? u"603"_s : u"602"_s);
        NothingTold(t);
    }
    // Runs after a press that was stored, as its check tells: one letter has to be there, where a
    // refused press must leave none. Letting the form go makes the next Open build a new one and
    // type everything again.
    void Close(RefusedWriterTest& t)
    {
        // One viewer is expected for either supplier. The services press stores two requests, 601
        // and 602, and still opens a single viewer, so a count of 2 would fail here.
        EXPECT_EQ(TakeViewers(), 1) << "the request's letter";
        form.reset();
        t.Pump();
    }
};

} // namespace

// "Asignación de zavod" of the services selection, in December (its manual
// mode offered): the year, the ZAVOD 55, "Manual", the budget item, Enter.
// The contra-recibo, its invoices and their maize lines take the number in
// one unit; the screen closes after its message, whatever it says.
ZEP_REFUSED_WRITER(SingleWindowZavodAssignment)
{
    // The case is returned to its caller and its functions run later, when the locals of this body
    // are gone. Each lambda copies the shared pointer, which keeps one state alive for all of them
    // and lets them see each other's changes.
    auto s = std::make_shared<PaymentState>();
    // Only the constant head of the message is given. It ends with a colon and a space because the
    // reason of the refusal follows, and that part differs from one cause to the next.
    const QString notDone = u"No se asignó el número de zavod al contra recibo 101: "_s;
    // The conditions on NEW limit each refusal to the update that writes 55. The back statements
    // write 0 and so do not meet them. In the result 55/1/55 the first number is the
    // contra-recibo's ZAVOD, the second its CrPublicas, the third the invoice's FCEGAP; a unit
    // half stored would show 55 on one side only.
    return {
        .name = "the ZAVOD assignment",
        .covers = {u"single_window/payment/PVUASIGNACEGAP_MOD.cpp: PVUASIGNACEGAP_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kPaymentTables,
        .prepare = [s](RefusedWriterTest& t) { s->Prepare(t, QDate(2026, 12, 19)); },
        .steps = {{.what = "the contra-recibo's ZAVOD", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrNoZAVOD = 55"_s, .notDone = notDone},
                  {.what = "its invoices' ZAVOD", .table = u"ZEP.FFACTURAS1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.FCEGAP = 55"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrNoZAVOD = 55"_s, .at = Refusal::At::Commit, .notDone = notDone}},
        .press =
            [](RefusedWriterTest& t) {
                // A local screen, made anew for each press and destroyed at its end. This writer
                // closes its screen whether it stored the number or not, so there is nothing to
                // keep open between presses and the case gives neither an open nor a close.
                single_window::WVUPONECEGAP screen;
                screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short b = 1, u = 1;
                QString r = kServices, name = u"Limpieza integral"_s, user = u"OTRO"_s;
                int supplier = 10000, number = 101;
                qv::Date date = qv::Date::fromYmd(2026, 11, 20);
                qv::Currency amount = qv::Currency::fromText(u"1160.01"_s);
                screen.QVObjDsp(b, u, r, supplier, name, number, date, amount, user);
                t.Pump();
                zeptest::Type(&screen, u"edtQVVCgayo"_s, u"2026"_s);
                // The 55 typed here is the number that the conditions of the steps and the
                // expected result look for. With another number the refusals would meet no row and
                // the case would fail for a reason of its own.
                zeptest::Type(&screen, u"edtQVVCgFolioDef"_s, u"55"_s);
                QWidget* manual = screen.Values().RadioButton(u"radQVVZavod"_s, 2);
                // The manual choice depends on the day set by Prepare: outside December the button
                // is not offered and the case would stop here. ASSERT also guards the next line,
                // which reads the button's height.
                ASSERT_TRUE(manual && manual->isEnabled());
                // Without a position QTest clicks the centre of a widget. A radio button takes a
                // click only on its mark and text, and the centre of a wide one can lie beyond
                // both, so the point is given: 8 pixels from the left, at half the height.
                QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(8, manual->height() / 2));   // on its mark
                t.Pump();
                // The budget item opens only once "Manual" is chosen, so this also proves that the
                // click above was taken. Typing into a disabled field would leave it empty and
                // Enter would then be refused for the wrong reason.
                ASSERT_TRUE(screen.Control(u"edtQVVPartcve"_s)->isEnabled());
                // Item 211 of the year 2026, the one PaymentRows puts into CATALOGOS.PARTIDA. The
                // year typed above and this item together have to match that row.
                zeptest::Type(&screen, u"edtQVVPartcve"_s, u"211"_s);
                // The count is taken just before Enter, so that a message shown while the fields
                // were being typed does not pass for the answer to Enter.
                const auto before = t.Messages().size();
                zeptest::Press(&screen, u"Btn_enter"_s);
                t.Pump();
                // Holds for both outcomes, a number stored and a number refused: something has to
                // be said before the screen goes. After a refused press NothingTold narrows this
                // to exactly one message in all.
                EXPECT_GT(t.Messages().size(), before) << "closed without a word";
                EXPECT_FALSE(screen.isOpen());
            },
        .kept = [s](RefusedWriterTest& t) { s->NothingTold(t); },
        .written = u"SELECT c.CrNoZAVOD || '/' || c.CrPublicas || '/' || f.FCEGAP FROM ZEP.CONTRAR1 c JOIN "
                   "ZEP.FFACTURAS1 f ON f.FactCR = c.CrNumCore AND f.FProvrfc = c.Crprovrfc WHERE c.Crprovrfc = "
                   "'LIM880808KL3' AND c.CrNumCore = 101"_s,
        .done = u"55/1/55"_s,
        .back = {u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0, CrPublicas = 0 WHERE Crprovrfc = 'LIM880808KL3' AND "
                 "CrNumCore = 101"_s,
                 u"UPDATE ZEP.FFACTURAS1 SET FCEGAP = 0 WHERE FactNumero = 'R-1'"_s},
    };
}

// "Envío y elaboración de la solicitud de pago" for the services supplier:
// the cheque request 601 and the transfer request 602 typed, Enter: the
// contra-recibos' marks and both requests' rows in one unit, the letters
// once it is committed.
ZEP_REFUSED_WRITER(SingleWindowServicesPaymentRequest)
{
    // The flag maize stays false, so the form opens for the services supplier with both folios.
    // One shared form serves open, press, kept and close, so they all act on the same screen.
    auto s = std::make_shared<RequestForm>();
    // The result 2/3 reads as two requests, 601 and 602, and three contra-recibos that carry one
    // of those folios. The first message names folio 601 and contra-recibo 101 because the refusal
    // falls on the first mark. The back statements remove the requests and free the contra-recibos
    // by the same two folios, so a contra-recibo of another request is left alone.
    return {
        .name = "the services payment request",
        .covers = {u"single_window/payment/PVUENVSER_MOD.cpp: PVUENVSER_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kPaymentTables,
        .prepare = [s](RefusedWriterTest& t) { s->Prepare(t, QDate(2026, 12, 19)); },
        .steps = {{.what = "a contra-recibo's mark", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrBandera = 1"_s,
                   .notDone = u"No se guardó la solicitud de pago 601 (la marca en el contra recibo 101): "_s},
                  // its number stored meanwhile: the form's own words
                  {.what = "the request's row", .table = u"ZEP.VENTAUTEM"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.VENTAUTEM"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = u"No se guardó la solicitud: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest& t) { s->Kept(t); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tffolio IN (601, 602)) || '/' || (SELECT "
                   "COUNT(*) FROM ZEP.CONTRAR1 WHERE Crfolsolpag IN (601, 602))"_s,
        .done = u"2/3"_s,
        .back = {u"DELETE FROM ZEP.VENTAUTEM WHERE tffolio IN (601, 602)"_s,
                 u"UPDATE ZEP.CONTRAR1 SET CrBandera = 0, Crfolsolpag = 0 WHERE Crfolsolpag IN (601, 602)"_s},
    };
}

// The same form for the maize supplier's transfer request 603.
ZEP_REFUSED_WRITER(SingleWindowMaizePaymentRequest)
{
    auto s = std::make_shared<RequestForm>();
    // Set before the case is returned, so that the first Open already finds it. The lambdas read
    // the flag through the shared pointer and do not hold a copy of it.
    s->maize = true;
    // The result 1/1 is one request with folio 603 and one maize line that carries it, the line
    // FM-0102 named in the first message. The condition on maseleccion keeps the refusal to the
    // update that selects a line; the back statement, which writes 0 there, does not meet it.
    return {
        .name = "the maize payment request",
        .covers = {u"single_window/payment/PMAENVMAIZ_MOD.cpp: PMAENVMAIZ_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kPaymentTables,
        .prepare = [s](RefusedWriterTest& t) { s->Prepare(t, QDate(2026, 12, 19)); },
        .steps = {{.what = "a maize line's mark", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.maseleccion = 1"_s,
                   .notDone = u"No se guardó la solicitud de pago 603 (la marca en la factura FM-0102, renglón 1): "_s},
                  {.what = "the commit", .table = u"ZEP.VENTAUTEM"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = u"No se guardó la solicitud: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest& t) { s->Kept(t); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tffolio = 603) || '/' || (SELECT COUNT(*) "
                   "FROM ZEP.MAIZ1 WHERE mafolsolpag = 603)"_s,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.VENTAUTEM WHERE tffolio = 603"_s,
                 u"UPDATE ZEP.MAIZ1 SET maseleccion = 0, mafolsolpag = 0, mamovto = ' ' WHERE mafolsolpag = 603"_s},
    };
}

// "Envío de recursos para pago a sucursales" of the maize selection: branch
// 5 ("DIRECCION DE LA SUCURSAL: JALISCO"), unit 1, bank and account typed,
// "Aceptar", the sending's folio 41 answered in its question: the branch
// supplier's pending line marked and the sending's row written in one unit,
// its letter once committed.
ZEP_REFUSED_WRITER(SingleWindowMaizeSendingToABranch)
{
    // Built on PaymentState so that the rows, the day, the simulator and the check after a refused
    // press are the same as in the two request cases. Only the screen is its own.
    struct State : PaymentState {
        std::unique_ptr<single_window::WVUENVSUC> screen;
    };
    auto s = std::make_shared<State>();
    // The result 1/1 counts one sending of branch 5 with folio 41 and one line of supplier 103
    // that carries it. The back statements also return masuccve and mauopcve to 0, the columns
    // that hold the branch and unit paid; leaving them would start the next press from a line
    // already assigned to a branch.
    return {
        .name = "the maize sending to a branch",
        .covers = {u"single_window/payment/PMAENVMAIZSUC_MOD.cpp: PMAENVMAIZSUC_MOD::Send"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kPaymentTables,
        .prepare = [s](RefusedWriterTest& t) { s->Prepare(t, QDate(2026, 12, 19)); },
        .steps = {{.what = "a maize line's mark", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.maseleccion = 1"_s,
                   .notDone = u"No se guardó la solicitud de pago 41 (la marca en la factura RS-0321, renglón 1): "_s},
                  {.what = "the commit", .table = u"ZEP.BKVUNICATMP"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = u"No se guardó la solicitud: "_s}},
        .open =
            [s](RefusedWriterTest& t) {
                // After a refused press the screen is still there with its branch, unit, bank and
                // account, and is used again without typing. Only a screen that was let go by
                // close is built anew.
                if (s->screen && s->screen->isVisible())
                    return;
                s->screen = std::make_unique<single_window::WVUENVSUC>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                // The contract stays an empty text, so the screen is opened for the supplier and
                // not for one contract. The seeded line RS-0321 is the supplier's one line,
                // because PaymentRows deletes the others of 103 first.
                QString rfc = kBranchSupplier, contract;
                qv::Currency total = qv::Currency::fromText(u"1"_s);
                s->screen->QVObjDsp(short(1), short(1), rfc, total, contract);
                t.Pump();
                // The branch is chosen by its text and not by its place, so a branch added to the
                // demo list does not shift the choice. It has to end up as branch 5, the one the
                // written and back queries name.
                zeptest::Choose(zeptest::ComboBox(s->screen.get(), u"dynQVVSucCve"_s),
                                u"DIRECCION DE LA SUCURSAL: JALISCO"_s);
                // The events of the branch's choice run before the unit is chosen. A unit picked
                // earlier could be lost when the list follows the branch.
                t.Pump();
                zeptest::Choose(s->screen.get(), u"dynQVVUopCve"_s, 1);
                zeptest::Type(s->screen.get(), u"edtQVVBcoSuc"_s, u"72"_s);
                // This account is the text that kept reads back after a refused press, so the two
                // have to stay equal.
                zeptest::Type(s->screen.get(), u"edtQVVCtaSuc"_s, u"00999888777"_s);
            },
        .press =
            [s](RefusedWriterTest& t) {
                // The question for the folio is modal, so the press further down does not return
                // until it is answered. The answer is therefore queued before the press and runs
                // inside the dialog's own event loop. Queued after the press, it would never get
                // its turn. The test object given as context drops the answer if the test ends
                // first.
                QTimer::singleShot(0, zeptest::ThisTest(), [] {
                    QWidget* dialog = QApplication::activeModalWidget();
                    // This ASSERT leaves the lambda alone, not the press: the failure is recorded
                    // and the press goes on. Its use is to keep the two lines below from working
                    // on a null dialog.
                    ASSERT_NE(dialog, nullptr);
                    // Folio 41 is typed in the question and nowhere on the screen, so it is typed
                    // again at every press, while the branch and the account stay from the first
                    // opening.
                    zeptest::Type(dialog, u"AskTBox0"_s, u"41"_s);
                    zeptest::Press(dialog, u"AskBtn0"_s);
                });
                zeptest::Press(s->screen.get(), u"Btn_enter"_s);
                t.Pump();
            },
        .kept =
            [s](RefusedWriterTest& t) {
                // Stops before the account field is read, since that needs a screen that exists.
                // It also holds the rule of this writer: a sending that was not stored leaves its
                // screen open.
                ASSERT_TRUE(s->screen && s->screen->isVisible()) << "the screen closed on a sending not stored";
                EXPECT_EQ(zeptest::LineEdit(s->screen.get(), u"edtQVVCtaSuc"_s)->text().trimmed(), u"00999888777"_s);
                s->NothingTold(t);
            },
        .close =
            [s](RefusedWriterTest& t) {
                // The letter is counted before the screen is let go, and one is expected for the
                // one sending stored. After a refused press the same count has to be 0, which
                // NothingTold checks.
                EXPECT_EQ(TakeViewers(), 1) << "the sending's letter";
                s->screen.reset();
                t.Pump();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.BKVUNICATMP WHERE SucCve = 5 AND bkvufolio = 41) || '/' || "
                   "(SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE MaProvNum = 103 AND mafolsolpag = 41)"_s,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.BKVUNICATMP WHERE SucCve = 5 AND bkvufolio = 41"_s,
                 u"UPDATE ZEP.MAIZ1 SET maseleccion = 0, mafolsolpag = 0, mamovto = ' ', masuccve = 0, mauopcve = 0 "
                 "WHERE MaProvNum = 103"_s},
    };
}

namespace {

// "Genera Dia de Descanso" as the menu opens it, December 2026 listed.
struct CalendarPanel {
    // Shared by the three cases of the non-working days. It stays null until the first Open and is
    // made anew after each Close, so that a press which was stored is followed by a panel that
    // reads the table again.
    std::unique_ptr<single_window::WGENERADIADESCANSO> panel;
    void Open(RefusedWriterTest& t)
    {
        if (panel && panel->isVisible())
            return;
        // The three cases that use this panel have no prepare step, so the catalogue screens are
        // registered here, before the panel is made and before it can call its add form.
        single_window::RegisterCatalogScreens();
        panel = std::make_unique<single_window::WGENERADIADESCANSO>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel->QVObjDsp();
        t.Pump();
        zeptest::Type(panel.get(), u"edtQVVConsultaanio"_s, u"2026"_s);
        zeptest::Type(panel.get(), u"edtQVVConsultames"_s, u"12"_s);
        // Return in the month's field asks for the list of the year and month typed. The delete
        // case depends on this list: it expects 12/12/2026 in the first row, so the month 12 typed
        // above has to stay.
        QTest::keyClick(zeptest::LineEdit(panel.get(), u"edtQVVConsultames"_s), Qt::Key_Return);
        t.Pump();
    }
    // Nothing but the panel's presence is checked. The date is typed in another form or chosen in
    // the list, so the panel itself has no typed text to lose.
    void Kept() { ASSERT_TRUE(panel && panel->isVisible()) << "the panel closed"; }
    void Close(RefusedWriterTest& t)
    {
        panel.reset();
        t.Pump();
    }
};

// The Saturdays and Sundays of a year.
int Weekends(int year)
{
    // Counts day by day instead of using a constant, so that the expected number follows the year
    // given. For 2040, a leap year that begins on a Sunday, the 52 full weeks give 104 and the two
    // days left over, a Sunday and a Monday, add one: 105.
    int n = 0;
    // The loop ends by itself when adding a day leaves the year, so leap years need no special
    // care. Qt numbers the days from Monday as 1 to Sunday as 7, hence "Saturday or greater" takes
    // in 6 and 7 and nothing else.
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
        n += d.dayOfWeek() >= Qt::Saturday ? 1 : 0;
    return n;
}

} // namespace

// "Agregar" of the non-working days: the add form, 24/12/2026 typed, Enter,
// then "Cerrar".
ZEP_REFUSED_WRITER(SingleWindowNonWorkingDayAdd)
{
    auto s = std::make_shared<CalendarPanel>();
    // The date stands in the message as the clerk types it, day first, while the queries of the
    // case use the stored form with the year first and a time of midnight. All of them have to
    // name the same day.
    const QString notDone = u"No se pudo cambiar la fecha 24/12/2026: "_s;
    return {
        .name = "a non-working day added",
        .covers = {u"single_window/catalogs/NonWorkingDays.cpp: finish"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.DIASDESCANSO"_s},
        // a date another workstation added first is there: no refusal
        .steps = {{.what = "the date's row", .table = u"ZEP.DIASDESCANSO"_s, .event = u"INSERT"_s,
                   .notDone = notDone, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the commit", .table = u"ZEP.DIASDESCANSO"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                // The press of "Agrega" opens a form that is worked before the press comes back,
                // so its handling is queued first. All of its steps, from the wait to "Cerrar",
                // run while the press below is still going on.
                QTimer::singleShot(0, zeptest::ThisTest(), [] {
                    QWidget* form = nullptr;
                    // The form may not be there yet when the timer fires, so it is waited for up
                    // to five seconds with the events running. When it does not come, the ASSERT
                    // leaves the lambda before form, still null, is used.
                    ASSERT_TRUE(QTest::qWaitFor([&] {
                        // The form belongs to the panel, so it is looked for among all widgets by
                        // its object name. It has to be visible as well: an instance closed
                        // earlier can still exist for a while and must not be taken for the new
                        // one.
                        for (QWidget* w : QApplication::allWidgets())
                            if (w->objectName() == u"WAGREGADIADESCANSO" && w->isVisible())
                                form = w;
                        return form != nullptr;
                    }, 5000)) << "the add form did not open";
                    zeptest::Type(form, u"edtQVVFechadescanso"_s, u"24/12/2026"_s);
                    zeptest::Press(form, u"Btn_enter"_s);
                    // "Cerrar" follows whether the date was stored or refused. Without it the form
                    // would stay open, and the search by name at the next press could find the old
                    // form in place of the new one.
                    zeptest::Press(form, u"Btn_cancel"_s);
                });
                zeptest::Press(s->panel.get(), u"Agrega"_s);
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { s->Kept(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.DIASDESCANSO WHERE FechaDescanso = '2026-12-24 00:00:00'"_s,
        .done = u"1"_s,
        .back = {u"DELETE FROM ZEP.DIASDESCANSO WHERE FechaDescanso = '2026-12-24 00:00:00'"_s},
    };
}

// "Eliminar" of the non-working days on the month's first row, 12/12/2026.
ZEP_REFUSED_WRITER(SingleWindowNonWorkingDayDelete)
{
    auto s = std::make_shared<CalendarPanel>();
    const QString notDone = u"No se pudo cambiar la fecha 12/12/2026: "_s;
    // Here success is an absence: the count has to fall from 1 to 0, and after a refusal it has to
    // be still 1. The back statement inserts the date again, so that the next deletion has its row
    // and the list again begins with it.
    return {
        .name = "a non-working day deleted",
        .covers = {u"single_window/catalogs/NonWorkingDays.cpp: finish"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.DIASDESCANSO"_s},
        .steps = {{.what = "the date's row", .table = u"ZEP.DIASDESCANSO"_s, .event = u"DELETE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.DIASDESCANSO"_s, .event = u"DELETE"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                QTableView* grid = s->panel->Grid();
                ASSERT_GT(grid->model()->rowCount(), 0);
                // The button deletes the row that is chosen, whatever its date. This makes sure
                // that the first row is the very date the query counts. If the demo's dates
                // change, the case stops here and does not delete another day.
                ASSERT_EQ(grid->model()->index(0, 0).data().toString(), u"12/12/2026"_s);
                // The click makes the first row the current one, which the button below then works
                // on. It is repeated at each press, because a refused deletion leaves the panel
                // open with the row still listed.
                zeptest::ClickCell(grid, grid->model()->index(0, 0));
                zeptest::Press(s->panel.get(), u"qvBtn11"_s);
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { s->Kept(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.DIASDESCANSO WHERE FechaDescanso = '2026-12-12 00:00:00'"_s,
        .done = u"0"_s,
        .back = {u"INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2026-12-12 00:00:00')"_s},
    };
}

// "Generar Periodo Anual" of a year of no dates yet, the question answered
// Yes: every Saturday and Sunday of the year, all of them or none.
ZEP_REFUSED_WRITER(SingleWindowNonWorkingYearGenerated)
{
    auto s = std::make_shared<CalendarPanel>();
    // The demo has dates in 2026 and none here, so every weekend day found afterwards comes from
    // this press. The same constant feeds the query, the message, the typing and the expected
    // count, so changing the year takes this one line.
    const int year = 2040;
    // The range includes the first of January and stops before the first of January that follows,
    // so the last day of the year is counted whatever its time. For 2040 the two markers become
    // 2040 and 2041.
    const QString count = u"SELECT COUNT(*) FROM ZEP.DIASDESCANSO WHERE FechaDescanso >= '%1-01-01 00:00:00' AND "
                          "FechaDescanso < '%2-01-01 00:00:00'"_s.arg(year).arg(year + 1);
    const QString notDone = u"No se pudo cambiar los días de descanso del año %1: "_s.arg(year);
    // The expected number is 105, from Weekends. A generation that stored a part of the dates
    // would leave some number between 0 and 105 and fail on either side: after a refusal the count
    // must not have moved, after a success it must be whole. The back statement empties the same
    // range that the query counts.
    return {
        .name = "a year's non-working days generated",
        .covers = {u"single_window/catalogs/NonWorkingDays.cpp: finish"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.DIASDESCANSO"_s},
        // a date another workstation added first is there: no refusal
        .steps = {{.what = "a date's row", .table = u"ZEP.DIASDESCANSO"_s, .event = u"INSERT"_s,
                   .notDone = notDone, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the commit", .table = u"ZEP.DIASDESCANSO"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s, year](RefusedWriterTest& t) {
                // The year is typed at each press because Open leaves 2026 in this field for the
                // list. After a refused press the panel stays open, and typing 2040 again does no
                // harm.
                zeptest::Type(s->panel.get(), u"edtQVVConsultaanio"_s, QString::number(year));
                zeptest::Press(s->panel.get(), u"Periodoanual"_s);
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { s->Kept(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = count,
        .done = QString::number(Weekends(year)),
        .back = {u"DELETE FROM ZEP.DIASDESCANSO WHERE FechaDescanso >= '%1-01-01 00:00:00' AND FechaDescanso < "
                 "'%2-01-01 00:00:00'"_s.arg(year)
                     .arg(year + 1)},
    };
}

// "Impresión de contra recibos" of the documents typed by hand: contra-recibo
// 1 of the demo's supplier, "Licitación", Enter, the output "Pantalla": its
// record and its documents' dates written together, committed before the
// copies are drawn; a refusal still prints, told that the record was not
// written.
ZEP_REFUSED_WRITER(SingleWindowContraReciboPrintRecord)
{
    auto s = std::make_shared<zeptest::refusals::Opened<single_window::WVUIMPOCR>>();
    // The opening is set on the shared state and not written in the open step, since Opened calls
    // show when it has made the screen and fill when the fields are to be typed. The values are
    // named variables, passed in the order that QVObjDsp takes them.
    s->show = [](single_window::WVUIMPOCR& screen) {
        short branch = 1, unit = 1, year = 2026, id = 1, company = 1;
        QString rfc = u"PAP900101AB1"_s, user = u"ADMIN"_s;
        screen.QVObjDsp(branch, unit, rfc, year, id, user, company);
    };
    // Number 1 together with the RFC given above has to match the contra-recibo counted by the
    // written query and removed by the back statement.
    s->fill = [](single_window::WVUIMPOCR& screen, RefusedWriterTest&) {
        zeptest::Type(&screen, single_window::ContraReciboPrompt::kNumber, u"1"_s);
        zeptest::Choose(&screen, single_window::ContraReciboPrompt::kPurchase, 1);
    };
    const QString notDone = u"No se guardó el registro del contra recibo 1: "_s;
    // The three refusals carry the same message, since the record and the dates form one unit:
    // whichever of them is refused, the record is not there afterwards. A duplicate on the insert
    // is the exception. The result is just the count of the contra-recibo's row, 0 after a refusal
    // and 1 after a success.
    return {
        .name = "the single window's contra-recibo print",
        .covers = {u"single_window/contra_recibos/ContraReciboPrint.cpp: single_window::ContraReciboRun::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.FFACTURAS1"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                // the capture demo's documents aside: contra-recibo 1 is the print demo's
                t.Exec({u"DELETE FROM ZEP.FFACTURAS1 WHERE FactNumero LIKE 'A-%'"_s});
            },
        // a record another program made meanwhile is read again: no refusal
        .steps = {{.what = "the record", .table = u"ZEP.CONTRAR1"_s, .event = u"INSERT"_s, .notDone = notDone,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "its documents' dates", .table = u"ZEP.FFACTURAS1"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                // The question of where to print comes up during the press, so its answer is
                // arranged first. The other way round, the press would wait for an answer that
                // nobody gives.
                zeptest::refusals::AnswerScreenOutput();
                s->Press(t, u"Btn_enter"_s);
            },
        .kept =
            [s](RefusedWriterTest&) {
                s->StillOpen();
                // Unlike the payment letters, this print is wanted after a refusal too: the
                // supplier gets the paper even though its record was not written. Hence 1 here,
                // where the payment cases ask for 0. Taking the viewer also leaves none over for
                // the count of the next press.
                EXPECT_EQ(TakeViewers(), 1) << "printed, told without its record";
            },
        .close =
            [s](RefusedWriterTest& t) {
                EXPECT_EQ(TakeViewers(), 1) << "the contra-recibo's copies";
                s->Close(t);
            },
        .written = u"SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = "
                   "'PAP900101AB1' AND CrNumCore = 1"_s,
        .done = u"1"_s,
        .back = {u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = 'PAP900101AB1' AND "
                 "CrNumCore = 1"_s},
    };
}

// "Cancelación de contra recibos": branch 5, unit 1, number 9601, "Buscar",
// the first row (the demo's Papelería Arcos with two invoices), "Cancelar",
// the question answered Yes: the invoices' history, the invoices and the
// contra-recibo in one unit.
ZEP_REFUSED_WRITER(SingleWindowContraReciboCancellation)
{
    // Adds the portal's simulator to the ready-made state of an opened panel. Both have to last
    // through all presses, since the calls are counted after a refused press as well as after a
    // stored one.
    struct State : zeptest::refusals::Opened<single_window::WCANCELACR1> {
        std::optional<zeptest::Simulator> sim;   // the portal that unmarks the CFDIs
    };
    auto s = std::make_shared<State>();
    s->show = [](single_window::WCANCELACR1& panel) {
        QString user = u"CAJERO7"_s;
        panel.QVObjDsp(user);
    };
    s->fill = [](single_window::WCANCELACR1& panel, RefusedWriterTest& t) {
        // Finds an entry by the beginning of its text, as the list may show more after it.
        // findText gives -1 when nothing matches, and the ASSERT then names the text. It leaves
        // this lambda only, so the filling goes on and fails later at the empty list.
        const auto choose = [&](const char* combo, const QString& text) {
            QComboBox* box = zeptest::ComboBox(&panel, QString::fromLatin1(combo));
            ASSERT_TRUE(box);
            const int at = box->findText(text, Qt::MatchStartsWith);
            ASSERT_GE(at, 0) << text.toStdString();
            zeptest::Choose(box, at);
        };
        // The branch goes before its unit, in the order in which the clerk narrows the search. The
        // unit's text is looked up when the unit is chosen, so the list it is looked up in is the
        // one shown after the branch was taken.
        choose("dynQVVSuccve", u"DIRECCION DE LA SUCURSAL: JALISCO"_s);
        choose("cmbQVVUopcve", u"Unidad Guadalajara"_s);
        zeptest::Type(&panel, u"edtQVVFactcr"_s, u"9601"_s);
        // This button is "Buscar". The events run right after it so that the list is filled before
        // the press looks for a row.
        zeptest::Press(&panel, u"qvBtn16"_s);
        t.Pump();
    };
    // Fits both CONTRAR1 and VUCRCANCELADOS, which name the supplier's column alike. FFACTURAS1
    // calls it FProvrfc, which is why the query spells the condition out for that table and does
    // not use this text.
    const QString where = u"SucCve = 5 AND UopCve = 1 AND Crprovrfc = 'PAP900101AB1'"_s;
    // The result 0/0/2 says that the contra-recibo is gone, its invoices are gone and two history
    // rows stand for them. The back statements undo this in full: the history goes, then the
    // contra-recibo and both invoices return. Their amounts agree, 2320 and 1160 making the 3480
    // of the contra-recibo, and should go on agreeing if one is changed.
    return {
        .name = "the single window's contra-recibo cancellation",
        .covers = {u"single_window/cr_reports/PELIMINACONTRARECIBOS_MOD.cpp: PELIMINACONTRARECIBOS_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.VUCRCANCELADOS"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.CONTRAR1"_s, u"ZEP.MAIZ1"_s},
        .prepare =
            [s](RefusedWriterTest&) {
                single_window::RegisterCrReportsScreens();
                s->sim.emplace();
                ASSERT_TRUE(s->sim->Ok()) << qPrintable(s->sim->Error());
            },
        .steps = {{.what = "an invoice's history", .table = u"ZEP.VUCRCANCELADOS"_s, .event = u"INSERT"_s,
                   .notDone = u"No se canceló el contra recibo 9601: "_s},
                  {.what = "an invoice's delete", .table = u"ZEP.FFACTURAS1"_s, .event = u"DELETE"_s,
                   .notDone = u"No se canceló el contra recibo 9601: "_s},
                  {.what = "the contra-recibo's delete", .table = u"ZEP.CONTRAR1"_s, .event = u"DELETE"_s,
                   .notDone = u"No se canceló el contra recibo 9601: "_s},
                  {.what = "the commit", .table = u"ZEP.VUCRCANCELADOS"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = u"No se canceló el contra recibo 9601: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                // The list comes from the filling of the panel. After a refused press the panel is
                // still open with its row, so the same click serves again. An empty list would
                // mean that the contra-recibo was lost by an earlier, supposedly refused, press.
                ASSERT_GT(s->screen->Model()->rowCount(), 0);
                zeptest::ClickCell(s->screen->Grid(), s->screen->Model()->index(0, 0));
                s->Press(t, u"Btn_enter"_s);
            },
        .kept =
            [s](RefusedWriterTest&) {
                s->StillOpen();
                // The portal may be told only after the commit. A call found here would have
                // unmarked a CFDI whose invoice is still stored.
                EXPECT_EQ(s->sim->Calls(zeptest::Simulator::Polizas).size(), 0) << "the portal told of work not done";
            },
        .close =
            [s](RefusedWriterTest& t) {
                // One call for each invoice, CXL-9601A and CXL-9601B, so 2. They are cleared
                // afterwards, or the next refused press would find them and fail its check for
                // none.
                EXPECT_EQ(s->sim->Calls(zeptest::Simulator::Polizas).size(), 2) << "the CFDIs unmarked";
                s->sim->Clear(zeptest::Simulator::Polizas);
                s->Close(t);
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE %1 AND CrNumCore = 9601) || '/' || (SELECT "
                   "COUNT(*) FROM ZEP.FFACTURAS1 WHERE SucCve = 5 AND UopCve = 1 AND FProvrfc = 'PAP900101AB1' AND "
                   "FactCR = 9601) || '/' || (SELECT COUNT(*) FROM ZEP.VUCRCANCELADOS WHERE %1 AND HisCRNumCoRe = "
                   "9601)"_s.arg(where),
        .done = u"0/0/2"_s,
        .back = {u"DELETE FROM ZEP.VUCRCANCELADOS WHERE %1 AND HisCRNumCoRe = 9601"_s.arg(where),
                 u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, "
                 "CrImpNetoFact, CrStatus, CrNoZAVOD, Crfolsolpag, CrPublicas, Crpublicado, CrTipoCR, CrNo_empresa) "
                 "VALUES (5, 1, 'PAP900101AB1', 9601, '2026-11-02 00:00:00', '2026-12-02 00:00:00', 3480, 'C', 0, 0, "
                 "0, '0001-01-01 00:00:00', 0, 1)"_s,
                 u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fstatus, FIVA, "
                 "FimpoTot, FechaFact, FactCR, FImporteBru, FCEGAP, FFolioFiscal, FTipoCR, FNo_Empresa) VALUES (5, 1, "
                 "'PAP900101AB1', 'CXL-9601A', 1, 'C', 320, 2320, '2026-10-28 00:00:00', 9601, 2000, 0, "
                 "'0B6E4F3A-2C1D-4E5F-9A8B-7C6D5E4F3A21', 0, 1)"_s,
                 u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fstatus, FIVA, "
                 "FimpoTot, FechaFact, FactCR, FImporteBru, FCEGAP, FFolioFiscal, FTipoCR, FNo_Empresa) VALUES (5, 1, "
                 "'PAP900101AB1', 'CXL-9601B', 1, 'C', 160, 1160, '2026-10-30 00:00:00', 9601, 1000, 0, "
                 "'0B6E4F3A-2C1D-4E5F-9A8B-7C6D5E4F3A22', 0, 1)"_s},
    };
}

namespace {

// "Captura de facturas" of the demo's supplier PAP900101AB1 in 2026, its
// documents listed again ("Renovar") before each press.
struct InvoicePanel : zeptest::refusals::Opened<single_window::WVUMAESTRO> {
    // Only the opening is set here. The year and the supplier are typed by Listed and not by a
    // fill, because they have to be given again before each press and not just when the panel is
    // made.
    InvoicePanel()
    {
        show = [](single_window::WVUMAESTRO& panel) {
            short b = 1, u = 1, company = 1;
            QString user = u"CAPTURA"_s;
            panel.QVObjDsp(b, u, user, company);
        };
    }
    // Used as the open step of the tick case. Listing again on a panel that is still open matters
    // after a refusal: the box may show the tick that the table did not take, and a click on it
    // would then clear it instead of setting it.
    void Listed(RefusedWriterTest& t)
    {
        Open(t);
        zeptest::Type(screen.get(), u"edtQVVAnio"_s, u"2026"_s);
        zeptest::Type(screen.get(), u"edtQVVFprovrfc"_s, u"PAP900101AB1"_s);
        Press(t, u"Btn_refresh"_s);
    }
    // Needs a panel that is already open, since it reads the model directly. It gives the first
    // row whose number is exactly the one asked for, or -1 when none is, and callers have to check
    // for that before they build an index from it.
    int Row(const QString& number) const
    {
        for (int r = 0; r < screen->Model()->rowCount(); ++r)
            if (screen->Model()->cellText(r, single_window::WVUMAESTRO::ColNumero) == number)
                return r;
        return -1;
    }
};

} // namespace

// The tick of the pending document A-102 on "Captura de facturas": its
// selection mark, written and committed at once.
ZEP_REFUSED_WRITER(SingleWindowInvoiceTick)
{
    auto s = std::make_shared<InvoicePanel>();
    // The mark goes from N to S. Prepare and the back statement both write N, because the click
    // turns the box over: starting from S it would take the tick away and the result would be N.
    // The commit step repeats the same message, as the mark is a unit of its own.
    return {
        .name = "the tick of a supplier document",
        .covers = {u"single_window/invoices/PVUSELECCION_MOD.cpp: PVUSELECCION_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.FFACTURAS1"_s},
        .prepare = [](RefusedWriterTest& t) { t.Exec({u"UPDATE ZEP.FFACTURAS1 SET Fselect = 'N' WHERE FactNumero = 'A-102'"_s}); },
        .steps = {{.what = "the document's mark", .table = u"ZEP.FFACTURAS1"_s, .event = u"UPDATE"_s,
                   .notDone = u"La factura A-102 no se marcó: "_s},
                  {.what = "the commit", .table = u"ZEP.FFACTURAS1"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit, .notDone = u"La factura A-102 no se marcó: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Listed(t); },
        .press =
            [s](RefusedWriterTest& t) {
                // The row is looked for at each press, as the list was read again just before and
                // its order need not be the same. -1 stops the case here and is never used as a
                // row.
                const int row = s->Row(u"A-102"_s);
                ASSERT_GE(row, 0);
                zeptest::ClickTick(s->screen->Grid(),
                                   s->screen->Model()->index(row, single_window::WVUMAESTRO::ColSel));
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT Fselect FROM ZEP.FFACTURAS1 WHERE FactNumero = 'A-102'"_s,
        .done = u"S"_s,
        .back = {u"UPDATE ZEP.FFACTURAS1 SET Fselect = 'N' WHERE FactNumero = 'A-102'"_s},
    };
}

// "Fecha de vencimiento" of the supplier's marked documents: 30 days typed,
// "Confirmar": the contra-recibo number drawn from the unit's series and the
// documents numbered with it, in one unit.
ZEP_REFUSED_WRITER(SingleWindowInvoicesNumbered)
{
    auto s = std::make_shared<zeptest::refusals::Opened<single_window::WVUVENCIMIENTO>>();
    s->show = [](single_window::WVUVENCIMIENTO& screen) {
        short b = 1, u = 1, year = 2026;
        QString rfc = u"PAP900101AB1"_s, user = u"CAPTURA"_s;
        screen.QVObjDsp(b, u, rfc, year, user);
    };
    s->fill = [](single_window::WVUVENCIMIENTO& screen, RefusedWriterTest&) {
        // The days are typed once, when the screen is filled. After a refused press the screen
        // stays open and the press is repeated with the same 30.
        zeptest::Type(&screen, u"edtQVVDias"_s, u"30"_s);
    };
    const QString notDone = u"No se asignó ningún número de la serie de folios \"Folios de ventanilla única\": "_s;
    // A statement and not a condition: it removes the series' row. It is always run just before
    // the insert below, in prepare and in back alike, so that the series has exactly one row
    // whatever the demo or the last press left.
    const QString counter = u"DELETE FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 3 AND folio2 = 3"_s;
    // The counter stands at 700, so the number given next is 701. That is where the 701 of the
    // step conditions and of the expected result comes from; another starting value has to be
    // carried into all of them.
    const QString at700 = u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 1, 3, "
                          "3, 700, 'Folios de ventanilla única')"_s;
    // In 701/701 the first number is the one written on the document and the second the counter's.
    // They have to move together: a document numbered without its counter would read 701/700 and
    // the number would be given out a second time. After a refusal the pair is 0/700.
    return {
        .name = "the single window's contra-recibo numbering",
        .covers = {u"single_window/invoices/PMVASIGNACION_MOD.cpp: PMVASIGNACION_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.FFACTURAS1"_s, u"ZEP.FOLIOS"_s},
        .prepare =
            [counter, at700](RefusedWriterTest& t) {
                // Document A-102 is made ready by hand: marked S, which is what the screen
                // numbers, and with FactCR 0, as one not numbered yet. The counter's row is then
                // replaced, delete before insert.
                t.Exec({u"UPDATE ZEP.FFACTURAS1 SET Fselect = 'S', FactCR = 0 WHERE FactNumero = 'A-102'"_s, counter,
                        at700});
            },
        .steps = {{.what = "a document's number", .table = u"ZEP.FFACTURAS1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.FactCR = 701"_s, .notDone = notDone},
                  {.what = "the series' number", .table = u"ZEP.FOLIOS"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CPfolio = 701"_s},
                  {.what = "the commit", .table = u"ZEP.FFACTURAS1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.FactCR = 701"_s, .at = Refusal::At::Commit, .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT FactCR FROM ZEP.FFACTURAS1 WHERE FactNumero = 'A-102') || '/' || (SELECT CPfolio "
                   "FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 3 AND folio2 = 3)"_s,
        .done = u"701/701"_s,
        .back = {u"UPDATE ZEP.FFACTURAS1 SET FactCR = 0 WHERE FactNumero = 'A-102'"_s, counter, at700},
    };
}

// The payment mark of contra-recibo 101 clicked on "Selección de contra
// recibos para pago" by a clerk who may mark: its mark ("1", cheque) written
// and committed at once.
ZEP_REFUSED_WRITER(SingleWindowContraReciboPaymentMark)
{
    // The settings belong to the state because they name the clerks who may mark. They have to be
    // in force when the panel is opened and clicked, long after prepare has returned.
    struct State : zeptest::refusals::Opened<single_window::WVUSELECCCR> {
        std::optional<zeptest::TestSettings> settings;
    };
    auto s = std::make_shared<State>();
    s->show = [](single_window::WVUSELECCCR& panel) {
        short b = 1, u = 1;
        QString user = u"CAPTURA"_s;
        panel.QVObjDsp(b, u, user);
    };
    s->fill = [](single_window::WVUSELECCCR& panel, RefusedWriterTest& t) {
        // Tab leaves the supplier's field, so that the panel takes the RFC before the list is
        // asked for. The events run last, since the press step searches the rows at once.
        zeptest::Type(&panel, u"edtQVVCrprovrfc"_s, kServices);
        QTest::keyClick(zeptest::LineEdit(&panel, u"edtQVVCrprovrfc"_s), Qt::Key_Tab);
        zeptest::Press(&panel, u"Btn_refresh"_s);
        t.Pump();
    };
    const QString where = u"Crprovrfc = 'LIM880808KL3' AND CrNumCore = 101"_s;
    // The query turns a blank mark into a dash: TRIM leaves nothing, NULLIF makes that null and
    // COALESCE gives the dash. An unmarked contra-recibo thus reads as a visible "-" and a marked
    // one as "1", without depending on how an engine treats an empty text.
    return {
        .name = "the payment mark of a services contra-recibo",
        .covers = {u"single_window/payment/PVUSELECC_MOD.cpp: PVUSELECC_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s},
        .prepare =
            [s, where](RefusedWriterTest& t) {
                // The clerk named here is the CAPTURA that show passes to the panel. Were the two
                // different, the panel would be worked by someone who may not mark, and the click
                // would change nothing.
                s->settings.emplace(u"[UPELDORIX]\nPaymentMarkUsers=CAPTURA\n"_s);
                // A blank mark and the status C make the contra-recibo one that can be marked. The
                // mark has to be blank at the start, or the case could not tell the click's work
                // from what was there before.
                t.Exec({u"UPDATE ZEP.CONTRAR1 SET CrCorepaga = ' ', CrStatus = 'C' WHERE "_s + where});
            },
        .steps = {{.what = "the mark", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .notDone = u"El contra recibo 101 no se marcó: "_s},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = u"El contra recibo 101 no se marcó: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                int numberColumn = -1, markColumn = -1;
                // The places of both columns are found by field name in the panel's own
                // declaration, so that columns may be added or moved without touching this case.
                const auto& columns = single_window::WVUSELECCCR::Declaration().columns;
                for (int i = 0; i < columns.size(); ++i) {
                    if (columns[i].field == u"CrNumCore"_s)
                        numberColumn = i;
                    if (columns[i].field == u"CrCorepaga"_s)
                        markColumn = i;
                }
                QTableView* grid = s->screen->Grid();
                QAbstractItemModel* model = grid->model();
                int row = -1;
                // The number is compared trimmed, as shown in the list. The search goes through
                // all rows without stopping; within one supplier's list the number 101 belongs to
                // a single row, so the last match is also the only one.
                for (int r = 0; r < model->rowCount(); ++r)
                    if (model->index(r, numberColumn).data().toString().trimmed() == u"101"_s)
                        row = r;
                ASSERT_GE(row, 0) << "contra-recibo 101 is listed";
                // A cell outside the visible part has no rectangle in the viewport that can be
                // clicked, so it is brought into view first. The click then goes to the viewport,
                // the widget that receives the mouse in a Qt table, at the centre of the cell.
                grid->scrollTo(model->index(row, markColumn));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(model->index(row, markColumn)).center());
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COALESCE(NULLIF(TRIM(CrCorepaga), ''), '-') FROM ZEP.CONTRAR1 WHERE "_s + where,
        .done = u"1"_s,
        .back = {u"UPDATE ZEP.CONTRAR1 SET CrCorepaga = ' ' WHERE "_s + where},
    };
}

namespace {

// "Selección de facturas de maíz para pago" listing supplier 102.
struct MaizeSelectionPanel : zeptest::refusals::Opened<single_window::WMASELPAGO> {
    // Sets opening and filling for both payment type cases, so they start from the same list of
    // supplier 102. The events after Enter are run here, which means that a press step can rely on
    // the rows being there.
    MaizeSelectionPanel()
    {
        show = [](single_window::WMASELPAGO& panel) {
            short b = 1, u = 1;
            panel.QVObjDsp(b, u);
        };
        fill = [](single_window::WMASELPAGO& panel, RefusedWriterTest& t) {
            zeptest::Type(&panel, u"edtQVVFprovnum"_s, u"102"_s);
            zeptest::Press(&panel, u"Btn_enter"_s);
            t.Pump();
        };
    }
};

const QStringList kMaizeSelectionTables = {u"ZEP.MAIZ1"_s, u"ZEP.VENTAUTEM"_s};

// Leaves the supplier's FM- and SM- lines and removes the rest. This differs from PaymentRows,
// which keeps the FM- lines alone: the case of a single line works on SM-0202 and would find
// nothing after that delete.
void MaizeSelectionRows(RefusedWriterTest& t)
{
    // the capture demo's lines of the supplier aside
    t.Exec({u"DELETE FROM ZEP.MAIZ1 WHERE MaProvNum = 102 AND madocumento NOT LIKE 'FM-%' AND madocumento NOT LIKE "
           "'SM-%'"_s});
}

} // namespace

// The payment type of line SM-0202 chosen in its "Pago" cell (F2, "Bancos"):
// written and committed at once.
ZEP_REFUSED_WRITER(SingleWindowMaizeLinePaymentType)
{
    auto s = std::make_shared<MaizeSelectionPanel>();
    // The key of the one line whose type is changed. Both the query and the back statement are
    // built from it, so what is checked and what is put back cannot drift apart.
    const QString line = u"MaProvNum = 102 AND madocumento = 'SM-0202' AND Matipodocu = 1"_s;
    // The type goes from 0 to 2, the value stored for "Bancos", and the back statement returns it
    // to 0. The expected message stops after its opening words; the text that names the line is
    // left open.
    return {
        .name = "a maize line's payment type",
        .covers = {u"single_window/payment/PSUMASMAIZ_MOD.cpp: PSUMASMAIZ_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kMaizeSelectionTables,
        .prepare = [](RefusedWriterTest& t) { MaizeSelectionRows(t); },
        .steps = {{.what = "the line's type", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s,
                   .notDone = u"La forma de pago de la línea "_s},
                  {.what = "the commit", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = u"La forma de pago de la línea "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                single_window::WMASELPAGO& panel = *s->screen;
                int row = -1;
                // The line is found by its document number among the rows shown, and -1 stops the
                // case. A row number fixed in the test would point to another line as soon as the
                // demo gained one.
                for (int r = 0; r < panel.Model()->rowCount(); ++r)
                    if (panel.Model()->cellText(r, single_window::WMASELPAGO::ColFactura) == u"SM-0202"_s)
                        row = r;
                ASSERT_GE(row, 0);
                QTableView* grid = panel.Grid();
                // The click makes the "Pago" cell the current one, F2 then opens its editor. F2
                // goes to the grid and acts on its current cell, so without the click it would
                // open the editor of some other cell or none.
                zeptest::ClickCell(grid, panel.Model()->index(row, single_window::WMASELPAGO::ColPago));
                QTest::keyClick(grid, Qt::Key_F2);
                t.Pump();
                // The drop-down is the cell's editor and exists only while the cell is being
                // edited, so it is reached as the widget that has the focus. The cast gives null
                // when the focus is on anything else, for instance when F2 opened no list.
                auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
                ASSERT_NE(list, nullptr) << "the cell's drop-down";
                zeptest::Choose(list, u"Bancos"_s);   // taken with Enter, the cell's editor ends
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT matipopago FROM ZEP.MAIZ1 WHERE "_s + line,
        .done = u"2"_s,
        .back = {u"UPDATE ZEP.MAIZ1 SET matipopago = 0 WHERE "_s + line},
    };
}

// "Todo a Bancos" on the same panel: every open unsent line of the supplier
// takes the transfer, in one statement committed at once.
ZEP_REFUSED_WRITER(SingleWindowMaizeLinesAllToBanks)
{
    auto s = std::make_shared<MaizeSelectionPanel>();
    // All lines are changed by one statement, so either every one of them has the new type or none
    // has. Reading the single line FM-0101 is therefore enough to tell whether it was stored.
    const QString line = u"MaProvNum = 102 AND madocumento = 'FM-0101' AND Matipodocu = 1"_s;
    // The line FM-0101 goes from 1 to 2 and the back statement gives it 1 again. It must not
    // already be 2 before a press, or a refused change could not be told from a stored one.
    return {
        .name = "every maize line's payment type",
        .covers = {u"single_window/payment/PSUMASMAIZ_MOD.cpp: PSUMASMAIZ_MOD::ExecuteAll"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kMaizeSelectionTables,
        .prepare = [](RefusedWriterTest& t) { MaizeSelectionRows(t); },
        .steps = {{.what = "the lines' type", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s,
                   .notDone = u"La forma de pago de las líneas del proveedor 102 no se cambió: "_s},
                  {.what = "the commit", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = u"La forma de pago de las líneas del proveedor 102 no se cambió: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_todban"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT matipopago FROM ZEP.MAIZ1 WHERE "_s + line,
        .done = u"2"_s,
        .back = {u"UPDATE ZEP.MAIZ1 SET matipopago = 1 WHERE "_s + line},
    };
}

namespace {

// "Consulta de contra recibos enviados a pago" of branch 9, unit 4 and a
// group, opened once; "Actualiza Movimientos" is the press.
struct FeedbackScreen : zeptest::refusals::Opened<single_window::TVENTAUTEM> {
    // Takes the group whose requests are listed: 1 for services, 2 for maize. Three cases share
    // it, the two payment feedbacks and the remark.
    explicit FeedbackScreen(short group)
    {
        // The group is captured by value, since the opening runs after the constructor has
        // returned and its parameter is gone. A reference would then point to nothing.
        show = [group](single_window::TVENTAUTEM& screen) { screen.QVObjDsp(short(9), short(4), u"DEMO"_s, group); };
    }
};

// Request 501 (services) or 691 (maize) of branch 9, unit 4, paid by cheque
// 778899 of 1,700.50 on 15 December.
QString PaidRequestOf(int folio, short group, const QString& rfc, int supplier)
{
    // The four markers are filled in the order folio, group, RFC, supplier. What makes the request
    // a paid one are the status P, the cheque 778899 and its date; the feedback cases look for
    // this same P and this same 778899 on the rows they update. The group has to match the one the
    // screen is opened with, otherwise the request is not in its list.
    return u"INSERT INTO ZEP.VENTAUTEM (SucCve, UopCve, tfsuccve, tfuopcve, tffolio, tfprovcls, tfprovrfc, "
           "tfprovnume, tfprovnombre, tfcorenum, tfcorenumt, tfactimpneto, tfactfepago, tfactnuchek, tfactnumbco, "
           "tfactnumcta, tfactprovebco, tfactprovecta, tfactstatus, tfactcoreiden, tfactsuccvepag, tfactuopcvepag, "
           "tfpagotxt, tfbandera, tfZAVOD, tfSelec, tfmovto, tfobser11, tfobser22, tfobser33) VALUES (9, 4, 9, 4, %1, "
           "%2, '%3', %4, 'PROVEEDOR', 0, 'X.', 1700.50, '2026-12-15 00:00:00', 778899, 4, '0123456789', 'BANORTE', "
           "'7788990011', 'P', ' ', 3, 2, 'CHEQUE', 1, 0, 0, ' ', ' ', ' ', ' ')"_s.arg(folio)
        .arg(group)
        .arg(rfc)
        .arg(supplier);
}

} // namespace

// "Actualiza Movimientos" of the services group: request 501's cheque paid
// onto its contra-recibo 9101 and its invoice, the request removed, in one
// unit.
ZEP_REFUSED_WRITER(SingleWindowServicesPaymentFeedback)
{
    auto s = std::make_shared<FeedbackScreen>(short(1));
    // Open and unpaid: status C, cheque number 0 and empty dates. Crfolsolpag 501 is the tie to
    // the request seeded below, and CrNumCore 9101 the tie to the invoice. Breaking either number
    // leaves the feedback without a row to pay.
    const QString contraRecibo =
        u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, CrImpNetoFact, "
        "CrStatus, CrNoZAVOD, CrNo_empresa, Crpublicado, CrPublicas, CrCorepaga, CrBandera, Crfolsolpag, CrBanco, "
        "Crdescontado, CrFecheQ, CrFactoraje, CrPagBco, CrNuche, CrImpoCheQ) VALUES (9, 4, 'TRA010203MN4', 9101, "
        "'2026-12-01 00:00:00', '2026-12-31 00:00:00', 1700.50, 'C', 5001, 1, '0001-01-01 00:00:00', 0, '1', 1, 501, "
        "0, '0001-01-01 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00', 0, 0)"_s;
    const QString invoice = u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FactCR, "
                            "Fstatus) VALUES (9, 4, 'TRA010203MN4', 'F-9101', 1, 9101, 'C')"_s;
    const QString request = PaidRequestOf(501, 1, u"TRA010203MN4"_s, 4);
    // The deletes come first and take everything of branch 9, then the three rows are inserted.
    // The same list serves as prepare and as back, so each press starts from the same unpaid
    // contra-recibo, open invoice and pending request, whatever the last one did.
    const QStringList rows{u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.FFACTURAS1 WHERE SucCve = 9"_s,
                           u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s, contraRecibo, invoice, request};
    const QString notDone = u"Proceso de actualización de ventanilla NO terminado: "_s;
    // The result P/778899/P/0 reads: the contra-recibo paid, with the request's cheque number, its
    // invoice paid, and no request left. Before the press it is C/0/C/1. Any mixture of the two
    // would be a unit stored in part.
    return {
        .name = "the services payment feedback",
        .covers = {u"single_window/payment/PVUACTUAPAG_MOD.cpp: PVUACTUAPAG_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.VENTAUTEM"_s, u"ZEP.CONTRAR1"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.MAIZ1"_s},
        .prepare =
            [rows](RefusedWriterTest& t) {
                single_window::RegisterPaymentQueryScreens();
                t.Exec(rows);
            },
        .steps = {{.what = "the contra-recibo's payment", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "its invoices' payment", .table = u"ZEP.FFACTURAS1"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "the request's removal", .table = u"ZEP.VENTAUTEM"_s, .event = u"DELETE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_actualiza"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT CrStatus || '/' || CrNuche FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = "
                   "9101) || '/' || (SELECT Fstatus FROM ZEP.FFACTURAS1 WHERE SucCve = 9 AND FactNumero = 'F-9101') "
                   "|| '/' || (SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tfsuccve = 9 AND tffolio = 501)"_s,
        .done = u"P/778899/P/0"_s,
        .back = rows,
    };
}

// "Actualiza Movimientos" of the maize group: request 691's cheque paid onto
// its maize line, in one unit (the request stays, as the maize feedback
// leaves it).
ZEP_REFUSED_WRITER(SingleWindowMaizePaymentFeedback)
{
    auto s = std::make_shared<FeedbackScreen>(short(2));
    // Tied to its request by mafolsolpag 691, with status C and cheque 0, so that the payment
    // shows as P/778899. Its macorenume is 0, the number that the expected refusal names as
    // "contra recibo 0".
    const QString line =
        u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
        "maconsecutivo, matidocumento, mafolsolpag, mamovto, maestatu, maseleccion, macorenume, ma_cheque) VALUES "
        "('CM-1', 9, 4, 1, 102, 1, 'FM-91', 1, 1, 691, 'C', 'C', 1, 0, 0)"_s;
    const QStringList rows{u"DELETE FROM ZEP.MAIZ1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s,
                           line, PaidRequestOf(691, 2, kMaize, 102)};
    // The two steps expect different messages: a refused line is told with its contra-recibo and
    // supplier, a refused commit with words about the whole maize update. The query reads the line
    // alone, since the request is not removed in this group.
    return {
        .name = "the maize payment feedback",
        .covers = {u"single_window/payment/PMAACTUAPAG_MOD.cpp: PMAACTUAPAG_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.VENTAUTEM"_s, u"ZEP.CONTRAR1"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.MAIZ1"_s},
        .prepare =
            [rows](RefusedWriterTest& t) {
                single_window::RegisterPaymentQueryScreens();
                t.Exec(rows);
            },
        .steps = {{.what = "the line's payment", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s,
                   .notDone = u"No se pudo registrar el pago del contra recibo 0 de AGR990909ZZ6: "_s},
                  {.what = "the commit", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = u"No se pudo guardar la actualización de maíz: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_actualiza"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT maestatu || '/' || ma_cheque FROM ZEP.MAIZ1 WHERE SucCve = 9 AND madocumento = 'FM-91'"_s,
        .done = u"P/778899"_s,
        .back = rows,
    };
}

// "Actualiza Envíos" of the sendings query of office 9, unit 4: the
// transferred sending 91's maize line paid as sent, in one unit.
ZEP_REFUSED_WRITER(SingleWindowSendingsConfirmed)
{
    auto s = std::make_shared<zeptest::refusals::Opened<single_window::WVUCONENVSUC>>();
    s->show = [](single_window::WVUCONENVSUC& screen) { screen.QVObjDsp(short(9), short(4)); };
    // The maize line belongs to branch 1 and is paid through branch 9, so the first delete has to
    // look at both columns; by SucCve alone the line would stay and the insert would meet it
    // again. Folio 91 stands in both rows, as bkvufolio and as mafolsolpag, and joins the sending
    // to the line it pays.
    const QStringList rows{
        u"DELETE FROM ZEP.MAIZ1 WHERE SucCve = 9 OR masuccve = 9"_s,
        u"DELETE FROM ZEP.BKVUNICATMP WHERE SucCve = 9 OR bksuccvepag = 9"_s,
        u"INSERT INTO ZEP.BKVUNICATMP (SucCve, UopCve, bkvufolio, provnum, bkidcontrato, bkvufecha, bkvuimporte, "
        "bkvubanco, bkvucuenta, bkbande, bkfacturas, bksuccvepag, bkuopcvepag, bkvelmbco, bkvelmcta) VALUES (9, 1, 91, "
        "103, 'CM-2026-103', '2026-12-10 00:00:00', 500.00, 72, '00123456789', 3, 'RS-0991', 9, 4, 4, "
        "'044180001111111111')"_s,
        u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
        "maconsecutivo, matidocumento, maestatu, mafolsolpag, mamovto, masuccve, mauopcve, maseleccion, macorenume, "
        "ma_cheque, mafecpag) VALUES ('CM-2026-103', 1, 1, 3, 103, 1, 'RS-0991', 1, 1, 'C', 91, 'E', 9, 1, 1, 0, 0, "
        "'0001-01-01 00:00:00')"_s};
    // The line goes from C to P and takes ENVIO as its kind of payment. That column is trimmed in
    // the query because it may come back padded. The back list deletes and inserts both rows
    // again, since the sending itself may have changed too.
    return {
        .name = "the confirmation of the sendings to branches",
        .covers = {u"single_window/payment/PMAACTENVSUC_MOD.cpp: PMAACTENVSUC_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.MAIZ1"_s, u"ZEP.BKVUNICATMP"_s},
        .prepare = [rows](RefusedWriterTest& t) { t.Exec(rows); },
        .steps = {{.what = "the line's payment", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s,
                   .notDone = u"No se pudo registrar el pago del envío 91: "_s},
                  {.what = "the commit", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = u"No se pudo guardar la actualización de los envíos: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_actualiza"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT maestatu || '/' || TRIM(manametipag) FROM ZEP.MAIZ1 WHERE madocumento = 'RS-0991'"_s,
        .done = u"P/ENVIO"_s,
        .back = rows,
    };
}

namespace {

// Shared by the five cases of this group that pass, undo or prepare maize and basket documents
// under K-TIPEADO; lines stand before documents and sheets before contracts. A pass also writes
// basket concepts, hence MACATCONCEPTO.
const QStringList kMaizeZavodTables = {u"ZEP.MAIZ1"_s, u"ZEP.MAIZ"_s, u"ZEP.CONTRATOS1"_s, u"ZEP.CONTRATOS"_s,
                                       u"ZEP.MACATCONCEPTO"_s};
// The reception day given to both passes that are made by direct call, in the two undo cases. The
// passes made through the panels do not use it.
const qv::Date kPassReception = qv::Date::fromYmd(2026, 7, 20);

// A ZAVOD pass panel as the menu opens it for branch 1, unit 1: the year and
// the ZAVOD typed and left, the contract K-TIPEADO typed into the current
// row's "No Contrato" cell.
template <class Panel>
struct PassPanel : zeptest::refusals::Opened<Panel> {
    // The base class depends on the template's parameter, so its members are not found by their
    // bare names; "this->" makes the compiler look them up when the template is used. The column
    // differs between the panels, 3 for maize and 2 for the basket.
    PassPanel(int zavod, int contractColumn)
    {
        this->show = [](Panel& panel) {
            short branch = 1, unit = 1, id = 0;
            QString user = u"ADMIN"_s;
            panel.QVObjDsp(branch, unit, user, id);
        };
        // Both numbers are captured by value because the filling runs after the constructor has
        // ended. The year and the ZAVOD come first: they bring up the movements, and the contract
        // is typed into a row of them.
        this->fill = [zavod, contractColumn](Panel& panel, RefusedWriterTest& t) {
            const auto typeField = [&](const char* name, const QString& text) {
                QLineEdit* box = zeptest::LineEdit(&panel, QString::fromLatin1(name));
                box->setFocus();
                t.Pump();
                box->selectAll();
                QTest::keyClicks(box, text);
                // Moves the focus to the year's field, which makes the ZAVOD's field lose it. For
                // the year itself this changes nothing, as it has the focus already; it is left
                // when the next call focuses the ZAVOD. After both calls each field has been left
                // once.
                zeptest::LineEdit(&panel, u"edtQVVCgayo"_s)->setFocus();   // left, as the panel reads a field
                t.Pump();
            };
            typeField("edtQVVCgayo", u"2026"_s);
            typeField("edtQVVNocegap", QString::number(zavod));
            ASSERT_GT(panel.Grid()->model()->rowCount(), 0) << "the ZAVOD's movements";
            // Typed into the first row, in the column given by the case, and ended with Return so
            // that the cell's editor hands its text over. K-TIPEADO has to exist with a sheet in
            // force, which TypedContract sees to.
            gridtest::TypeIn(panel.Grid(), 0, contractColumn, u"K-TIPEADO"_s, Qt::Key_Return);
        };
    }
    // The undo as the clerk reaches it: "Crear Registros" on a ZAVOD passed
    // already, which says so and offers "Eliminar".
    void OpenPassed(RefusedWriterTest& t)
    {
        // After a refused undo the panel is still open and already offers "Eliminar", so nothing
        // is done. Going through "Crear Registros" again is needed only on a panel that was just
        // made.
        if (this->screen && this->screen->isVisible())
            return;
        this->Open(t);
        this->Press(t, u"Btn_enter"_s);
        // The exact message is asked for, because it proves that the ZAVOD really was passed
        // before. Had the pass not been there, the button would have made one, and the undo after
        // it would prove nothing about the stored lines.
        ASSERT_TRUE(t.Messages().contains(u"El numero de Zavod ya fue previamente agregado"_s))
            << t.Messages().join(u" | "_s).toStdString();
    }
};

// The contract that takes the passes: a valid sheet big enough for them.
void TypedContract(RefusedWriterTest& t)
{
    // The contract goes in before its sheet, since the sheet refers to it. The sheet is in force
    // and its volume of 100000 is far above what the few movements need, with both tax rates at 0,
    // so that no limit of the contract gets in the way of a pass.
    t.Exec({u"INSERT INTO ZEP.CONTRATOS (maidcontrato) VALUES ('K-TIPEADO')"_s,
            u"INSERT INTO ZEP.CONTRATOS1 (maidcontrato, macvehojas, mahojas, mavigente, mavolcontrato, mactocontrato, "
            "matasaiva, MaTasaIeps) VALUES ('K-TIPEADO', 'C-1', 1, 1, 100000, 1, 0, 0)"_s});
}

} // namespace

// "Crear Registros" of the maize ZAVOD 7001 to contract K-TIPEADO, the
// question answered Yes: the maize document and one line per movement, held
// against any other pass of it, in one unit.
ZEP_REFUSED_WRITER(SingleWindowMaizeZavodPass)
{
    auto s = std::make_shared<PassPanel<single_window::WMAIZ_CONTRATOS>>(7001, 3);
    const QString notDone = u"Los Registros no fueron dados de alta: "_s;
    // Begins at FROM so that it serves twice, behind SELECT COUNT(*) and behind DELETE. What the
    // case counts and what it clears are thereby the same rows.
    const QString lines = u"FROM ZEP.MAIZ1 WHERE macegap = 7001 AND maidcontrato = 'K-TIPEADO'"_s;
    // The 5 is one line for each movement of ZAVOD 7001, and the undo case expects the same 5 from
    // its direct call. The back statements remove the lines before the document they belong to. A
    // document found already there is accepted, a line refused for any cause is not.
    return {
        .name = "the pass of a maize ZAVOD to a contract",
        .covers = {u"single_window/maize_zavod/PAGREGAREGMAIZ_MOD.cpp: PAGREGAREGMAIZ_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kMaizeZavodTables,
        .prepare =
            [](RefusedWriterTest& t) {
                single_window::RegisterMaizeZavodScreens();
                TypedContract(t);
            },
        // a document written meanwhile is the same document: no refusal
        .steps = {{.what = "the maize document", .table = u"ZEP.MAIZ"_s, .event = u"INSERT"_s, .notDone = notDone,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "a line", .table = u"ZEP.MAIZ1"_s, .event = u"INSERT"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.MAIZ1"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) "_s + lines,
        .done = u"5"_s,
        .back = {u"DELETE "_s + lines, u"DELETE FROM ZEP.MAIZ WHERE maidcontrato = 'K-TIPEADO'"_s},
    };
}

// "Eliminar" of the same pass, the question answered Yes: its lines, and the
// document once it has none, in one unit.
ZEP_REFUSED_WRITER(SingleWindowMaizeZavodUndo)
{
    auto s = std::make_shared<PassPanel<single_window::WMAIZ_CONTRATOS>>(7001, 3);
    // Makes the pass by calling the writer itself, without a panel, and stops unless it returns 5
    // lines. The result is checked because an undo of nothing would also end with a count of 0 and
    // look like a success.
    const auto pass = [](RefusedWriterTest& t) {
        ASSERT_EQ(PAGREGAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, kPassReception, u"K-TIPEADO"_s), 5)
            << t.Messages().join(u" | "_s).toStdString();
    };
    const QString notDone = u"Los Registros no fueron dados de baja: "_s;
    // There is no back list, as a deleted pass is not put back by SQL: close runs the pass again.
    // The query counts the lines, 5 before and 0 after; the document is covered by a refusal of
    // its own delete.
    return {
        .name = "the undo of a maize ZAVOD's pass",
        .covers = {u"single_window/maize_zavod/PELIMINAREGMAIZ_MOD.cpp: PELIMINAREGMAIZ_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kMaizeZavodTables,
        .prepare =
            [pass](RefusedWriterTest& t) {
                // The contract is stored before the pass, because the pass writes its lines to it.
                // Both have to be there before the panel is opened, since the opening expects to
                // be told that the ZAVOD was passed already.
                single_window::RegisterMaizeZavodScreens();
                TypedContract(t);
                pass(t);
            },
        .steps = {{.what = "the lines", .table = u"ZEP.MAIZ1"_s, .event = u"DELETE"_s, .notDone = notDone},
                  {.what = "the document", .table = u"ZEP.MAIZ"_s, .event = u"DELETE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.MAIZ1"_s, .event = u"DELETE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->OpenPassed(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Elimina"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close =
            [s, pass](RefusedWriterTest& t) {
                // The panel is closed first and the pass made afterwards, so that the next opening
                // builds a panel that meets the new pass. A panel left open would still show the
                // state after the undo.
                s->Close(t);
                pass(t);   // passed again for the next refusal
            },
        .written = u"SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE macegap = 7001 AND maidcontrato = 'K-TIPEADO'"_s,
        .done = u"0"_s,
    };
}

// "Crear Registros" of the basic-basket ZAVOD 7101, the question answered
// Yes: the basket's concepts it lacks, its document and one paid line per
// movement, in one unit.
ZEP_REFUSED_WRITER(SingleWindowBasketZavodPass)
{
    auto s = std::make_shared<PassPanel<single_window::WCANASTA_BAS>>(7101, 2);
    const QString notDone = u"Los Registros no fueron dados de alta: "_s;
    const QString lines = u"FROM ZEP.MAIZ1 WHERE macegap = 7101 AND maidcontrato = 'K-TIPEADO'"_s;
    // The result 2 is one line for each movement of ZAVOD 7101. A concept or a document that is
    // already there is accepted, while a refused line ends the unit. The back statements also
    // remove the concept, or the next press would find it stored and its insert could not be
    // refused.
    return {
        .name = "the pass of a basic-basket ZAVOD",
        .covers = {u"single_window/maize_zavod/PAGREGAREGCANASTA_MOD.cpp: PAGREGAREGCANASTA_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kMaizeZavodTables,
        .prepare =
            [](RefusedWriterTest& t) {
                single_window::RegisterMaizeZavodScreens();
                TypedContract(t);
            },
        .steps = {{.what = "a basket's concept", .table = u"ZEP.MACATCONCEPTO"_s, .event = u"INSERT"_s,
                   .notDone = notDone, .except = {Refusal::Cause::Duplicate}},   // a concept there already stays
                  {.what = "the document", .table = u"ZEP.MAIZ"_s, .event = u"INSERT"_s, .notDone = notDone,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "a line", .table = u"ZEP.MAIZ1"_s, .event = u"INSERT"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.MAIZ1"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) "_s + lines,
        .done = u"2"_s,
        .back = {u"DELETE "_s + lines, u"DELETE FROM ZEP.MAIZ WHERE maidcontrato = 'K-TIPEADO'"_s,
                 u"DELETE FROM ZEP.MACATCONCEPTO WHERE MaCatConcAyo = 2026 AND MaCatConcTipo = 15 AND "
                 "MaCatConcDesc = 'CANASTA BASICA'"_s},
    };
}

// "Eliminar" of the basic-basket ZAVOD 7101's pass to the basket's own
// contract, the question answered Yes.
ZEP_REFUSED_WRITER(SingleWindowBasketZavodUndo)
{
    auto s = std::make_shared<PassPanel<single_window::WCANASTA_BAS>>(7101, 2);
    // The pass goes to the basket's own contract and not to K-TIPEADO, which the panel's filling
    // types. The query of this case accordingly counts the lines under 'CANASTA BAS1'. Two lines
    // are demanded, the same number that the pass case expects.
    const auto pass = [](RefusedWriterTest& t) {
        ASSERT_EQ(PAGREGAREGCANASTA_MOD::Execute(1, 1, 2026, 7101, 7101, kPassReception,
                                                 single_window::maize_zavod::BasketContract(), 3493, 0,
                                                 qv::Date::fromYmd(2026, 8, 5)),
                  2)
            << t.Messages().join(u" | "_s).toStdString();
    };
    const QString notDone = u"Los Registros no fueron dados de baja: "_s;
    // The panel is opened the plain way, without pressing "Crear Registros" first as the maize
    // undo does. The delete is refused at the lines or at the commit; unlike the maize case, no
    // step is given for the document.
    return {
        .name = "the undo of a basic-basket ZAVOD's pass",
        .covers = {u"single_window/maize_zavod/PELIMINACANASTA_MOD.cpp: PELIMINACANASTA_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kMaizeZavodTables,
        .prepare =
            [pass](RefusedWriterTest& t) {
                single_window::RegisterMaizeZavodScreens();
                TypedContract(t);
                pass(t);
            },
        .steps = {{.what = "the lines", .table = u"ZEP.MAIZ1"_s, .event = u"DELETE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.MAIZ1"_s, .event = u"DELETE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Elimina"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close =
            [s, pass](RefusedWriterTest& t) {
                s->Close(t);
                pass(t);   // passed again for the next refusal
            },
        .written = u"SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE macegap = 7101 AND maidcontrato = 'CANASTA BAS1'"_s,
        .done = u"0"_s,
    };
}

// "Captura de contratos" of a new contract K-NUEVA: "Contrato", its sheet's
// key typed, "Confirmar": the contract and its sheet in one unit.
ZEP_REFUSED_WRITER(SingleWindowMaizeContractSheet)
{
    auto s = std::make_shared<zeptest::refusals::Opened<single_window::WCONTRATOSM>>();
    s->show = [](single_window::WCONTRATOSM& screen) {
        // The contract's key is given by the caller and does not appear among the fields typed.
        // The two other values are handed over empty.
        QString contract = u"K-NUEVA"_s, found;
        qv::Currency net;
        screen.QVObjDsp(contract, found, net);
    };
    s->fill = [](single_window::WCONTRATOSM& screen, RefusedWriterTest& t) {
        // The first entry is chosen and its events run before the key is typed, so that whatever
        // the choice does to the sheet's fields is over by then and cannot clear the text.
        zeptest::Choose(&screen, u"cmbQVVMahojas"_s, 0);   // "Contrato"
        t.Pump();
        zeptest::Type(&screen, u"edtQVVMacvehojas"_s, u"C-9"_s);
    };
    // The result 1/1 is one contract and one sheet. After a refusal it has to be 0/0: a contract
    // stored without its sheet would read 1/0. The back statements take the sheet before its
    // contract.
    return {
        .name = "a maize contract's sheet",
        .covers = {u"single_window/maize_zavod/PGUARDACONTRATO_MOD.cpp: PGUARDACONTRATO_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CONTRATOS1"_s, u"ZEP.CONTRATOS"_s},
        // a contract another clerk made meanwhile takes the sheet: no refusal
        .steps = {{.what = "the contract", .table = u"ZEP.CONTRATOS"_s, .event = u"INSERT"_s,
                   .notDone = u"El Contrato no fue guardado: "_s, .except = {Refusal::Cause::Duplicate}},
                  // a sheet of that key stored meanwhile: the screen's own words
                  // a sheet met as a duplicate, or whose parent the embedded engine finds missing, is
                  // told and dropped, the contract committed alone as the grid is left (the engine's own
                  // case)
                  {.what = "its sheet", .table = u"ZEP.CONTRATOS1"_s, .event = u"INSERT"_s,
                   .except = {Refusal::Cause::Duplicate, Refusal::Cause::Key}},
                  {.what = "the commit", .table = u"ZEP.CONTRATOS1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = u"El Contrato no fue guardado: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Confirmar"_s); },
        .kept =
            [s](RefusedWriterTest&) {
                s->StillOpen();
                EXPECT_EQ(zeptest::LineEdit(s->screen.get(), u"edtQVVMacvehojas"_s)->text().trimmed(), u"C-9"_s);
            },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.CONTRATOS WHERE maidcontrato = 'K-NUEVA') || '/' || (SELECT "
                   "COUNT(*) FROM ZEP.CONTRATOS1 WHERE maidcontrato = 'K-NUEVA')"_s,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.CONTRATOS1 WHERE maidcontrato = 'K-NUEVA'"_s,
                 u"DELETE FROM ZEP.CONTRATOS WHERE maidcontrato = 'K-NUEVA'"_s},
    };
}

namespace {

// A field of a row screen typed as the clerk types it: focused, its text
// typed over what it showed (leaving it checks it).
template <class Screen>
void TypeField(Screen& screen, RefusedWriterTest& t, const char* name, const QString& text)
{
    // The field is asked from the screen by name and checked before use; the name is printed when
    // it is not there. Because the ASSERT leaves this function only, a loop over several fields
    // goes on with the next one.
    QLineEdit* box = screen.Field(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    // Giving this field the focus also takes it from the one typed before, and that is when the
    // earlier field is checked. The field typed last is not left by this function: a caller that
    // needs it checked has to move the focus itself, as the maize document case does.
    box->setFocus();
    t.Pump();
    // The old text is selected so that the first key replaces it. Without this the new text would
    // be added to what the field showed.
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

// "Almacenes corporativo" opened to capture: a new warehouse 9 of branch 1,
// unit 2 with its name, town, state, postcode and address, "Aceptar".
ZEP_REFUSED_WRITER(SingleWindowWarehouseScreen)
{
    auto s = std::make_shared<zeptest::refusals::RowScreen<single_window::TALMACENES>>();
    s->show = [](single_window::TALMACENES& screen) {
        QString access = u"E"_s;
        screen.QVObjDsp(access);
    };
    s->fill = [](single_window::TALMACENES& screen, RefusedWriterTest& t) {
        // Branch, unit and number go first, as they make up the key of the warehouse, and the
        // descriptive fields follow. Each pair gives a field and its text, and since focusing one
        // leaves the one before, the order is also the order in which the fields are checked.
        for (const auto& [field, text] : {std::pair{"edtQVA41", u"1"_s}, std::pair{"edtQVA42", u"2"_s},
                                          std::pair{"edtQVA67", u"9"_s}, std::pair{"edtQVA57", u"bodega sur"_s},
                                          std::pair{"edtQVA59", u"Tlalnepantla"_s}, std::pair{"edtQVA60", u"15"_s},
                                          std::pair{"edtQVA62", u"54000"_s}, std::pair{"edtQVA64", u"10.1.2.9"_s}})
            TypeField(screen, t, field, text);
    };
    // Built from the first three values typed, 1, 2 and 9. A key changed in the filling has to be
    // changed here, or the query would count another warehouse.
    const QString row = u"SucCve = 1 AND UopCve = 2 AND AlmCve = 9"_s;
    return {
        .name = "the corporate warehouses' new warehouse",
        .covers = {u"screen: TALMACENES"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.BCALMACENES"_s},
        .prepare = [](RefusedWriterTest&) { single_window::RegisterCatalogScreens(); },
        .steps = zeptest::refusals::NewRecordSteps("the warehouse", u"ZEP.BCALMACENES"_s),
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA59"_s, u"Tlalnepantla"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.BCALMACENES WHERE "_s + row,
        .done = u"1"_s,
        .back = {u"DELETE FROM ZEP.BCALMACENES WHERE "_s + row},
    };
}

// "Conceptos de maíz": a new concept 7 "Frijol" of a budget item of the
// year, "Si", "Aceptar".
ZEP_REFUSED_WRITER(SingleWindowMaizeConceptScreen)
{
    auto s = std::make_shared<zeptest::refusals::RowScreen<single_window::TMCONCEPTOS>>();
    s->show = [](single_window::TMCONCEPTOS& screen) { screen.QVObjDsp(); };
    s->fill = [](single_window::TMCONCEPTOS& screen, RefusedWriterTest& t) {
        // The number 7 is the mid that the query counts and the back statement deletes. The budget
        // item 24600001 is the row that prepare inserts; the concept refers to it, so it has to be
        // there before the screen is filled.
        TypeField(screen, t, "edtQVA642", u"7"_s);
        TypeField(screen, t, "edtQVA643", u"Frijol"_s);
        TypeField(screen, t, "edtQVA645", u"24600001"_s);
        zeptest::Choose(&screen, u"cmbQVA644"_s, 0);
    };
    return {
        .name = "the maize concepts' new concept",
        .covers = {u"screen: TMCONCEPTOS"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.MCONCEPTOS"_s, u"CATALOGOS.PARTIDA"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                single_window::RegisterCatalogScreens();
                // The item is stored for the year of the current day and not for a set one,
                // because this case holds no fixed day and the concept wants an item of the year.
                // With a year written out, the case would stop working at the next new year.
                t.Exec({u"INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTDES, PARTPUB, CAPITCVE, CONCPTCVE) "
                        "VALUES (%1, 24600001, 'SEMILLAS Y GRANOS', 1, 24000000, 2460)"_s.arg(qv::Date::Today().year())});
            },
        .steps = zeptest::refusals::NewRecordSteps("the concept", u"ZEP.MCONCEPTOS"_s),
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA643"_s, u"Frijol"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.MCONCEPTOS WHERE mid = 7"_s,
        .done = u"1"_s,
        .back = {u"DELETE FROM ZEP.MCONCEPTOS WHERE mid = 7"_s},
    };
}

// "Contratos": a new contract CM-2027-010 typed, its grid entered, a sheet
// H-1 typed with its date, volume, cost and rate, the grid left: the
// contract and its sheet committed together.
ZEP_REFUSED_WRITER(SingleWindowContractScreen)
{
    auto s = std::make_shared<zeptest::refusals::RowScreen<single_window::TCONTRATOS>>();
    s->show = [](single_window::TCONTRATOS& screen) { screen.QVObjDsp(); };
    s->fill = [](single_window::TCONTRATOS& screen, RefusedWriterTest& t) {
        // Only the contract's key is typed when the screen is filled. The sheet belongs to the
        // press, because entering the grid already writes the contract and so is part of what can
        // be refused.
        TypeField(screen, t, "edtQVA288", u"CM-2027-010"_s);
    };
    // One visit of the grid, with three places where it can end early: the contract refused on
    // entering, the sheet refused in a way that ends the visit, or the sheet told and dropped.
    // Level 2 means that the clerk is in the grid, and it is asked after each write to tell these
    // apart.
    const auto visit = [s](RefusedWriterTest& t) {
        single_window::TCONTRATOS& screen = *s->screen;
        QTableView* grid = screen.GridView();
        ASSERT_NE(grid, nullptr);
        // The click goes to the last row, the empty one where a new sheet is typed. Leaving the
        // header for the grid is what makes the engine write the contract.
        gridtest::Click(grid, screen.GridModel()->rowCount() - 1, 0);
        if (screen.Level() != 2)
            return;   // the contract's write, as the grid is entered, refused: told, the clerk stays on it
        gridtest::Type(u"H-1"_s);
        gridtest::Key(Qt::Key_Tab);
        // The number of rows is asked again after the first cell was typed, as the grid may have
        // grown since the click. The cells below have to go to the row that holds H-1.
        const int row = screen.GridModel()->rowCount() - 1;
        gridtest::TypeIn(grid, row, 3, u"01/02/2027"_s);
        gridtest::TypeIn(grid, row, 6, u"1000"_s);
        gridtest::TypeIn(grid, row, 7, u"2.50"_s);
        gridtest::TypeIn(grid, row, 9, u"0.16"_s);
        gridtest::TypeIn(grid, row, 14, u"obra"_s);   // the last cell: the row is written
        if (screen.Level() != 2)
            return;   // the visit ended with its sheet
        if (screen.GridModel()->rowEdited())
            gridtest::Key(Qt::Key_Escape);   // the sheet refused and told: the clerk drops it
        screen.Field(u"edtQVA288"_s)->setFocus();   // the grid left: the visit is committed
        t.Pump();
    };
    // Both counts in one text, so that one comparison sees the contract and its sheet together.
    // 1/1 is the stored visit, 0/0 the state before it.
    const QString counts = u"SELECT (SELECT COUNT(*) FROM ZEP.CONTRATOS WHERE maidcontrato = 'CM-2027-010') || '/' "
                           "|| (SELECT COUNT(*) FROM ZEP.CONTRATOS1 WHERE maidcontrato = 'CM-2027-010')"_s;
    return {
        .name = "a new contract and its sheet",
        .covers = {u"screen: TCONTRATOS"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.MAIZ"_s, u"ZEP.CONTRATOS1"_s, u"ZEP.CONTRATOS"_s},
        .prepare = [](RefusedWriterTest&) { single_window::RegisterCatalogScreens(); },
        .steps = {{.what = "the contract", .table = u"ZEP.CONTRATOS"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  // a sheet met as a duplicate, or whose parent the embedded engine finds missing, is
                  // told and dropped, the contract committed alone as the grid is left (the engine's own
                  // case)
                  {.what = "its sheet", .table = u"ZEP.CONTRATOS1"_s, .event = u"INSERT"_s,
                   .except = {Refusal::Cause::Duplicate, Refusal::Cause::Key}},
                  {.what = "the commit", .table = u"ZEP.CONTRATOS1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = visit,
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isOpen()); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = counts,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.CONTRATOS1 WHERE maidcontrato = 'CM-2027-010'"_s,
                 u"DELETE FROM ZEP.CONTRATOS WHERE maidcontrato = 'CM-2027-010'"_s},
    };
}

// "Consulta de contra recibos enviados a pago" of branch 9, unit 4 (services):
// request 501's first remark typed, the row left downwards (written and
// committed on its own).
ZEP_REFUSED_WRITER(SingleWindowSentRequestRemark)
{
    constexpr int kRemark = 18;   // "Primer campo de observación"
    auto s = std::make_shared<FeedbackScreen>(short(1));
    // Deletes the requests of branch 9 and inserts 501 with a blank remark. As prepare and as back
    // it gives each press a request whose remark is not yet "revisado", the text that the query
    // looks for.
    const QStringList rows{u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s,
                           PaidRequestOf(501, 1, u"TRA010203MN4"_s, 4)};
    return {
        .name = "a sent request's remark",
        .covers = {u"screen: TVENTAUTEM"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.VENTAUTEM"_s},
        .prepare =
            [rows](RefusedWriterTest& t) {
                single_window::RegisterPaymentQueryScreens();
                t.Exec(rows);
            },
        .steps = {{.what = "the request", .table = u"ZEP.VENTAUTEM"_s, .event = u"UPDATE"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.VENTAUTEM"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                s->StillOpen();
                // The arrow down ends the cell and leaves the row in one stroke, and a changed row
                // is written when it is left. With a key that stayed in the row, nothing would be
                // stored and no refusal could occur.
                gridtest::TypeIn(s->screen->GridView(), 0, kRemark, u"revisado"_s, Qt::Key_Down);
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tfsuccve = 9 AND tffolio = 501 AND tfobser11 = "
                   "'revisado'"_s,
        .done = u"1"_s,
        .back = rows,
    };
}

// "Pago de maíz y servicios": the demo invoice F-0001 of contract
// CM-2026-001 (warehouse 1/1/3, provider 101) typed, its lines entered (the
// document written), a maize line of 10 at 2.50 with its VAT typed to its
// last cell (written, numbered 3), the lines left: committed with the
// document.
ZEP_REFUSED_WRITER(SingleWindowMaizeDocumentLine)
{
    auto s = std::make_shared<zeptest::refusals::RowScreen<single_window::TMAIZ>>();
    s->show = [](single_window::TMAIZ& screen) { screen.QVObjDsp(); };
    s->fill = [](single_window::TMAIZ& screen, RefusedWriterTest& t) {
        // These six fields are the whole key of the document F-0001: contract, branch, unit,
        // warehouse, supplier and number. It is in the demo, so the screen finds it and entering
        // the lines updates it, which is why the first step waits for an UPDATE and not an INSERT.
        for (const auto& [box, text] :
             {std::pair{"edtQVA288", u"CM-2026-001"_s}, std::pair{"edtQVA41", u"1"_s}, std::pair{"edtQVA42", u"1"_s},
              std::pair{"edtQVA67", u"3"_s}, std::pair{"edtQVA636", u"101"_s}, std::pair{"edtQVA638", u"F-0001"_s}})
            TypeField(screen, t, box, text);
        // The invoice number is the last field typed and would otherwise still have the focus.
        // Going back to the contract leaves it, so that the document is looked up before the lines
        // are entered.
        screen.Field(u"edtQVA288"_s)->setFocus();
        t.Pump();
    };
    const QString lines = u"ZEP.MAIZ1 WHERE maidcontrato = 'CM-2026-001' AND madocumento = 'F-0001'"_s;
    // The expected 3 is the demo's two lines and the new one. After a refusal the count has to be
    // 2 again, so a lost demo line would be noticed as well. The back statement removes only lines
    // numbered above 2.
    return {
        .name = "a maize document's new line",
        .covers = {u"screen: TMAIZ"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.MAIZ1"_s, u"ZEP.MAIZ"_s},
        .prepare = [](RefusedWriterTest&) { single_window::RegisterMaizePaymentScreens(); },
        .steps = {{.what = "the document's write as its lines are entered", .table = u"ZEP.MAIZ"_s,
                   .event = u"UPDATE"_s, .duplicate = u"Ya existe el registro"_s},
                  // a line met as a duplicate, or whose document the embedded engine finds missing,
                  // is told and stays on its row for the clerk to correct: he drops it and leaves
                  // the lines
                  {.what = "the line", .table = u"ZEP.MAIZ1"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.MAIZ1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                single_window::TMAIZ& screen = *s->screen;
                qv::screens::TransactionGridView* grid = screen.GridView();
                // The click on the empty last row takes the clerk from the document to its lines,
                // and the engine writes the document at that moment. This is the write that the
                // first step refuses.
                gridtest::Click(grid, screen.GridModel()->rowCount() - 1, 1);
                if (screen.Level() != 2)
                    return;   // the document refused: told, the clerk stays on it
                const int row = screen.GridModel()->rowCount() - 1;
                // The type is picked before the concept, and each pick is checked, because without
                // them the line would not be a complete one. 10 at 2.50 makes 25.00, and the rate
                // 0.16 typed further down makes a tax of 4.00 on it.
                ASSERT_TRUE(gridtest::Pick(grid, row, 1, u"Maíz"_s));
                ASSERT_TRUE(gridtest::Pick(grid, row, 3, u"MAIZ BLANCO"_s));
                gridtest::TypeIn(grid, row, 8, u"10"_s);
                gridtest::TypeIn(grid, row, 9, u"2.50"_s);
                gridtest::TypeIn(grid, row, 11, u"0.16"_s);
                gridtest::TypeIn(grid, row, 21, u"N"_s);   // the last cell: the line is written
                if (screen.Level() != 2)
                    return;   // the visit ended with its line
                // A row still in editing after its last cell means that the line was not written.
                // Escape gives it up; leaving the lines with the row unfinished would try to write
                // it once more and be refused again.
                if (screen.GridModel()->rowEdited())
                    gridtest::Key(Qt::Key_Escape);   // the line refused and told: the clerk drops it
                screen.Field(u"edtQVA288"_s)->setFocus();   // the lines left: committed
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isOpen()); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + lines,
        .done = u"3"_s,
        .back = {u"DELETE FROM "_s + lines + u" AND maconsecutivo > 2"_s},
    };
}

// "Captura de facturas de ventanilla única" of branch 1, unit 1, to add: an
// invoice F-901 of PAP900101AB1 with its CFDI, concept, area, gross and rate
// typed, "Aceptar".
ZEP_REFUSED_WRITER(SingleWindowTypedInvoice)
{
    auto s = std::make_shared<zeptest::refusals::RowScreen<single_window::TVUFACTURAS>>();
    s->show = [](single_window::TVUFACTURAS& screen) {
        // The mode INS opens the screen to add, with the number left empty because it is typed.
        // The supplier is passed and typed as well, with the same RFC in both places.
        short branch = 1, unit = 1, type = 0;
        QString rfc = u"PAP900101AB1"_s, number, mode = u"INS"_s;
        screen.QVObjDsp(branch, unit, rfc, number, type, mode);
    };
    s->fill = [](single_window::TVUFACTURAS& screen, RefusedWriterTest& t) {
        zeptest::Type(&screen, u"edtQVA572"_s, u"PAP900101AB1"_s);
        zeptest::Type(&screen, u"edtQVA573"_s, u"F-901"_s);
        zeptest::Choose(&screen, u"cmbQVA574"_s, 1);   // "Factura"
        zeptest::Type(&screen, u"edtQVA906"_s, u"6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B03"_s);
        zeptest::Type(&screen, u"edtQVA550"_s, u"servicio de limpieza"_s);
        zeptest::Type(&screen, u"edtQVA551"_s, u"10"_s);
        zeptest::Type(&screen, u"edtQVA554"_s, u"1000"_s);
        // The rate is chosen by its place in the list, the fourth entry. With the gross of 1000 it
        // gives a tax of 160, and the query asks for FIVA = 160: the case thus also fails when the
        // rate at this place is another one.
        zeptest::Choose(&screen, u"cmbQVA564"_s, 3);   // 16 %
        zeptest::Type(&screen, u"edtQVA568"_s, QString());
        t.Pump();
    };
    const QString row = u"ZEP.FFACTURAS1 WHERE SucCve = 1 AND UopCve = 1 AND FProvrfc = 'PAP900101AB1' AND "
                        "FactNumero = 'F-901'"_s;
    // The field kept after a refusal is read as "1,000.00", the way the screen shows the 1000
    // typed. The back statement deletes by the key without the tax, so it also clears an invoice
    // stored with another amount.
    return {
        .name = "a typed single-window invoice",
        .covers = {u"screen: TVUFACTURAS"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.FFACTURASIEPSDET"_s, u"ZEP.FFACTURASIEPS"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.FOLIOS"_s},
        .prepare = [](RefusedWriterTest&) { single_window::RegisterInvoiceScreens(); },
        .steps = zeptest::refusals::NewRecordSteps("the invoice", u"ZEP.FFACTURAS1"_s),
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA554"_s, u"1,000.00"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + row + u" AND FIVA = 160"_s,
        .done = u"1"_s,
        .back = {u"DELETE FROM "_s + row},
    };
}

// "Impuestos IEPS" of PAP900101AB1's invoice A-102 (branch 1, unit 1), which
// has none: its lines entered (the header written), a line at 8 % of 50.00
// typed and confirmed, "Salir": the last line's number stored and all
// committed.
ZEP_REFUSED_WRITER(SingleWindowIepsLine)
{
    auto s = std::make_shared<zeptest::refusals::RowScreen<single_window::TFFACTURASIEPS>>();
    s->show = [](single_window::TFFACTURASIEPS& screen) {
        short branch = 1, unit = 1, type = 1;
        QString rfc = u"PAP900101AB1"_s, number = u"A-102"_s;
        screen.QVObjDsp(branch, unit, rfc, number, type);
    };
    // Fits the header's table and the detail's, which use the same column names. The query puts it
    // in twice through one marker, and both deletes are built from it.
    const QString key = u"VUIepsSucCve = 1 AND VUIepsUopCve = 1 AND VUIepsFactNumero = 'A-102'"_s;
    const QString notKept = u"No se guardaron el registro ni sus renglones: "_s;
    // In 1/1 the first count wants a header whose VUIepsLinea is 1, that is, one that has taken
    // the number of its last line; a header stored alone does not count. The second is the line
    // itself. There is no kept step, as a refusal may close the screen here.
    return {
        .name = "a document's new IEPS line",
        .covers = {u"screen: TFFACTURASIEPS"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.FFACTURASIEPSDET"_s, u"ZEP.FFACTURASIEPS"_s},
        .prepare = [](RefusedWriterTest&) { single_window::RegisterInvoiceScreens(); },
        .steps = {{.what = "the header as the lines are entered", .table = u"ZEP.FFACTURASIEPS"_s,
                   .event = u"INSERT"_s, .duplicate = u"Ya existe el registro"_s},
                  // a line met as a duplicate, or whose header the embedded engine finds missing, is
                  // told and stays on its row for the clerk to correct: he drops it and closes the
                  // screen, which stores the header alone (no line numbered)
                  {.what = "the line", .table = u"ZEP.FFACTURASIEPSDET"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the last line's number", .table = u"ZEP.FFACTURASIEPS"_s, .event = u"UPDATE"_s,
                   .notDone = notKept},
                  {.what = "the commit", .table = u"ZEP.FFACTURASIEPSDET"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notKept}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                s->Open(t);   // a visit that ended closed the screen: the clerk opens it again
                // The reference is taken after the opening above, because that call may have
                // replaced the screen by a new one. One taken earlier would refer to a screen that
                // is gone. The same goes for the grid below.
                single_window::TFFACTURASIEPS& screen = *s->screen;
                qv::screens::TransactionGridView* grid = screen.GridView();
                const int row = screen.GridModel()->rowCount() - 1;
                gridtest::Click(grid, row, 1);
                if (screen.Level() != 2)
                    return;   // the header refused: told, the clerk stays on it
                ASSERT_TRUE(gridtest::Pick(grid, row, 1, u"8"_s));
                gridtest::TypeIn(grid, row, 2, u"50"_s);   // the last cell: the line is written
                // Three states are possible after the last cell. The row is no longer edited: it
                // is written. It is edited and nothing was told: the button confirms it. It is
                // edited and something was told: the line was refused, and pressing again would
                // only repeat the refusal.
                if (screen.GridModel()->rowEdited() && t.Messages().isEmpty()) {
                    QTest::mouseClick(screen.Button(u"Btn_enter"_s), Qt::LeftButton);   // the line
                    t.Pump();
                }
                // The confirmation can end the visit and close the screen, so the owner is asked
                // before the reference is used again. The order of the conditions matters: the
                // pointer first, then whether the screen is open, and only then its level.
                if (s->screen && s->screen->isOpen() && screen.Level() == 2) {
                    if (screen.GridModel()->rowEdited()) {
                        // the line refused and told: the clerk drops it on its grid
                        gridtest::Click(grid, row, 2);
                        // The click above puts the focus back on the row, since the button had
                        // taken it. Escape then reaches the grid and drops the line, without which
                        // the closing below would meet the unfinished row.
                        gridtest::Key(Qt::Key_Escape);
                    }
                    QTest::mouseClick(screen.Button(u"Btn_cancel"_s), Qt::LeftButton);   // closing stores them
                    t.Pump();
                }
            },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.FFACTURASIEPS WHERE %1 AND VUIepsLinea = 1) || '/' || "
                   "(SELECT COUNT(*) FROM ZEP.FFACTURASIEPSDET WHERE %1)"_s.arg(key),
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.FFACTURASIEPSDET WHERE "_s + key, u"DELETE FROM ZEP.FFACTURASIEPS WHERE "_s + key},
    };
}

namespace {

// "Catálogo de proveedores de bienes y servicios" called in a mode for
// PERJ800101XY1 (a person) by ADMIN of branch 1, unit 5.
struct ProviderScreen : zeptest::refusals::RowScreen<single_window::TCPPROVEEDORES> {
    // INS is used by the case that adds the provider, UPD by the one that numbers it. Apart from
    // the mode both open the screen in the same way.
    explicit ProviderScreen(const QString& mode)
    {
        show = [mode](single_window::TCPPROVEEDORES& screen) {
            short type = 1, group = 1, branch = 1, unit = 5;
            // The RFC is passed in small letters while the queries look for it in capitals. The
            // mode is copied into a variable of its own because a value captured by a lambda is
            // constant inside it.
            QString rfc = u"perj800101xy1"_s, user = u"ADMIN"_s, m = mode;
            screen.QVObjDsp(type, rfc, group, user, branch, unit, m);
        };
    }
};

// Starts with the table's name and can follow "FROM" in a query or a delete. Further conditions
// are added with AND by the case that needs them.
const QString kProvider = u"ZEP.CPPROVEEDORES WHERE CPprovrfc = 'PERJ800101XY1'"_s;

} // namespace

// The providers' catalog called to add PERJ800101XY1: the person's names,
// kind, place, address, state, municipality and mail typed and chosen,
// "Aceptar" (the screen then closes and numbers it).
ZEP_REFUSED_WRITER(SingleWindowNewProvider)
{
    auto s = std::make_shared<ProviderScreen>(u"INS"_s);
    s->fill = [](single_window::TCPPROVEEDORES& screen, RefusedWriterTest& t) {
        // Typed in small letters on purpose of no check but this: the screen shows and stores
        // capitals, and both kept and the query ask for JUAN.
        for (const auto& [box, text] : {std::pair{"edtQVA368", u"juan"_s}, std::pair{"edtQVA365", u"perez"_s},
                                        std::pair{"edtQVA366", u"lopez"_s}})
            zeptest::Type(&screen, QString::fromLatin1(box), text);
        zeptest::Choose(&screen, u"cmbQVA362"_s, 2);   // "Arrendamiento"
        zeptest::Choose(&screen, u"cmbQVA363"_s, 0);   // "Local"
        for (const auto& [box, text] : {std::pair{"edtQVA369", u"Av. Juarez"_s}, std::pair{"edtQVA370", u"10"_s},
                                        std::pair{"edtQVA372", u"Centro"_s}})
            zeptest::Type(&screen, QString::fromLatin1(box), text);
        QComboBox* state = zeptest::ComboBox(&screen, u"dynQVA373"_s);
        zeptest::Choose(&screen, u"dynQVA373"_s, state->findText(u"JALISCO"_s));
        QComboBox* towns = zeptest::ComboBox(&screen, u"cmbQVA375"_s);
        // The towns depend on the state, and the list changes only when the state's field is left.
        // The events have to run before ZAPOPAN is looked up: its place in the old list, or the -1
        // of a text not found there, would choose the wrong entry.
        towns->setFocus();   // leaving the state refills the municipalities
        t.Pump();
        zeptest::Choose(&screen, u"cmbQVA375"_s, towns->findText(u"ZAPOPAN"_s));
        zeptest::Type(&screen, u"edtQVA379"_s, u"juan@correo.mx"_s);
        t.Pump();
    };
    // The query adds the name to the RFC, so an empty provider stored under that RFC would not
    // count. The counters are among the tables reset because the screen numbers the provider after
    // it is stored.
    return {
        .name = "a new single-window provider",
        .covers = {u"screen: TCPPROVEEDORES"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CPPROVEEDORES"_s, u"ZEP.FOLIOS"_s},
        .prepare = [](RefusedWriterTest&) { single_window::RegisterProviderScreens(); },
        .steps = {{.what = "the provider", .table = u"ZEP.CPPROVEEDORES"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.CPPROVEEDORES"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA368"_s, u"JUAN"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + kProvider + u" AND CPprovrazonsocial = 'JUAN'"_s,
        .done = u"1"_s,
        .back = {u"DELETE FROM "_s + kProvider},
    };
}

// PERJ800101XY1 stored without its number (its numbering refused when it
// was added): the providers' catalog called on it to change, closed with
// "Salir": the provider numbered from the providers' counter (41), in a unit
// of its own.
ZEP_REFUSED_WRITER(SingleWindowProviderNumbered)
{
    auto s = std::make_shared<ProviderScreen>(u"UPD"_s);
    const QString notDone = u"No se asignó ningún número de la serie de folios \"Claves de proveedor\": "_s;
    // The provider is stored with number 0, the state of one not numbered yet, and its counter
    // stands at 41, so the number given is 42. Each insert follows the delete of its own key. Used
    // again as back, the list takes the number from the provider and sets the counter back in one
    // go.
    const QStringList rows{
        u"DELETE FROM "_s + kProvider,
        u"INSERT INTO ZEP.CPPROVEEDORES (CPprovrfc, CPprovtipo, CPprovgrupo, CPprovnum, CPprovrazonsocial, CPprovappat, "
        "CPprovapmat, CPestatus, CPprovclas) VALUES ('PERJ800101XY1', 1, 1, 0, 'JUAN', 'PEREZ', 'LOPEZ', 0, 3)"_s,
        u"DELETE FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 2 AND folio2 = 2"_s,
        u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 1, 2, 2, 41, ' ')"_s};
    // A number is read here and not a count: 0 after a refusal, 42 after a success. There are no
    // open and close steps, because closing the screen is itself the press that is tested.
    return {
        .name = "a provider numbered as its screen closes",
        .covers = {u"single_window/providers/PCPBUSNUMPROV_MOD.cpp: PCPBUSNUMPROV_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CPPROVEEDORES"_s, u"ZEP.FOLIOS"_s},
        .prepare =
            [rows](RefusedWriterTest& t) {
                single_window::RegisterProviderScreens();
                t.Exec(rows);
            },
        .steps = {{.what = "the counter", .table = u"ZEP.FOLIOS"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the provider's number", .table = u"ZEP.CPPROVEEDORES"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CPPROVEEDORES"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .press =
            [s](RefusedWriterTest& t) {
                // The screen is opened, closed with "Salir" and let go within one press. The
                // numbering runs as the screen closes, so each press needs a screen of its own,
                // and whether it was refused or not nothing stays open.
                s->Open(t);
                zeptest::Press(s->screen.get(), u"Btn_cancel"_s);   // "Salir": numbered as it closes
                t.Pump();
                s->Close(t);
            },
        .written = u"SELECT CPprovnum FROM "_s + kProvider,
        .done = u"42"_s,
        .back = rows,
    };
}

// The portal's complement of CFDI ...B06 of PAP900101AB1 (branch 1, unit 1;
// its XML with two IEPS lines), "Aceptar": the document B-206 recorded with
// its two IEPS lines, in one unit.
ZEP_REFUSED_WRITER(SingleWindowPortalCapture)
{
    struct State {
        std::unique_ptr<single_window::WVUCOMPLEMENTOCFDI2> screen;
    };
    auto s = std::make_shared<State>();
    // Used in three places that have to agree: the lookup of the stored XML, the document handed
    // to the screen, and the message of a refused capture.
    const QString uuid = u"6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B06"_s;
    const QString document = u"FProvrfc = 'PAP900101AB1' AND FactNumero = 'B-206'"_s;
    const QString lines = u"VUIepsFactNumero = 'B-206'"_s;
    // The result 1/2 is one document and its two IEPS lines. The first refusal falls on a line and
    // the second on the document, each with words of its own. The back statements remove the
    // lines, then their header, then the document.
    return {
        .name = "a CFDI captured from the portal with its IEPS lines",
        .covers = {u"single_window/portal/PCAPFOLIOCFD_MOD.cpp: PCAPFOLIOCFD_MOD::Execute"_s,
                   u"single_window/portal/PortalIeps.cpp: PGUARDA_IEPS_MOD::Execute"_s,
                   u"single_window/portal/WVUCOMPLEMENTOCFDI2.cpp: single_window::WVUCOMPLEMENTOCFDI2::pending"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.FFACTURASIEPSDET"_s, u"ZEP.FFACTURASIEPS"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.FFACTURAS"_s,
                        u"ZEP.FOLIOS"_s, u"CFD.CFDI"_s},
        .steps = {{.what = "an IEPS line", .table = u"ZEP.FFACTURASIEPSDET"_s, .event = u"INSERT"_s,
                   .notDone = u"Las líneas de I.E.P.S. del documento B-206 no se guardaron: "_s},
                  // a document met as a duplicate is another session's of the same number
                  {.what = "the document", .table = u"ZEP.FFACTURAS1"_s, .event = u"INSERT"_s,
                   .notDone = u"El C.F.D.I. "_s + uuid + u" no se capturó: "_s,
                   .duplicate = u"otra sesión escribe el mismo documento"_s},
                  {.what = "the commit", .table = u"ZEP.FFACTURAS1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open =
            [s, uuid](RefusedWriterTest& t) {
                // After a refused press the screen is still loaded and is pressed again as it is.
                // It is asked whether it is loaded, not whether it is visible, and the kept step
                // uses the same question.
                if (s->screen && s->screen->isLoaded())
                    return;
                s->screen = std::make_unique<single_window::WVUCOMPLEMENTOCFDI2>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                // The document is put together by hand, as the panel before this screen would hand
                // it over, so the case needs no list and no choice. Folio and supplier are the
                // ones the query looks for: B-206 of PAP900101AB1.
                single_window::PortalDocument d;
                d.branch = 1;
                d.unit = 1;
                d.area = 10;
                d.rfc = u"PAP900101AB1"_s;
                d.supplier = 101;
                d.supplierName = u"Papeleria Arcos"_s;
                d.uuid = uuid;
                d.folio = u"B-206"_s;
                d.type = 1;
                // The XML is read from the demo's CFDI and not written out here. The two IEPS
                // lines come from it, so the expected 2 depends on that stored document.
                d.xml = t.Peek(u"SELECT CFDiCadena FROM CFD.CFDI WHERE CFDiuUID = '%1'"_s.arg(uuid));
                d.total = qv::Currency::fromText(u"1093.33"_s);
                d.subtotal = qv::Currency::fromText(u"1000"_s);
                d.concepto = u"papel"_s;
                d.cfdiType = 4;
                d.user = u"CAPTURA"_s;
                d.company = 1;
                s->screen->QVObjDsp(d);
                t.Pump();
            },
        .press =
            [s](RefusedWriterTest& t) {
                ASSERT_TRUE(s->screen && s->screen->isLoaded());
                zeptest::Press(s->screen.get(), u"Btn_enter"_s);
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isLoaded()); },
        .close = [s](RefusedWriterTest& t) { zeptest::refusals::UnloadScreen(s->screen, t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE %1) || '/' || (SELECT COUNT(*) FROM "
                   "ZEP.FFACTURASIEPSDET WHERE %2)"_s.arg(document, lines),
        .done = u"1/2"_s,
        .back = {u"DELETE FROM ZEP.FFACTURASIEPSDET WHERE "_s + lines,
                 u"DELETE FROM ZEP.FFACTURASIEPS WHERE "_s + lines, u"DELETE FROM ZEP.FFACTURAS1 WHERE "_s + document},
    };
}

// The contra-recibo number the CFDI capture panel gives, once the complement
// accepted them, to PAP900101AB1's captured documents of the year at branch
// 1, unit 1 (one: B-301), presented on 18 December with 15 days: the number
// taken from the unit's counter (at 5) and written on the document, in one
// unit; the portal then told.
ZEP_REFUSED_WRITER(SingleWindowCapturedDocumentsNumbered)
{
    struct State {
        std::optional<zeptest::Simulator> sim;   // the portal's service
    };
    auto s = std::make_shared<State>();
    // The documents to number are those of a year, and this case sets no day of its own, so the
    // current year is used. The invoice's date, the year passed to the writer and the presentation
    // day are all built from it and agree in any year.
    const int year = qv::Date::Today().year();
    // The two folio keys come from the constant that the program itself uses for this series, so
    // the case follows if they change. The text starts with the table's name and serves the delete
    // and the query.
    const QString counter = u"ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = %1 AND folio2 = %2"_s
                                .arg(qv::lookups::kSingleWindowContraRecibos.folio1)
                                .arg(qv::lookups::kSingleWindowContraRecibos.folio2);
    // Invoice B-301 is marked S and has FactCR 0, so it waits for a number; the counter stands at
    // 5. Both rows are deleted before they are inserted, and the list is used as prepare and as
    // back.
    const QStringList rows{
        u"DELETE FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'PAP900101AB1' AND FactNumero = 'B-301'"_s,
        u"DELETE FROM "_s + counter,
        u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fselect, Fstatus, FactCR, "
        "FechaFact, FFolioFiscal) VALUES (1, 1, 'PAP900101AB1', 'B-301', 1, 'S', 'C', 0, '%1-06-01 00:00:00', "
        "'U-301')"_s.arg(year),
        u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 1, %1, %2, 5, "
        "'Folios de ventanilla única')"_s.arg(qv::lookups::kSingleWindowContraRecibos.folio1)
            .arg(qv::lookups::kSingleWindowContraRecibos.folio2)};
    const QString notDone = u"No se asignó ningún número de la serie de folios \"Folios de ventanilla única\": "_s;
    // The result 6/6 is the number on the invoice and the counter's, one above the 5 it started
    // from. After a refusal the pair is 0/5. The steps name the counter first and then the
    // document, and both sides of the unit are refused in turn.
    return {
        .name = "the captured documents numbered",
        .covers = {u"single_window/portal/PMVASIGNACIONCFDI_MOD.cpp: PMVASIGNACIONCFDI_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.FFACTURAS1"_s, u"ZEP.FOLIOS"_s},
        .prepare =
            [s, rows](RefusedWriterTest& t) {
                s->sim.emplace();
                ASSERT_TRUE(s->sim->Ok()) << qPrintable(s->sim->Error());
                t.Exec(rows);
            },
        .steps = {{.what = "the counter", .table = u"ZEP.FOLIOS"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the document's number", .table = u"ZEP.FFACTURAS1"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.FFACTURAS1"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        // as the panel calls it once the complement screens accepted
        .press =
            [year](RefusedWriterTest& t) {
                // The writer's status is dropped on purpose and the reason is stated in the call.
                // The case judges by the messages and by the tables; checking the status here
                // would fail at each refused press, where an unfavourable one is to be expected.
                qv::data::IgnoreStatus(PMVASIGNACIONCFDI_MOD::Execute(1, 1, u"PAP900101AB1"_s, short(year),
                                                                      qv::Date::fromYmd(year, 12, 18), 15),
                                       "the case reads what was told and written, not the status");
                t.Pump();
            },
        .written = u"SELECT (SELECT FactCR FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'PAP900101AB1' AND FactNumero = "
                   "'B-301') || '/' || (SELECT CPfolio FROM "_s + counter + u")"_s,
        .done = u"6/6"_s,
        .back = rows,
    };
}

namespace {

// "Selección de contra recibos a publicar" opened by ADMIN (the menu's id 2)
// on the demo supplier TRA010203MN4's contra-recibos ready for Nacional
// Financiera (4702 and 4704 ticked earlier).
struct PublicationSelection : zeptest::refusals::Opened<single_window::WCONSULTACRPUBLICA> {
    // Sets the opening alone. The case of the mark needs no typing, and the case of the sending
    // adds its own filling to the same state.
    PublicationSelection()
    {
        show = [](single_window::WCONSULTACRPUBLICA& panel) {
            short id = 2;
            QString user = u"ADMIN"_s;
            panel.QVObjDsp(id, user);
        };
    }
    // Compares the supplier as well as the number, since a contra-recibo's number alone may stand
    // for several suppliers in the list. Both are compared as text. It gives -1 when no row fits,
    // and also when there is no panel, as the loop then does not start.
    int RowOf(int number) const
    {
        for (int r = 0; screen && r < screen->Model()->rowCount(); ++r)
            if (screen->Model()->cellText(r, single_window::PublicationPanel::ColRfc) == u"TRA010203MN4"_s &&
                screen->Model()->cellText(r, single_window::PublicationPanel::ColNumCore) == QString::number(number))
                return r;
        return -1;
    }
};

// Holds the table and the condition in one text. The sending case uses it whole in its count and
// cuts it at " WHERE " for the rows to be kept, so that word has to stay with a space on each
// side.
const QString kPublished = u"ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = 'TRA010203MN4' AND "
                           "CrNumCore IN (4702, 4704)"_s;

} // namespace

// The selection of contra-recibos to publish: contra-recibo 4701's
// "Publicar" box ticked: its mark written and committed.
ZEP_REFUSED_WRITER(SingleWindowPublicationMark)
{
    auto s = std::make_shared<PublicationSelection>();
    const QString row = u"SucCve = 1 AND UopCve = 1 AND Crprovrfc = 'TRA010203MN4' AND CrNumCore = 4701"_s;
    const QString notDone = u"No se guardó la marca del contra recibo 4701: "_s;
    // The mark goes from 0 to 1, and the back statement returns it to 0 because the click turns
    // the box over. The case relies on the demo for the unticked start and has no prepare step.
    return {
        .name = "a contra-recibo ticked for publication",
        .covers = {u"single_window/nafin/PMARCASELEPUBLICAR_MOD.cpp: PMARCASELEPUBLICAR_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s},
        .steps = {{.what = "the mark", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                s->StillOpen();
                // The row is found anew for each press, by supplier and number. -1 is stopped by
                // the check that follows, so no click is made on a row that does not exist.
                const int r = s->RowOf(4701);
                ASSERT_GE(r, 0) << "contra-recibo 4701 is not listed";
                zeptest::ClickTick(s->screen->Grid(),
                                   s->screen->Model()->index(r, single_window::PublicationPanel::ColPublicar));
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT CrPublicas FROM ZEP.CONTRAR1 WHERE "_s + row,
        .done = u"1"_s,
        .back = {u"UPDATE ZEP.CONTRAR1 SET CrPublicas = 0 WHERE "_s + row},
    };
}

// The selection of contra-recibos to publish: folio 31 and "negociables"
// typed and chosen, "Enviar": the ticked contra-recibos 4702 and 4704 read
// locked and given the folio and the publication, in one unit.
ZEP_REFUSED_WRITER(SingleWindowPublicationSent)
{
    auto s = std::make_shared<PublicationSelection>();
    s->fill = [](single_window::WCONSULTACRPUBLICA& panel, RefusedWriterTest& t) {
        // The folio 31 typed here is the CrFolio that the query counts, and kept reads it back
        // from this field after a refusal. The choice of the negotiables is made once and stays
        // with the open panel.
        zeptest::Type(&panel, u"edtQVVFoliopublica"_s, u"31"_s);
        zeptest::Choose(&panel, u"cmbQVVNegociables"_s, 1);
        t.Pump();
    };
    // The part after the first " WHERE " is the condition alone, which KeepRows takes apart from
    // the table. The rows are kept as a whole and not undone column by column, because the sending
    // changes several values of the two contra-recibos.
    const zeptest::refusals::KeptRows kept = zeptest::refusals::KeepRows(u"ZEP.CONTRAR1"_s, kPublished.section(u" WHERE "_s, 1));
    const QString notDone = u"No se guardó la publicación: "_s;
    // The result 2 is both contra-recibos, 4702 and 4704, with folio 31; a count of 1 would be a
    // publication stored for one of them only. The rows are kept in prepare, before any press, and
    // the restoring statements bring them back after it.
    return {
        .name = "the contra-recibos ticked sent for publication",
        .covers = {u"single_window/nafin/PASIGNANAFIN_MOD.cpp: PASIGNANAFIN_MOD::Execute"_s,
                   u"single_window/nafin/PublicationPanel.cpp: single_window::PublicationPanel::Send"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s},
        .prepare = [kept](RefusedWriterTest& t) { t.Exec(kept.keep); },
        .steps = {{.what = "the publication", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"qvBtn25"_s); },
        .kept =
            [s](RefusedWriterTest&) {
                s->StillOpen();
                EXPECT_EQ(zeptest::LineEdit(s->screen.get(), u"edtQVVFoliopublica"_s)->text().trimmed(), u"31"_s);
            },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + kPublished + u" AND CrFolio = 31"_s,
        .done = u"2"_s,
        .back = kept.restore,
    };
}

namespace {

// What the Nafin vouchers of NZF900101AB1's contra-recibos read and write:
// the supplier in the providers' catalog, institution 36 as a supplier with
// its account and in the institutions' list; no voucher yet; its marks, the
// vouchers and the counter kept to be put back.
struct NafinVoucherRows {
    // Two lists that belong together: prepare stores the suppliers and copies the rows that a
    // voucher changes, back returns those rows. The tables of the suppliers are not in back, as
    // the vouchers only read them.
    QStringList prepare, back;
    NafinVoucherRows()
    {
        // the vouchers first: the lines go before their headers and come back after them
        const QList<zeptest::refusals::KeptRows> kept{
            zeptest::refusals::KeepRows(u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"1 = 1"_s),
            zeptest::refusals::KeepRows(u"ZOZIDIZER3.ZAVOD"_s, u"1 = 1"_s),
            zeptest::refusals::KeepRows(u"ZEP.CONTRAR1"_s, u"Crprovrfc = 'NZF900101AB1'"_s),
            zeptest::refusals::KeepRows(u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, u"SucCve = 1 AND UniCve = 1"_s)};
        // The institution's row in TBLPROV is deleted before the one in PROV and inserted after
        // it, so that the dependent row never stands without the other. The name given in BANFA is
        // the text by which both panels choose the institution.
        prepare = {u"DELETE FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'NZF900101AB1'"_s,
                   u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial, "
                   "CPestatus) VALUES (2, 'NZF900101AB1', 1, 7600, 'NORTE ZONA FERRETERA SA DE CV', 0)"_s,
                   u"DELETE FROM ZEP.TBLPROV WHERE provcls = 5 AND provnum = 36"_s,
                   u"DELETE FROM ZEP.PROV WHERE provcls = 5 AND provnum = 36"_s,
                   u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (5, 36, 'BANCO DEL NORTE FACTORAJE SA')"_s,
                   u"INSERT INTO ZEP.TBLPROV (provcls, provnum, provusucta, provbanco, provctacbe, provctacve, provusuip, "
                   "ProvSucCve, ProvUopCve) VALUES (5, 36, 'ADMIN', 'BANCO DEL NORTE', '072180000360000361', "
                   "'0360000361', ' ', 1, 1)"_s,
                   u"DELETE FROM ZEP.BANFA WHERE numbco = 36"_s,
                   u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (36, 'BANCO DEL NORTE FACTORAJE')"_s};
        // The first restoring statement of each table is taken in the order of the list and the
        // second in reverse. Traced: movements, vouchers, contra-recibos, folios, and then folios,
        // contra-recibos, vouchers, movements. The lines are thus cleared before their vouchers
        // and put back after them; restoring table by table would break one of the two.
        for (const auto& k : kept) {
            // The keeping statements are added behind the suppliers' rows. The two groups touch
            // different tables, so the copies hold what the demo had and nothing that this list
            // inserted.
            prepare += k.keep;
            back << k.restore[0];
        }
        for (auto k = kept.rbegin(); k != kept.rend(); ++k)
            back << k->restore[1];
    }
};

// The vouchers made or marked since the rows were kept (a summary voucher
// marks the contra-recibos' own vouchers it takes).
const QString kNewVouchers =
    u"SELECT COUNT(*) FROM (SELECT * FROM ZOZIDIZER3.ZAVOD EXCEPT SELECT * FROM ZOZIDIZER3.ZZ_KEEP_ZAVOD) x"_s;

// Takes in all the tables that NafinVoucherRows writes or keeps, and MAIZ1 besides. A table added
// to those rows has to be added here.
const QStringList kNafinVoucherTables{u"ZEP.MAIZ1"_s,           u"ZEP.CONTRAR1"_s,
                                      u"ZEP.CPPROVEEDORES"_s,   u"ZEP.TBLPROV"_s,
                                      u"ZEP.PROV"_s,            u"ZEP.BANFA"_s,
                                      u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s,
                                      u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s};

// A Nafin voucher's case: its panel opened by ADMIN of branch 1, unit 1 on
// the development server and filled (show, fill), "Generar" pressed and the
// question answered Yes: the voucher, its lines and the marks, in one unit.
template <class Panel>
zeptest::refusals::WriterCase NafinVoucher(const char* name, const QString& covers,
                                           std::shared_ptr<zeptest::refusals::Opened<Panel>> s)
{
    // Built once for the case. The lambda below copies it, since it runs after this function has
    // returned, while the back list is copied into the case directly.
    const NafinVoucherRows rows;
    // The count is made by EXCEPT, which gives the vouchers that are not found unchanged among the
    // kept ones. A new voucher counts as 1 and an old one with a changed mark counts as well, so
    // one made and two marked give 3. After a refusal no voucher differs and the count is 0.
    return {
        .name = name,
        .covers = {covers},
        .program = u"UPELDORIX"_s,
        .resetTables = kNafinVoucherTables,
        .prepare =
            [rows](RefusedWriterTest& t) {
                // The screens are registered before anything is opened. The rows follow in the
                // order of the list, in which the keeping of the old vouchers comes last, still
                // ahead of the first press.
                single_window::RegisterNafinZavodScreens();
                t.Exec(rows.prepare);
            },
        // a voucher or a line met as a duplicate is another run's of the same folio: told as such
        .steps = {{.what = "the voucher", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"INSERT"_s,
                   .duplicate = u"ya existe; no se generó"_s},
                  {.what = "a line", .table = u"ZOZIDIZER3.CEGAPMOVTOS"_s, .event = u"INSERT"_s,
                   .duplicate = u"ya existe; no se generó"_s},
                  {.what = "a contra-recibo's mark", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s},
                  {.what = "the commit", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = kNewVouchers,
        .done = u"3"_s,   // the new voucher and the two it marks
        .back = rows.back,
    };
}

} // namespace

// "Genera Zavod de Contra Recibos Descontados" of branch 1, unit 1: the
// discount day 20 November 2026 and institution 36 chosen, "Generar", the
// question answered Yes: the summary voucher of what the institution
// discounted that day (two contra-recibos), its lines and the marks of the
// contra-recibos and of their own vouchers, in one unit.
ZEP_REFUSED_WRITER(SingleWindowNafinDiscountedVoucher)
{
    auto s = std::make_shared<zeptest::refusals::Opened<single_window::WCEGAP_DESCONTADOS>>();
    s->show = [](single_window::WCEGAP_DESCONTADOS& panel) {
        short branch = 1, unit = 1;
        QString user = u"ADMIN"_s, server = u"Desarrollo"_s;
        panel.QVObjDsp(branch, unit, user, server);
    };
    s->fill = [](single_window::WCEGAP_DESCONTADOS& panel, RefusedWriterTest& t) {
        // The day has to be the one on which the demo's two contra-recibos were discounted. With
        // another day there would be nothing to sum up, and the count would not reach 3.
        zeptest::Type(&panel, u"edtQVVFechadescontado"_s, u"20/11/2026"_s);
        QComboBox* banks = zeptest::ComboBox(&panel, u"dynQVVBanco"_s);
        ASSERT_NE(banks, nullptr);
        // The institution is chosen by the name that NafinVoucherRows stored for number 36. The
        // list is checked before it is used, as the next call goes straight to it.
        zeptest::Choose(banks, banks->findText(u"BANCO DEL NORTE FACTORAJE"_s));
        t.Pump();
    };
    // Hands the steps, the rows and the expected count to NafinVoucher. What this case gives
    // itself is the name, the writer it covers and the panel with its opening and filling.
    return NafinVoucher("the Nafin summary voucher of what an institution discounted",
                        u"single_window/nafin/PELABCEGAPDESCONTADOSRESUMEN_MOD.cpp: "
                        "PELABCEGAPDESCONTADOSRESUMEN_MOD::Execute"_s,
                        s);
}

// "Genera ZAVOD de Factoraje por Instituciones Financieras" of branch 1,
// unit 1: the Nafin due day 28 December 2026 and the elaboration day 19
// December typed, institution 36 chosen, "Renovar", its first row chosen,
// "Generar ZAVOD", the question answered Yes: the institution's voucher of
// the contra-recibos falling due, its lines, the contra-recibos' marks and
// their vouchers' links, in one unit.
ZEP_REFUSED_WRITER(SingleWindowNafinInstitutionVoucher)
{
    auto s = std::make_shared<zeptest::refusals::Opened<single_window::WCEGAP_FACTORAJE1>>();
    s->show = [](single_window::WCEGAP_FACTORAJE1& panel) {
        short branch = 1, unit = 1;
        QString user = u"ADMIN"_s, server = u"Desarrollo"_s;
        panel.QVObjDsp(branch, unit, user, server);
    };
    s->fill = [](single_window::WCEGAP_FACTORAJE1& panel, RefusedWriterTest& t) {
        for (const auto& [box, text] : {std::pair{u"edtQVVCrvencimientov"_s, u"28/12/2026"_s},
                                        std::pair{u"edtQVVFecelabcegap"_s, u"19/12/2026"_s}}) {
            zeptest::Type(&panel, box, text);
            // The key goes to whichever widget has the focus, which after the typing is the box
            // just filled. Tab leaves it, so that the panel takes the date before the next one is
            // typed. The events run in between for the same reason.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            t.Pump();
        }
        QComboBox* banks = zeptest::ComboBox(&panel, u"dynQVVNobanco"_s);
        ASSERT_NE(banks, nullptr);
        zeptest::Choose(banks, banks->findText(u"BANCO DEL NORTE FACTORAJE"_s));
        QTest::keyClick(banks, Qt::Key_Tab);
        t.Pump();
        // The list is asked for only after both dates and the institution have been taken, since
        // it is made from them. It is checked next: without a row to choose, the voucher would
        // have nothing to pay.
        zeptest::Press(&panel, u"Btn_refresh"_s);
        t.Pump();
        ASSERT_GT(panel.Grid()->model()->rowCount(), 0) << "nothing falls due";
        // The first row is chosen by a click in its second column. The voucher is made from the
        // row chosen, so this is part of the filling and stays in force when a refused press is
        // repeated.
        zeptest::ClickCell(panel.Grid(), panel.Grid()->model()->index(0, 1));
    };
    return NafinVoucher("the Nafin voucher of what an institution is owed",
                        u"single_window/nafin/PELABCEGAPFACTORAJE_MOD.cpp: PELABCEGAPFACTORAJE_MOD::Execute"_s, s);
}

// The file of negotiable contra-recibos for Nacional Financiera, folio 45 sent
// on 5 December 2026, as its panel runs it once the file's name is chosen:
// TRA010203MN4's contra-recibo 9101 of branch 9, unit 4 written and then
// marked exported, in one unit.
ZEP_REFUSED_WRITER(SingleWindowNegotiablesExport)
{
    struct State {
        // The folder is made with the state and removed, with the file in it, when the last holder
        // of the state goes. The press step captures only the path; it is the prepare step's copy
        // of the pointer that keeps the folder there for as long as the case lives.
        QTemporaryDir dir;
    };
    auto s = std::make_shared<State>();
    // Worked out now and not in the press, because the expected messages contain it. They show it
    // with the separators of the platform, whereas the call is given the plain form.
    const QString path = s->dir.filePath(u"FB45.txt"_s);
    const QString row = u"SucCve = 9 AND UopCve = 4 AND Crprovrfc = 'TRA010203MN4' AND CrNumCore = 9101"_s;
    // The contra-recibo carries folio 45, the publication day and CrPublicas 1. The first two are
    // the values that the press passes to the export, so they select this row. The delete clears
    // all of branch 9, so that no other contra-recibo gets into the file.
    const QStringList rows{
        u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s,
        u"DELETE FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'TRA010203MN4'"_s,
        u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial) VALUES (2, "
        "'TRA010203MN4', 1, 4, 'PROVEEDOR 4')"_s,
        u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, CrImpNetoFact, "
        "CrStatus, CrNoZAVOD, CrTipoCompra, Crcapitulo, CrFchRecepcionNafin, CrTipoCR, CrNo_empresa, Crpublicado, "
        "CrVenNafin, CrFolio, CrPublicas, CrCorepaga, CrBanco, CridNafin, Crdescontado, CrFecheQ, CrFactoraje, "
        "CrPagBco) VALUES (9, 4, 'TRA010203MN4', 9101, '2026-12-01 00:00:00', '2026-12-31 00:00:00', 1500.50, 'C', "
        "5001, 'S', 3000, '2026-12-03 00:00:00', 0, 1, '2026-12-05 00:00:00', '2027-01-15 00:00:00', 45, 1, ' ', 0, "
        "0, '0001-01-01 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00')"_s};
    // CrPublicas goes from 1, sent, to 2, exported. The file is written before the mark, and the
    // messages of both steps say so: after a refusal the file exists while the row still reads 1,
    // and the next press writes the same file again.
    return {
        .name = "the file of negotiable contra-recibos for Nacional Financiera",
        .covers = {u"single_window/nafin/PEXPORTANEGOCIABLES_MOD.cpp: single_window::PEXPORTANEGOCIABLES_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.CPPROVEEDORES"_s},
        .prepare =
            [s, rows](RefusedWriterTest& t) {
                // A temporary folder that could not be made would show up as a failure of the
                // export. It is checked here, before the rows are stored, so that the cause is
                // named.
                ASSERT_TRUE(s->dir.isValid());
                t.Exec(rows);
            },
        .steps = {{.what = "the export's mark", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .notDone = u"El archivo %1 se escribió, pero el contra recibo 9101 no se pudo marcar como "
                              "publicado: "_s.arg(QDir::toNativeSeparators(path))},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = u"Los contra recibos del archivo %1 no se pudieron marcar como publicados: "_s.arg(
                       QDir::toNativeSeparators(path))}},
        // as the panel calls it with the file's name chosen
        .press =
            [path](RefusedWriterTest& t) {
                // The status is dropped with its reason, as refused presses are expected to return
                // a bad one. Folio and day are those of the seeded row; a change in one place has
                // to be made in the other.
                qv::data::IgnoreStatus(single_window::PEXPORTANEGOCIABLES_MOD::Execute(
                                           path, 45, qv::Date::fromYmd(2026, 12, 5), u"CAPTURA"_s, 7, 1),
                                       "the case reads what was told and written, not the result");
                t.Pump();
            },
        .written = u"SELECT CrPublicas FROM ZEP.CONTRAR1 WHERE "_s + row,
        .done = u"2"_s,
        .back = {u"UPDATE ZEP.CONTRAR1 SET CrPublicas = 1 WHERE "_s + row},
    };
}

// "No Descontados" of the single window's factoring files, a clerk of branch
// 7: the platform's answer naming contra-recibo 93 of branch 9, unit 4, not
// discounted marks it so with the platform's identifier, its row read
// locked first, one unit for the file.
ZEP_REFUSED_WRITER(SingleWindowNotDiscountedAnswer)
{
    auto s = std::make_shared<zeptest::refusals::AnswerFile>();
    // Used for the delete, the query and the back statement alike. It does not name the supplier,
    // so the delete clears number 93 of that office whoever it belongs to.
    const QString row = u"SucCve = 9 AND UopCve = 4 AND CrNumCore = 93"_s;
    // The row starts with a blank CrCorepaga and CridNafin 0, the two columns that the answer
    // changes. Folio 45, the amount of 310 and the due day agree with the line written into the
    // answer file.
    const QStringList rows{
        u"DELETE FROM ZEP.CONTRAR1 WHERE "_s + row,
        u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, CrImpNetoFact, "
        "CrStatus, CrNoZAVOD, CrTipoCompra, Crcapitulo, CrFchRecepcionNafin, CrTipoCR, CrNo_empresa, Crpublicado, "
        "CrVenNafin, CrFolio, CrCorepaga, CridNafin) VALUES (9, 4, 'GOLJ750315QX2', 93, '2026-12-01 00:00:00', "
        "'2027-01-15 00:00:00', 310, 'C', 5001, 'S', 3000, '2026-12-03 00:00:00', 0, 1, '2026-12-05 00:00:00', "
        "'2027-01-15 00:00:00', 45, ' ', 0)"_s};
    // The number read back is the identifier taken from the answer, 5555, and 0 after a refusal.
    // The condition on CrCorepaga limits the refusals to the update that sets the mark S; the back
    // statement writes a blank there and does not meet it.
    return {
        .name = "the factoring platform's answer of single-window contra-recibos not discounted",
        .covers = {u"single_window/nafin/PVUNODESCONTADOS2_MOD.cpp: single_window::PVUNODESCONTADOS2_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s},
        .prepare =
            [s, rows](RefusedWriterTest& t) {
                t.Exec(rows);
                // One line, ended as a text file of the platform's answers is, with a carriage
                // return and a line feed. Its reference 09040045/93 agrees with the stored row:
                // branch 9, unit 4, folio 45, contra-recibo 93. Written once in prepare, the file
                // is read again at each press.
                s->Write(u"X|09040045/93||01/12/2026|15/01/2027||310|||||||||2|GOLJ750315QX2||||5555|\r\n"_s);
            },
        .steps = {{.what = "the contra-recibo's mark", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrCorepaga = 'S'"_s,
                   .notDone = u"El renglón 1 del archivo answer.txt no se pudo aplicar al contra recibo 93: "_s},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrCorepaga = 'S'"_s, .at = Refusal::At::Commit,
                   .notDone = u"Los contra recibos del archivo answer.txt no se pudieron actualizar: "_s}},
        .press =
            [s](RefusedWriterTest& t) {
                // The clerk belongs to branch 7 and the contra-recibo to branch 9, so the case
                // also shows that the answer is applied by the reference in the file and not by
                // the clerk's own branch.
                zeptest::refusals::ImportAnswer<single_window::PVUNODESCONTADOS2_MOD>(t, *s, u"CAPTURA"_s, short(7));
            },
        .written = u"SELECT CridNafin FROM ZEP.CONTRAR1 WHERE "_s + row,
        .done = u"5555"_s,
        .back = {u"UPDATE ZEP.CONTRAR1 SET CrCorepaga = ' ', CridNafin = 0 WHERE "_s + row},
    };
}
