// The single window's writers when the database refuses one of their
// statements or their commit, on both engines, each pressed as the clerk
// presses it on its own screen: the ZAVOD assignment, the services and the
// maize payment requests and the maize sending to a branch; each refusal
// for every cause the engine has (a duplicate, a check, a not-null, a key, a
// trigger's refusal, a deadlock, a serialization failure; at the commit a
// deferred key, a trigger deferred to it that raises or ends it as a
// deadlock). Each refusal tells the clerk what was not done and why, leaves
// nothing of the press written (no mark, no row, no letter, no portal
// report), the program goes on, and the next press, the cause gone, does
// the work.
#include "tests/support/Refusal.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Simulator.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UserInput.h"

#include "single_window/payment/PMAENVMAIZSUC_MOD.h"
#include "single_window/payment/WMVSOLPAGO.h"
#include "single_window/payment/WVUPONECEGAP.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/report/ReportViewer.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using zeptest::Refusal;

namespace {

const QString kServices = u"LIM880808KL3"_s;   // demo: contra-recibos 101, 102 cheque, 103 transfer
const QString kMaize = u"AGR990909ZZ6"_s;      // demo: supplier 102, FM-0102 freight by transfer
const QString kBranchSupplier = u"RAMS701010BB7"_s;   // demo: supplier 103

// The letters shown, closed; how many there were.
int TakeViewers()
{
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    const int shown = int(viewers.size());
    for (auto* v : viewers)
        delete v;
    return shown;
}

class RefusedWrites : public zeptest::ScreenTest {
protected:
    RefusedWrites()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.VENTAUTEM"_s, u"ZEP.BKVUNICATMP"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.CONTRAR1"_s,
                                      u"ZEP.MAIZ1"_s, u"ZEP.PROV"_s, u"ZEP.PERSONAS"_s, u"CATALOGOS.PARTIDA"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.PERSONAS WHERE SucCve = 1 AND UopCve = 1 AND numero IN (7, 8)"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 7, "
              "'DIANA ISABEL TORRES LEAL', 'ANALISTA DE VENTANILLA UNICA', 'VENTANILLA UNICA')"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 8, "
              "'ROBERTO CARLOS NAVA GIL', 'COORDINADOR DE ACOPIO', 'ACOPIO')"_s,
              u"DELETE FROM ZEP.MAIZ1 WHERE MaProvNum = 102 AND madocumento NOT LIKE 'FM-%'"_s,
              u"DELETE FROM ZEP.PROV WHERE provcls = 7 AND provnum = 3"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provbco, provcta) VALUES (7, 3, "
              "'LIMPIEZA INTEGRAL DEL BAJIO SA', 'LIM880808KL3', 'BANORTE', '7788990011')"_s,
              // the ZAVOD assignment's: contra-recibo 101 open and unpublished, its open invoice, the item
              u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0, Crpublicado = '0001-01-01 00:00:00' WHERE Crprovrfc = "
              "'LIM880808KL3' AND CrNumCore = 101"_s,
              u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FactCR, Fstatus, "
              "FFolioFiscal, FechaFact, FCEGAP, FTipoCR) VALUES (1, 1, 'LIM880808KL3', 'R-1', 1, 101, 'C', 'U-R1', "
              "'2026-11-05 00:00:00', 0, 0)"_s,
              u"DELETE FROM CATALOGOS.PARTIDA WHERE PARTAYO = 2026 AND PARTCVE = 211"_s,
              u"INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTPUB, CAPITCVE) VALUES (2026, 211, 1, 2000)"_s,
              // the sending's: one pending type-3 line of supplier 103
              u"DELETE FROM ZEP.MAIZ1 WHERE MaProvNum = 103"_s,
              u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
              "maconsecutivo, matidocumento, maestatu, maiva, MaIepsImporte, maimpretension, mapartida, mafedocumento, "
              "maferecepcion, mafevencimiento, macorenume, maconcepto, mavolumen, mactounitario, maivatasa, "
              "maretension, matipopago, ma_cheque, mamonpag, mafecpag, manumbco, manumcta, maseleccion, masuccve, "
              "mauopcve, manametipag, mafolsolpag, masuccveenv, mauopcveenv, mamovto, macegap, MaIeps, "
              "MaFolioFiscal, MaCeCopreDet) VALUES ('CM-2026-103', 1, 1, 3, 103, 1, 'RS-0321', 1, 1, 'C', 0, 0, 0, "
              "22100001, '2026-12-02 00:00:00', '2026-12-03 00:00:00', '2027-01-02 00:00:00', 0, 1, 10, 100.00, 0, 0, "
              "3, 0, 0, '0001-01-01 00:00:00', 0, ' ', 0, 0, 0, ' ', 0, 0, 0, ' ', 0, 0, ' ', 0)"_s});
    }
    void TearDown() override
    {
        TakeViewers();
        ScreenTest::TearDown();
    }

