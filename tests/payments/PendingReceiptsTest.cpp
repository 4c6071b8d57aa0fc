// The pending payment receipts panel driven like a user (the year typed, a
// receipt taken with Enter, the buttons pressed), the receipt's income ZAVOD
// and the folios it is numbered by.

#include "PaymentsDb.h"
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/Programs.h"
#include "tests/support/Refusal.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "common/zavod/IncomeZavod.h"
#include "revenue/payments/ReceiptBalances.h"
#include "revenue/payments/WABCPORCOBRAR.h"
#include "runtime/core/Date.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <utility>

using namespace paymentstest;
using revenue::WABCPORCOBRAR;

namespace {

class PendingReceipts : public PaymentsDbTest {
protected:
    void Open(WABCPORCOBRAR& p) {
        p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        QString env = QStringLiteral("Produccion");
        p.QVObjDsp(branch, unit, env);
        Pump();
        ShowYear(p);
    }
    // The demo receipts' year typed and listed (the panel opens on this year,
    // and goes back to it after a cancellation).
    void ShowYear(WABCPORCOBRAR& p) {
        auto* year = p.findChild<QLineEdit*>(QStringLiteral("edtQVVAyofact"));
        ASSERT_TRUE(year);
        year->setFocus();
        year->selectAll();
        QTest::keyClicks(year, QStringLiteral("2026"));
        QTest::keyClick(&p, Qt::Key_F5);
        Pump();
    }
    static QStringList Listed(WABCPORCOBRAR& p) {
        QStringList out;
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            out << p.Model()->cellText(r, 1) + u'-' + p.Model()->cellText(r, 2);
        return out;
    }
    static void Take(WABCPORCOBRAR& p, const QString& folio) {
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            if (p.Model()->cellText(r, 2) == folio) {
                zeptest::ClickCell(p.Grid(), p.Model()->index(r, 1));
                QTest::keyClick(p.Grid(), Qt::Key_Return);
                Pump();
                return;
            }
        ADD_FAILURE() << "not listed: " << folio.toStdString();
    }
    void Press(WABCPORCOBRAR& p, const char* button) {
        QTest::mouseClick(p.Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    QString Zavod(const char* column) {
        return Peek(QStringLiteral("SELECT %1 FROM ZOZIDIZER3.ZAVOD").arg(QString::fromLatin1(column))).trimmed();
    }
};

TEST_P(PendingReceipts, StampingMakesTheIncomeZavodOnceAndOpensItsPage) {
    const QString folios = Peek("SELECT COUNT(*) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL");
    WABCPORCOBRAR p;
    Open(p);
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000001", "RPG-00000002"}));
    EXPECT_EQ(p.Model()->cellText(0, 6), "1500.50");
    Take(p, QStringLiteral("00000001"));
    ASSERT_TRUE(p.Selected().selected);
    EXPECT_EQ(p.Selected().number, "00000001");

    Press(p, "qvBtn7");
    EXPECT_EQ(Shown("CFDI-INGRESOS Generado con Exito...  Proceda a imprimir"), 1) << messages.join(" | ").toStdString();
    const int folio = TakenNationalFolio();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL").toInt(), folios.toInt() + 1);
    EXPECT_EQ(Shown(QStringLiteral("Numero de ZAVOD Asignado -> %1").arg(folio, 6)), 1)
        << messages.join(" | ").toStdString();
    const QString uuid = Receipt("FolioFiscal");
    EXPECT_EQ(uuid, Sim().UuidOf("RPG", "00000001"));
    const QString year = Zavod("CGAYO");
    EXPECT_TRUE(opened.contains(QStringLiteral("http://zavod.zep.test/zepV3/servlet/oimprimecegapnacional_ingreso?1,1,") +
                                year + QStringLiteral(",%1,12").arg(folio)))
        << opened.join(" | ").toStdString();

    // Header on finan: the receipt's client, bank, account, area, paid date and conceptText.
    EXPECT_EQ(Zavod("CGTPODOC"), "12");
    EXPECT_EQ(Zavod("CGSTATUS"), "11");
    EXPECT_EQ(Zavod("CGFOLIODEF"), QString::number(folio));
    EXPECT_EQ(Zavod("CGNUMBEN"), "300");
    EXPECT_EQ(Zavod("CgBcoCveIng"), "2");
    EXPECT_EQ(Zavod("CgBcoCtaIng"), "0123456789");
    EXPECT_EQ(Zavod("CGAREASOLCVE"), "10");
    EXPECT_EQ(Zavod("CgFchIngreso").left(10), "2026-11-19");
    EXPECT_EQ(Zavod("CGCONCEPTO"),
              QStringLiteral("PAGO FACTURA FPG-00000201-- Recibo de Ingreso --RPG/00000001-- CFDI --") + uuid);
    EXPECT_EQ(Zavod("CGCONTACONSEC"), "1");
    // Its line: minus the distributed amount, the document's series and folio.
    EXPECT_EQ(Peek("SELECT CGMIMPORTE FROM ZOZIDIZER3.CEGAPMOVTOS").toDouble(), -1500.50);
    EXPECT_EQ(Peek("SELECT CGMFACTFOLIO FROM ZOZIDIZER3.CEGAPMOVTOS").trimmed(), "FPG/00000201");

    // Done: the receipt leaves the list; nothing is made twice.
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000002"}));
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "1");
    p.Unload();
}

// A receipt stamped while its ZAVOD could not be made stays listed, and the
// panel makes the ZAVOD later without stamping again.
TEST_P(PendingReceipts, AStampedReceiptWithoutItsZavodStaysAndGetsItLater) {
    const QString uuid = QStringLiteral("0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8");
    Exec({QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = '%1', CfdiVersion = '3.3' WHERE numser = 'RPG' AND "
                         "numfact = '00000001'").arg(uuid)});
    WABCPORCOBRAR p;
    Open(p);
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000001", "RPG-00000002"}));
    Take(p, QStringLiteral("00000001"));
    Press(p, "qvBtn7");
    EXPECT_EQ(Sim().Stamped().size(), 0);
    EXPECT_EQ(Shown("Numero de ZAVOD Asignado -> "), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(Zavod("CGCONCEPTO").endsWith(uuid));
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000002"}));
    p.Unload();
}

// A receipt's income voucher whose header or line the database refuses for
// the work itself, or whose commit it refuses, is told once, the program
// going on: nothing of it is written, no page opens, the receipt stays
// listed, and the next press, the cause gone, makes it.
TEST_P(PendingReceipts, AnIncomeVoucherTheDatabaseRefusesIsToldAndLeavesNothing) {
    using zeptest::Refusal;
    Exec({QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = '0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8', CfdiVersion = "
                         "'3.3' WHERE numser = 'RPG' AND numfact = '00000001'")});
    const QString written = QStringLiteral("SELECT (SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD) || '/' || (SELECT COUNT(*) "
                                           "FROM ZOZIDIZER3.CEGAPMOVTOS)");
    const QString nothing = Peek(written);
    QStringList listed;
    const auto press = [&] {
        messages.clear();
        opened.clear();
        WABCPORCOBRAR p;
        Open(p);
        Take(p, QStringLiteral("00000001"));
        Press(p, "qvBtn7");
        listed = Listed(p);
        p.Unload();
        Pump();
    };
    Refusal::EachCause(
        GetParam(), [this](const QStringList& sql) { Exec(sql); },
        // a header refused as a duplicate is a folio another voucher holds: passed over
        {{"the header", QStringLiteral("ZOZIDIZER3.ZAVOD"), QStringLiteral("INSERT"), {}, Refusal::At::Statement,
          {Refusal::Cause::Duplicate}},
         {"its line", QStringLiteral("ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("INSERT"), {}, Refusal::At::Statement},
         {"the commit", QStringLiteral("ZOZIDIZER3.ZAVOD"), QStringLiteral("INSERT"), {}, Refusal::At::Commit}},
        press,
        [&](const Refusal::Step& step, Refusal::Cause cause) {
            EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
            const QString told = QStringLiteral("No fue posible elaborar el ZAVOD del Recibo RPG-00000001") +
                                 QStringLiteral(": ") + Refusal::Told(GetParam(), step.at, cause);
            // after the stamping's question, once
            EXPECT_EQ(messages.filter(QStringLiteral("ZAVOD")).size(), 1) << messages.join(" | ").toStdString();
            EXPECT_TRUE(!messages.isEmpty() && messages.last().startsWith(told))
                << messages.join(" | ").toStdString() << "\nnot: " << told.toStdString();
            EXPECT_EQ(Peek(written), nothing) << "written in part";
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_TRUE(listed.contains(QStringLiteral("RPG-00000001")));
        },
        [&] {
            EXPECT_EQ(Shown("Numero de ZAVOD Asignado -> "), 1) << messages.join(" | ").toStdString();
            EXPECT_EQ(Peek(written), QStringLiteral("1/1"));
            Exec({QStringLiteral("DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("DELETE FROM ZOZIDIZER3.ZAVOD")});
        });
}

// A receipt that marks the documents it pays as paid (DoctoB 1) is stamped
// while another program writes the invoice it pays and does not commit: the
// balances meet it through the program's own "Registro ocupado" window and
// the clerk presses its "Cancelar". The receipt stays stamped, the invoice
// keeps its old balance, the clerk is told what was left and why, and the
// receipt stays in the list; once the other program lets go, "Timbrar" on it
// applies the balances and makes its ZAVOD without stamping again, and the
// balances are never applied a second time. On the embedded engine the other
// program's write holds the whole database: the receipt's own first write,
// before it is sent, is what waits, so nothing is stamped until the next
// "Timbrar".
TEST_P(PendingReceipts, AStampedReceiptWhoseBalancesWereGivenUpStaysAndGetsThemOnce) {
    const bool server = GetParam() == zeptest::Engine::Postgres;
    Exec({"UPDATE ZEP.FACT SET DoctoB = 1 WHERE numser = 'RPG' AND numfact = '00000001'",
          "UPDATE ZEP.FACT SET DoctoB = 0, FactSaldoAct = 0 WHERE numser = 'FPG'"});
    const auto invoice = [&] { return Peek("SELECT DoctoB || '/' || FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPG'"); };
    const QString before = invoice();
    WABCPORCOBRAR p;
    Open(p);
    Take(p, QStringLiteral("00000001"));
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'FPG' AND numfact = '00000201'"),
              0)
        << other->error().message.toStdString();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        Press(p, "qvBtn7");
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the step met the row the other program holds once: "
                                           << messages.join(" | ").toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    if (server) {
        EXPECT_EQ(Shown("CFDI-INGRESOS Generado con Exito"), 1) << messages.join(" | ").toStdString();
        EXPECT_EQ(messages.last(),
                  "El recibo RPG-00000001 quedó timbrado, pero otro usuario está modificando la factura FPG-00000201: "
                  "no se actualizó el saldo de las facturas que paga ni se elaboró su ZAVOD. El recibo sigue en la "
                  "lista: vuelva a timbrarlo cuando quede libre para completarlo (no se timbra de nuevo).");
        EXPECT_EQ(Receipt("FolioFiscal"), Sim().UuidOf("RPG", "00000001"));
        EXPECT_EQ(Sim().Stamped().size(), 1);
    } else {
        EXPECT_EQ(messages.last(), "La base de datos está ocupada por otra sesión; el recibo RPG-00000001 no se "
                                   "timbró, intente de nuevo.");
        EXPECT_EQ(Receipt("FolioFiscal"), "");
        EXPECT_EQ(Sim().Stamped().size(), 0);
    }
    EXPECT_EQ(Shown("Numero de ZAVOD Asignado"), 0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "0");
    EXPECT_EQ(invoice(), before);
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000001", "RPG-00000002"}));

    // The other program gone: the receipt is completed, stamped once.
    messages.clear();
    Take(p, QStringLiteral("00000001"));
    Press(p, "qvBtn7");
    EXPECT_EQ(Sim().Stamped().size(), 1);
    EXPECT_EQ(Shown("quedó timbrado, pero"), 0) << messages.join(" | ").toStdString();
    EXPECT_EQ(Shown("Numero de ZAVOD Asignado"), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Peek("SELECT DoctoB FROM ZEP.FACT WHERE numser = 'FPG'"), "6");
    EXPECT_EQ(Peek("SELECT FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPG'").toDouble(), 1500.50);
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000002"}));
    p.Unload();

    // Applied once: a later run finds nothing left to apply.
    Exec({"UPDATE ZEP.FACT SET FactSaldoAct = 100 WHERE numser = 'FPG'"});
    EXPECT_EQ(PFAC_RECI_ACT_MOD::Execute(1, 1, QStringLiteral("RPG"), QStringLiteral("00000001")).state,
              revenue::payments::Balances::NotPending);
    EXPECT_EQ(Peek("SELECT FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPG'").toDouble(), 100.0);
    WABCPORCOBRAR again;
    Open(again);
    EXPECT_EQ(Listed(again), (QStringList{"RPG-00000002"}));
    again.Unload();
}

// Two clerks complete one stamped receipt at the same moment: its balances
// are still to apply (the state a given-up balance leaves: FacSaldosPend 1,
// no voucher yet) and a third program holds the invoice it pays. A second
// program completing it as this panel does waits for the invoice; this
// clerk's "Timbrar" waits for it too; the third program lets go. The
// balances are applied once, the receipt gets one income voucher, and the
// clerk who did not make it is told the one that stands.
TEST_P(PendingReceipts, TwoProgramsCompletingOneReceiptAtOnceMakeOneVoucherAndApplyItsBalancesOnce) {
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString uuid = QStringLiteral("0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8");
    Exec({QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = '%1', CfdiVersion = '3.3', DoctoB = 1, FacSaldosPend = 1 "
                         "WHERE numser = 'RPG' AND numfact = '00000001'")
              .arg(uuid),
          QStringLiteral("UPDATE ZEP.FACT SET DoctoB = 0, FactSaldoAct = 0 WHERE numser = 'FPG'")});
    WABCPORCOBRAR p;
    Open(p);
    Take(p, QStringLiteral("00000001"));
    auto third = OtherProgram();
    ASSERT_TRUE(third);
    ASSERT_EQ(third->exec("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'FPG' AND numfact = '00000201'"),
              0)
        << third->error().message.toStdString();
    zeptest::Programs second(QStringLiteral("voucher_worker"),
                             {server ? QStringLiteral("pg") : QStringLiteral("sqlite"),
                              server ? settings.connInfo : settings.sqlitePath, QStringLiteral("complete"),
                              QStringLiteral("RPG"), QStringLiteral("00000001")},
                             1);
    ASSERT_TRUE(second.Ready()) << second.Problem().toStdString();
    second.Go();
    ASSERT_TRUE(second.AllWaiting()) << second.Problem().toStdString();
    auto watch = server ? OtherProgram() : nullptr;
    EXPECT_TRUE(zeptest::OtherCommitsAtFirstWait(third, watch.get(), [&] { Press(p, "qvBtn7"); }))
        << "this clerk's press waited for the invoice: " << messages.join(" | ").toStdString();
    ASSERT_TRUE(second.Finish()) << second.Problem().toStdString();
    ASSERT_EQ(second.Operations(0).size(), size_t(1)) << second.Problem().toStdString();
    const QString theirs = second.Operations(0)[0].gave.value(0);
    const QString ours = Shown("Numero de ZAVOD Asignado") == 1 ? QStringLiteral("made")
                         : Shown("ya tiene su ZAVOD") == 1    ? QStringLiteral("there")
                                                              : QStringLiteral("neither");
    EXPECT_EQ(QStringList({theirs, ours}).join(u' ').contains(u"made"), true) << messages.join(" | ").toStdString();
    EXPECT_NE(theirs, ours) << messages.join(" | ").toStdString() << " / " << second.Problem().toStdString();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD").toStdString(), "1");
    EXPECT_EQ(Sim().Stamped().size(), 0);
    EXPECT_EQ(Receipt("FacSaldosPend"), "0");
    EXPECT_EQ(Peek("SELECT DoctoB FROM ZEP.FACT WHERE numser = 'FPG'"), "6");
    EXPECT_EQ(Peek("SELECT FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPG'").toDouble(), 1500.50);
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000002"}));
    p.Unload();
}

// Another program stamps a receipt whole (its stamp, its balances, its
// voucher) while this clerk's "Timbrar" on the same receipt, read as not
// stamped, waits for it. The receipt is not marked again as having its
// balances to apply: nothing is stamped, the clerk is told that it was
// stamped in another session, and it leaves the list complete.
TEST_P(PendingReceipts, AReceiptStampedByAnotherProgramMeanwhileIsNotMarkedPendingAgain) {
    const QString uuid = QStringLiteral("0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8");
    Exec({"UPDATE ZEP.FACT SET DoctoB = 1 WHERE numser = 'RPG' AND numfact = '00000001'",
          "UPDATE ZEP.FACT SET DoctoB = 0, FactSaldoAct = 0 WHERE numser = 'FPG'"});
    WABCPORCOBRAR p;
    Open(p);
    Take(p, QStringLiteral("00000001"));
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    for (const QString& sql :
         {QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = '%1', CfdiVersion = '3.3', FacSaldosPend = 0 WHERE "
                         "numser = 'RPG' AND numfact = '00000001'")
              .arg(uuid),
          QStringLiteral("UPDATE ZEP.FACT SET DoctoB = 6, FactSaldoAct = 1500.50 WHERE numser = 'FPG'"),
          QStringLiteral("INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGCONCEPTO) VALUES "
                         "(1, 1, 2026, 16, 12, 'PAGO-- Recibo de Ingreso --RPG/00000001-- CFDI --%1')")
              .arg(uuid)})
        ASSERT_EQ(other->exec(sql), 0) << other->error().message.toStdString();
    auto watch = GetParam() == zeptest::Engine::Postgres ? OtherProgram() : nullptr;
    EXPECT_TRUE(zeptest::OtherCommitsAtFirstWait(other, watch.get(), [&] { Press(p, "qvBtn7"); }))
        << "the press waited for the receipt: " << messages.join(" | ").toStdString();
    EXPECT_EQ(Shown("El Recibo RPG-00000001 ya fue timbrado en otra sesión; no se timbró de nuevo."), 1)
        << messages.join(" | ").toStdString();
    EXPECT_EQ(Sim().Stamped().size(), 0);
    EXPECT_EQ(Receipt("FacSaldosPend"), "0");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "1");
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000002"}));
    p.Unload();
}

// The voucher of a stamped receipt meets, at its line, a row another program
// is writing (on the embedded engine that program's write holds the whole
// database: the voucher's folio meets it first), and the clerk gives the
// wait up: no voucher is written, header or line, the clerk is told why, and
// the receipt stays in the list; once the other program lets go, the next
// "Timbrar" makes it.
TEST_P(PendingReceipts, AVoucherLineAnotherProgramHoldsLeavesNoVoucherAndTheClerkIsTold) {
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString uuid = QStringLiteral("0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8");
    Exec({QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = '%1', CfdiVersion = '3.3' WHERE numser = 'RPG' AND "
                         "numfact = '00000001'")
              .arg(uuid)});
    // the year the voucher takes (the server's date) and the folio it draws
    const QString year = server ? Peek("SELECT CAST(EXTRACT(YEAR FROM LOCALTIMESTAMP) AS INTEGER)")
                                : QString::number(qv::Date::Today().year());
    const int next = Peek(QStringLiteral("SELECT COALESCE(MAX(CnFolio), 0) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL WHERE "
                                         "SucCve = 1 AND UniCve = 1 AND CnAyo = %1")
                              .arg(year))
                         .toInt() +
                     1;
    WABCPORCOBRAR p;
    Open(p);
    Take(p, QStringLiteral("00000001"));
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(QStringLiteral("INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, "
                                         "CGMCONSEC) VALUES (1, 1, %1, %2, 12, 1)")
                              .arg(year)
                              .arg(next)),
              0)
        << other->error().message.toStdString();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        Press(p, "qvBtn7");
        ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(" | ").toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(Shown("Numero de ZAVOD Asignado"), 0) << messages.join(" | ").toStdString();
    EXPECT_EQ(Shown(server ? "Otro usuario está modificando los registros del ZAVOD; no se elaboró el ZAVOD del "
                             "Recibo RPG-00000001, que sigue en la lista para elaborarlo después."
                           : "La base de datos está ocupada por otra sesión; no se elaboró el ZAVOD del Recibo "
                             "RPG-00000001, que sigue en la lista para elaborarlo después."),
              1)
        << messages.join(" | ").toStdString();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "0");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS"), "0");
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000001", "RPG-00000002"}));

    messages.clear();
    Take(p, QStringLiteral("00000001"));
    Press(p, "qvBtn7");
    EXPECT_EQ(Shown("Numero de ZAVOD Asignado"), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "1");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS"), "1");
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000002"}));
    p.Unload();
}

