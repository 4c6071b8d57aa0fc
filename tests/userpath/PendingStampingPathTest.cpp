// The clerk finds an invoice whose stamping failed on "Documentos Pendientes
// x Timbrar", corrects its comment and the quantity of its line on the
// correction screen, stamps it, and opens the panel again: the invoice is no
// longer pending.
#include "Program.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "runtime/core/Currency.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

namespace {

using userpath::User;

class PendingStampingPath : public userpath::ProgramTest {
protected:
    static bool Listed(const QString& number)
    {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* grid = s ? s->findChild<QAbstractItemView*>(QStringLiteral("ctrS7gs")) : nullptr;
        if (!grid)
            return false;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 3).data().toString() == number)
                return true;
        return false;
    }
    static void ListInvoices(User& u)
    {
        u.ClickWidget(QStringLiteral("edtQVVAyofact1"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("2026"));
        u.Choose(QStringLiteral("cmbQVVTipofiltro"), QStringLiteral("Facturas"));
    }
};

TEST_P(PendingStampingPath, UnstampedInvoiceCorrectedStampedAndGone)
{
    // The clerk confirms the corrected invoice: "Sí", though "No" is preselected.
    answerYes = {QStringLiteral("Datos Correctos?")};
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Documentos Pendientes x Timbrar")});
        u.WaitScreen(QStringLiteral("WABCPORTIMBRAR"));
        ListInvoices(u);
        u.ClickCell(QStringLiteral("ctrS7gs"), u.WaitRow(QStringLiteral("ctrS7gs"), 3, QStringLiteral("00000001")), 3);
        u.Click(QStringLiteral("Aceptar"));

        // Corrected: the comment, written when the lines are entered and
        // committed when they are left for the header.
        u.Click(QStringLiteral("Modificar"));
        u.WaitScreen(QStringLiteral("TPORTIMBRAR"));
        u.ClickWidget(QStringLiteral("edtQVA2723"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("venta de botana corregida"));
        u.Click(QStringLiteral("qvBtn32"));
        u.Idle();
        // Three instead of two, in the line's quantity cell.
        u.ClickCell(QStringLiteral("ctrS13gs"), 0, 1);
        u.Type(QStringLiteral("3"));
        u.Press(Qt::Key_Tab);
        u.ClickCell(QStringLiteral("ctrS13gs"), 0, 13);
        u.Click(QStringLiteral("qvBtn32"));
        u.Idle();
        u.ClickWidget(QStringLiteral("edtQVA2723"));
        u.WaitScreen(QStringLiteral("WABCPORTIMBRAR"));

        // Stamped: gone from the list.
        ListInvoices(u);
        u.ClickCell(QStringLiteral("ctrS7gs"), u.WaitRow(QStringLiteral("ctrS7gs"), 3, QStringLiteral("00000001")), 3);
        u.Click(QStringLiteral("Aceptar"));
        u.NewMessages();
        u.Click(QStringLiteral("Timbrar"));
        const QStringList said = u.WaitMessage(QStringLiteral("CFDI Generado con Exito"));
        EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("Datos Correctos?"))) << said.join(u'|').toStdString();
        u.WaitUntil([] { return !Listed(QStringLiteral("00000001")); }, QStringLiteral("the stamped invoice gone"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // Opened again: still not pending.
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Documentos Pendientes x Timbrar")});
        u.WaitScreen(QStringLiteral("WABCPORTIMBRAR"));
        ListInvoices(u);
        u.WaitRow(QStringLiteral("ctrS7gs"), 3, QStringLiteral("00000002"));
        EXPECT_FALSE(u.Ask([] { return Listed(QStringLiteral("00000001")); }));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT comentfact FROM ZEP.FACT WHERE numser = 'PT' AND numfact = '00000001' AND "
                                  "tipdoc = 1")).trimmed(),
              QStringLiteral("VENTA DE BOTANA CORREGIDA"));
    EXPECT_EQ(qv::Currency::fromText(Peek(QStringLiteral("SELECT cantidad FROM ZEP.FACT1 WHERE numser = 'PT' AND "
                                                         "numfact = '00000001' AND tipdoc = 1"))),
              qv::Currency::fromInt(3));
    EXPECT_EQ(Peek(QStringLiteral("SELECT FolioFiscal FROM ZEP.FACT WHERE numser = 'PT' AND numfact = '00000001' AND "
                                  "tipdoc = 1")).trimmed().size(),
              36);
}

// The CFDI cancellation option has its menu item disabled; its handler,
// reached by its id, says so and cancels nothing.
TEST_P(PendingStampingPath, CfdiCancellationByItsHandlerIdCancelsNothing)
{
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.NewMessages();
        u.Act(
            [] {
                qv::MainForm* f = qv::MainForm::Instance();
                auto* main = f ? f->findChild<qv::QVScreen*>(QStringLiteral("UTERVAL")) : nullptr;
                if (!main)
                    return QStringLiteral("the main object");
                main->QVDspMnu(BQVM_MOD::MenuBar(), QStringLiteral("Id_cancelaciondoctos_fiscales"));
                return QString();
            },
            QStringLiteral("the handler Id_cancelaciondoctos_fiscales"));
        u.WaitMessage(QStringLiteral("No es posible realizar cancelaciones de CFDI"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'PT' AND cancelfac = 'X'")).trimmed(),
              QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PendingStampingPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
