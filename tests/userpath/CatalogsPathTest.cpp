// The catalogs of diverse clients and print masks as the administrator uses
// them: opened from the menu, a client added through the panel's button and
// the client screen's fields, the panel closed and opened again; a client's
// masks listed with their amounts.
#include "Program.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

namespace {

using userpath::User;

class CatalogsPath : public userpath::ProgramTest {
protected:
    // The administrator logs in and takes branch 1, unit 1 as work area.
    static void LoginAtUnitOne(User& u) {
        u.WaitProgramWindow();
        u.WaitScreen(QStringLiteral("WLOGIN"));
        u.Type(QStringLiteral("ADMIN"));
        u.Press(Qt::Key_Tab);
        u.Type(QStringLiteral("Admin1"));
        u.Click(QStringLiteral("Ingresar"));
        u.WaitScreen(QStringLiteral("WSELAREATRABAJO"));
        u.Choose(QStringLiteral("dynQVVSucursal"), QStringLiteral("Oficinas Centrales"));
        u.Choose(QStringLiteral("cmbQVVUnidad"), QStringLiteral("Unidad Central"));
        u.Choose(QStringLiteral("cmbQVVAlmacen"), QString());
        u.Click(QStringLiteral("Seleccionar"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
    }
    static QString FieldText(User& u, const QString& field) {
        return u.Ask([field] {
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
            return e ? e->text() : QStringLiteral("<no field>");
        });
    }
};

TEST_P(CatalogsPath, ClientAddedFromThePanelIsListedAgainAfterReopening) {
    RunUterval([&](User& u) {
        LoginAtUnitOne(u);
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Clientes Diversos")});
        u.WaitScreen(QStringLiteral("WABCCLIEXT"));
        u.WaitRow(QStringLiteral("ctrS5gs"), 1, QStringLiteral("TRANSPORTES DEL NORTE SA DE CV"));
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(QStringLiteral("TCATEMP"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVA116")), QStringLiteral("31"));
        u.ClickWidget(QStringLiteral("edtQVA117"));
        u.Type(QStringLiteral("proveedor de ruta"));
        u.ClickWidget(QStringLiteral("edtQVA121"));
        u.Type(QStringLiteral("PRU800101AA1"));
        u.ClickWidget(QStringLiteral("edtQVA118"));
        u.Type(QStringLiteral("calle dos 15"));
        u.ClickWidget(QStringLiteral("edtQVA120"));
        u.Type(QStringLiteral("toluca"));
        u.Choose(QStringLiteral("dynQVA3205"), QStringLiteral("Pago en una sola"));
        u.Choose(QStringLiteral("dynQVA3201"), QStringLiteral("Efectivo"));
        u.Choose(QStringLiteral("dynQVA3218"), QStringLiteral("Adquisición"));
        u.ClickWidget(QStringLiteral("edtQVA114"));
        u.Type(QStringLiteral("14"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitScreen(QStringLiteral("WABCCLIEXT"));
        u.WaitRow(QStringLiteral("ctrS5gs"), 1, QStringLiteral("PROVEEDOR DE RUTA"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Clientes Diversos")});
        u.WaitScreen(QStringLiteral("WABCCLIEXT"));
        const int row = u.WaitRow(QStringLiteral("ctrS5gs"), 1, QStringLiteral("PROVEEDOR DE RUTA"));
        EXPECT_EQ(u.Ask([row] {
                      auto* g = qv::MainForm::Instance()->ActiveScreen()->findChild<QAbstractItemView*>(
                          QStringLiteral("ctrS5gs"));
                      return g->model()->index(row, 7).data().toString();
                  }),
                  QStringLiteral("SANTANDER"));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // The masks of client 1 with the amounts of their lines.
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Mascaras de Facturacion")});
        u.WaitScreen(QStringLiteral("WMASCARAFACT"));
        u.ClickWidget(QStringLiteral("edtQVVCtenemp"));
        u.Type(QStringLiteral("1"));
        u.Press(Qt::Key_Return);
        u.WaitRow(QStringLiteral("ctrS5gs"), 7, QStringLiteral("394.68"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVNomclientetmp")), QStringLiteral("TRANSPORTES DEL NORTE SA DE CV"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT descemp FROM ZEP.CATEMP WHERE SucCve = 1 AND UopCve = 1 AND nemp = 31")).trimmed(),
              QStringLiteral("PROVEEDOR DE RUTA"));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, CatalogsPath, zeptest::BothEngines(), zeptest::EngineName);
