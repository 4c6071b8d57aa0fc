// The pass of a day's receipts to the bank-transfer tables, through the
// "Paso a Bancos" panel and on its own.
#include "QueryDb.h"

#include "revenue/queries/PBUSCAFACT_MOD.h"
#include "revenue/queries/WPASOBANCOS.h"
#include "runtime/core/Date.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace querytest;

namespace {

const qv::Date kDay = qv::Date::fromYmd(2026, 12, 15);

class BankPass : public QueryDbTest {
protected:
    void SetUp() override
    {
        QueryDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Bank 2, account ...111: RC-1 (1000 + 160) and RC-2 (10 % discount on 200: 180 + 28.80).
        // Bank 2, account ...222: RC-3 (IEPS 8 % with VAT on it: 100 + 8 + 17.28) and RC-4 cancelled.
        // Bank 12, account ...333: RC-5 freight (1000 + 160 - 40). RC-6 of another day, RC-7 of unit 4.
        Exec({Insert(Doc{.numser = "RC", .numfact = "00000001", .tipdoc = 2, .client = 1, .date = "2026-12-15", .bank = 2, .account = "11111111111"}),
              Insert(Line{.numser = "RC", .numfact = "00000001", .tipdoc = 2, .quantity = "1", .price = "1000"}),
              Insert(Doc{.numser = "RC", .numfact = "00000002", .tipdoc = 2, .client = 2, .date = "2026-12-15", .discount = "10", .bank = 2, .account = "11111111111"}),
              Insert(Line{.numser = "RC", .numfact = "00000002", .tipdoc = 2, .quantity = "2", .price = "100"}),
              Insert(Doc{.numser = "RC", .numfact = "00000003", .tipdoc = 2, .client = 3, .date = "2026-12-15", .bank = 2, .account = "22222222222"}),
              Insert(Line{.numser = "RC", .numfact = "00000003", .tipdoc = 2, .quantity = "1", .price = "100", .ieps = "0.08", .vatOnIeps = 1}),
              Insert(Doc{.numser = "RC", .numfact = "00000004", .tipdoc = 2, .client = 4, .date = "2026-12-15", .bank = 2, .account = "22222222222", .cancelled = "X"}),
              Insert(Line{.numser = "RC", .numfact = "00000004", .tipdoc = 2, .quantity = "1", .price = "5000"}),
              Insert(Doc{.numser = "RC", .numfact = "00000005", .tipdoc = 2, .client = 5, .date = "2026-12-15", .retban = 1, .bank = 12, .account = "33333333333"}),
              Insert(Line{.numser = "RC", .numfact = "00000005", .tipdoc = 2, .quantity = "1", .price = "1000"}),
              Insert(Doc{.numser = "RC", .numfact = "00000006", .tipdoc = 2, .client = 6, .date = "2026-12-16", .bank = 2, .account = "11111111111"}),
              Insert(Line{.numser = "RC", .numfact = "00000006", .tipdoc = 2, .quantity = "1", .price = "700"}),
              Insert(Doc{.numser = "RC", .numfact = "00000007", .tipdoc = 2, .client = 7, .date = "2026-12-15", .bank = 2, .account = "99999999999", .unit = 4}),
              Insert(Line{.numser = "RC", .numfact = "00000007", .tipdoc = 2, .quantity = "1", .price = "700", .unit = 4})});
    }

