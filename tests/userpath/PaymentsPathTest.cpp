// The clerk takes up the payment receipts still to be stamped: "Cobranza →
// CFDI de Pagos → CFDI de Pagos Pendientes deTimbrar", the year typed, the
// receipt taken with Enter, "Timbrar" pressed; the CFDI is stamped by the
// services simulator, the income ZAVOD made and its page opened; the panel
// closed and opened again no longer lists the receipt.
#include "Program.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

namespace {

using userpath::User;

class PaymentsPath : public userpath::ProgramTest {
protected:
    // The receipts the panel lists (asked on the program's thread).
    static QStringList ListedNow() {
        QStringList out;
        qv::MainForm* f = qv::MainForm::Instance();
        qv::QVScreen* s = f ? f->ActiveScreen() : nullptr;
        auto* g = s ? s->findChild<QAbstractItemView*>(QStringLiteral("ctrS13gs")) : nullptr;
        if (g)
            for (int r = 0; r < g->model()->rowCount(); ++r)
                out << g->model()->index(r, 1).data().toString().trimmed() + u'-' +
                           g->model()->index(r, 2).data().toString().trimmed();
        return out;
    }
    static QStringList Listed(User& u) { return u.Ask([] { return ListedNow(); }); }
    static void OpenPanel(User& u) {
        u.Menu({QStringLiteral("Cobranza"), QStringLiteral("CFDI de Pagos"),
                QStringLiteral("CFDI de Pagos Pendientes deTimbrar")});
        u.WaitScreen(QStringLiteral("WABCPORCOBRAR"));
        u.ClickWidget(QStringLiteral("edtQVVAyofact"));
        u.Press(Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            u.Press(Qt::Key_Backspace);
        u.Type(QStringLiteral("2026"));
        u.Press(Qt::Key_F5);
    }
};

TEST_P(PaymentsPath, APendingReceiptIsStampedAndGetsItsZavod) {
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        OpenPanel(u);
        const int row = u.WaitRow(QStringLiteral("ctrS13gs"), 2, QStringLiteral("00000001"));
        EXPECT_TRUE(Listed(u).contains(QStringLiteral("RPG-00000001")));
        u.ClickCell(QStringLiteral("ctrS13gs"), row, 2);
        u.Press(Qt::Key_Return);
        u.Click(QStringLiteral("Timbrar"));
        const QStringList shown = u.WaitMessage(QStringLiteral("Numero de ZAVOD Asignado -> "));
        EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("CFDI-INGRESOS Generado con Exito...  Proceda a imprimir")))
            << shown.join(u'|').toStdString();
        u.WaitUntil([] { return !ListedNow().contains(QStringLiteral("RPG-00000001")); }, QStringLiteral("reload"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WABCPORCOBRAR"));

        // Opened again: the stamped receipt, with its ZAVOD, is gone.
        OpenPanel(u);
        u.WaitRow(QStringLiteral("ctrS13gs"), 2, QStringLiteral("00000002"));
        EXPECT_EQ(Listed(u), QStringList{QStringLiteral("RPG-00000002")});
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    bool page = false;
    for (const QString& o : opened)
        page = page || o.contains(QStringLiteral("/zepV3/servlet/oimprimecegapnacional_ingreso?1,1,"));
    EXPECT_TRUE(page) << opened.join(u'|').toStdString();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "1");
    EXPECT_EQ(Peek("SELECT CfdiVersion FROM ZEP.FACT WHERE numser = 'RPG' AND numfact = '00000001'").trimmed(), "3.3");
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
