#pragma once
// The single-window program's menu tree and tool bar (one separator), and the
// two hooks of the screens that show the single-window menu: unknown item ids
// and keys.

#include <QString>

class QToolBar;

namespace qv {
class MainForm;
class QVMenuBar;
class QVToolBar;
} // namespace qv

namespace BMNUVENTANILLA_MOD {

// Builds the single-window tree in the menu bar, with room for `extra`
// entries of the calling screen (only the screen-specific entries are cleared
// when it is already the current menu).
void BuildMenu(qv::QVMenuBar& menuBar, qv::MainForm* form, int extra);
// Sets up the tool bar once: a separator of its own.
void BuildToolBar(qv::QVToolBar& toolBar, QToolBar* bar);
// Item ids a screen showing the single-window menu has no handler for:
// nothing happens.
void FormMenu(qv::MainForm* form, qv::QVMenuBar& menuBar, const QString& id);
// Key hook: the menu binds no key, so the id is empty and goes to the active
// screen's menu entry.
void KeyDown(int key, int shift, qv::MainForm* form, qv::QVMenuBar& menuBar);

// The module's name for its menu and tool bar.
inline constexpr const char* kName = "BMNUVENTANILLA";
// Entries of the table: 39 entries numbered 2 to 40.
constexpr int kEntries = 40;

} // namespace BMNUVENTANILLA_MOD
