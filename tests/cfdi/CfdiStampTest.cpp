// Stamping against the services simulator: the UUID stored and spread only
// after a real stamp; refusals, faults, time-outs and lost answers leave the
// document unstamped and recoverable, and nothing is stamped twice.
#include "CfdiDb.h"

#include "tests/support/OtherProgramCommits.h"
#include "tests/support/Programs.h"
#include "tests/support/Refusal.h"
#include "tests/support/RunDay.h"
#include "tests/support/Simulator.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/cfdi/StampedUuid.h"
#include "revenue/cfdi/WWKGENERACFDOLD.h"
#include "runtime/core/Clock.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "security/SecurityProgram.h"
#include "tests/support/UserInput.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QJsonObject>
#include <QThread>
#include <QTimer>

#include <vector>

using namespace cfditest;

namespace {

class CfdiStamp : public CfdiDbTest {
protected:
    // PCFDIV3_MOD as the fiscal-documents panel calls it.
    QString Stamp(const char* series, const char* folio, short origin = 0, const char* env = "Produccion") {
        int approval = 0, tipo = 0;
        QString uuid = QStringLiteral("left over");
        PCFDIV3_MOD::Execute(cfd, Doc(series, folio), approval, 2009, uuid, tipo, QString::fromLatin1(env), origin);
        return uuid;
    }
    // A UUID stored with its spread to what the document charges, then the
    // commercial system told, as the stamping and its caller do.
    void Spread(QString uuid, short tipdoc = 1, const char* series = "FC", const char* folio = "00000002",
                short kind = 0, int core = 0) {
        revenue::documents::DocumentKey key = Doc(series, folio);
        key.tipdoc = tipdoc;
        QString why;
        ASSERT_EQ(revenue::cfdi::StoreUuid(key, uuid, QStringLiteral("3.3"), &why,
                                           {.spread = revenue::cfdi::UuidSpread{
                                                .coreFolio = core, .year = 2026, .client = 250, .tipoCoreNE = kind}}),
                  revenue::cfdi::UuidStored::Stored)
            << why.toStdString();
        PMARCACARGA1UID_MOD::Execute(key, uuid, 0);
    }
    QString Fact2Uuid() { return Peek("SELECT CgFolioCFDI FROM ZEP.FACT2 WHERE numser = 'FC'").trimmed(); }
    QString RegisterUuid() { return Peek("SELECT RFFolioFiscal FROM ZEP.REMISIONFACTURADA").trimmed(); }

    CFD cfd;
};

TEST_P(CfdiStamp, StampedDocumentStoresItsUuidOpensItsPageAndIsReportedOnce) {
    const QString uuid = Stamp("FC", "00000002");
    ASSERT_TRUE(LooksLikeUuid(uuid)) << uuid.toStdString() << " " << messages.join(" | ").toStdString();
    EXPECT_EQ(uuid, Sim().UuidOf("FC", "00000002"));
    EXPECT_EQ(FolioFiscal("FC", "00000002"), uuid);
    EXPECT_EQ(Peek("SELECT CfdiVersion FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00000002'").trimmed(), "3.3");
    EXPECT_EQ(Shown("CFDI Generado con Exito...  Proceda a imprimir"), 1);
    EXPECT_EQ(opened, QStringList{"http://print.zep.test/cfdi/servlet/arprvimprimirfactura?" + uuid});
    EXPECT_TRUE(QFile::exists(CfdFolder() + "/FC-00000002.xml"));
    // Never sent before: stamped once without asking the lookup; the portal
    // told once.
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 0);
    EXPECT_EQ(Sim().Stamped().size(), 1);
    const QJsonArray polizas = Sim().Calls(zeptest::Simulator::Polizas);
    ASSERT_EQ(polizas.size(), 1);
    EXPECT_TRUE(polizas[0].toObject()["Strxml"].toString().contains("UUID=\"" + uuid + "\" TIPO=\"2\""));

