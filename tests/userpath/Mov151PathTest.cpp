// Movement-151 invoicing the way the clerk does it: the panel opened from the
// menu, the client and the period typed in, remissions ticked with the space
// bar, "Confirmar"; the draft then issued and stamped on the fiscal-documents
// panel; the panel opened again no longer offers the invoiced remissions.
#include "Program.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "runtime/ui/MainForm.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVScreen.h"

namespace {

using userpath::User;

class Mov151Path : public userpath::ProgramTest {
protected:
    void SetUp() override
    {
        userpath::ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // What an earlier case left on the server: the register and the reserved draft numbers.
        Exec({QStringLiteral("DELETE FROM ZEP.REMISIONFACTURADA WHERE RFAlmCve IN (100, 300, 310)"),
              QStringLiteral("DELETE FROM ZEP.FACTTMPCONSEC WHERE numsertmp = 'FC'")});
    }
    static int Rows(User& u, const QString& grid)
    {
        return u.Ask([grid] {
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
            return g ? g->model()->rowCount() : -1;
        });
    }
    static void Field(User& u, const QString& name, const QString& text)
    {
        u.TypeOver(name, text);
        u.Press(Qt::Key_Tab);
    }
};

TEST_P(Mov151Path, RemissionsInvoicedIssuedAndNoLongerOffered)
{
    // The clerk invoices and issues: "Sí", though "No" is preselected.
    answerYes = {QStringLiteral("Quiere Usted Generar la Factura ?"), QStringLiteral("Datos Correctos?")};
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Facturar Movimientos 151")});
        u.WaitScreen(QStringLiteral("WCONSULTA151"));
        Field(u, QStringLiteral("Ncliente"), QStringLiteral("20"));
        Field(u, QStringLiteral("Fechainicial"), QStringLiteral("01/12/2026"));
        Field(u, QStringLiteral("Fechafinal"), QStringLiteral("05/12/2026"));
        u.Click(QStringLiteral("Renovar"));
        // The open remissions of branch 1, unit 1 in the period: 5001, 5002 and the one without lines.
        EXPECT_EQ(Rows(u, QStringLiteral("ctrS30gs")), 3);
        for (const char* order : {"5001", "5002"}) {
            u.ClickCell(QStringLiteral("ctrS30gs"), u.WaitRow(QStringLiteral("ctrS30gs"), 4, QString::fromLatin1(order)),
                        4);
            u.Press(Qt::Key_Left, 0);
            u.Press(Qt::Key_Left, 0);
            u.Press(Qt::Key_Left, 0);
            u.Press(Qt::Key_Left, 0);
            u.Press(Qt::Key_Space);
        }
        u.NewMessages();
        u.Click(QStringLiteral("Confirmar"));
        u.WaitMessage(QStringLiteral("Movimiento Agregado Para Su Facturación"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // The draft is issued and stamped like any other.
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Documentos Fiscales")});
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));
        u.ClickWidget(QStringLiteral("edtQVVAyofact1"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("2026"));
        u.Choose(QStringLiteral("cmbQVVTipofiltro"), QStringLiteral("Facturas"));
        u.ClickCell(QStringLiteral("ctrS8gs"), u.WaitRow(QStringLiteral("ctrS8gs"), 3, QStringLiteral("00009003")), 3);
        u.Click(QStringLiteral("Aceptar"));
        u.NewMessages();
        u.Click(QStringLiteral("Emitir y Timbrar"));
        u.WaitMessage(QStringLiteral("CFDI Generado con Exito"));
        u.WaitUntil(
            [] {
                qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
                auto* grid = s ? s->findChild<QAbstractItemView*>(QStringLiteral("ctrS8gs")) : nullptr;
                if (!grid)
                    return false;
                for (int r = 0; r < grid->model()->rowCount(); ++r)
                    if (grid->model()->index(r, 3).data().toString().trimmed() == QLatin1String("00009003"))
                        return false;
                return true;
            },
            QStringLiteral("the issued draft gone from the panel"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // Opened again: the remission left in no draft is still offered.
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Facturar Movimientos 151")});
        u.WaitScreen(QStringLiteral("WCONSULTA151"));
        Field(u, QStringLiteral("Fechainicial"), QStringLiteral("01/12/2026"));
        Field(u, QStringLiteral("Fechafinal"), QStringLiteral("05/12/2026"));
        u.Click(QStringLiteral("Renovar"));
        u.WaitRow(QStringLiteral("ctrS30gs"), 4, QStringLiteral("5005"));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA WHERE RFFolioFactTmp = '00009003'")),
              QStringLiteral("2"));
}

// The pass panel has no menu item: the main object's handler opens it by its id.
TEST_P(Mov151Path, PassPanelByItsHandlerIdMarksByTextFileAndBuildsTheDraft)
{
    // The clerk invoices: "Sí", though "No" is preselected.
    answerYes = {QStringLiteral("Quiere Usted Generar la Factura ?")};
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Act(
            [] {
                qv::MainForm* f = qv::MainForm::Instance();
                auto* main = f ? f->findChild<qv::QVScreen*>(QStringLiteral("UTERVAL")) : nullptr;
                if (!main)
                    return QStringLiteral("the main object");
                main->QVDspMnu(BQVM_MOD::MenuBar(), QStringLiteral("Consulta151a"));
                return QString();
            },
            QStringLiteral("the handler Consulta151a"));
        u.WaitScreen(QStringLiteral("WCONSULTA151PASE"));
        Field(u, QStringLiteral("Ncliente"), QStringLiteral("20"));
        Field(u, QStringLiteral("Fechainicial"), QStringLiteral("01/12/2026"));
        Field(u, QStringLiteral("Fechafinal"), QStringLiteral("05/12/2026"));
        u.Click(QStringLiteral("Renovar"));
        // Remission 5002's text file is recorded: "BuscaTxt" marks it.
        u.ClickCell(QStringLiteral("ctrS30gs"), u.WaitRow(QStringLiteral("ctrS30gs"), 4, QStringLiteral("5002")), 4);
        u.NewMessages();
        u.Click(QStringLiteral("BuscaTxt"));
        u.WaitMessage(QStringLiteral("Fin de Busqueda 1"));
        u.Click(QStringLiteral("Confirmar"));
        u.WaitMessage(QStringLiteral("Movimiento Agregado Para Su Facturación"));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT RFOrdenDocto FROM ZEP.REMISIONFACTURADA WHERE RFFolioFactTmp = '00009003'")),
              QStringLiteral("5002"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Mov151Path, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
