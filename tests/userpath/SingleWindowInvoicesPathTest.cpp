// The single window's invoice capture as the clerk works it from UPELDORIX's
// menu: a supplier's invoice typed by hand with an IEPS line, ticked,
// numbered into a contra-recibo, and found again after the panel is closed
// and opened anew.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using userpath::User;

using SingleWindowInvoicesPath = userpath::ProgramTest;

const QString kGrid = QStringLiteral("ctrS5gs");
constexpr int kColCr = 1, kColNumber = 2, kColTick = 6;

QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

void TypeInto(User& u, const QString& field, const QString& text) {
    u.ClickWidget(field);
    u.Type(text);
}

// Keys typed one at a time where the focus is at each key: the first key on
// a grid cell opens its editor, the rest go to it.
void Keys(User& u, const QString& text) {
    for (const QChar ch : text)
        u.Act(
            [ch]() -> QString {
                QWidget* w = QApplication::focusWidget();
                if (!w) return QStringLiteral("nothing has the focus");
                QTest::keyClick(w, ch.toLatin1());
                return {};
            },
            QStringLiteral("the key ") + ch);
}

void TabType(User& u, const QString& field, const QString& text) {
    u.TabTo(field);
    u.Type(text);
}

void OpenPanel(User& u) {
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("Ventanilla Única"),
            QStringLiteral("1 Captura de facturas y elaboración de contra recibos")});
    u.WaitScreen(QStringLiteral("WVUMAESTRO"));
    TypeInto(u, QStringLiteral("edtQVVFprovrfc"), QStringLiteral("pap900101ab1"));
    u.Press(Qt::Key_F5);
}

TEST_P(SingleWindowInvoicesPath, InvoiceWithIepsTypedTickedNumberedAndFoundAgain) {
    // the number after the last the unit's counter handed out
    const QString next = QString::number(
        Peek(QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 3 AND "
                            "folio2 = 3"))
            .toInt() +
        1);
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        OpenPanel(u);
        u.WaitRow(kGrid, kColNumber, QStringLiteral("A-102"));

        // Typed by hand.
        u.Click(QStringLiteral("Registro nuevo"));
        u.WaitScreen(QStringLiteral("TVUFACTURAS"));
        TypeInto(u, QStringLiteral("edtQVA572"), QStringLiteral("pap900101ab1"));
        // The fields after it are reached with Tab, which selects what they hold.
        TabType(u, QStringLiteral("edtQVA573"), QStringLiteral("f-77"));
        u.Choose(QStringLiteral("cmbQVA574"), QStringLiteral("Factura"));
        TabType(u, QStringLiteral("edtQVA906"), QStringLiteral("6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B03"));
        TabType(u, QStringLiteral("edtQVA550"), QStringLiteral("papeleria"));
        TabType(u, QStringLiteral("edtQVA551"), QStringLiteral("10"));
        TabType(u, QStringLiteral("edtQVA554"), QStringLiteral("1000"));
        u.Choose(QStringLiteral("cmbQVA564"), QStringLiteral("16%"));
        TabType(u, QStringLiteral("edtQVA566"), QStringLiteral("106.67"));
        TabType(u, QStringLiteral("edtQVA567"), QStringLiteral("100"));
        u.TabTo(QStringLiteral("edtQVA568"));
        EXPECT_EQ(fieldNow(QStringLiteral("edtQVA555")), QStringLiteral("160.00"));
        EXPECT_EQ(fieldNow(QStringLiteral("edtQVVAreanom")), QStringLiteral("DIRECCION"));

        // Its IEPS line, typed in the IEPS screen's grid.
        u.Click(QStringLiteral("Promptieps"));
        u.WaitScreen(QStringLiteral("TFFACTURASIEPS"));
        u.ClickCell(QStringLiteral("ctrS4gs"), 0, 1);
        u.Idle();
        // The rate's list drops down on a click of its cell, or with Alt+Down.
        if (!u.Ask([] { return QApplication::activePopupWidget() != nullptr; }))
            u.Press(Qt::Key_Down, Qt::AltModifier);
        u.WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, QStringLiteral("the rates"));
        u.Type(QStringLiteral("8"));
        u.Press(Qt::Key_Return);
        u.ClickCell(QStringLiteral("ctrS4gs"), 0, 2);
        Keys(u, QStringLiteral("50"));
        u.Press(Qt::Key_Tab);
        u.Click(QStringLiteral("Btn_enter"));   // the line is written
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA576")) == QStringLiteral("50.00"); },
                    QStringLiteral("the IEPS total"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("TVUFACTURAS"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA573")).isEmpty(); }, QStringLiteral("the next document"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("WVUMAESTRO"));

        // Ticked and numbered.
        const int row = u.WaitRow(kGrid, kColNumber, QStringLiteral("F-77"));
        u.ClickCell(kGrid, row, kColTick);
        u.Press(Qt::Key_Space);
        u.Click(QStringLiteral("Generar contra recibo"));
        u.WaitScreen(QStringLiteral("WVUVENCIMIENTO"));
        TypeInto(u, QStringLiteral("edtQVVDias"), QStringLiteral("15"));
        u.Click(QStringLiteral("Confirmar"));
        u.WaitMessage(QStringLiteral("El contra recibo que se le asigno al proveedor es: ") + next);
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WVUMAESTRO"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WVUMAESTRO"));

        // Opened anew: the invoice with its contra-recibo.
        OpenPanel(u);
        const int again = u.WaitRow(kGrid, kColNumber, QStringLiteral("F-77"));
        EXPECT_EQ(u.WaitRow(kGrid, kColCr, next), again);
        u.Click(QStringLiteral("Cerrar"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    const QString row = QStringLiteral(" FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'PAP900101AB1' AND FactNumero = 'F-77'");
    EXPECT_EQ(Peek(QStringLiteral("SELECT FimpoTot") + row).toDouble(), 1003.33);
    EXPECT_EQ(Peek(QStringLiteral("SELECT FIepsTotal") + row).toDouble(), 50.0);
    EXPECT_EQ(Peek(QStringLiteral("SELECT FactCR") + row).trimmed(), next);
    EXPECT_EQ(Peek(QStringLiteral("SELECT Fselect") + row).trimmed(), QStringLiteral("S"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowInvoicesPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