    // The spread, with the UUID's store: budget row and register row hold
    // it; told by the caller, the commercial system marks the remission once
    // through each of them.
    EXPECT_EQ(Fact2Uuid(), uuid);
    EXPECT_EQ(RegisterUuid(), uuid);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Keld151).size(), 0);
    PMARCACARGA1UID_MOD::Execute(Doc("FC", "00000002"), uuid, 0);
    const QJsonArray marks = Sim().Calls(zeptest::Simulator::Keld151);
    ASSERT_EQ(marks.size(), 2);
    for (const auto& m : marks) {
        EXPECT_EQ(m.toObject()["Marcar"].toString(), "1");
        EXPECT_EQ(m.toObject()["Uuid"].toString(), uuid);
        EXPECT_EQ(m.toObject()["Keld_docord"].toString(), "8123");
    }

    // Called again for the stamped document: nothing is sent.
    messages.clear();
    EXPECT_EQ(Stamp("FC", "00000002", 2), uuid);
    EXPECT_EQ(Sim().Stamped().size(), 1);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_P(CfdiStamp, QaEnvironmentOpensTheQaPrintPage) {
    const QString uuid = Stamp("ND", "00000001", 2, "Ambiente QA  ");
    ASSERT_TRUE(LooksLikeUuid(uuid));
    EXPECT_TRUE(messages.isEmpty());   // quiet for the batch, the page still opens
    EXPECT_EQ(opened, QStringList{"http://printqa.zep.test:8080/Web_CFDI/servlet/arprvimprimirfactura?" + uuid});
}

TEST_P(CfdiStamp, RefusalOrSuccessWithoutUuidStoresAndSpreadsNothing) {
    for (const char* behaviour : {"refuse", "empty-uuid"}) {
        SCOPED_TRACE(behaviour);
        Sim().Reset();
        messages.clear();
        opened.clear();
        Sim().Behave(zeptest::Simulator::Main, QString::fromLatin1(behaviour));
        const QString uuid = Stamp("FC", "00000002");
        EXPECT_TRUE(uuid.isEmpty());
        EXPECT_EQ(Shown("NO Fue Posible Timbrar el Documento"), 1);
        EXPECT_EQ(Shown("Verifica los valores de tu Documento ..."), 1);
        EXPECT_EQ(FolioFiscal("FC", "00000002"), "");
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 0);
        // Nothing is spread, and the caller tells the commercial system of
        // nothing for the empty UUID.
        PMARCACARGA1UID_MOD::Execute(Doc("FC", "00000002"), uuid, 0);
        EXPECT_EQ(Fact2Uuid(), "");
        EXPECT_EQ(RegisterUuid(), "");
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Keld151).size(), 0);
    }
}

// The database refuses the document's stamping mark, its write or its
// commit: nothing is sent to be stamped, the clerk is told why, and the
// next stamp, the cause gone, stamps it once.
TEST_P(CfdiStamp, AStampingMarkTheDatabaseRefusesSendsNothing) {
    const struct {
        const char* what;
        zeptest::Refusal::At at;
        const char* cause;
    } cases[] = {{"the mark's write", zeptest::Refusal::At::Statement, "ya existe un registro con esa llave"},
                 {"the mark's commit", zeptest::Refusal::At::Commit, "la base de datos no lo aceptó ("}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({"UPDATE ZEP.FACT SET FolioFiscal = ' ', FacTimbrando = ' ' WHERE numser = 'FC' AND numfact = '00000002'"});
        Sim().Reset();
        messages.clear();
        {
            zeptest::Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, "ZEP.FACT", "UPDATE",
                                     "NEW.FacTimbrando LIKE '2%'", c.at);
            EXPECT_FALSE(LooksLikeUuid(Stamp("FC", "00000002")));
            EXPECT_EQ(Sim().Stamped().size(), 0) << "stamped without its mark";
            ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
            EXPECT_TRUE(messages[0].startsWith(QStringLiteral("No fue posible marcar el documento FC-00000002 (Factura) "
                                                              "como enviado a timbrar (") + QString::fromUtf8(c.cause)))
                << messages[0].toStdString();
            EXPECT_EQ(FolioFiscal("FC", "00000002"), "");
            EXPECT_EQ(Peek("SELECT FacTimbrando FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00000002'").trimmed(),
                      "");
        }
        messages.clear();
        const QString uuid = Stamp("FC", "00000002");
        EXPECT_TRUE(LooksLikeUuid(uuid)) << messages.join(" | ").toStdString();
        EXPECT_EQ(Sim().Stamped().size(), 1);
        EXPECT_EQ(FolioFiscal("FC", "00000002"), uuid);
    }
}