// The voucher's folio refused as taken at every try (the database keeps
// finding the number written, as when rows are written without the series'
// lock): the clerk is told why no voucher was made, nothing of it is
// written, and nothing of the draw stays open: while this program stays
// open on its panel, a second program makes the receipt's voucher at once,
// without waiting for this one.
TEST_P(PendingReceipts, AFolioRefusedAsTakenIsToldAndHoldsNoOtherProgram) {
    using zeptest::Refusal;
    const bool server = GetParam() == zeptest::Engine::Postgres;
    Exec({QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = '0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8', CfdiVersion = "
                         "'3.3' WHERE numser = 'RPG' AND numfact = '00000001'")});
    const QString folios = Peek("SELECT COUNT(*) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL");
    WABCPORCOBRAR p;
    Open(p);
    Take(p, QStringLiteral("00000001"));
    {
        Refusal taken(GetParam(), [this](const QStringList& sql) { Exec(sql); },
                      QStringLiteral("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"), QStringLiteral("INSERT"), {},
                      Refusal::At::Statement, Refusal::Cause::Duplicate);
        Press(p, "qvBtn7");
    }
    EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
    EXPECT_EQ(messages.filter(QStringLiteral("ZAVOD")).size(), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Shown("No fue posible elaborar el ZAVOD del Recibo RPG-00000001: ya existe un registro con esa llave; "
                    "el recibo sigue en la lista para elaborarlo después."),
              1)
        << messages.join(" | ").toStdString();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL"), folios);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "0");
    EXPECT_TRUE(Listed(p).contains(QStringLiteral("RPG-00000001")));

    zeptest::Programs second(QStringLiteral("voucher_worker"),
                             {server ? QStringLiteral("pg") : QStringLiteral("sqlite"),
                              server ? settings.connInfo : settings.sqlitePath, QStringLiteral("receipt"),
                              QStringLiteral("RPG"), QStringLiteral("00000001")},
                             1);
    ASSERT_TRUE(second.Ready()) << second.Problem().toStdString();
    second.Go();
    ASSERT_TRUE(second.Finish(60000)) << second.Problem().toStdString();
    EXPECT_FALSE(second.AllWaiting(0)) << "the second program waited for this one: " << second.Problem().toStdString();
    ASSERT_EQ(second.Operations(0).size(), size_t(1)) << second.Problem().toStdString();
    EXPECT_EQ(second.Operations(0)[0].gave.value(0), QStringLiteral("made")) << second.Problem().toStdString();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "1");
    p.Unload();
}

