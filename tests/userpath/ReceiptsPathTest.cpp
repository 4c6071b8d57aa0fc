// A receipt without CFDI the way the clerk makes one: the receipts panel from
// the menu, a client type, "Agregar"; on the receipt the bank and account
// picked from their lists, the client typed, the confirm button; a line typed
// cell by cell in the lines grid; the header clicked to finish the receipt.
// The panel then lists it, the receipt opened again shows its line, it is
// printed to the viewer; a demo receipt is deleted, one that pays a document
// is not.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using userpath::User;

// Drives the receipts panel and the receipt screen through the user interface, then checks the
// tables. The helpers name widgets by object name and read them on the program's thread through
// Ask.
class ReceiptsPath : public userpath::ProgramTest {
protected:
    // Both tests count on the demo's receipts being the last of the series. Numbers are
    // zero-padded to eight digits, so comparing them as text orders them as numbers, and after the
    // clean-up the next free one is 00000014.
    void SetUp() override
    {
        userpath::ProgramTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before the server is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // What an earlier case left on the server: receipts of the series past the demo's.
        Exec({QStringLiteral("DELETE FROM ZEP.FACT1 WHERE numser = 'RC' AND numfact > '00000013'"),
              QStringLiteral("DELETE FROM ZEP.FACT WHERE numser = 'RC' AND numfact > '00000013'"),
              QStringLiteral("DELETE FROM ZEP.BKTEMREC WHERE numrec > '00000013'")});
    }

    // A cell of the lines grid clicked, typed into and left with Tab.
    static void Cell(User& u, int row, int column, const QString& text)
    {
        // Tab leaves the cell, which ends its editing; the click of the next Cell call then starts
        // on a finished one.
        u.ClickCell(QStringLiteral("ctrS30gs"), row, column);
        u.TypeKeys(text);
        u.Press(Qt::Key_Tab);
    }
    // Reads the field once, without waiting, and gives an empty string when the screen or the
    // field isn't there. Callers first wait for something that shows the field is filled.
    static QString Text(User& u, const QString& widget)
    {
        return u.Ask([widget] {
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            auto* e = s ? s->findChild<QLineEdit*>(widget) : nullptr;
            return e ? e->text().trimmed() : QString();
        });
    }
    // Looks once for a row whose cell in that column equals the text after trimming; false also
    // when the grid isn't there. To check that a row is absent, wait first for one that must be
    // present, or a grid still loading would pass.
    static bool Listed(User& u, const QString& grid, int column, const QString& text)
    {
        return u.Ask([=] {
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
            for (int r = 0; g && r < g->model()->rowCount(); ++r)
                if (g->model()->index(r, column).data().toString().trimmed() == text)
                    return true;
            return false;
        });
    }
};

