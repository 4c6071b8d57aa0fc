// The correction screen of a pending document, opened as the panel opens it
// (mode "UPD"): the header read when a field takes the focus, its totals, a
// corrected comment and line written and committed when the lines are left;
// a header another user holds, or an RFC the tax authority would refuse,
// keeps the clerk on the header with nothing written.
#include "PendingDb.h"
#include "tests/support/UserInput.h"

#include "tests/screens/GridDriver.h"

#include "revenue/pending_stamping/TPORTIMBRAR.h"
#include "revenue/pending_stamping/WABCPORTIMBRAR.h"
#include "runtime/core/Currency.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/MainForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace pendingtest;
using revenue::TPORTIMBRAR;

namespace {

// Drives the correction screen through its controls and checks both what it shows and what reaches
// ZEP.FACT and FACT1. Open starts the screen on a document, and Focus, Type and Press act on it as
// a clerk would, each letting pending events run. Moving the focus matters: entering the comment
// reads the document, and returning to it from the lines commits the correction. The cases cover a
// correction, refused headers, deletion, and the way in from the panel, where a timer has to act
// while the panel waits.
qv::Currency Money(const char* text) { return qv::Currency::fromText(QString::fromLatin1(text)); }

class CorrectionScreen : public PendingDbTest {
protected:
    // The screen goes before the base fixture is taken down. The pointer is null in a case that
    // never called Open, such as the one that starts from the panel.
    void TearDown() override
    {
        if (screen && screen->isOpen())
            screen->Unload();
        screen.reset();
        PendingDbTest::TearDown();
    }
    // Opens document PT of the given number for client 10. Calling it again replaces the previous
    // screen, which is destroyed by the assignment.
    void Open(const char* number = "00000001", const char* openMode = "UPD")
    {
        screen = std::make_unique<TPORTIMBRAR>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short tipdoc = 1, tipcte = 2, emfc = 1, scfc = 1, alfc = 0;
        int client = 10, consec = 0;
        QString num = QString::fromLatin1(number), mode = QString::fromLatin1(openMode), series = QStringLiteral("PT"),
                branch = QStringLiteral("OFICINAS CENTRALES"), unit = QStringLiteral("UNIDAD CENTRAL"), relation;
        screen->QVObjDsp(tipdoc, tipcte, client, num, emfc, scfc, alfc, mode, consec, series, branch, unit, relation);
        Pump();
        // Deletion may be over, and the screen closed, by the time the call returns, so only the
        // other modes must find it open. A failed ASSERT leaves this helper only, not the test
        // that called it.
        if (QByteArray(openMode) != "DLT")
            ASSERT_TRUE(screen->isOpen());
    }
    // The cast gives null when the control is not a W, so name the real type to use its own
    // methods; plain QWidget is enough for the focus.
    template <class W = QWidget>
    W* Ctl(const char* name)
    {
        return qobject_cast<W*>(screen->Control(QString::fromLatin1(name)));
    }
    void Focus(const char* name)
    {
        Ctl(name)->setFocus();
        Pump();
    }
    // The focus comes first because it sets off the checks of the earlier fields and the reading
    // of the document. Selecting all makes the keys replace the old text instead of adding to it.
    void Type(const char* name, const char* text)
    {
        Focus(name);
        Ctl<QLineEdit>(name)->selectAll();
        QTest::keyClicks(Ctl<QLineEdit>(name), QString::fromLatin1(text));
    }
    void Press(const char* name)
    {
        QTest::mouseClick(Ctl<QPushButton>(name), Qt::LeftButton);
        Pump();
    }
    QString Shows(const char* name) { return Ctl<QLineEdit>(name)->text().trimmed(); }
    QString Line(const char* column)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT1 WHERE numser = 'PT' AND numfact = '00000001' AND "
                                   "tipdoc = 1 AND consfac = 1")
                        .arg(QString::fromLatin1(column)))
            .trimmed();
    }

    std::unique_ptr<TPORTIMBRAR> screen;
};