    // "bank account conta amount" of every annex-3 line of branch 7, in key order.
    QStringList Lines(int unit = 3)
    {
        QStringList out;
        const QString n = Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BKTRANSF1 WHERE SucCve = 7 AND UopCve = %1").arg(unit));
        for (int i = 0; i < n.toInt(); ++i)
            out << Peek(QStringLiteral("SELECT bnumban || ' ' || bnumcta || ' ' || conta || ' ' || animpor || ' ' || "
                                       "RTRIM(conce) FROM ZEP.BKTRANSF1 WHERE SucCve = 7 AND UopCve = %1 "
                                       "ORDER BY bnumban, bnumcta, conta LIMIT 1 OFFSET %2")
                           .arg(unit)
                           .arg(i));
        return out;
    }
    QString Headers()
    {
        return Peek("SELECT COUNT(*) FROM ZEP.BKTRANSF WHERE SucCve = 7 AND UopCve = 3 AND anexo = 3 AND numer = 0 "
                    "AND aprog = 0");
    }
};

TEST_P(BankPass, OneHeaderAndLinePerBankAndAccountWithoutCancelledReceipts)
{
    revenue::WPASOBANCOS panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 7, unit = 3;
    panel.QVObjDsp(branch, unit);
    Pump();
    zeptest::Type(&panel, QStringLiteral("edtQVVFecha"), QStringLiteral("15/12/2026"));
    zeptest::Press(&panel, QStringLiteral("Btn_enter"));
    Pump();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(branch, 7);
    EXPECT_EQ(unit, 3);

    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 3) << lines.join(" | ").toStdString();
    // 1160 + 208.80; 125.28 (the cancelled 5800 left out); 1120.
    EXPECT_TRUE(lines[0].startsWith("2 4 1 1368.8")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("INGRESOS POR CAJA"));
    EXPECT_TRUE(lines[1].startsWith("2 5 1 125.28")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("12 1 1 1120")) << lines[2].toStdString();
    EXPECT_EQ(Headers(), "3");
    // One box per group: bank, branch, unit and account in fields of ten, and the day.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], "         2          7          3          4 15/12/26");
    EXPECT_EQ(Lines(4), QStringList());   // the other unit's receipt stays
}

TEST_P(BankPass, SameDayTwiceIsRefused)
{
    const PBUSCAFACT_MOD::Outcome first = PBUSCAFACT_MOD::Pass(7, 3, kDay);
    EXPECT_EQ(first.written, 3);
    messages.clear();
    const PBUSCAFACT_MOD::Outcome second = PBUSCAFACT_MOD::Pass(7, 3, kDay);
    EXPECT_TRUE(second.alreadyPassed);
    EXPECT_EQ(second.written, 0);
    EXPECT_EQ(Shown("ya se enviaron a bancos"), 1);
    EXPECT_EQ(Lines().size(), 3);
    // Another day is passed as usual.
    EXPECT_EQ(PBUSCAFACT_MOD::Pass(7, 3, qv::Date::fromYmd(2026, 12, 16)).written, 1);
}

TEST_P(BankPass, UnknownAccountIsReportedNotFiledUnderAnother)
{
    // RC-3's account is not registered: its group is told, never written under account 4.
    Exec({"UPDATE ZEP.FACT SET ncuenta = '44444444444' WHERE emfc = 7 AND numfact = '00000003'"});
    const PBUSCAFACT_MOD::Outcome out = PBUSCAFACT_MOD::Pass(7, 3, kDay);
    EXPECT_EQ(out.groups, 3);
    EXPECT_EQ(out.unknownAccounts, 1);
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("2 4 1 1368.8")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("12 1 1 1120")) << lines[1].toStdString();
    EXPECT_EQ(Shown("cuenta 44444444444"), 1);
}

// Another program writes the header of the day's second group (bank 2,
// account 5) and does not commit: the pass meets it through the program's
// own "Registro ocupado" window and the clerk presses its "Cancelar". The
// window is not shown again, nothing of the pass is kept (the first group's
// header and line undone), no group is told passed, and the clerk is told
// why. On the embedded engine the other program holds the whole database:
// the day's lock is what waits, and nothing is written either.
TEST_P(BankPass, AGivenUpWaitForAHeaderAnotherProgramWritesPassesNothing)
{
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("INSERT INTO ZEP.BKTRANSF (bnumban, SucCve, UopCve, bnumcta, anfecha, anexo, numer, aprog) "
                          "VALUES (2, 7, 3, 5, '2026-12-15 00:00:00', 3, 0, 0)"),
              0)
        << other->error().message.toStdString();
    PBUSCAFACT_MOD::Outcome out;
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        out = PBUSCAFACT_MOD::Pass(7, 3, kDay);
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the pass met the header the other program writes once: "
                                     << messages.join(" | ").toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(out.written, 0);
    EXPECT_EQ(messages,
              QStringList{GetParam() == zeptest::Engine::Postgres
                              ? "Otro usuario está modificando los envíos a bancos de los ingresos del 15/12/2026 de "
                                "la sucursal 7, unidad operativa 3. No se envió nada; intente de nuevo."
                              : "La base de datos está ocupada por otra sesión; no se envió a bancos ningún ingreso "
                                "del 15/12/2026 de la sucursal 7, unidad operativa 3. Intente de nuevo."});
    EXPECT_EQ(Lines(), QStringList());
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.BKTRANSF"), "0");
}

