// The clerk's catalogs: "Catálogos → Clientes Diversos" with a client added
// through the panel's "Agregar" and the client screen's own fields, saved
// under the number the panel proposed (the unit's highest plus one), found
// again after the panel is closed and opened again; the print masks of a
// client with the amounts of their lines; the income concepts.
#include "Program.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

namespace {

using userpath::User;

class CatalogsPath : public userpath::ProgramTest {
protected:
    // A field's text, read on the program's thread (in a wait's condition).
    static QString FieldNow(const QString& field) {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
        return e ? e->text() : QStringLiteral("<no field>");
    }
    static QString FieldText(User& u, const QString& field) {
        return u.Ask([field] { return FieldNow(field); });
    }
    static QString Cell(User& u, const QString& grid, int row, int column) {
        return u.Ask([=] {
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
            return g ? g->model()->index(row, column).data().toString().trimmed() : QStringLiteral("<no grid>");
        });
    }
    // Clicks a field and replaces whatever it shows with the text.
    static void Retype(User& u, const QString& field, const QString& text) {
        u.ClickWidget(field);
        u.Press(Qt::Key_End);
        for (int i = 0; i < 8; ++i)
            u.Press(Qt::Key_Backspace);
        u.Type(text);
    }
};

TEST_P(CatalogsPath, ClientAddedFromThePanelIsListedAgainAfterReopening) {
    // The unit's clients come from several areas of the demo: the number
    // proposed is whatever follows the highest one.
    const int next = Peek(QStringLiteral("SELECT MAX(nemp) FROM ZEP.CATEMP WHERE SucCve = 1 AND UopCve = 1")).toInt() + 1;
    ASSERT_GT(next, 1);
    const QString number = QString::number(next);
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Clientes Diversos")});
        u.WaitScreen(QStringLiteral("WABCCLIEXT"));
        u.WaitRow(QStringLiteral("ctrS5gs"), 1, QStringLiteral("TRANSPORTES DEL NORTE SA DE CV"));
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(QStringLiteral("TCATEMP"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVA116")), number);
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
        Retype(u, QStringLiteral("edtQVA114"), QStringLiteral("14"));
        u.Press(Qt::Key_Tab);
        u.WaitUntil([] { return FieldNow(QStringLiteral("edtQVA115")) == QStringLiteral("SANTANDER"); },
                    QStringLiteral("the bank's name"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitScreen(QStringLiteral("WABCCLIEXT"));
        u.WaitRow(QStringLiteral("ctrS5gs"), 1, QStringLiteral("PROVEEDOR DE RUTA"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVNemp")), number);
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Clientes Diversos")});
        u.WaitScreen(QStringLiteral("WABCCLIEXT"));
        const int row = u.WaitRow(QStringLiteral("ctrS5gs"), 1, QStringLiteral("PROVEEDOR DE RUTA"));
        EXPECT_EQ(Cell(u, QStringLiteral("ctrS5gs"), row, 0), number);
        EXPECT_EQ(Cell(u, QStringLiteral("ctrS5gs"), row, 7), QStringLiteral("SANTANDER"));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // The masks of client 1 with the amounts of their lines.
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Mascaras de Facturacion")});
        u.WaitScreen(QStringLiteral("WMASCARAFACT"));
        Retype(u, QStringLiteral("edtQVVCtenemp"), QStringLiteral("1"));
        u.Press(Qt::Key_Return);
        u.WaitRow(QStringLiteral("ctrS5gs"), 7, QStringLiteral("394.68"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVNomclientetmp")),
                  QStringLiteral("TRANSPORTES DEL NORTE SA DE CV"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // The income concepts: a key typed shows its concept.
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Conceptos de Ingresos")});
        u.WaitScreen(QStringLiteral("TCONCEPFAC"));
        Retype(u, QStringLiteral("edtQVA335"), QStringLiteral("40"));
        u.Press(Qt::Key_Tab);
        u.WaitUntil([] { return FieldNow(QStringLiteral("edtQVA336")) == QStringLiteral("SERVICIOS DE MAQUILA"); },
                    QStringLiteral("the concept's description"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("TCONCEPFAC"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT descemp FROM ZEP.CATEMP WHERE SucCve = 1 AND UopCve = 1 AND nemp = ") + number)
                  .trimmed(),
              QStringLiteral("PROVEEDOR DE RUTA"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT cvebnc FROM ZEP.CATEMP WHERE SucCve = 1 AND UopCve = 1 AND nemp = ") + number)
                  .trimmed(),
              QStringLiteral("14"));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, CatalogsPath, zeptest::BothEngines(), zeptest::EngineName);