TEST_P(CorrectionScreen, CorrectedHeaderAndLineAreCommittedWhenTheLinesAreLeft)
{
    Open();
    // The comment takes the focus: every field before it is checked, the document read.
    Focus("edtQVA2723");
    EXPECT_EQ(Shows("edtQVA552"), "DISTRIBUIDORA SAN ANGEL SA");
    // The amounts add up: 100.00 less a 5.00 discount is 95.00, plus 7.60 is 102.60; 16 % of that
    // is 16.42, which gives 119.02.
    EXPECT_EQ(Shows("edtQVA568"), "$ 100.00");
    EXPECT_EQ(Shows("edtQVA2966"), "7.60");
    EXPECT_EQ(Shows("edtQVA569"), "16.42");
    EXPECT_EQ(Shows("edtQVA572"), "$ 119.02");
    Type("edtQVA2723", "venta de botana corregida");
    Press("qvBtn32");
    // Level 2 means the header was accepted and the clerk is on the lines. The rest of the test
    // works in the grid, so it stops here otherwise.
    ASSERT_EQ(screen->Level(), 2) << messages.join(" | ").toStdString();
    EXPECT_EQ(frame->Panel(2), "Done");
    // Three instead of two: 150.00 less 7.50, IEPS 11.40, VAT 16 % of 153.90 = 24.62.
    gridtest::TypeIn(screen->GridView(), 0, TPORTIMBRAR::ColCantidad, QStringLiteral("3"));
    // Clicking another cell leaves the quantity, so the typed 3 is taken before the button is
    // pressed.
    gridtest::Click(screen->GridView(), 0, TPORTIMBRAR::ColImporte);
    Press("qvBtn32");
    // 142.50 plus 11.40 plus 24.62 gives 178.52.
    EXPECT_EQ(screen->Totals().total, Money("178.52")) << messages.join(" | ").toStdString();
    // Nothing is committed yet: another program still sees the document as it was.
    EXPECT_EQ(Fact(QStringLiteral("comentfact"), "PT", "00000001"), "VENTA DE BOTANA");
    // Back to the header: committed, and the screen closes.
    Focus("edtQVA2723");
    EXPECT_FALSE(screen->isOpen());
    // The comment was typed in lower case and is stored in capitals.
    EXPECT_EQ(Fact(QStringLiteral("comentfact"), "PT", "00000001"), "VENTA DE BOTANA CORREGIDA");
    EXPECT_EQ(qv::Currency::fromText(Line("cantidad")), Money("3"));
    EXPECT_EQ(Fact(QStringLiteral("ultconse"), "PT", "00000001"), "1");
    // Still unstamped, still listed with its new total.
    EXPECT_EQ(Fact(QStringLiteral("FolioFiscal"), "PT", "00000001"), "");
}

// What the prints keep on the document's row (the enciphered document key of
// 60 characters, a control number past five digits) comes back whole when the
// clerk corrects the document.
TEST_P(CorrectionScreen, CorrectedDocumentKeepsWhatThePrintsStoredWhole)
{
    // The literal is longer than 60 characters and is cut to exactly that, so losing even the last
    // character on the way back would show.
    const QString key = QStringLiteral("9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08").left(60);
    // 123456 does not fit in a 16-bit integer either, so a field that narrow could not bring it
    // back.
    Exec({QStringLiteral("UPDATE ZEP.FACT SET llaveaut = '%1', ctrlint = 123456 WHERE numser = 'PT' AND numfact = "
                         "'00000001'")
              .arg(key)});
    Open();
    Type("edtQVA2723", "venta de botana corregida");
    Press("qvBtn32");
    ASSERT_EQ(screen->Level(), 2) << messages.join(" | ").toStdString();
    Focus("edtQVA2723");
    // Proves first that the row was really rewritten; otherwise the two values below would be
    // intact merely because nothing was saved.
    ASSERT_EQ(Fact(QStringLiteral("comentfact"), "PT", "00000001"), "VENTA DE BOTANA CORREGIDA")
        << messages.join(" | ").toStdString();
    EXPECT_EQ(Fact(QStringLiteral("llaveaut"), "PT", "00000001"), key);
    EXPECT_EQ(Fact(QStringLiteral("ctrlint"), "PT", "00000001"), "123456");
}

