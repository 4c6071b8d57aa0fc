/*
 * Builds the frame's standard menu and tool bar from a fixed table and runs the commands behind
 * their ids. One menu builder and one tool-bar builder are shared, and CurrentMenu and
 * CurrentToolBar record what they hold, so a repeated build is cut short. DefaultMenu has to run
 * before SetScreenActions, which hangs a screen's own entries under the Qv_actions level the table
 * creates. StandardCommand takes an id and acts on the frame, its active screen or that screen's
 * focused text box.
 */
#include "runtime/ui/BQVM_MOD.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/WQVABOUT.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

namespace BQVM_MOD {

QString CurrentMenu;
QString CurrentToolBar;
bool BitmapsLoaded = false;

namespace {
std::unique_ptr<qv::QVMenuBar>& menuSlot() {
    static std::unique_ptr<qv::QVMenuBar> m;
    return m;
}
std::unique_ptr<qv::QVToolBar>& toolSlot() {
    static std::unique_ptr<qv::QVToolBar> t;
    return t;
}
const QString kDefMenu = QStringLiteral("QVDefMenu");

// A parent of 0 marks a top-level menu; otherwise it is the index of the entry above, so {5, 4,
// "Cor&tar"} lies under 4, "&Editar". Top levels stand first, so a parent is added before its
// children.
struct DefEntry { int index, parent; const char* caption; const char* id; const char* shortcut; };
const DefEntry kDefaultMenu[] = {
    {1, 0, "&Archivo", "Qv_file", ""},
    {4, 0, "&Editar", "Qv_edit", ""},
    {11, 0, "&Ver", "Qv_view", ""},
    {12, 0, "&Acciones", "Qv_actions", ""},
    {24, 0, "Ve&ntana", "Qv_window", ""},
    {27, 0, "&Ayuda", "Qv_help", ""},
    {2, 1, "Cerrar", "Qv_close", ""},
    {3, 1, "&Salir", "Qv_exit", ""},
    {5, 4, "Cor&tar", "Qv_cut", "Ctrl+X"},
    {6, 4, "&Copiar", "Qv_copy", "Ctrl+C"},
    {7, 4, "&Pegar", "Qv_paste", "Ctrl+V"},
    {8, 4, "&Suprimir", "Qv_delete", ""},
    {9, 4, "-", "Qv_sep", ""},
    {10, 4, "Seleccionar &Todo", "Qv_selectall", ""},
    {13, 11, "&Anterior", "Qv_prev", ""},
    {14, 11, "Próximo", "Qv_next", ""},
    {15, 11, "&Primero", "Qv_first", ""},
    {16, 11, "&Último", "Qv_last", ""},
    {17, 11, "-", "Qv_sep", ""},
    {18, 11, "&Barra de Herramientas", "Qv_toolbar", ""},
    {19, 11, "&Barra de Estados", "Qv_statusbar", ""},
    {20, 12, "Confir&ma", "Qv_confirm", ""},
    {21, 12, "&Seleccionar", "Qv_select", ""},
    {22, 12, "&Renovar", "Qv_refresh", ""},
    {23, 12, "&Eliminar Registro", "Qv_delrec", ""},
    {25, 24, "&Cascada", "Qv_cascade", ""},
    {26, 24, "Ordenar &Iconos", "Qv_arrange", ""},
    {28, 27, "&Contenido", "Qv_index", ""},
    {29, 27, "&Buscar...", "Qv_search", ""},
    {30, 27, "-", "Qv_sep", ""},
    {31, 27, "&Acerca de", "Qv_about", ""},
};

// The text box of the active screen, or nullptr.
QLineEdit* activeTextBox(qv::MainForm* form) {
    // The screen's own focusWidget() is asked, not the application's, so the box is still found
    // while the menu has the keyboard. With the focus on anything but a QLineEdit the cast gives
    // nullptr.
    qv::QVScreen* s = form ? form->ActiveScreen() : nullptr;
    if (!s) return nullptr;
    return qobject_cast<QLineEdit*>(s->focusWidget());
}

void sendF1(qv::MainForm* form) {
    qv::QVScreen* s = form ? form->ActiveScreen() : nullptr;
    if (!s) return;
    // With no focused child the screen itself gets the key.
    QWidget* target = s->focusWidget() ? s->focusWidget() : s;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}
} // namespace

qv::QVMenuBar& MenuBar() {
    if (!menuSlot()) menuSlot() = std::make_unique<qv::QVMenuBar>();
    return *menuSlot();
}

qv::QVToolBar& ToolBar() {
    if (!toolSlot()) toolSlot() = std::make_unique<qv::QVToolBar>();
    return *toolSlot();
}

// The names must go together with the builders: were CurrentMenu left at "QVDefMenu", DefaultMenu
// would take its short way and leave the new builder without entries. References taken earlier
// from MenuBar() or ToolBar() dangle after this.
void Reset() {
    menuSlot().reset();
    toolSlot().reset();
    CurrentMenu.clear();
    CurrentToolBar.clear();
    BitmapsLoaded = false;
}

void DefaultMenu(qv::QVMenuBar& mb, qv::MainForm* form, int extra) {
    // The short way keeps the entries and the target form of the first build; `form` is not looked
    // at here. With extra = 3 both ways set the count to 35.
    if (CurrentMenu == kDefMenu) {
        mb.ClearOptions();
        mb.SetCount(extra + 32);
        return;
    }
    if (!CurrentMenu.trimmed().isEmpty()) mb.ClearMenu(false);
    CurrentMenu = kDefMenu;
    mb.setItemCount(extra + 32);
    mb.setItemTotal(32);
    mb.setTargetForm(form);
    for (const DefEntry& d : kDefaultMenu) {
        const bool popup = d.parent == 0;
        const bool sep = QLatin1String(d.caption) == QLatin1String("-");
        const bool checked = QLatin1String(d.id) == QLatin1String("Qv_statusbar");
        // AddMnu takes the parent before the index, the reverse of the table's order. Captions are
        // read as UTF-8 for their accents, as in "Próximo".
        mb.AddMnu(d.parent, d.index, QString::fromUtf8(d.caption), QString::fromLatin1(d.id), popup,
                  true, true, checked, sep, QString::fromLatin1(d.shortcut));
    }
    // The bars' entries follow the bars' real state.
    if (form) {
        // isHidden() does not turn true merely because the frame is not on screen yet, as
        // !isVisible() would, so the marks are right before the frame is shown.
        mb.Check(QStringLiteral("Qv_toolbar"), !form->toolBar()->isHidden());
        mb.Check(QStringLiteral("Qv_statusbar"), !form->statusBar()->isHidden());
    }
}

void DefaultToolBar(qv::QVToolBar& tb, QToolBar* bar) {
    // While the default bar is recorded, `bar` is ignored; CurrentToolBar must change, as Reset()
    // does, before another QToolBar is filled.
    if (CurrentToolBar == kDefMenu) return;
    if (!CurrentToolBar.trimmed().isEmpty()) tb.ClearToolBar();
    CurrentToolBar = kDefMenu;
    tb.setTBar(bar);
    tb.setItemCount(9);
    tb.AddBtn(QStringLiteral("Qv_cut"), QStringLiteral("Cor&tar"), QStringLiteral("Cut.bmp"), false);
    tb.AddBtn(QStringLiteral("Qv_copy"), QStringLiteral("&Copiar"), QStringLiteral("Copy.bmp"), false);
    tb.AddBtn(QStringLiteral("Qv_paste"), QStringLiteral("&Pegar"), QStringLiteral("Paste.bmp"), false);
    tb.AddBtn(QStringLiteral("qvsep38"), {}, {}, true);
    tb.AddBtn(QStringLiteral("Qv_refresh"), QStringLiteral("&Renovar"), QStringLiteral("Paint.bmp"), false);
    tb.AddBtn(QStringLiteral("qvsep40"), {}, {}, true);
    tb.AddBtn(QStringLiteral("Qv_help"), QStringLiteral("&Ayuda"), QStringLiteral("Help.bmp"), false);
    BitmapsLoaded = true;
}

void StandardCommand(qv::MainForm* form, qv::QVMenuBar& mb, const QString& idIn) {
    if (!form) return;
    // The literals below must be all lower case, or they would never match.
    const QString id = idIn.toLower();
    qv::QVScreen* active = form->ActiveScreen();
    auto move = [&](int n) { if (active) active->QVMoveMnu(n); };

    if (id == QLatin1String("qv_exit")) { form->close(); return; }
    if (id == QLatin1String("qv_close")) { if (active) active->Unload(); return; }
    if (id == QLatin1String("qv_cut") || id == QLatin1String("qv_copy") ||
        id == QLatin1String("qv_paste") || id == QLatin1String("qv_delete") ||
        id == QLatin1String("qv_selectall")) {
        QLineEdit* tb = activeTextBox(form);
        if (!tb) return;
        QClipboard* cb = QApplication::clipboard();
        if (id == QLatin1String("qv_cut")) {
            cb->setText(tb->selectedText());
            // Inserting an empty string deletes the selection. A read-only box keeps its text,
            // though the selection is on the clipboard already.
            if (!tb->isReadOnly()) tb->insert(QString());
        } else if (id == QLatin1String("qv_copy")) {
            cb->setText(tb->selectedText());
        } else if (id == QLatin1String("qv_paste")) {
            if (!tb->isReadOnly()) tb->insert(cb->text());
        } else if (id == QLatin1String("qv_delete")) {
            if (!tb->isReadOnly()) tb->insert(QString());
        } else {
            tb->setSelection(0, tb->text().size());
        }
        return;
    }
    // The position in this array is the number handed to QVMoveMnu, so the order is fixed:
    // "qv_prev" sends 0, "qv_refresh" 4, "qv_confirm" 7. The loop's bound has to follow the
    // array's length.
    static const char* const nav[] = {"qv_prev", "qv_next", "qv_first", "qv_last",
                                      "qv_refresh", "qv_select", "qv_delrec", "qv_confirm"};
    for (int n = 0; n < 8; ++n)
        if (id == QLatin1String(nav[n])) { move(n); return; }
    if (id == QLatin1String("qv_toolbar")) {
        QToolBar* bar = form->toolBar();
        bar->setVisible(bar->isHidden());
        mb.Check(QStringLiteral("Qv_toolbar"), !bar->isHidden());
        return;
    }
    if (id == QLatin1String("qv_statusbar")) {
        QStatusBar* sb = form->statusBar();
        sb->setVisible(sb->isHidden());
        mb.Check(QStringLiteral("Qv_statusbar"), !sb->isHidden());
        return;
    }
    if (id == QLatin1String("qv_cascade")) { form->mdiArea()->cascadeSubWindows(); return; }
    if (id == QLatin1String("qv_arrange")) { form->mdiArea()->tileSubWindows(); return; }
    if (id == QLatin1String("qv_index") || id == QLatin1String("qv_search")) { sendF1(form); return; }
    if (id == QLatin1String("qv_about")) { WQVABOUT::QVObjDsp(); return; }
    // "Qv_open" and any other: nothing.
}

void MenuKeyHook(int, int, qv::MainForm*, qv::QVMenuBar&) {}

bool SetScreenActions(std::initializer_list<std::pair<QString, QString>> entries) {
    // The explicit vector selects the other overload; passing `entries` on as it is would call
    // this function again without end.
    return SetScreenActions(std::vector<std::pair<QString, QString>>(entries));
}

bool SetScreenActions(const std::vector<std::pair<QString, QString>>& entries) {
    qv::QVMenuBar& mb = MenuBar();
    // This comes before the level is looked up, so the previous screen's entries are gone even
    // when the result is false.
    mb.ClearOptions();
    const int parent = mb.GetLevel(QStringLiteral("Qv_actions"));
    if (parent <= 0) return false;
    for (const auto& [caption, id] : entries) {
        if (mb.GetLevel(id) > 0) continue;
        // Read afresh for each entry added, so a skipped id uses up no index. With ItemCount() at
        // 32 the entry gets 33.
        const int index = mb.ItemCount() + 1;
        mb.SetCount(index);
        mb.AddMnu(parent, index, caption, id);
    }
    return true;
}

} // namespace BQVM_MOD
