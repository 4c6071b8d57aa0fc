// The payables clerk's contra-recibo elaboration: "Procesos → 2  Elaboración
// de contra recibos" shows the returns and penalties still to apply on the
// viewer, then opens the panel beside the main window; the clerk chooses the
// year, the pending status and the supplier, types an invoice number into a
// line and confirms its change, marks an invoiced line, closes the panel and
// finds the line marked when the panel is opened again from the menu.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLatin1String>
#include <QLineEdit>
#include <QWidget>

namespace {

using userpath::User;

class PayablesElaborationPath : public userpath::ProgramTest {};

const QString kGrid = QStringLiteral("ctrS13gs");
constexpr int kNotent = 11;
constexpr int kFactur = 10;
constexpr int kSelecc = 22;

QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}
QString cellNow(int row, int column) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(kGrid) : nullptr;
    return g ? g->model()->index(row, column).data().toString() : QStringLiteral("<no grid>");
}

void typeOver(User& u, const QString& field, const QString& text) {
    u.WaitProgramWindow();
    u.ClickWidget(field);
    u.Press(Qt::Key_End);
    for (int i = 0; i < 8; ++i) u.Press(Qt::Key_Backspace);
    u.Type(text);
}

bool windowShown(const char* className, const QString& name = QString()) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (className ? w->inherits(className) : w->objectName() == name))
            return true;
    return false;
}

// The menu entry: the report of returns and penalties to apply on the viewer,
// closed, and then the panel.
void openPanel(User& u) {
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("2  Elaboración de contra recibos")});
    u.WaitUntil([] { return windowShown("qv::report::ReportViewer"); },
                QStringLiteral("the returns and penalties on the viewer"));
    u.ClickInWindow(QStringLiteral("Cerrar"));
    u.WaitUntil([] { return !windowShown("qv::report::ReportViewer"); }, QStringLiteral("the viewer closed"));
    u.WaitScreen(QStringLiteral("WSELEC03"));
}

// The supplier's pending lines of 2025.
void listPending(User& u) {
    typeOver(u, QStringLiteral("edtQVVAnio"), QStringLiteral("2025"));
    u.Choose(QStringLiteral("cmbQVVStatus"), QStringLiteral("Pendientes de contrarrecibo"));
    typeOver(u, QStringLiteral("edtQVVProvnum"), QStringLiteral("810"));
    u.Press(Qt::Key_Return);
    u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVProvrfc")) == QStringLiteral("CGS900315AB7"); },
                QStringLiteral("the supplier's RFC"));
}

TEST_P(PayablesElaborationPath, MarkedLineIsThereAfterReopening) {
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPanel(u);
        listPending(u);
        const int toInvoice = u.WaitRow(kGrid, kNotent, QStringLiteral("8003"));
        // The invoice number typed into the line's cell, in capitals, and sent.
        u.ClickCell(kGrid, toInvoice, kFactur);
        u.Type(QStringLiteral("f"));   // the first key opens the cell's editor
        u.Type(QStringLiteral("-25003"));
        u.Press(Qt::Key_Tab);
        u.WaitUntil([toInvoice] { return cellNow(toInvoice, kFactur) == QStringLiteral("F-25003"); },
                    QStringLiteral("the typed invoice number"));
        u.Click(QStringLiteral("Btn_mod"));
        u.WaitUntil([] { return windowShown(nullptr, QStringLiteral("AskDia2")); },
                    QStringLiteral("the confirmation of the change"));
        u.Type(QStringLiteral("s"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitMessage(QStringLiteral("Se modificó el registro..."));
        // The invoiced line marked with a click on its "Selección" cell.
        const int toMark = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
        u.ClickCell(kGrid, toMark, kSelecc);
        u.WaitUntil([toMark] { return cellNow(toMark, kSelecc) == QStringLiteral("S"); },
                    QStringLiteral("the line marked"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("WSELEC03"));

        openPanel(u);
        listPending(u);
        const int again = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
        EXPECT_EQ(u.Ask([again] { return cellNow(again, kSelecc); }), QStringLiteral("S"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("WSELEC03"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT selecc FROM ZEP.CARGA1 WHERE aniio = 2025 AND emprempr = 1 AND emprsuc = 1 "
                                  "AND provnum = 810 AND notent = 8002")),
              QStringLiteral("S"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesElaborationPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