// A document another program sent long ago and left marked: the lookup
// service cannot be asked, so nothing is sent and the old mark is to go back.
// The database refuses to put it back: the clerk is told so with the cause,
// this program's mark stays (which says the same: the document went out),
// and the next stamp asks the lookup first and stamps the document once.
TEST_P(CfdiStamp, AMarkTheDatabaseDoesNotPutBackIsToldAndTheNextStampAsksFirst) {
    const QString old = QStringLiteral("2020-01-02 03:04:05 otro-equipo/OTRO/4242/abc");
    Exec({"UPDATE ZEP.FACT SET FacTimbrando = '" + old + "' WHERE numser = 'FC' AND numfact = '00000002'"});
    Sim().Fault(zeptest::Simulator::BuscaUUID);
    messages.clear();
    {
        zeptest::Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, "ZEP.FACT", "UPDATE",
                                 "NEW.FacTimbrando LIKE '2020-01-02%'", zeptest::Refusal::At::Statement,
                                 zeptest::Refusal::Cause::Check);
        EXPECT_TRUE(Stamp("FC", "00000002").isEmpty());
    }
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith("NO Fue Posible Timbrar el Documento")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("No se quitó la marca de envío a timbrar del documento FC-00000002 "
                                                    "(Factura): la base de datos no lo aceptó (")))
        << messages[0].toStdString();
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);
    const QString left =
        Peek("SELECT FacTimbrando FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00000002'").trimmed();
    EXPECT_FALSE(left.isEmpty());
    EXPECT_NE(left, old);

    Sim().Answer(zeptest::Simulator::BuscaUUID);
    Sim().Clear(zeptest::Simulator::BuscaUUID);
    messages.clear();
    EXPECT_TRUE(LooksLikeUuid(Stamp("FC", "00000002"))) << messages.join(" | ").toStdString();
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 1);
    EXPECT_EQ(Sim().Stamped().size(), 1);
}

TEST_P(CfdiStamp, FaultsAndTimeOutsAreToldAndTheDocumentStaysUnstamped) {
    Sim().SetTimeout(1);
    struct Case { const char* name; std::function<void()> fail; } cases[] = {
        {"fault", [] { Sim().Fault(zeptest::Simulator::Main); }},
        {"time-out", [] { Sim().TimeOut(zeptest::Simulator::Main); }},
        {"http error", [] { Sim().HttpError(zeptest::Simulator::Main, 503); }},
        {"garbage", [] { Sim().Malformed(zeptest::Simulator::Main); }},
        {"lookup fault", [] { Sim().Fault(zeptest::Simulator::BuscaUUID); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim().Answer(zeptest::Simulator::Main);
        Sim().Answer(zeptest::Simulator::BuscaUUID);
        Sim().Clear(zeptest::Simulator::Main);
        messages.clear();
        c.fail();
        EXPECT_TRUE(Stamp("FC", "00000002").isEmpty());
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].startsWith("NO Fue Posible Timbrar el Documento")) << messages[0].toStdString();
        EXPECT_EQ(FolioFiscal("FC", "00000002"), "");
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 0);
        // The batch gets the same text to report.
        EXPECT_EQ(PCFDIV3_MOD::LastError(), messages[0]);
    }
    // Once the service answers, the document is stamped.
    Sim().Answer(zeptest::Simulator::Main);
    Sim().Answer(zeptest::Simulator::BuscaUUID);
    const QString uuid = Stamp("FC", "00000002");
    EXPECT_TRUE(LooksLikeUuid(uuid));
    EXPECT_EQ(FolioFiscal("FC", "00000002"), uuid);
}