// One receipt goes through its whole life in a single run: refused without a client type, added,
// given a line, reopened, printed, with two demo receipts then put to deletion. The SELECTs run
// after the program has ended, so they see what it left on the server.
TEST_P(ReceiptsPath, ReceiptAddedWithALineIsListedAndOpensAgain)
{
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Cobranza"), QStringLiteral("Recibo Ingreso Sin CFDI")});
        u.WaitScreen(QStringLiteral("WABCRECIBOS"));
        // The year's receipts of the program's work area, not another warehouse's.
        u.WaitRow(QStringLiteral("ctrS7gs"), 4, QStringLiteral("00000010"));
        EXPECT_FALSE(Listed(u, QStringLiteral("ctrS7gs"), 4, QStringLiteral("00000013")));

        u.NewMessages();
        // The first click is meant to fail: no client type is chosen, so the message comes and the
        // panel stays active. The second click, after the radio button, opens the receipt.
        u.Click(QStringLiteral("Agregar"));
        u.WaitMessage(QStringLiteral("Necesita el Tipo de Cliente!"));
        EXPECT_EQ(u.ActiveScreen(), QStringLiteral("WABCRECIBOS"));
        u.ClickWidget(QStringLiteral("radQVVTipocli_1"));
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(QStringLiteral("TFACT"));
        // The number proposed is one past the demo's last, 00000013, which holds only because
        // SetUp removed later ones.
        EXPECT_EQ(Text(u, QStringLiteral("edtQVA540")), QStringLiteral("00000014"));
        EXPECT_EQ(u.CutLabels(), QStringList()) << "the receipt's captions are shown whole";

        u.Choose(QStringLiteral("dynQVA548"), QStringLiteral("BANAMEX"));
        u.Choose(QStringLiteral("dynQVA549"), QStringLiteral("01234567890"));
        u.ClickWidget(QStringLiteral("edtQVA550"));
        // Home and then Shift+End select the whole content, so the typed 20 replaces it instead of
        // being inserted into it.
        u.Press(Qt::Key_Home);
        u.Press(Qt::Key_End, Qt::ShiftModifier);
        u.Type(QStringLiteral("20"));
        u.Press(Qt::Key_Tab);
        u.ClickWidget(QStringLiteral("edtQVA2723"));
        u.Type(QStringLiteral("renta del salon de usos multiples"));
        u.NewMessages();
        u.Click(QStringLiteral("qvBtn56"));
        // The focus may sit on a cell editor or another child inside the grid, so the check climbs
        // from the focused widget through its parents until it meets the grid.
        u.WaitUntil(
            [] {
                for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
                    if (w->objectName() == QLatin1String("ctrS30gs"))
                        return true;
                return false;
            },
            QStringLiteral("the lines grid with the focus"));
        // The name was never typed: it is filled in from client number 20.
        EXPECT_EQ(Text(u, QStringLiteral("edtQVA552")), QStringLiteral("COMERCIALIZADORA DEL CENTRO SA DE CV"));

        // Row 0 gets quantity 2, a description, account 41010001 and price 1500. The amount
        // expected in column 12 is 2 x 1500 = 3,000.000, and the receipt's total is the same,
        // since it has one line.
        Cell(u, 0, 1, QStringLiteral("2"));
        Cell(u, 0, 2, QStringLiteral("renta de salon"));
        Cell(u, 0, 3, QStringLiteral("41010001"));
        Cell(u, 0, 6, QStringLiteral("1500"));
        // The same button confirmed the header before; with the grid being edited it now confirms
        // the line.
        u.Click(QStringLiteral("qvBtn56"));
        u.WaitRow(QStringLiteral("ctrS30gs"), 12, QStringLiteral("3,000.000"));
        // An empty list shows that the header and the line were accepted without any message.
        EXPECT_EQ(u.NewMessages(), QStringList());
        EXPECT_EQ(Text(u, QStringLiteral("edtQVA572")), QStringLiteral("$ 3,000.00"));

        // Back to the header: the receipt is finished and the next one proposed.
        u.ClickWidget(QStringLiteral("edtQVA2723"));
        // The number field going from 00000014 to 00000015 is the visible sign that the receipt is
        // done. Closing before that could leave it unfinished.
        u.WaitUntil(
            [] {
                qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
                auto* e = s ? s->findChild<QLineEdit*>(QStringLiteral("edtQVA540")) : nullptr;
                return e && e->text().trimmed() == QLatin1String("00000015");
            },
            QStringLiteral("the next receipt's number"));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("WABCRECIBOS"));

        u.Click(QStringLiteral("Refrescar"));
        // WaitRow returns the row's index, so the click finds the receipt wherever the list puts
        // it. The row is then accepted before Modificar, the same order used before Eliminar
        // below.
        u.ClickCell(QStringLiteral("ctrS7gs"), u.WaitRow(QStringLiteral("ctrS7gs"), 4, QStringLiteral("00000014")), 4);
        u.Click(QStringLiteral("Aceptar"));
        u.Click(QStringLiteral("Modificar"));
        u.WaitScreen(QStringLiteral("TFACT"));
        EXPECT_EQ(Text(u, QStringLiteral("edtQVA540")), QStringLiteral("00000014"));
        EXPECT_EQ(u.CutLabels(), QStringList()) << "the receipt's captions are shown whole";
        // The description was typed in small letters and comes back in capitals, so the search
        // text differs from what was typed.
        u.WaitRow(QStringLiteral("ctrS30gs"), 2, QStringLiteral("RENTA DE SALON"));
        EXPECT_EQ(Text(u, QStringLiteral("edtQVA572")), QStringLiteral("$ 3,000.00"));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("WABCRECIBOS"));

        // Printed to the viewer, from the panel.
        u.Click(QStringLiteral("Imprimir"));
        u.WaitScreen(QStringLiteral("WIMPFAC"));
        // Both number fields get the short form 14, without the zeros the panel shows, and each is
        // selected whole first so that nothing of its old content remains.
        for (const char* field : {"edtQVVNfac2", "edtQVVNfac3"}) {
            u.ClickWidget(QString::fromLatin1(field));
            u.Press(Qt::Key_Home);
            u.Press(Qt::Key_End, Qt::ShiftModifier);
            u.Type(QStringLiteral("14"));
        }
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(
            [] {
                // The viewer is a window of its own and not the active screen, so it is looked for
                // among the top-level widgets. It must be visible as well, because a hidden widget
                // can also be in that list.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->objectName() == QLatin1String("QVRViewer"))
                        return true;
                return false;
            },
            QStringLiteral("the report viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WABCRECIBOS"));

        // Deleted from the panel: not a receipt that pays a document.
        const struct {
            const char* number;
            const char* message;
        } deletions[] = {{"00000011", "Eliminación no válida, hay información en \"Ctas. x Cobrar\""},
                         {"00000010", "Eliminar toda la información en"}};
        // Receipt 00000011 is refused because it has an entry in accounts receivable; 00000010 has
        // none and is deleted. The panel has to be active again before the next round clicks in
        // its grid.
        for (const auto& d : deletions) {
            const QString number = QString::fromLatin1(d.number);
            u.ClickCell(QStringLiteral("ctrS7gs"), u.WaitRow(QStringLiteral("ctrS7gs"), 4, number), 4);
            u.Click(QStringLiteral("Aceptar"));
            u.NewMessages();
            u.Click(QStringLiteral("Eliminar"));
            // The messages contain accented letters, so they are decoded as UTF-8; the numbers are
            // plain digits, for which Latin-1 is enough.
            u.WaitMessage(QString::fromUtf8(d.message));
            u.WaitScreen(QStringLiteral("WABCRECIBOS"));
        }
        u.Click(QStringLiteral("Refrescar"));
        // The refused receipt must still be listed. Waiting for it also makes sure the grid has
        // rows before the absence of 00000010 is checked.
        u.WaitRow(QStringLiteral("ctrS7gs"), 4, QStringLiteral("00000011"));
        EXPECT_FALSE(Listed(u, QStringLiteral("ctrS7gs"), 4, QStringLiteral("00000010")));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    // Exactly one exit code, and it is 0: the program ran once and ended normally.
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // The column name is filled in for each check; the rest of the key picks out the one new
    // receipt.
    const QString fact = QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND alfc = 0 "
                                        "AND numser = 'RC' AND numfact = '00000014' AND tipdoc = 2");
    EXPECT_EQ(Peek(fact.arg(QStringLiteral("ncliente"))), QStringLiteral("20"));
    // Agrees with the single line that was added.
    EXPECT_EQ(Peek(fact.arg(QStringLiteral("ultconse"))), QStringLiteral("1"));
    EXPECT_EQ(Peek(fact.arg(QStringLiteral("ctrlint"))), QStringLiteral("14"));
    const QString demo = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE numser = 'RC' AND numfact = '%2'");
    // The deleted receipt must be gone from both the header table and the lines table, so no
    // orphaned line is left. The refused one keeps its header and its FACTCXC entry.
    EXPECT_EQ(Peek(demo.arg(QStringLiteral("ZEP.FACT"), QStringLiteral("00000010"))), QStringLiteral("0"));
    EXPECT_EQ(Peek(demo.arg(QStringLiteral("ZEP.FACT1"), QStringLiteral("00000010"))), QStringLiteral("0"));
    EXPECT_EQ(Peek(demo.arg(QStringLiteral("ZEP.FACT"), QStringLiteral("00000011"))), QStringLiteral("1"));
    EXPECT_EQ(Peek(demo.arg(QStringLiteral("ZEP.FACTCXC"), QStringLiteral("00000011"))), QStringLiteral("1"));
    // Peek gives one value, here the account typed in column 3 of the grid, which ties the stored
    // line to that cell.
    EXPECT_EQ(Peek(QStringLiteral("SELECT ppartida FROM ZEP.FACT1 WHERE numser = 'RC' AND numfact = '00000014'")),
              QStringLiteral("41010001"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BKTEMREC WHERE SucCve = 1 AND UopCve = 1 "
                                  "AND numrec = '00000014'")),
              QStringLiteral("1"));
}