public:
    // The clerk's presses, each on the writer's own screen.
    void AssignZavod()
    {
        single_window::WVUPONECEGAP screen;
        screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short b = 1, u = 1;
        QString r = kServices, name = u"Limpieza integral"_s, user = u"OTRO"_s;
        int supplier = 10000, number = 101;
        qv::Date date = qv::Date::fromYmd(2026, 11, 20);
        qv::Currency amount = qv::Currency::fromText(u"1160.01"_s);
        screen.QVObjDsp(b, u, r, supplier, name, number, date, amount, user);
        Pump();
        zeptest::Type(&screen, u"edtQVVCgayo"_s, u"2026"_s);
        zeptest::Type(&screen, u"edtQVVCgFolioDef"_s, u"55"_s);
        QWidget* manual = screen.Values().RadioButton(u"radQVVZavod"_s, 2);
        ASSERT_TRUE(manual && manual->isEnabled());
        QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(8, manual->height() / 2));   // on its mark
        Pump();
        ASSERT_TRUE(screen.Control(u"edtQVVPartcve"_s)->isEnabled());
        zeptest::Type(&screen, u"edtQVVPartcve"_s, u"211"_s);
        const int before = int(messages.size());
        zeptest::Press(&screen, u"Btn_enter"_s);
        Pump();
        // the screen closes after the assignment's message, whatever it says
        EXPECT_GT(messages.size(), before) << "closed without a word";
        EXPECT_FALSE(screen.isOpen());
    }
    void Request(bool maize)
    {
        single_window::WMVSOLPAGO form;
        form.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        if (maize)
            form.QVObjDsp(short(1), short(1), kMaize, qv::Currency::fromText(u"160"_s), qv::Currency(), short(2));
        else
            form.QVObjDsp(short(1), short(1), kServices, qv::Currency::fromText(u"75.25"_s),
                          qv::Currency::fromText(u"1700.50"_s), short(1));
        Pump();
        if (!maize)
            zeptest::Type(&form, u"edtQVVFolche"_s, u"601"_s);
        zeptest::Type(&form, u"edtQVVFolban"_s, maize ? u"603"_s : u"602"_s);
        const int before = int(messages.size());
        zeptest::Press(&form, u"Btn_enter"_s);
        Pump();
        requestStayed = form.isVisible();
        // a request not stored keeps its screen and what was typed
        if (messages.size() > before) {
            EXPECT_TRUE(requestStayed);
            EXPECT_EQ(zeptest::LineEdit(&form, u"edtQVVFolban"_s)->text().trimmed(), maize ? u"603"_s : u"602"_s);
        }
    }
    void SendToBranch()
    {
        QTimer::singleShot(0, zeptest::ThisTest(), [] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            zeptest::Type(dialog, u"AskTBox0"_s, u"41"_s);
            zeptest::Press(dialog, u"AskBtn0"_s);
        });
        QString contract;
        qv::data::IgnoreStatus(PMAENVMAIZSUC_MOD::Execute({.branch = 5, .unit = 1, .fromBranch = 1, .fromUnit = 1, .supplierRfc = kBranchSupplier,
                                    .bank = 72, .account = u"00999888777"_s,
                                    .callerTotal = qv::Currency::fromText(u"1"_s)},
                                   contract), "the case checks what the run left in the tables and told the clerk");
        Pump();
    }

