// A working day in the revenue program, the way a clerk and the
// administrator go through it: screens opened from the menu with the mouse,
// worked in with the keyboard and the buttons, closed and opened again. Each
// case once brought the program down or left the user in front of an empty
// window.
#include "Program.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "tests/support/TestDb.h"

namespace {

using userpath::User;

class WorkingDay : public userpath::ProgramTest {
protected:
    // One statement on the test's server outside a transaction (databases
    // are made and dropped so).
    bool OnServer(const QString& sql) const { return zeptest::OnServer(settings.connInfo, sql).isEmpty(); }
    // The text of a line edit of the active screen.
    static QString FieldText(User& u, const QString& field) {
        return u.Ask([field] {
            qv::MainForm* f = qv::MainForm::Instance();
            qv::QVScreen* s = f ? f->ActiveScreen() : nullptr;
            auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
            return e ? e->text() : QStringLiteral("<no field>");
        });
    }
};

// The clerk's catalogs: worked in, closed with their own button, nothing
// breaks and the program ends normally.
TEST_P(WorkingDay, CatalogsWorkedInAndClosed) {
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));

        // Banks: the next bank, then "Salir".
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Bancos")});
        u.WaitScreen(QStringLiteral("TVTABCO"));
        const QString first = FieldText(u, QStringLiteral("edtQVA585"));
        u.Click(QStringLiteral(">"));
        EXPECT_NE(FieldText(u, QStringLiteral("edtQVA585")), first) << "\">\" shows the next bank";
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // The unit's address changed and accepted, then "Salir".
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Datos de la U. Operativa")});
        u.WaitScreen(QStringLiteral("TUOPERATIVAS"));
        u.ClickWidget(QStringLiteral("edtQVA1062"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("AV. JUAREZ 100"));
        u.Click(QStringLiteral("Aceptar"));
        u.Idle();
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // Opened again: the screen shows its fields and the new address.
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Datos de la U. Operativa")});
        u.WaitScreen(QStringLiteral("TUOPERATIVAS"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVA1062")), QStringLiteral("AV. JUAREZ 100"));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT UopDir FROM ZEP.BCUOPERATIVAS WHERE SucCve = 1 AND UopCve = 1")),
              QStringLiteral("AV. JUAREZ 100"));
}