// A payment receipt made before CFDI 3.3 whose ZAVOD could not be made is
// taken up too: the panel makes its ZAVOD and stamps nothing. A receipt of the
// receipts panel (paid with no form) is not the panel's, bank data or not.
TEST_P(PendingReceipts, AReceiptBeforeCfdi33WithoutItsZavodGetsItWithoutAStamp) {
    Exec({QStringLiteral("UPDATE ZEP.FACT SET ReciboFiscal = 0, PagadoCon = 3 WHERE numser = 'RPG' AND numfact = "
                         "'00000001'"),
          QStringLiteral("UPDATE ZEP.FACT SET ReciboFiscal = 0, PagadoCon = 0, numerbcopgo = 2, ReferDePago = 99 "
                         "WHERE numser = 'RPG' AND numfact = '00000002'")});
    WABCPORCOBRAR p;
    Open(p);
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000001"}));
    Take(p, QStringLiteral("00000001"));
    Press(p, "qvBtn7");
    EXPECT_EQ(Sim().Stamped().size(), 0);
    EXPECT_EQ(Shown("Numero de ZAVOD Asignado -> "), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(Receipt("FolioFiscal").isEmpty());
    EXPECT_TRUE(Zavod("CGCONCEPTO").contains(QStringLiteral("RPG/00000001"))) << Zavod("CGCONCEPTO").toStdString();
    EXPECT_EQ(Listed(p), QStringList());
    p.Unload();
    WABCPORCOBRAR again;
    Open(again);
    EXPECT_EQ(Listed(again), QStringList());
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "1");
    again.Unload();
}