TEST_P(CfdiStamp, LostAnswerIsRecoveredFromTheGenerationScreenWithoutASecondStamp) {
    Sim().LoseAnswer(zeptest::Simulator::Main);
    EXPECT_TRUE(Stamp("FC", "00000002").isEmpty());
    EXPECT_EQ(Shown("NO Fue Posible Timbrar el Documento"), 1);
    EXPECT_EQ(FolioFiscal("FC", "00000002"), "");
    ASSERT_EQ(Sim().Stamped().size(), 1);   // the service did stamp it
    const QString stamped = Sim().UuidOf("FC", "00000002");
    // Sent once: the dropped connection does not post it again.
    const auto mainCalls = Sim().Calls(zeptest::Simulator::Main).size();
    EXPECT_EQ(mainCalls, 1);
    Sim().Answer(zeptest::Simulator::Main);
    messages.clear();
    opened.clear();

    revenue::WWKGENERACFDOLD screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    screen.environment = QStringLiteral("Produccion");
    short branch = 1, unit = 1;
    screen.QVObjDsp(branch, unit);
    Pump();
    EXPECT_EQ(zeptest::LineEdit(&screen, revenue::cfdi::DocumentNumberForm::Series)->text(),
              "FC");   // the unit's invoice series
    zeptest::Type(&screen, revenue::cfdi::DocumentNumberForm::Number, QStringLiteral("00000002"));
    zeptest::Press(&screen, QStringLiteral("qvBtn7"));   // "Generar / Imprimir CFDI"
    EXPECT_EQ(screen.lastOutcome(), revenue::WWKGENERACFDOLD::Outcome::Recovered);
    EXPECT_EQ(FolioFiscal("FC", "00000002"), stamped);
    EXPECT_EQ(Sim().Stamped().size(), 1);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), mainCalls);
    EXPECT_EQ(Fact2Uuid(), stamped);
    EXPECT_EQ(RegisterUuid(), stamped);
    EXPECT_EQ(opened, QStringList{"http://print.zep.test/cfdi/servlet/arprvimprimirfactura?" + stamped});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    screen.Unload();
    Pump();
}

// Another program writes while the stamp is on its way. The UUID the service
// gave waits for the database as every write does and is stored once it is
// free; when the clerk gives the wait up, the document is told stamped with
// that UUID and waiting to be recorded (never "Generado con Exito", no page,
// no portal report), and the next attempt stores that UUID with no second stamp.
TEST_P(CfdiStamp, AStampMetByAnotherProgramsWriteWaitsForItAndIsNeverToldDoneUnstored) {
    const struct {
        const char* what;
        bool givenUp;
    } cases[] = {{"freed while waited for", false}, {"wait given up", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({"UPDATE ZEP.FACT SET FolioFiscal = ' ', CfdiVersion = ' ', FacTimbrando = ' ' "
              "WHERE numser = 'FC' AND numfact = '00000002'"});
        Sim().Reset();
        Sim().Behave(zeptest::Simulator::Main, QStringLiteral("delay"), {{QStringLiteral("delay_ms"), 400}});
        messages.clear();
        opened.clear();
        // Once the document is marked and on its way, the other program takes
        // the database (the embedded engine's write lock, the server's row).
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        bool held = false;
        QTimer take;
        take.setInterval(5);
        QObject::connect(&take, &QTimer::timeout, [&] {
            if (held ||
                Peek("SELECT FacTimbrando FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00000002'").trimmed().isEmpty())
                return;
            held = other->exec(QStringLiteral("UPDATE ZEP.FACT SET reimp = reimp WHERE numser = 'FC' AND numfact = "
                                              "'00000002'")) == 0;
            take.stop();
        });
        take.start();
        QString uuid;
        if (!c.givenUp) {
            auto watch = GetParam() == zeptest::Engine::Postgres ? OtherProgram() : nullptr;
            EXPECT_TRUE(zeptest::OtherCommitsAtFirstWait(other, watch.get(), [&] { uuid = Stamp("FC", "00000002"); }));
        } else {
            int waits = 0;
            const auto previous = qv::data::SetLockWaitHook([&](int, const QString&) {
                ++waits;
                return false;   // the clerk's Cancel
            });
            uuid = Stamp("FC", "00000002");
            qv::data::SetLockWaitHook(previous);
            EXPECT_GE(waits, 1);
        }
        take.stop();
        ASSERT_TRUE(held) << messages.join(" | ").toStdString();
        const QString given = Sim().UuidOf("FC", "00000002");
        ASSERT_TRUE(LooksLikeUuid(given));
        EXPECT_EQ(Sim().Stamped().size(), 1);
        if (!c.givenUp) {
            EXPECT_EQ(uuid, given);
            EXPECT_EQ(FolioFiscal("FC", "00000002"), given);
            EXPECT_EQ(Shown("CFDI Generado con Exito...  Proceda a imprimir"), 1);
            EXPECT_EQ(opened.size(), 1);
            EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 1);
            continue;
        }
        other->commit();
        EXPECT_TRUE(uuid.isEmpty());
        EXPECT_EQ(FolioFiscal("FC", "00000002"), "");
        EXPECT_EQ(Shown(QStringLiteral("El documento %1 fue timbrado con el UUID %2 y está en espera de registrarse")
                            .arg(Doc("FC", "00000002").LongName(), given)),
                  1)
            << messages.join(" | ").toStdString();
        EXPECT_EQ(Shown("Generado con Exito"), 0);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 0);
        EXPECT_EQ(PCFDIV3_MOD::UnrecordedUuid(), given);
        // Again, the database free: that UUID is stored, nothing stamped twice.
        messages.clear();
        EXPECT_EQ(Stamp("FC", "00000002"), given);
        EXPECT_EQ(FolioFiscal("FC", "00000002"), given);
        EXPECT_EQ(Sim().Stamped().size(), 1);
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 1);
        EXPECT_EQ(Shown("CFDI Generado con Exito...  Proceda a imprimir"), 1);
    }
}

