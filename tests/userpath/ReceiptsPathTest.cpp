// Receipts without CFDI the way the clerk works them: the panel opened from
// "Cobranza", a receipt added under the proposed number with one line typed
// into the grid, the receipt finished by going back to its header, the
// screen closed, and the receipt printed to the viewer.
#include "Program.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "runtime/screens/TransactionScreen.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

namespace {

using userpath::User;

class ReceiptsPath : public userpath::ProgramTest {
protected:
    static QString FieldText(User& u, const QString& field)
    {
        return u.Ask([field] {
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
            return e ? e->text() : QStringLiteral("<no field>");
        });
    }
    static int Level(User& u)
    {
        return u.Ask([] {
            auto* s = qobject_cast<qv::screens::TransactionScreen*>(qv::MainForm::Instance()->ActiveScreen());
            return s ? s->Level() : -1;
        });
    }
    static void TypeCell(User& u, int column, const QString& text)
    {
        u.ClickCell(QStringLiteral("ctrS30gs"), 0, column);
        u.Type(text);
        u.Press(Qt::Key_Tab);
    }
};

TEST_P(ReceiptsPath, ReceiptAddedFromTheMenuThenPrinted)
{
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Cobranza"), QStringLiteral("Recibo Ingreso Sin CFDI")});
        u.WaitScreen(QStringLiteral("WABCRECIBOS"));
        u.ClickWidget(QStringLiteral("radQVVTipocli_1"));
        u.Click(QStringLiteral("qvBtn22"));
        u.WaitScreen(QStringLiteral("TFACT"));
        // The demo's series RC ends at 00000013.
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVA540")), QStringLiteral("00000014"));
        u.Choose(QStringLiteral("dynQVA548"), QStringLiteral("BANAMEX"));
        u.Choose(QStringLiteral("dynQVA549"), QStringLiteral("01234567890"));
        u.ClickWidget(QStringLiteral("edtQVA550"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("20"));
        u.ClickWidget(QStringLiteral("edtQVA2723"));
        u.Type(QStringLiteral("pago de renta"));
        u.Click(QStringLiteral("qvBtn56"));
        u.WaitUntil([] {
            auto* s = qobject_cast<qv::screens::TransactionScreen*>(qv::MainForm::Instance()->ActiveScreen());
            return s && s->Level() == 2;
        }, QStringLiteral("the lines of the receipt"));
        TypeCell(u, 1, QStringLiteral("2"));
        TypeCell(u, 2, QStringLiteral("renta de auditorio"));
        TypeCell(u, 3, QStringLiteral("41010001"));
        TypeCell(u, 6, QStringLiteral("150"));
        u.Click(QStringLiteral("qvBtn56"));
        // Back to the header: the receipt is finished and the next one offered.
        u.ClickWidget(QStringLiteral("edtQVA2723"));
        u.WaitUntil([] {
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            auto* e = s ? s->findChild<QLineEdit*>(QStringLiteral("edtQVA540")) : nullptr;
            return e && e->text() == QLatin1String("00000015");
        }, QStringLiteral("the next receipt's number"));
        EXPECT_EQ(Level(u), 1);
        u.CloseBox();
        u.WaitScreen(QStringLiteral("WABCRECIBOS"));

        u.Click(QStringLiteral("qvBtn24"));
        u.WaitScreen(QStringLiteral("WIMPFAC"));
        u.ClickWidget(QStringLiteral("edtQVVNfac2"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("14"));
        u.ClickWidget(QStringLiteral("edtQVVNfac3"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("14"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitUntil([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("qv::report::ReportViewer") && w->isVisible())
                    return true;
            return false;
        }, QStringLiteral("the report viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WABCRECIBOS"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    const QString fact = QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RC' AND "
                                        "numfact = '00000014' AND tipdoc = 2");
    EXPECT_EQ(Peek(fact.arg(QStringLiteral("ncliente"))), QStringLiteral("20"));
    EXPECT_EQ(Peek(fact.arg(QStringLiteral("ultconse"))), QStringLiteral("1"));
    EXPECT_EQ(Peek(fact.arg(QStringLiteral("ctrlint"))), QStringLiteral("14"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'RC' AND numfact = '00000014'")),
              QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT imprec FROM ZEP.BKTEMREC WHERE SucCve = 1 AND UopCve = 1 AND "
                                  "numrec = '00000014'")).toDouble(),
              300.0);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ReceiptsPath, zeptest::BothEngines(), zeptest::EngineName);