TEST_P(PendingReceipts, CancellingTakesThePaymentsOffOnceAndOnlyFromAPendingReceipt) {
    WABCPORCOBRAR p;
    Open(p);
    // Nothing selected: refused, nothing changes.
    Press(p, "qvBtn5");
    EXPECT_EQ(Shown("Necesita el Tipo de Cliente!"), 1);
    ShowYear(p);
    Take(p, QStringLiteral("00000001"));
    Press(p, "qvBtn5");
    EXPECT_EQ(Shown("La Cancelacion del Folio Interno se Realizo con Exito ..."), 1);
    EXPECT_EQ(Receipt("cancelfac"), "X");
    EXPECT_EQ(Peek("SELECT FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPG'").toDouble(), 0.0);
    ShowYear(p);
    EXPECT_EQ(Listed(p), (QStringList{"RPG-00000002"}));
    p.Unload();

    // Again, or on a stamped receipt: nothing is taken off a second time.
    using O = PELIMINARECING_MOD::Outcome;
    EXPECT_EQ(PELIMINARECING_MOD::Execute(2, 2, 300, "00000001", 1, 1, 0, 1, "RPG").outcome, O::NotPending);
    Exec({"UPDATE ZEP.FACT SET FolioFiscal = '0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8' WHERE numser = 'RPG' AND "
          "numfact = '00000002'"});
    EXPECT_EQ(PELIMINARECING_MOD::Execute(2, 2, 300, "00000002", 1, 1, 0, 2, "RPG").outcome, O::NotPending);
    EXPECT_EQ(Receipt("cancelfac", "00000002"), "");
    EXPECT_EQ(Peek("SELECT FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPG'").toDouble(), 0.0);
}