// The program that was given the UUID ends before it could store it: another
// program kept the document past the clerk's wait, the clerk was told the
// UUID waits to be recorded, and the UUID that program kept for its own retry
// is gone with it; its "being stamped" mark stays. Another clerk is told the
// document is being stamped in another session and to wait, until the mark
// is older than the stamping call can take; then the lookup's UUID is stored.
// The same clerk on the same machine, whose program that held the mark is no
// longer running, gets it stored at once. So on stamping again (as the
// pending-stamping panel does) and from "Generar / Imprimir CFDI". One stamp
// in all.
TEST_P(CfdiStamp, AUuidItsProgramEndedWithoutStoringIsStoredByTheNextOneWithoutASecondStamp) {
    enum Path { StampAgain, GenerationScreen };
    const struct {
        const char* what;
        const char* account;   // of the next attempt
        bool waitsForStale;
        Path path;
    } cases[] = {{"the same clerk on this machine, at once", "CAPTURA", false, StampAgain},
                 {"another clerk, once the mark is stale", "OTRO", true, StampAgain},
                 {"another clerk from the generation screen, once the mark is stale", "OTRO", true, GenerationScreen}};
    const QString invoice = QStringLiteral(" WHERE numser = 'FC' AND numfact = '00000002' AND tipdoc = 1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({"UPDATE ZEP.FACT SET FolioFiscal = ' ', CfdiVersion = ' ', FacTimbrando = ' '" + invoice});
        Sim().Reset();
        // Long enough for the other program to take the document meanwhile.
        Sim().Behave(zeptest::Simulator::Main, QStringLiteral("delay"), {{QStringLiteral("delay_ms"), 1500}});

        // The clerk CAPTURA stamps it in a program of its own.
        const bool sqlite = GetParam() == zeptest::Engine::Sqlite;
        zeptest::Programs first(QStringLiteral("cfdi_worker"),
                                std::vector<QStringList>{{sqlite ? QStringLiteral("sqlite") : QStringLiteral("pg"),
                                                          sqlite ? settings.sqlitePath : settings.connInfo,
                                                          Sim().LocationFile(), CfdFolder(), QStringLiteral("CAPTURA"),
                                                          "1", "1", "1", "FC", "00000002", "3", "1"}});
        ASSERT_TRUE(first.Ready()) << first.Problem().toStdString();
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        first.Go();
        // Once the document is marked and on its way, the other program takes
        // it (the embedded engine's database, the server's row).
        bool held = false;
        for (const QDeadlineTimer deadline(30000); !held && !deadline.hasExpired();) {
            if (!Peek("SELECT FacTimbrando FROM ZEP.FACT" + invoice).trimmed().isEmpty())
                held = other->exec("UPDATE ZEP.FACT SET reimp = reimp" + invoice) == 0;
            else
                QThread::msleep(5);
        }
        ASSERT_TRUE(held) << first.Problem().toStdString();
        ASSERT_TRUE(first.Finish(60000)) << first.Problem().toStdString();
        EXPECT_TRUE(first.AllWaiting(1000)) << first.Problem().toStdString();
        ASSERT_EQ(other->commit(), 0);
        const QString given = Sim().UuidOf("FC", "00000002");
        ASSERT_TRUE(LooksLikeUuid(given)) << first.Problem().toStdString();
        ASSERT_EQ(first.Operations(0).size(), 1u) << first.Problem().toStdString();
        EXPECT_EQ(first.Operations(0)[0].gave, QStringList({"-", given, "waiting"})) << first.Problem().toStdString();
        EXPECT_EQ(FolioFiscal("FC", "00000002"), "");
        const QString mark = Peek("SELECT FacTimbrando FROM ZEP.FACT" + invoice).trimmed();
        EXPECT_TRUE(mark.contains("/CAPTURA/")) << mark.toStdString();
        EXPECT_EQ(Sim().Stamps("FC", "00000002"), 1);

        // The next attempt, in this program.
        Sim().Answer(zeptest::Simulator::Main);
        qv::security::Session::Start(QString::fromLatin1(c.account));
        struct Back {
            ~Back() {
                qv::clock::FixTodayForTests(zeptest::RunDay());
                qv::security::Session::End();
            }
        } back;
        const auto attempt = [&] {
            messages.clear();
            opened.clear();
            if (c.path == StampAgain)
                return Stamp("FC", "00000002");
            revenue::WWKGENERACFDOLD screen;
            screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
            screen.environment = QStringLiteral("Produccion");
            short branch = 1, unit = 1;
            screen.QVObjDsp(branch, unit);
            Pump();
            zeptest::Type(&screen, revenue::cfdi::DocumentNumberForm::Series, QStringLiteral("FC"));
            zeptest::Type(&screen, revenue::cfdi::DocumentNumberForm::Number, QStringLiteral("00000002"));
            zeptest::Press(&screen, QStringLiteral("qvBtn7"));   // "Generar / Imprimir CFDI"
            Pump();
            const auto outcome = screen.lastOutcome();
            screen.Unload();
            Pump();
            return outcome == revenue::WWKGENERACFDOLD::Outcome::Recovered ? FolioFiscal("FC", "00000002") : QString();
        };
        if (c.waitsForStale) {
            EXPECT_TRUE(attempt().isEmpty());
            EXPECT_EQ(Shown("se está timbrando en otra sesión"), 1) << messages.join(" | ").toStdString();
            EXPECT_EQ(Shown("Espere a que termine"), 1) << messages.join(" | ").toStdString();
            EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 0);
            EXPECT_EQ(FolioFiscal("FC", "00000002"), "");
            // Two days on (the time of day runs on): well past the mark's stale time.
            qv::clock::FixTodayForTests(qv::clock::Today().addDays(2));
        }
        EXPECT_EQ(attempt(), given) << messages.join(" | ").toStdString();
        EXPECT_EQ(FolioFiscal("FC", "00000002"), given);
        EXPECT_EQ(Peek("SELECT FacTimbrando FROM ZEP.FACT" + invoice).trimmed(), "");
        EXPECT_EQ(Shown("CFDI Generado con Exito...  Proceda a imprimir"), c.path == StampAgain ? 1 : 0)
            << messages.join(" | ").toStdString();
        EXPECT_EQ(Shown("espera"), 0) << messages.join(" | ").toStdString();
        EXPECT_EQ(opened, QStringList{"http://print.zep.test/cfdi/servlet/arprvimprimirfactura?" + given});
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 1);
        EXPECT_EQ(Sim().Stamps("FC", "00000002"), 1);
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 1);
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 1);
    }
}

