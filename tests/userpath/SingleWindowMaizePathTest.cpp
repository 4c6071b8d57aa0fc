// The single window's maize capture from UPELDORIX's menu: a maize invoice
// typed against a demo contract with its amount and balance shown, a line
// captured and then changed, the screen closed and opened again from the
// menu, the invoice found by its key and deleted with its line.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

using userpath::User;

using SingleWindowMaizePath = userpath::ProgramTest;

const QString kGrid = QStringLiteral("ctrS16gs");

QString fieldNow(const QString& field)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}
QString cellNow(int row, int column)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(kGrid) : nullptr;
    return g ? g->model()->index(row, column).data().toString().trimmed() : QStringLiteral("<no grid>");
}
int gridRows()
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(kGrid) : nullptr;
    return g ? g->model()->rowCount() : -1;
}
void waitField(User& u, const QString& field, const QString& text)
{
    u.WaitUntil([=] { return fieldNow(field) == text; }, field + QStringLiteral(" showing ") + text);
}

// Clicks a field and replaces whatever it shows with the text.
void retype(User& u, const QString& field, const QString& text)
{
    u.ClickWidget(field);
    u.Press(Qt::Key_End);
    for (int i = 0; i < 20; ++i)
        u.Press(Qt::Key_Backspace);
    u.Type(text);
}

// The key of invoice F-77 of provider 102 on contract CM-2026-002 (amount
// 3,757.20, 2,504.80 left by the demo's line), warehouse 1/1/3.
void typeKey(User& u)
{
    retype(u, QStringLiteral("edtQVA288"), QStringLiteral("CM-2026-002"));
    retype(u, QStringLiteral("edtQVA41"), QStringLiteral("1"));
    retype(u, QStringLiteral("edtQVA42"), QStringLiteral("1"));
    retype(u, QStringLiteral("edtQVA67"), QStringLiteral("3"));
    retype(u, QStringLiteral("edtQVA636"), QStringLiteral("102"));
    u.Choose(QStringLiteral("cmbQVA637"), QStringLiteral("Factura"));
    retype(u, QStringLiteral("edtQVA638"), QStringLiteral("F-77"));
}

// A cell clicked and typed: the first key opens its editor; Tab ends it.
void typeCell(User& u, int row, int column, const QString& text)
{
    u.ClickCell(kGrid, row, column);
    u.Type(text.left(1));
    if (text.size() > 1)
        u.Type(text.mid(1));
    u.Press(Qt::Key_Tab);
}

void openCapture(User& u)
{
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("Maíz"), QStringLiteral("1 Captura de facturas de maíz")});
    u.WaitScreen(QStringLiteral("TMAIZ"));
}

TEST_P(SingleWindowMaizePath, InvoiceCapturedChangedReopenedAndDeleted)
{
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        openCapture(u);
        typeKey(u);
        u.ClickWidget(QStringLiteral("edtQVA288"));   // the folio checked: a new invoice
        waitField(u, QStringLiteral("edtQVA631"), QStringLiteral("3,757.20"));
        waitField(u, QStringLiteral("edtQVVSaldo"), QStringLiteral("2,504.80"));

        // A maize line of 100 at 5.05 with VAT 0.16, written as its last cell is left.
        u.ClickCell(kGrid, 0, 1);
        u.Press(Qt::Key_Home);
        u.Press(Qt::Key_Return);
        u.WaitUntil([] { return cellNow(0, 1) == QStringLiteral("Maíz"); }, QStringLiteral("the line's type"));
        // the concept chosen by its name from the catalog's list (by name:
        // FLETES, MAIZ BLANCO, MANIOBRAS)
        u.ClickCell(kGrid, 0, 3);
        u.Press(Qt::Key_Home);
        u.Press(Qt::Key_Down);
        u.Press(Qt::Key_Return);
        u.WaitUntil([] { return cellNow(0, 3) == QStringLiteral("MAIZ BLANCO"); }, QStringLiteral("the line's concept"));
        typeCell(u, 0, 8, QStringLiteral("100"));
        typeCell(u, 0, 9, QStringLiteral("5.05"));
        typeCell(u, 0, 11, QStringLiteral("0.16"));
        typeCell(u, 0, 21, QStringLiteral("N"));
        u.WaitUntil([] { return gridRows() == 2; }, QStringLiteral("the line written"));
        waitField(u, QStringLiteral("edtQVA635"), QStringLiteral("585.80"));
        waitField(u, QStringLiteral("edtQVVSaldo"), QStringLiteral("1,919.00"));

        // Changed to 200 and confirmed.
        typeCell(u, 0, 8, QStringLiteral("200"));
        u.Click(QStringLiteral("Btn_enter"));
        waitField(u, QStringLiteral("edtQVA635"), QStringLiteral("1,171.60"));
        waitField(u, QStringLiteral("edtQVVSaldo"), QStringLiteral("1,333.20"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TMAIZ"));

        // Opened again: the invoice is found by its key with its line and the balance.
        openCapture(u);
        typeKey(u);
        u.Press(Qt::Key_Return);   // from the folio into the lines
        u.WaitUntil([] { return cellNow(0, 8) == QStringLiteral("200.000"); }, QStringLiteral("the changed line"));
        waitField(u, QStringLiteral("edtQVVSaldo"), QStringLiteral("1,333.20"));
        waitField(u, QStringLiteral("edtQVA635"), QStringLiteral("1,171.60"));

        // Back on the header, the invoice is deleted with its line.
        u.ClickWidget(QStringLiteral("edtQVA288"));
        u.Click(QStringLiteral("Btn_delete"));
        u.WaitMessage(QStringLiteral("Eliminar toda la información enMaiz?"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA638")) != QStringLiteral("F-77"); },
                    QStringLiteral("the next invoice after the delete"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TMAIZ"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.MAIZ WHERE madocumento = 'F-77'")), QStringLiteral("0"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE madocumento = 'F-77'")), QStringLiteral("0"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Eliminar toda la información enMaiz?")});
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowMaizePath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