TEST_P(PendingReceipts, FoliosCountPerBranchUnitAndYearAndNeverReuseAGap) {
    // The demo's folios set aside: a branch's own with a gap in them.
    Exec({"DELETE FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL",
          "INSERT INTO ZOZIDIZER3.FOLIOSCEGAPNACIONAL (SucCve, UniCve, CnAyo, CnFolio) VALUES (1, 1, 2026, 1)",
          "INSERT INTO ZOZIDIZER3.FOLIOSCEGAPNACIONAL (SucCve, UniCve, CnAyo, CnFolio) VALUES (1, 1, 2026, 2)",
          "INSERT INTO ZOZIDIZER3.FOLIOSCEGAPNACIONAL (SucCve, UniCve, CnAyo, CnFolio) VALUES (1, 1, 2026, 7)",
          "INSERT INTO ZOZIDIZER3.FOLIO (TipoDoc, FolioAyo, SucCve, UniCve, FolioNum) VALUES (2, 2026, 5, 1, 40)"});
    struct Case {
        short branch, unit, year;
        bool national;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{1, 1, 2026, true, 8}, {1, 1, 2026, true, 9}, {1, 2, 2026, true, 1},
                                           {1, 1, 2027, true, 1}, {5, 1, 2026, false, 1}, {5, 1, 2026, false, 2}}) {
        int folio = 0;
        short year = c.year;
        const int st = c.national ? PTRAEFOLIOCEGAP_MOD::Execute(folio, c.branch, c.unit, year)
                                  : PTRAEFOLIOEROGACION_MOD::Execute(c.year, c.branch, c.unit, folio, c.year);
        EXPECT_EQ(st, 0);
        EXPECT_EQ(folio, c.expected) << c.branch << "/" << c.unit << "/" << c.year;
        EXPECT_EQ(year, c.year);
    }
}

