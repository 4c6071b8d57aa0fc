// A clerk's day on the installed package: the programs, the database tool and
// the data folder installed into a root of the test's own, the build and
// source folders out of reach of every installed program (each runs in a
// mount namespace of its own in which both folders are empty), a database
// made by the installed zepdb as the README says (an embedded one, or on the
// PostgreSQL server of ZEP_PG_CONNINFO a database that does not exist yet,
// which zepdb makes), the organisation's settings in the root's /etc/zep
// (ZEP_SYSTEM_CONFIG_DIR) as docs/settings.md arranges them for several
// clerks: the installed example of the INI file with this site's values and
// no account or password, each clerk's own ~/.config/ZEP/<PROGRAM>.INI with
// the clerk's server account (chmod 600) — on PostgreSQL an account of the
// clerk's own, not the one that made the database, given its rights by the
// installed `zepdb grant` in the README's order: the grant, `zepdb create
// --replace`, the grant again; a clerk's account that tries to give them is
// refused —, the machine's site key readable by
// its group, the services simulator at the locations of the installed example
// of location.xml, given the simulator's host. Then on an X server of the
// test's own two clerks, each with a home of their own (on PostgreSQL the
// first is refused, in words, before the administrator grants the rights):
// the first logs in to
// the installed UTERVAL, issues and stamps a demo draft (its XML in the
// example's CfdFolder) and logs in to UMOSKARIN; the second logs in to
// UPELDORIX and UKRAVEN; each opens one screen from the menu.
//
// The programs are driven as a user drives them: through the hands the test
// gives each program (Hands.cpp, a Qt plugin loaded by Qt's own plugin
// variables), which click the menu bar, the buttons and the cells and type
// into the focused widget on the program's thread.
#include "Installed.h"

#include "tests/support/Simulator.h"
#include "tests/support/TestDb.h"

#include "revenue/cfdischema/CfdiSchema.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using installtest::Clerk;
using installtest::Outcome;
using installtest::Stop;

// The day on the demo database, which the installed zepdb makes before the
// settings are written: an embedded one, or on the server a database that
// does not exist yet.
class ClerksDay : public installtest::InstalledDay {
protected:
    ClerksDay() : InstalledDay({QStringLiteral("zep_clerks_day_"), QStringLiteral("DEMO"), QStringLiteral("Demo local"), {}}) {}

    // The database, made by the installed tool out of reach of the build.
    void MakeDatabase() override {
        const Outcome made = Zepdb({"create", Pg() ? "--pg" : "--sqlite", Pg() ? On(maker) : data, "--demo"});
        ASSERT_EQ(made.exitCode, 0) << "the installed zepdb (unshare must be allowed): " << made.out.toStdString();
        if (Pg())
            EXPECT_TRUE(made.out.contains(QStringLiteral("the database \"%1\" did not exist: made it on the server").arg(database)))
                << made.out.toStdString();
        // nothing the administrator need not act on (the server's catalogs' statistics are not the tool's)
        EXPECT_FALSE(made.out.contains(QStringLiteral("WARNING"))) << made.out.toStdString();
    }

    // Logs in, opens one screen from the menu, leaves.
    void OpenOneScreen(const QString& clerkName, const QString& program, const QString& account,
                       const QString& password, const QStringList& menu, const QString& screen) {
        SCOPED_TRACE(clerkName.toStdString() + " " + program.toStdString());
        try {
            auto clerk = Start(program, clerkName);
            clerk->Login(account, password, Clerk::WorkArea::FirstWarehouse);
            clerk->Menu(menu);
            clerk->WaitScreen(screen);
            clerk->Quit();
            EXPECT_EQ(clerk->ExitCode(), 0) << clerk->Said().toStdString();
        } catch (const Stop&) {
        }
    }
};