// The clerk issues a draft on the fiscal-documents panel and leaves it; then
// looks the document up, prints the query, closes the viewer and leaves.
TEST_P(WorkingDay, DraftIssuedThenQueriedAndPrinted) {
    // The clerk confirms the draft: "Sí", though "No" is preselected.
    answerYes = {QStringLiteral("Datos Correctos?")};
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Documentos Fiscales")});
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));
        u.ClickWidget(QStringLiteral("edtQVVAyofact1"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("2025"));
        u.Choose(QStringLiteral("cmbQVVTipofiltro"), QStringLiteral("Facturas"));
        u.ClickCell(QStringLiteral("ctrS8gs"), u.WaitRow(QStringLiteral("ctrS8gs"), 3, QStringLiteral("00009001")), 3);
        u.Click(QStringLiteral("Aceptar"));
        u.NewMessages();
        u.Click(QStringLiteral("Emitir y Timbrar"));
        const QStringList issued = u.WaitMessage(QStringLiteral("CFDI Generado con Exito"));
        EXPECT_TRUE(issued.join(u'|').contains(QStringLiteral("Datos Correctos?"))) << issued.join(u'|').toStdString();
        // The panel lists the drafts left once the issue is done.
        u.WaitUntil(
            [] {
                qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
                auto* grid = s ? s->findChild<QAbstractItemView*>(QStringLiteral("ctrS8gs")) : nullptr;
                if (!grid) return false;
                for (int r = 0; r < grid->model()->rowCount(); ++r)
                    if (grid->model()->index(r, 3).data().toString().trimmed() == QLatin1String("00009001")) return false;
                return true;
            },
            QStringLiteral("the issued draft gone from the panel"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        u.Menu({QStringLiteral("Consulta"), QStringLiteral("Consulta de Documentos Fiscales")});
        u.WaitScreen(QStringLiteral("WCONSULTAFACTURAS"));
        u.Click(QStringLiteral("Buscar"));
        u.Click(QStringLiteral("Imprimir"));
        u.WaitUntil(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->inherits("qv::report::ReportViewer") && w->isVisible()) return true;
                return false;
            },
            QStringLiteral("the report viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WCONSULTAFACTURAS"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'FC' AND numfacttmp = '00009001'")),
              QStringLiteral("0"))
        << "the draft was issued";
}

// The administrator opens the providers catalog, closes it and opens it again.
TEST_P(WorkingDay, AdministratorOpensProvidersTwice) {
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        for (int round = 0; round < 2; ++round) {
            u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Proveedores")});
            u.WaitScreen(QStringLiteral("TCATPROV"));
            u.CloseBox();
            u.WaitScreen(QStringLiteral("UTERVAL"));
        }
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// Keys as on every desktop: Enter in a field moves to the next field, Enter
// on a focused button presses it.
TEST_P(WorkingDay, EnterMovesOnInFieldsAndPressesButtons) {
    RunUterval([&](User& u) {
        u.WaitProgramWindow();
        u.WaitScreen(QStringLiteral("WLOGIN"));
        u.Type(QStringLiteral("CAPTURA"));
        u.Press(Qt::Key_Return);
        EXPECT_EQ(u.FocusName(), QStringLiteral("edtQVVPassword"));
        u.Type(QStringLiteral("Captura1"));
        u.TabTo(QStringLiteral("Ingresar"));
        u.Press(Qt::Key_Return);
        u.WaitScreen(QStringLiteral("WSELAREATRABAJO"));
        u.Choose(QStringLiteral("cmbQVVAlmacen"), QString());
        u.TabTo(QStringLiteral("Seleccionar"));
        u.Press(Qt::Key_Enter);
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// The main window: the site by its service name, the program's version in
// "Acerca de", the mode of a catalog in the status bar.
// The settings give the catalogs' datastore a database without their schema:
// the start of the program tells it, naming the datastore and the schema,
// before the clerk works (issuing once ended the program at its first
// statement on the catalogs).
TEST_P(WorkingDay, ADatastoreWithoutItsSchemaIsToldAtLogin) {
    QString elsewhere;
    if (GetParam() == zeptest::Engine::Sqlite) {
        for (const char* f : {"CATALOGOS.db", "CATALOGOS.db-wal", "CATALOGOS.db-shm"})
            QFile::remove(QDir(settings.sqlitePath).filePath(QString::fromLatin1(f)));
    } else {
        // a database of the server that holds none of the schemas
        elsewhere = QStringLiteral("zep_noschema_up_%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(OnServer(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(elsewhere)));
        ASSERT_TRUE(OnServer(QStringLiteral("CREATE DATABASE %1").arg(elsewhere)));
        QFile ini(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/ZEP/UTERVAL.INI"));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(QStringLiteral("\n[Datastore_cataoracle]\nService=%1\n").arg(elsewhere).toUtf8());
    }
    RunUterval([&](User& u) {
        u.WaitUntil([this] { return messages.join(u'\n').contains(QStringLiteral("no tiene el esquema CATALOGOS")); },
                    QStringLiteral("the message naming the datastore's schema"));
    });
    const QString told = messages.join(u'\n');
    EXPECT_TRUE(told.contains(QStringLiteral("El almacén de datos cataoracle"))) << told.toStdString();
    if (!elsewhere.isEmpty()) {
        EXPECT_TRUE(told.contains(elsewhere)) << told.toStdString();
        EXPECT_TRUE(OnServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(elsewhere)));
    }
}

TEST_P(WorkingDay, MainWindowShowsServiceVersionAndMode) {
    const QString service = SiteService();
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        EXPECT_EQ(u.Ask([] {
            auto* l = qv::MainForm::Instance()->findChild<QLabel*>(QStringLiteral("Servi"));
            return l ? l->text() : QString();
        }),
                  service);

        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Envío de Ingresos a Bancos")});
        u.WaitScreen(QStringLiteral("WPASOBANCOS"));
        u.Menu({QStringLiteral("Ayuda"), QStringLiteral("Acerca de")});
        u.WaitUntil(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("WQVABOUT") && w->isVisible()) return true;
                return false;
            },
            QStringLiteral("the About box"));
        EXPECT_EQ(u.Ask([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("WQVABOUT") && w->isVisible())
                    if (auto* l = w->findChild<QLabel*>(QStringLiteral("lblVersion"))) return l->text();
            return QString();
        }),
                  QStringLiteral("Version 2.2.7"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // A catalog shows its mode while it is active, also after a record
        // was browsed and after it was opened again.
        for (int round = 0; round < 2; ++round) {
            u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Bancos")});
            u.WaitScreen(QStringLiteral("TVTABCO"));
            EXPECT_FALSE(u.Panel(1).isEmpty()) << "round " << round;
            u.Click(QStringLiteral(">"));
            EXPECT_FALSE(u.Panel(1).isEmpty()) << "round " << round;
            u.Click(QStringLiteral("Salir"));
            u.WaitScreen(QStringLiteral("UTERVAL"));
        }
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// The grids show their headings and their cells whole: the bank list, the
// drafts of the fiscal-documents panel (client names on one line) and the
// document query (the tax id).
TEST_P(WorkingDay, GridsShowHeadingsAndCellsWhole) {
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Bancos")});
        u.WaitScreen(QStringLiteral("TVTABCO"));
        u.Click(QStringLiteral("Seleccionar"));
        u.WaitScreen(QStringLiteral("WQV05B0"));
        u.WaitRow(QStringLiteral("ctrS10gs"), 1, QStringLiteral("BANAMEX"));
        EXPECT_EQ(u.Clipped(QStringLiteral("ctrS10gs")), QStringList());
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("TVTABCO"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Documentos Fiscales")});
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));
        u.ClickWidget(QStringLiteral("edtQVVAyofact1"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("2025"));
        u.Choose(QStringLiteral("cmbQVVTipofiltro"), QStringLiteral("Facturas"));
        u.WaitRow(QStringLiteral("ctrS8gs"), 3, QStringLiteral("00009001"));
        EXPECT_EQ(u.Clipped(QStringLiteral("ctrS8gs")), QStringList());
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        u.Menu({QStringLiteral("Consulta"), QStringLiteral("Consulta de Documentos Fiscales")});
        u.WaitScreen(QStringLiteral("WCONSULTAFACTURAS"));
        u.Click(QStringLiteral("Buscar"));
        u.WaitRow(QStringLiteral("ctrS4gs"), 0, QStringLiteral("1"));
        EXPECT_EQ(u.Clipped(QStringLiteral("ctrS4gs")), QStringList());
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// First use, with nobody registered: the refused login leads to the user
// maintenance, whose options grid shows its headings whole.
TEST_P(WorkingDay, FirstUseOpensUserMaintenanceWithWholeHeadings) {
    Exec({QStringLiteral("DELETE FROM ZEP.USUARIO1"), QStringLiteral("DELETE FROM ZEP.USUARIOS")});
    RunUterval([&](User& u) {
        u.WaitProgramWindow();
        u.WaitScreen(QStringLiteral("WLOGIN"));
        u.Type(QStringLiteral("CAPTURA"));
        u.Press(Qt::Key_Tab);
        u.Type(QStringLiteral("Captura1"));
        u.Click(QStringLiteral("Ingresar"));
        u.WaitMessage(QStringLiteral("No esta autorizado para ingresar"));
        u.Click(QStringLiteral("Cancelar"));
        u.WaitMessage(QStringLiteral("No hay ADMINISTRADOR"));
        u.WaitScreen(QStringLiteral("WUSUARIOS"));
        // Eliminar asks first; Enter takes its preselected No, and the
        // screen stays as it was.
        u.Click(QStringLiteral("Eliminar"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("¿Desea Eliminar el Usuario?")),
                  QStringList{QStringLiteral("¿Desea Eliminar el Usuario?")});
        u.Idle();
        EXPECT_EQ(u.ActiveScreen(), QStringLiteral("WUSUARIOS"));
        u.ClickTab(QStringLiteral("Permisos"));
        EXPECT_EQ(u.Clipped(QStringLiteral("ctrS25gs")), QStringList());
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WLOGIN"));
        u.Click(QStringLiteral("Cancelar"));
        u.WaitUntil([] { return QV_DISP_MOD::Ended(); }, QStringLiteral("the end of the program"));
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkingDay, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