TEST_P(PendingReceipts, HeaderConstantsFollowTheBranch) {
    struct Case {
        short branch;
        const char* type;
        const char* status;
        const char* definitive;
        const char* national;
    };
    for (const Case& c : std::vector<Case>{{1, "12", "11", "33", "1"}, {20, "4", "0", "0", "0"}, {5, "4", "0", "0", "0"}}) {
        SCOPED_TRACE(c.branch);
        Exec({"DELETE FROM ZOZIDIZER3.ZAVOD"});
        PELABORACEGAPINGCAB_MOD::Args a;
        a.branch = c.branch;
        a.unit = 1;
        a.series = QStringLiteral("RPG");
        a.number = QStringLiteral("00000001");
        a.area = 7;
        a.conceptText = QStringLiteral("  COBRO  ");
        a.folio = 33;
        a.uuid = QStringLiteral("U");
        a.year = 2026;
        EXPECT_EQ(PELABORACEGAPINGCAB_MOD::Execute(a), 0);
        EXPECT_EQ(Zavod("CGTPODOC"), c.type);
        EXPECT_EQ(Zavod("CGSTATUS"), c.status);
        EXPECT_EQ(Zavod("CGFOLIODEF"), c.definitive);
        EXPECT_EQ(Zavod("CGTRANSNAC"), c.national);
        EXPECT_EQ(Zavod("CgNumIngreso"), "33");
        EXPECT_EQ(Zavod("CGAREAREGPAGA"), "7");
        EXPECT_EQ(Zavod("CGCONTACONSEC"), "0");
        EXPECT_TRUE(Zavod("CGCONCEPTO").startsWith("COBRO-- Recibo de Ingreso --RPG/00000001-- CFDI --U"));
        // The same voucher again: refused, the first one untouched.
        a.conceptText = QStringLiteral("OTRO");
        EXPECT_EQ(PELABORACEGAPINGCAB_MOD::Execute(a), 1);
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "1");
        EXPECT_TRUE(Zavod("CGCONCEPTO").startsWith("COBRO"));
    }
}