TEST_P(CfdiStamp, MissingDocumentOrSubstitutionWithoutItsUuidIsNeverSent) {
    Exec({"UPDATE ZEP.FACT SET TipoRelacion = '04', FacFolioFiscalOrigen = ' ' WHERE numser = 'NC'"});
    struct Case { const char* series; const char* folio; const char* message; } cases[] = {
        {"FC", "00000099", "ERROR: No existe FACTURA para CFDI o FOLIO CERO"},
        {"NC", "00000001", "ERROR: No existe Folio Fiscal Relacionado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        messages.clear();
        EXPECT_TRUE(Stamp(c.series, c.folio).isEmpty());
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
    }
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 0);
    EXPECT_EQ(FolioFiscal("NC", "00000001"), "");
}

TEST_P(CfdiStamp, SpreadMarksChargedDeliveryNotesAndCreditNotesGiveBackTheirInvoicesRemissions) {
    const QString uuid = QStringLiteral("11111111-2222-3333-4444-555555555555");
    // A penalised delivery-note line (kind 20) and a bonus line still in no contra-recibo.
    Exec({"DELETE FROM ZEP.CARGA1 WHERE notent IN (9901, 9902)",
          "INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, crecib, factur, FacturUUID, "
          "emprempr, emprsuc, empralma) VALUES (2026, 1, 250, 20, 9901, 1, 0, ' ', ' ', 1, 1, '0')",
          "INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, crecib, factur, FacturUUID, "
          "emprempr, emprsuc, empralma) VALUES (2026, 1, 250, 19, 9902, 1, 0, ' ', ' ', 1, 1, '0')"});
    Spread(uuid, 1, "FC", "00000002", 20, 9901);
    EXPECT_EQ(Peek("SELECT RTRIM(factur) || ' ' || FacturUUID FROM ZEP.CARGA1 WHERE notent = 9901"),
              "FC00000002 " + uuid);
    Spread(uuid, 1, "FC", "00000002", 19, 0);   // a kind-19 line without contra-recibo is never touched
    EXPECT_EQ(Peek("SELECT RTRIM(factur) FROM ZEP.CARGA1 WHERE notent = 9902"), "");
    Exec({"DELETE FROM ZEP.CARGA1 WHERE notent IN (9901, 9902)"});

    // The credit note NC-00000001 credits FC-00000001, whose remission (own
    // branch and unit in the budget rows, any branch in the register) is given back.
    Exec({"INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, CgSucOriF, CgUniOriF, "
          "CgPartidaF, OrdenDoctoF, AlmDoctoF, CgCanalF, CgFolioCFDI, NumFolioFact, CgTpoDocF) VALUES (1, 1, 1, 'FC', "
          "'00000001', '00000003', 5, 1, 4101001, 7001, 7, 1, ' ', '00000001', 1)",
          "INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, CgSucOriF, CgUniOriF, "
          "CgPartidaF, OrdenDoctoF, AlmDoctoF, CgCanalF, CgFolioCFDI, NumFolioFact, CgTpoDocF) VALUES (5, 1, 7, 'FC', "
          "'00000001', '00000003', 5, 1, 4101001, 7002, 7, 1, ' ', '00000001', 1)",
          "INSERT INTO ZEP.REMISIONFACTURADA (RFSucCve, RFUopCve, RFAlmCve, RFNumSer, RFConsecutivo, RFOrdenDocto, "
          "RFCanal, RFFolioFactTmp, RFFolioFact, RFFolioFiscal) VALUES (7, 2, 9, 'FC', '00000001', 7003, 1, "
          "'00000003', '00000001', ' ')"});
    Sim().Clear(zeptest::Simulator::Keld151);
    Spread(QStringLiteral("99999999-8888-7777-6666-555555555555"), 3, "NC", "00000001");
    QStringList unmarked;
    for (const auto& m : Sim().Calls(zeptest::Simulator::Keld151)) {
        const QJsonObject o = m.toObject();
        EXPECT_EQ(o["Marcar"].toString(), "0");
        EXPECT_TRUE(o["Uuid"].toString().trimmed().isEmpty());   // a blank, sent right-trimmed
        unmarked << o["Keld_docord"].toString();
    }
    EXPECT_EQ(unmarked, QStringList({"7001", "7003"}));
    // A charge note gives nothing back.
    Sim().Clear(zeptest::Simulator::Keld151);
    Spread(QStringLiteral("99999999-8888-7777-6666-555555555555"), 4, "ND", "00000001");
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Keld151).size(), 0);
}

