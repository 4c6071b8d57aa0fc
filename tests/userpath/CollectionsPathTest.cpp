// The collections panels reached as the program reaches them: by their
// handler ids (no menu entry leads to them), each opened, worked and closed.
// The administrator applies a collection to a pending invoice of the demo.
#include "Program.h"

#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QWidget>

namespace {

using userpath::User;

// The main object runs the handler of that id, as its menu would.
void RunHandler(User& u, const QString& id)
{
    u.Act(
        [id]() -> QString {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* s = qobject_cast<qv::QVScreen*>(w); s && s->screenName() == QLatin1String("UTERVAL")) {
                    s->QVDspMnu(BQVM_MOD::MenuBar(), id);
                    return {};
                }
            return QStringLiteral("no main object");
        },
        QStringLiteral("the handler ") + id);
}

class CollectionsPath : public userpath::ProgramTest {};

TEST_P(CollectionsPath, TheFourPanelsOpenByTheirHandlersAndACollectionIsApplied)
{
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("ADMIN"), QStringLiteral("Admin1"));

        RunHandler(u, QStringLiteral("Id_actualiza_cobranza"));
        u.WaitScreen(QStringLiteral("WWPCONTROLCOBRANZAVW"));
        // every document of the year, reviewed or not
        for (const char* field : {"edtQVVVfechainicio", "edtQVVVfecharevini", "edtQVVVfecharevfin"}) {
            u.ClickWidget(QString::fromLatin1(field));
            u.Press(Qt::Key_A, Qt::ControlModifier);
            u.Press(Qt::Key_Delete);
            if (qstrcmp(field, "edtQVVVfechainicio") == 0)
                u.Type(QStringLiteral("01/01/2026"));
        }
        u.Click(QStringLiteral("Renovar"));
        const int row = u.WaitRow(QStringLiteral("ctrS36gs"), 12, QStringLiteral("00000101"));
        // the row's folio, then left to its mark, ticked with the space bar
        u.ClickCell(QStringLiteral("ctrS36gs"), row, 12);
        for (int i = 0; i < 3; ++i)
            u.Press(Qt::Key_Left);
        u.Press(Qt::Key_Space);
        u.Click(QStringLiteral("Aplicar Cobro"));
        u.WaitScreen(QStringLiteral("WWPAPLICACOBROFACTURA"));
        u.Choose(QStringLiteral("cmbQVVformacobro"), QStringLiteral("Efectivo"));
        u.Choose(QStringLiteral("cmbQVVbancoabono"), QStringLiteral("BANAMEX"));
        u.Choose(QStringLiteral("cmbQVVcuentaabono"), QStringLiteral("0123456789"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("Terminado"));
        u.WaitScreen(QStringLiteral("WWPCONTROLCOBRANZAVW"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        for (const char* id : {"Id_seguimiento", "Id_consulta_cob", "Id_consulta_y_envo_de_documentos"}) {
            const QString screen = qstrcmp(id, "Id_seguimiento") == 0    ? QStringLiteral("WWSEGUIMIENTOX")
                                   : qstrcmp(id, "Id_consulta_cob") == 0 ? QStringLiteral("WWCONSULTASX")
                                                                          : QStringLiteral("WFACKELD");
            RunHandler(u, QString::fromLatin1(id));
            u.WaitScreen(screen);
            u.CloseBox();
            u.WaitScreen(QStringLiteral("UTERVAL"));
        }
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT statuspago FROM ZEP.FACT WHERE emfc = 1 AND scfc = 2 AND numser = 'CB' "
                                  "AND numfact = '00000101'")),
              QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT formapago FROM ZEP.FACT WHERE emfc = 1 AND scfc = 2 AND numser = 'CB' "
                                  "AND numfact = '00000101'")),
              QStringLiteral("3"));
}

INSTANTIATE_TEST_SUITE_P(Engines, CollectionsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