// A receipt's comment as long as its column (800 characters) is cut in the
// voucher's concept, never the receipt's mark after it: the receipt's voucher
// is found, and the receipt gets no second one.
TEST_P(PendingReceipts, ALongCommentIsCutInTheVoucherNeverTheReceiptsMark) {
    Exec({"DELETE FROM ZOZIDIZER3.ZAVOD"});
    PELABORACEGAPINGCAB_MOD::Args a;
    a.branch = 1;
    a.unit = 1;
    a.series = QStringLiteral("RPG");
    a.number = QStringLiteral("00000001");
    a.conceptText = QString(800, u'C');
    a.folio = 33;
    a.uuid = QStringLiteral("0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8");
    a.year = 2026;
    ASSERT_EQ(PELABORACEGAPINGCAB_MOD::Execute(a), 0);
    const QString stored = Zavod("CGCONCEPTO");
    EXPECT_EQ(stored.size(), 300);
    EXPECT_TRUE(stored.endsWith(QStringLiteral("-- Recibo de Ingreso --RPG/00000001-- CFDI --") + a.uuid))
        << stored.toStdString();
    int folio = 0;
    EXPECT_EQ(revenue::payments::FindIncomeZavod(1, 1, QStringLiteral("RPG"), QStringLiteral("00000001"), &folio), 0);
    EXPECT_EQ(folio, 33);
}