protected:
    bool requestStayed = false;
};

// Each writer, what it leaves written ("" for nothing) and how it is set
// back for the next case; each write the database refuses, at the statement
// or at the commit, for each cause the engine has there (zeptest::Refusal),
// and what the clerk is told: what was not done, then why.
struct Refused {
    const char* what;
    QString table, event, when;
    Refusal::At at;
    QString notDone;     // the start of the clerk's message: what was not done
    QString duplicate;   // the whole start told for a duplicate key, where the writer names it its own way
};
struct Writer {
    const char* name;
    std::function<void(RefusedWrites&)> press;
    QString written;   // the query of what the press leaves
    QString done;      // what a press that went through leaves
    QStringList back;  // sets the rows back
    bool letter;       // a letter is shown once the work is stored
    QList<Refused> refusals;
};

TEST_P(RefusedWrites, AWriteOrCommitTheDatabaseRefusesIsToldAndLeavesNothing)
{
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    const zeptest::FixedDay december(QDate(2026, 12, 19));   // the assignment's manual mode is offered
    const QString zavodNotDone = u"No se asignó el número de zavod al contra recibo 101: "_s;
    const QString requestNotStored = u"No se guardó la solicitud: "_s;
    const QString noRequest = u"No se guardó "_s;
    const Writer writers[] = {
        {"the ZAVOD assignment", [](RefusedWrites& t) { t.AssignZavod(); },
         u"SELECT c.CrNoZAVOD || '/' || c.CrPublicas || '/' || f.FCEGAP FROM ZEP.CONTRAR1 c JOIN ZEP.FFACTURAS1 f ON "
         "f.FactCR = c.CrNumCore AND f.FProvrfc = c.Crprovrfc WHERE c.Crprovrfc = 'LIM880808KL3' AND c.CrNumCore = "
         "101"_s,
         u"55/1/55"_s,
         {u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0, CrPublicas = 0 WHERE Crprovrfc = 'LIM880808KL3' AND CrNumCore = "
          "101"_s,
          u"UPDATE ZEP.FFACTURAS1 SET FCEGAP = 0 WHERE FactNumero = 'R-1'"_s},
         false,
         {{"the contra-recibo's ZAVOD", u"ZEP.CONTRAR1"_s, u"UPDATE"_s, u"NEW.CrNoZAVOD = 55"_s,
           Refusal::At::Statement, zavodNotDone, {}},
          {"its invoices' ZAVOD", u"ZEP.FFACTURAS1"_s, u"UPDATE"_s, u"NEW.FCEGAP = 55"_s, Refusal::At::Statement,
           zavodNotDone, {}},
          {"the commit", u"ZEP.CONTRAR1"_s, u"UPDATE"_s, u"NEW.CrNoZAVOD = 55"_s, Refusal::At::Commit, zavodNotDone,
           {}}}},
        {"the services payment request", [](RefusedWrites& t) { t.Request(false); },
         u"SELECT (SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tffolio IN (601, 602)) || '/' || (SELECT COUNT(*) FROM "
         "ZEP.CONTRAR1 WHERE Crfolsolpag IN (601, 602))"_s,
         u"2/3"_s,
         {u"DELETE FROM ZEP.VENTAUTEM WHERE tffolio IN (601, 602)"_s,
          u"UPDATE ZEP.CONTRAR1 SET CrBandera = 0, Crfolsolpag = 0 WHERE Crfolsolpag IN (601, 602)"_s},
         true,
         {{"a contra-recibo's mark", u"ZEP.CONTRAR1"_s, u"UPDATE"_s, u"NEW.CrBandera = 1"_s, Refusal::At::Statement,
           noRequest + u"la solicitud de pago 601 (la marca en el contra recibo 101): "_s, {}},
          {"the request's row", u"ZEP.VENTAUTEM"_s, u"INSERT"_s, QString(), Refusal::At::Statement,
           noRequest + u"la solicitud de pago 601: "_s, u"Ya existe el registro"_s},
          {"the commit", u"ZEP.VENTAUTEM"_s, u"INSERT"_s, QString(), Refusal::At::Commit, requestNotStored, {}}}},
        {"the maize payment request", [](RefusedWrites& t) { t.Request(true); },
         u"SELECT (SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tffolio = 603) || '/' || (SELECT COUNT(*) FROM ZEP.MAIZ1 "
         "WHERE mafolsolpag = 603)"_s,
         u"1/1"_s,
         {u"DELETE FROM ZEP.VENTAUTEM WHERE tffolio = 603"_s,
          u"UPDATE ZEP.MAIZ1 SET maseleccion = 0, mafolsolpag = 0, mamovto = ' ' WHERE mafolsolpag = 603"_s},
         true,
         {{"a maize line's mark", u"ZEP.MAIZ1"_s, u"UPDATE"_s, u"NEW.maseleccion = 1"_s, Refusal::At::Statement,
           noRequest + u"la solicitud de pago 603 (la marca en la factura FM-0102, renglón 1): "_s, {}},
          {"the commit", u"ZEP.VENTAUTEM"_s, u"INSERT"_s, QString(), Refusal::At::Commit, requestNotStored, {}}}},
        {"the maize sending to a branch", [](RefusedWrites& t) { t.SendToBranch(); },
         u"SELECT (SELECT COUNT(*) FROM ZEP.BKVUNICATMP WHERE SucCve = 5 AND bkvufolio = 41) || '/' || (SELECT "
         "COUNT(*) FROM ZEP.MAIZ1 WHERE MaProvNum = 103 AND mafolsolpag = 41)"_s,
         u"1/1"_s,
         {u"DELETE FROM ZEP.BKVUNICATMP WHERE SucCve = 5 AND bkvufolio = 41"_s,
          u"UPDATE ZEP.MAIZ1 SET maseleccion = 0, mafolsolpag = 0, mamovto = ' ', masuccve = 0, mauopcve = 0 WHERE "
          "MaProvNum = 103"_s},
         true,
         {{"a maize line's mark", u"ZEP.MAIZ1"_s, u"UPDATE"_s, u"NEW.maseleccion = 1"_s, Refusal::At::Statement,
           noRequest + u"la solicitud de pago 41 (la marca en la factura RS-0321, renglón 1): "_s, {}},
          {"the commit", u"ZEP.BKVUNICATMP"_s, u"INSERT"_s, QString(), Refusal::At::Commit, requestNotStored, {}}}},
    };
    const auto exec = [this](const QStringList& sql) { Exec(sql); };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        const QString nothing = Peek(w.written);
        ASSERT_NE(nothing, w.done);
        for (const Refused& r : w.refusals) {
            SCOPED_TRACE(r.what);
            for (const Refusal::Cause cause : Refusal::Causes(GetParam(), r.at)) {
                SCOPED_TRACE(Refusal::Name(cause));
                TakeViewers();
                sim.Clear(zeptest::Simulator::Polizas);
                {
                    Refusal refused(GetParam(), exec, r.table, r.event, r.when, r.at, cause);
                    messages.clear();
                    w.press(*this);
                    ASSERT_FALSE(HasFatalFailure());
                    EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
                    const QString told = cause == Refusal::Cause::Duplicate && !r.duplicate.isEmpty()
                                             ? r.duplicate
                                             : r.notDone + Refusal::Told(GetParam(), r.at, cause);
                    EXPECT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
                    EXPECT_TRUE(!messages.isEmpty() && messages.last().startsWith(told))
                        << "told: " << messages.join(u" | "_s).toStdString() << "\nnot: " << told.toStdString();
                    EXPECT_EQ(Peek(w.written), nothing) << "written in part";
                    EXPECT_EQ(TakeViewers(), 0) << "a letter of work not stored";
                    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 0) << "the portal told of work not stored";
                }
                // the cause gone, the next press does the work
                messages.clear();
                w.press(*this);
                EXPECT_EQ(Peek(w.written), w.done) << messages.join(u" | "_s).toStdString();
                if (w.letter)
                    EXPECT_EQ(TakeViewers(), 1);
                Exec(w.back);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RefusedWrites, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