// "Generar / Imprimir CFDI" never stamps: a document without fiscal folio
// that never went out is left alone; a stamped one is printed; a folio that
// holds some other text is looked up, and a UUID answer stored, spread and
// printed; an answer that is no UUID does nothing, without a message.
TEST_P(CfdiStamp, GenerationScreenOnlyPrintsAndRecoversAndNeverStamps) {
    using Outcome = revenue::WWKGENERACFDOLD::Outcome;
    revenue::WWKGENERACFDOLD screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    screen.environment = QStringLiteral("Produccion");
    short branch = 1, unit = 1;
    screen.QVObjDsp(branch, unit);
    Pump();
    const auto press = [&](const char* series, const char* folio) {
        messages.clear();
        opened.clear();
        zeptest::Type(&screen, revenue::cfdi::DocumentNumberForm::Series, QString::fromLatin1(series));
        zeptest::Type(&screen, revenue::cfdi::DocumentNumberForm::Number, QString::fromLatin1(folio));
        zeptest::Press(&screen, QStringLiteral("qvBtn7"));   // "Generar / Imprimir CFDI"
        Pump();
        return screen.lastOutcome();
    };

    // Never sent: nothing is stamped, asked or shown.
    EXPECT_EQ(zeptest::LineEdit(&screen, revenue::cfdi::DocumentNumberForm::Series)->text(), "FC");
    EXPECT_EQ(press("nd", "00000001"), Outcome::NothingToPrint);
    EXPECT_EQ(zeptest::LineEdit(&screen, revenue::cfdi::DocumentNumberForm::Series)->text(), "ND");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(FolioFiscal("ND", "00000001"), "");
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 0);

    // Stamped elsewhere: only printed.
    const QString uuid = Stamp("ND", "00000001");
    ASSERT_TRUE(LooksLikeUuid(uuid)) << messages.join(" | ").toStdString();
    EXPECT_EQ(press("ND", "00000001"), Outcome::Printed);
    EXPECT_EQ(opened, QStringList{"http://print.zep.test/cfdi/servlet/arprvimprimirfactura?" + uuid});
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 0);

    // Its folio holding some other text: the lookup's UUID is stored, spread
    // and printed, without a second stamp.
    Exec({"UPDATE ZEP.FACT SET FolioFiscal = 'SIN RESPUESTA' WHERE numser = 'ND' AND numfact = '00000001'"});
    const auto polizas = Sim().Calls(zeptest::Simulator::Polizas).size();
    EXPECT_EQ(press("ND", "00000001"), Outcome::Recovered);
    EXPECT_EQ(FolioFiscal("ND", "00000001"), uuid);
    EXPECT_EQ(opened, QStringList{"http://print.zep.test/cfdi/servlet/arprvimprimirfactura?" + uuid});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 1);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), polizas + 1);
    EXPECT_EQ(Sim().Stamped().size(), 1);

    // Some other text the service has no stamp for: nothing happens.
    Exec({"UPDATE ZEP.FACT SET FolioFiscal = 'SIN RESPUESTA' WHERE numser = 'FC' AND numfact = '00000002'"});
    EXPECT_EQ(press("FC", "00000002"), Outcome::NothingToPrint);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 2);
    EXPECT_EQ(FolioFiscal("FC", "00000002"), "SIN RESPUESTA");
    EXPECT_EQ(Peek("SELECT FacTimbrando FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00000002'").trimmed(), "");
    EXPECT_EQ(Sim().Stamped().size(), 1);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 1);
    EXPECT_EQ(branch, 1);
    EXPECT_EQ(unit, 1);
    screen.Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, CfdiStamp, zeptest::BothEngines(), EngineName);

} // namespace