// A year lists the receipts from its first moment to its last, none of the
// days either side; a year without receipts lists nothing.
TEST_P(PendingReceipts, AYearListsItsReceiptsFromItsFirstMomentToItsLast) {
    QStringList sql;
    for (const auto& [folio, date] : {std::pair{"00000010", "2025-12-31 23:59:59"}, std::pair{"00000011", "2026-01-01 00:00:00"},
                                      std::pair{"00000012", "2026-12-31 23:59:59"}, std::pair{"00000013", "2027-01-01 00:00:00"}})
        sql << QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                              "ncliente2, nomcliente, rfcfact, fecfact, FolioFiscal, cancelfac, DoctoB, PagadoCon, "
                              "numerbcopgo, ReferDePago, ReciboFiscal) VALUES (1, 1, 0, 'RPG', '%1', 2, 2, 300, 300, "
                              "'COMERCIAL DEL PAGO SA DE CV', 'CPA900101AA1', '%2', NULL, ' ', 0, 0, 0, 0, 1)")
                   .arg(QString::fromLatin1(folio), QString::fromLatin1(date));
    Exec(sql);
    WABCPORCOBRAR p;
    Open(p);   // 2026
    const auto typeYear = [&](const char* year) {
        auto* box = p.findChild<QLineEdit*>(QStringLiteral("edtQVVAyofact"));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(year));
        QTest::keyClick(&p, Qt::Key_F5);
        Pump();
    };
    const struct {
        const char* year;
        QStringList in, out;
    } cases[] = {
        {"2026", {"RPG-00000011", "RPG-00000012"}, {"RPG-00000010", "RPG-00000013"}},
        {"2025", {"RPG-00000010"}, {"RPG-00000011", "RPG-00000012", "RPG-00000013"}},
        {"2027", {"RPG-00000013"}, {"RPG-00000010", "RPG-00000011", "RPG-00000012"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        typeYear(c.year);
        const QStringList listed = Listed(p);
        for (const QString& f : c.in)
            EXPECT_TRUE(listed.contains(f)) << f.toStdString() << ": " << listed.join(' ').toStdString();
        for (const QString& f : c.out)
            EXPECT_FALSE(listed.contains(f)) << f.toStdString();
    }
    typeYear("1999");
    EXPECT_EQ(Listed(p), QStringList());
    p.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, PendingReceipts, zeptest::BothEngines(), EngineName);

} // namespace