// Another program holds, uncommitted, a row the pass does not write (a
// receipt of another day) or a line of the day's first group (bank 2,
// account 4, under its header already there). What the pass meets is waited
// for through the program's own "Registro ocupado" window and the clerk
// presses its "Cancelar": the message names what the other program holds and
// nothing of the day is sent, so once it lets go the next pass sends every
// group. On the server the other day's receipt is nothing the pass waits
// for; on the embedded engine the other program's write holds the whole
// database, whichever row it writes.
TEST_P(BankPass, AGivenUpWaitIsToldAsWhatTheOtherProgramHoldsAndTheDayIsSentWhole)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString databaseBusy = "La base de datos está ocupada por otra sesión; no se envió a bancos ningún ingreso "
                                 "del 15/12/2026 de la sucursal 7, unidad operativa 3. Intente de nuevo.";
    const struct Case {
        const char* name;
        const char* held;
        bool waitsOnServer;
        QString serverMessage;
    } cases[] = {
        {"a receipt of another day", "UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE emfc = 7 AND numfact = '00000006'",
         false, {}},
        {"a line of the day's first group",
         "INSERT INTO ZEP.BKTRANSF1 (bnumban, SucCve, UopCve, bnumcta, anfecha, anexo, conta, conce, animpor, proce, "
         "afolio, pagoter, provperi, provnum, provtipo) VALUES (2, 7, 3, 4, '2026-12-15 00:00:00', 3, 1, 'OTRO', 1, ' ', "
         "0, ' ', 0, 0, ' ')",
         true,
         "Otro usuario está modificando los envíos a bancos de los ingresos del 15/12/2026 de la sucursal 7, unidad "
         "operativa 3. No se envió nada; intente de nuevo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({"DELETE FROM ZEP.BKTRANSF1", "DELETE FROM ZEP.BKTRANSF",
              "INSERT INTO ZEP.BKTRANSF (bnumban, SucCve, UopCve, bnumcta, anfecha, anexo, numer, aprog) VALUES (2, 7, "
              "3, 4, '2026-12-15 00:00:00', 3, 0, 0)"});
        messages.clear();
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(QString::fromLatin1(c.held)), 0) << other->error().message.toStdString();
        const bool waits = !server || c.waitsOnServer;
        PBUSCAFACT_MOD::Outcome out;
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            out = PBUSCAFACT_MOD::Pass(7, 3, kDay);
            if (waits)
                ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(" | ").toStdString();
            else
                EXPECT_EQ(window.Shown(), 0);
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        if (waits) {
            EXPECT_EQ(out.written, 0);
            EXPECT_EQ(messages, QStringList{server ? c.serverMessage : databaseBusy});
            EXPECT_EQ(Lines(), QStringList());
            EXPECT_EQ(Headers(), "1");
            messages.clear();
            out = PBUSCAFACT_MOD::Pass(7, 3, kDay);
        }
        EXPECT_EQ(out.written, 3) << messages.join(" | ").toStdString();
        EXPECT_EQ(Lines().size(), 3);
        EXPECT_EQ(Headers(), "3");
    }
}

TEST_P(BankPass, DayWithoutReceiptsWritesNothing)
{
    const PBUSCAFACT_MOD::Outcome out = PBUSCAFACT_MOD::Pass(7, 3, qv::Date::fromYmd(2026, 1, 1));
    EXPECT_EQ(out.groups, 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.BKTRANSF"), "0");
}

TEST_P(BankPass, PanelRefusesAnInvalidDateAndCloseDoesNotPass)
{
    revenue::WPASOBANCOS panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 7, unit = 3;
    panel.QVObjDsp(branch, unit);
    Pump();
    zeptest::Type(&panel, QStringLiteral("edtQVVFecha"), QStringLiteral("31/02/2026"));
    panel.QVMoveMnu(7);
    Pump();
    EXPECT_EQ(Shown("Fecha inválida"), 1);
    EXPECT_TRUE(panel.isOpen());
    // The confirm button takes the focus from the field: still one message.
    zeptest::Press(&panel, QStringLiteral("Btn_enter"));
    Pump();
    EXPECT_EQ(Shown("Fecha inválida"), 2);
    EXPECT_TRUE(panel.isOpen());
    zeptest::Press(&panel, QStringLiteral("Btn_cancel"));
    Pump();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.BKTRANSF1"), "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, BankPass, zeptest::BothEngines(), EngineName);

} // namespace