// An external employee's receipt names a maize contract: one in force gives
// its holder's name and RFC from the contract service; an unknown one is
// refused and fills nothing.
TEST_P(ReceiptsPath, ExternalEmployeesContractIsCheckedAgainstTheService)
{
    // Client type 3 is chosen here instead of 1, and the contract field is filled in place of the
    // client number. An unknown contract is tried first, so the name field is still empty when the
    // valid one has to fill it.
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Cobranza"), QStringLiteral("Recibo Ingreso Sin CFDI")});
        u.WaitScreen(QStringLiteral("WABCRECIBOS"));
        u.ClickWidget(QStringLiteral("radQVVTipocli_3"));
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(QStringLiteral("TFACT"));
        u.Choose(QStringLiteral("dynQVA548"), QStringLiteral("BANAMEX"));
        u.Choose(QStringLiteral("dynQVA549"), QStringLiteral("01234567890"));
        u.NewMessages();
        u.ClickWidget(QStringLiteral("edtQVA2981"));
        u.Type(QStringLiteral("CM-9999-999"));
        u.Press(Qt::Key_Tab);
        u.WaitMessage(QStringLiteral("El Numero de Contrato No Existe"));
        EXPECT_EQ(Text(u, QStringLiteral("edtQVA552")), QString());
        u.ClickWidget(QStringLiteral("edtQVA2981"));
        // The refused number is still in the field; selecting it all lets the valid contract
        // replace it.
        u.Press(Qt::Key_Home);
        u.Press(Qt::Key_End, Qt::ShiftModifier);
        u.Type(QStringLiteral("CM-2026-001"));
        u.Press(Qt::Key_Tab);
        // The name arrives some time after Tab, once the service has answered, so it is waited
        // for; the RFC is read after it has appeared.
        u.WaitUntil(
            [] {
                qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
                auto* e = s ? s->findChild<QLineEdit*>(QStringLiteral("edtQVA552")) : nullptr;
                return e && e->text().trimmed() == QLatin1String("AGRICOLA LOS ALTOS SPR DE RL");
            },
            QStringLiteral("the contract holder's name"));
        EXPECT_EQ(Text(u, QStringLiteral("edtQVA553")), QStringLiteral("ALA950101AB1"));
        // The receipt is closed without pressing its confirm button, so this test checks the
        // screen and the exit code and no table.
        u.CloseBox();
        u.WaitScreen(QStringLiteral("WABCRECIBOS"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// TEST_P cases run only when instantiated: each test above runs once for every engine that
// BothEngines gives, with EngineName supplying the suffix of its name.
INSTANTIATE_TEST_SUITE_P(Engines, ReceiptsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
