#pragma once
// What the payables clerk does on the contra-recibo elaboration panel, for
// the paths that walk it: the menu entry (the returns and penalties report
// on the viewer, closed, then the panel), a supplier's lines listed by year
// and status, and what the panel's fields and grids show.
#include "User.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace userpath::elaboration {

inline const QString kGrid = QStringLiteral("ctrS13gs");
// Columns of the panel's grid.
constexpr int kTiporne = 6;
constexpr int kFactur = 10;
constexpr int kNotent = 11;
constexpr int kImprne = 13;
constexpr int kSelecc = 22;
constexpr int kCrecib = 23;
constexpr int kUuid1 = 27;
constexpr int kUuid2 = 28;

inline QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

// The text of a cell of a grid of the active screen (the panel's by default).
inline QString cellNow(int row, int column, const QString& grid = kGrid) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
    return g ? g->model()->index(row, column).data().toString() : QStringLiteral("<no grid>");
}

inline void typeOver(User& u, const QString& field, const QString& text) {
    u.WaitProgramWindow();
    u.ClickWidget(field);
    u.Press(Qt::Key_End);
    for (int i = 0; i < 16; ++i) u.Press(Qt::Key_Backspace);
    u.Type(text);
}

inline bool windowShown(const char* className, const QString& name = QString()) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (className ? w->inherits(className) : w->objectName() == name))
            return true;
    return false;
}

// The menu entry: the report of returns and penalties to apply on the viewer,
// closed, and then the panel.
inline void openPanel(User& u) {
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("2  Elaboración de contra recibos")});
    u.WaitUntil([] { return windowShown("qv::report::ReportViewer"); },
                QStringLiteral("the returns and penalties on the viewer"));
    u.ClickInWindow(QStringLiteral("Cerrar"));
    u.WaitUntil([] { return !windowShown("qv::report::ReportViewer"); }, QStringLiteral("the viewer closed"));
    u.WaitScreen(QStringLiteral("WSELEC03"));
}

// Supplier 810's lines of the year in the status chosen by its caption.
inline void listLines(User& u, const QString& year, const QString& status) {
    typeOver(u, QStringLiteral("edtQVVAnio"), year);
    u.Choose(QStringLiteral("cmbQVVStatus"), status);
    typeOver(u, QStringLiteral("edtQVVProvnum"), QStringLiteral("810"));
    u.Press(Qt::Key_Return);
    u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVProvrfc")) == QStringLiteral("CGS900315AB7"); },
                QStringLiteral("the supplier's RFC"));
}

// The panel closed with its "Salir".
inline void closePanel(User& u) {
    u.Click(QStringLiteral("Salir"));
    u.WaitClosed(QStringLiteral("WSELEC03"));
}

} // namespace userpath::elaboration
