#pragma once
// The payables program's menu tree and (empty) tool bar, and the two hooks of
// the screens that show the payables menu: unknown item ids and keys.

#include <QString>

class QToolBar;

namespace qv {
class MainForm;
class QVMenuBar;
class QVToolBar;
} // namespace qv

namespace BMNUCUENTASXPAGAR_MOD {

// Builds the payables tree in the menu bar, with room for `extra` entries of
// the calling screen (only the screen-specific entries are cleared when it is
// already the current menu).
void BuildMenu(qv::QVMenuBar& menuBar, qv::MainForm* form, int extra);
// Sets up the payables tool bar once: no buttons of its own.
void BuildToolBar(qv::QVToolBar& toolBar, QToolBar* bar);
// Item ids a screen showing the payables menu has no handler for: nothing happens.
void FormMenu(qv::MainForm* form, qv::QVMenuBar& menuBar, const QString& id);
// Key hook: the payables menu binds no key, so the id is empty and goes to
// the active screen's menu entry.
void KeyDown(int key, int shift, qv::MainForm* form, qv::QVMenuBar& menuBar);

// The module's name for its menu and tool bar.
inline constexpr const char* kName = "BMNUCUENTASXPAGAR";
// Entries of the table: 38 entries numbered 2 to 39.
constexpr int kEntries = 39;

} // namespace BMNUCUENTASXPAGAR_MOD