TEST_P(CorrectionScreen, RefusedHeaderKeepsTheClerkThereWithNothingWritten)
{
    // The text in what also selects the steps below, so rewording a case here means changing the
    // comparisons too.
    struct Case {
        const char* what;
        const char* message;
    } cases[] = {
        {"RFC too short", "El  R.F.C.   No Es Valido ... Verificar el Catalogo "},
        {"held by another user", "Registroreservado por otro"},
        {"changed by another user", "FACT fue modificada."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // Empties the panel, since a "Done" left there earlier would spoil the check below.
        frame->SetPanel(2, QString());
        // Declared outside the branches so that the other program's transaction lasts through the
        // checks; its end would free the row.
        std::unique_ptr<qv::data::DriverConnection> other;
        if (QByteArray(c.what) == "RFC too short") {
            // Set before the screen opens, so that the document is read with the short RFC.
            Exec({"UPDATE ZEP.FACT SET rfcfact = 'DSA900101' WHERE numser = 'PT' AND numfact = '00000001'"});
            Open();
            Focus("edtQVA2723");
        } else {
            Open();
            // The screen reads the document here, before the other program writes. In the opposite
            // order the change would already be part of what was read.
            Focus("edtQVA2723");
            other = OtherProgram();
            ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET fpoli = 1 WHERE numser = 'PT' AND numfact = "
                                                 "'00000001' AND tipdoc = 1")),
                      0);
            // Both cases share the same write and differ in its end: left open it holds the row,
            // committed it makes the copy on the screen out of date.
            if (QByteArray(c.what) == "changed by another user") {
                other->commit();
                // Leaves the pointer null, so the rollback further down applies only to the case
                // that still holds the row.
                other.reset();
            }
        }
        Type("edtQVA2723", "otro comentario");
        Press("qvBtn32");
        EXPECT_GE(Shown(QString::fromLatin1(c.message)), 1) << messages.join(" | ").toStdString();
        EXPECT_EQ(screen->Level(), 1);
        EXPECT_NE(frame->Panel(2), "Done");
        EXPECT_TRUE(screen->isOpen());
        // The document was still read, so its total stays at 119.02 although the header is
        // refused.
        EXPECT_EQ(screen->Totals().total, Money("119.02"));
        if (other)
            other->rollback();
        screen->Unload();
        Pump();
        // Ends what the program itself still has open, so that the restoring UPDATE below does not
        // meet its locks.
        qv::data::RollbackAll();
        EXPECT_EQ(Fact(QStringLiteral("comentfact"), "PT", "00000001"), "VENTA DE BOTANA");
        // The cases share one document: the RFC and fpoli go back to their values, or the next
        // case would fail for the reason of this one.
        Exec({"UPDATE ZEP.FACT SET rfcfact = 'DSA900101AB1', fpoli = 0 WHERE numser = 'PT' AND numfact = '00000001'"});
    }
}