TEST_P(ClerksDay, UtervalIssuesAndStampsADraftAndTheOtherProgramsOpenAScreen) {
    if (Pg()) {
        // A clerk's account the server has not given the rights yet: the
        // login says so, naming the account and what the administrator
        // does, and the program ends as a refused login ends.
        try {
            auto clerk = Start("UTERVAL", "ana");
            clerk->Enter("CAPTURA", "Captura1");
            clerk->AnswerUntil("no da a la cuenta " + accounts["ana"]);
            clerk->WaitEnd();
            const QString told = clerk->answered.join(u'|');
            EXPECT_TRUE(told.contains("zepdb grant")) << told.toStdString();
            EXPECT_FALSE(told.contains("Error code")) << told.toStdString();
            EXPECT_EQ(clerk->ExitCode(), 0) << clerk->Said().toStdString();
        } catch (const Stop&) {
        }
        // README step 1 in its order: the account that made the database
        // lets a clerk's account work it; that clerk's account cannot give
        // the rights to another (refused, naming the account that can, and
        // nothing given); the database made anew with --replace; the grant
        // run again for both.
        const QString made = On(maker);
        const auto noServerLines = [](const Outcome& run) {
            EXPECT_FALSE(run.out.contains(QStringLiteral("WARNING"))) << run.out.toStdString();
        };
        const Outcome first = Zepdb({"grant", "--pg", made, accounts["ana"]});
        ASSERT_EQ(first.exitCode, 0) << first.out.toStdString();
        noServerLines(first);
        const Outcome other = Zepdb({"grant", "--pg", On(accounts["ana"]), accounts["luis"]});
        EXPECT_EQ(other.exitCode, 1) << other.out.toStdString();
        EXPECT_TRUE(other.out.contains(QStringLiteral("run zepdb grant with the account that owns them, \"%1\"").arg(maker)))
            << other.out.toStdString();
        EXPECT_FALSE(other.out.contains(QStringLiteral("may work the database"))) << other.out.toStdString();
        noServerLines(other);
        const Outcome replaced = Zepdb({"create", "--pg", made, "--demo", "--replace"});
        ASSERT_EQ(replaced.exitCode, 0) << replaced.out.toStdString();
        noServerLines(replaced);
        const Outcome again = Zepdb(QStringList{"grant", "--pg", made} + accounts.values());
        ASSERT_EQ(again.exitCode, 0) << again.out.toStdString();
        noServerLines(again);
        for (const QString& account : accounts)
            EXPECT_TRUE(again.out.contains(
                QStringLiteral("zepdb: \"%1\" may work the database with the programs' rights").arg(account)))
                << again.out.toStdString();
    }
    try {
        auto clerk = Start("UTERVAL", "ana");
        clerk->Login("CAPTURA", "Captura1", Clerk::WorkArea::FirstWarehouse);
        clerk->Menu({"Procesos", "Documentos Fiscales"});
        clerk->WaitScreen("WABCFACTURAS");
        clerk->TypeOver("edtQVVAyofact1", "2025");
        clerk->Choose("cmbQVVTipofiltro", "Facturas");
        int row = -1;
        clerk->WaitUntil(
            [&](const QJsonObject&) {
                const QJsonArray rows = clerk->Do({{"op", "rows"}, {"grid", "ctrS8gs"}, {"column", 3}}, "the drafts")["rows"].toArray();
                for (int i = 0; i < rows.size() && row < 0; ++i)
                    if (rows[i].toString() == u"00009001") row = i;
                return row >= 0;
            },
            "the draft 00009001 listed");
        clerk->Do({{"op", "cell"}, {"grid", "ctrS8gs"}, {"row", row}, {"column", 3}}, "the draft's row");
        clerk->Click("Aceptar");
        clerk->Click("Emitir y Timbrar");
        clerk->AnswerUntil("CFDI Generado con Exito");
        EXPECT_TRUE(clerk->answered.join(u'|').contains("Datos Correctos?")) << clerk->answered.join(u'|').toStdString();
        clerk->WaitScreen("WABCFACTURAS");
        clerk->Click("Salir");
        // A close box meant for the screen its own "Salir" has closed reaches
        // nothing once the main object is in front: the program stays.
        clerk->WaitScreen("UTERVAL");
        EXPECT_FALSE(clerk->CloseBox("WABCFACTURAS"));
        QThread::msleep(300);
        clerk->WaitScreen("UTERVAL");
        clerk->Quit();
        EXPECT_EQ(clerk->ExitCode(), 0) << clerk->Said().toStdString();
    } catch (const Stop&) {
    }
    // The service stamped the draft; what the program sent passes the
    // installed schemas.
    const QJsonArray stamped = sim->Stamped();
    ASSERT_EQ(stamped.size(), 1) << QJsonDocument(stamped).toJson().toStdString();
    EXPECT_EQ(stamped[0].toObject()["serie"].toString(), "FC");
    EXPECT_EQ(stamped[0].toObject()["uuid"].toString().trimmed().size(), 36);
    const QJsonArray calls = sim->Calls(zeptest::Simulator::Main);
    ASSERT_FALSE(calls.isEmpty());
    revenue::cfdischema::SetSchemaFolder(Installed("share/zep/sat-schemas"));
    const revenue::cfdischema::Check check =
        revenue::cfdischema::Validate(calls.last().toObject()["Strxml"].toString().toUtf8());
    revenue::cfdischema::SetSchemaFolder({});
    EXPECT_TRUE(check.valid) << check.complaint.toStdString();

    // the stamped invoice's XML where the example's CfdFolder puts it
    EXPECT_EQ(QDir(root.filePath("srv/CFDs")).entryList({"*.xml"}, QDir::Files).size(), 1);
    EXPECT_FALSE(QDir(Home("ana") + "/.local/share/ZEP/CFDs").exists());

    OpenOneScreen("ana", "UMOSKARIN", "CAPTURA", "Captura1", {"Procesos", "5  Captura de ajustes"}, "TAJUSTE");
    OpenOneScreen("luis", "UPELDORIX", "CAPTURA", "Captura1", {"Catálogos", "Almacenes corporativo"}, "TALMACENES");
    OpenOneScreen("luis", "UKRAVEN", "TESORERO", "Tesorero1", {"Procesos", "Egresos", "Gastos Semanales"}, "WABCDIS");
}

INSTANTIATE_TEST_SUITE_P(Engines, ClerksDay, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