// Deleting a pending document: one that has payments recorded against it is
// refused and kept whole, its lines and payments too; one without is deleted.
TEST_P(CorrectionScreen, DeleteKeepsADocumentThatHasPayments)
{
    const QString payments = QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTCXC WHERE numser = 'PT' AND numfact = '00000001'");
    const QString lines = QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'PT' AND numfact = '00000001' AND tipdoc = 1");
    const int linesBefore = Count(lines);
    // With no lines at the start, "kept whole" would compare zero with zero and prove nothing.
    ASSERT_GT(linesBefore, 0);
    // One payment of 50 against the 119.02 of the invoice: a partial payment is enough to block
    // the deletion.
    Exec({"INSERT INTO ZEP.FACTCXC (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcNoPago, CxcNumSer, "
          "CxcNumFact, cxcFolioFiscal, cxcFechaPago, cxcFormaPago, cxcMetodoPago, cxcMoneda, cxcImporteFact, "
          "cxcImporte) VALUES (1, 1, 0, 'PT', '00000001', 2, 1, 1, 'RC', '00000005', ' ', '2026-12-02 00:00:00', 3, "
          "'PPD', 'MXN', 119.02, 50)"});
    Open("00000001", "DLT");
    // The whole list is compared, so the refusal comes alone, without the question about deleting
    // everything.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Eliminación no válida, hay información en \"Ctas. x Cobrar\"")});
    EXPECT_EQ(Fact(QStringLiteral("COUNT(*)"), "PT", "00000001"), "1");
    EXPECT_EQ(Count(lines), linesBefore);
    EXPECT_EQ(Count(payments), 1);
    if (screen->isOpen())
        screen->Unload();
    Pump();

    // The payment was the only obstacle; the same document can now be deleted.
    Exec({"DELETE FROM ZEP.FACTCXC WHERE numser = 'PT' AND numfact = '00000001'"});
    messages.clear();
    Open("00000001", "DLT");
    // This time the question is asked, once, and the header and its lines go together.
    EXPECT_EQ(Shown(QStringLiteral("Eliminar toda la información en")), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Fact(QStringLiteral("COUNT(*)"), "PT", "00000001"), "0");
    EXPECT_EQ(Count(lines), 0);
}

// The panel's modify button opens the screen on the chosen document; the
// panel waits until it closes.
TEST_P(CorrectionScreen, PanelOpensItOnTheChosenDocument)
{
    revenue::WABCPORTIMBRAR panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1, warehouse = 0;
    QString environment = QStringLiteral("Produccion");
    panel.QVObjDsp(branch, unit, warehouse, environment);
    Pump();
    auto* year = qobject_cast<QLineEdit*>(panel.Control(QStringLiteral("edtQVVAyofact1")));
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2026"));
    auto* type = qobject_cast<QComboBox*>(panel.Control(QStringLiteral("cmbQVVTipofiltro")));
    ASSERT_TRUE(type);
    zeptest::Choose(type, 0);
    Pump();
    // Stops before the click on row 0 when the list is empty.
    ASSERT_GE(panel.Model()->rowCount(), 1);
    gridtest::Click(panel.Grid(), 0, 3);
    QTest::mouseClick(panel.Button(QStringLiteral("Btn_cance1")), Qt::LeftButton);
    Pump();
    bool seen = false;
    QTimer poll;
    // The click on the modify button does not return while the screen is open, so the checks run
    // from this timer inside that wait.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* s = qobject_cast<TPORTIMBRAR*>(frame->ActiveScreen());
        // Ticks that come too early are ignored: the active screen may still be the panel, or the
        // correction screen may not have finished opening. The seen flag keeps the checks from
        // running twice while Pump handles events.
        if (seen || !s || !s->isOpen() || s->isInitialising())
            return;
        seen = true;
        poll.stop();
        // The focus makes the screen read the document; the number and total below depend on it.
        s->Control(QStringLiteral("edtQVA2723"))->setFocus();
        Pump();
        EXPECT_EQ(qobject_cast<QLineEdit*>(s->Control(QStringLiteral("edtQVA540")))->text().trimmed(), "00000001");
        EXPECT_EQ(s->Totals().total, Money("119.02"));
        // Closing the screen ends the panel's wait and lets the click below return.
        s->Unload();
    });
    // Started before the click, because nothing after the click runs until the screen closes.
    poll.start(10);
    QTest::mouseClick(panel.Button(QStringLiteral("qvBtn26")), Qt::LeftButton);
    Pump();
    poll.stop();
    // Without this, a screen that never opened would pass unnoticed, as the checks in the timer
    // would not have run.
    EXPECT_TRUE(seen);
    // Back on the panel: the selection is cleared.
    EXPECT_TRUE(panel.isOpen());
    EXPECT_FALSE(panel.Selected().selected);
    panel.Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, CorrectionScreen, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
