#pragma once
// The default menu and tool bar of the frame, the standard commands and the
// shared menu-bar and tool-bar builders.

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class QToolBar;

namespace qv {
class MainForm;
class QVMenuBar;
class QVToolBar;
}

namespace BQVM_MOD {

// The shared builders (created on first use).
qv::QVMenuBar& MenuBar();
qv::QVToolBar& ToolBar();

// Name of the menu / tool bar now built: "QVDefMenu" for the default one, a
// menu module's own name otherwise, empty at start.
extern QString CurrentMenu;
extern QString CurrentToolBar;
extern bool BitmapsLoaded;

// Builds the default menu (31 entries) with room for e extra entries; when it
// is built already only the previous screen's own options are removed.
void DefaultMenu(qv::QVMenuBar& menuBar, qv::MainForm* form, int extra);
// Builds the default tool bar (cut, copy, paste, refresh, help).
void DefaultToolBar(qv::QVToolBar& builder, QToolBar* bar);
// Puts a screen's own entries (caption, id) under the default menu's
// "Qv_actions" level, in place of those of the screen active before; an id
// already in the menu is not added twice. False when the menu has no such level.
bool SetScreenActions(std::initializer_list<std::pair<QString, QString>> entries);
bool SetScreenActions(const std::vector<std::pair<QString, QString>>& entries);
// Runs a standard command ("Qv_cut", "Qv_close", "Qv_next", ...).
void StandardCommand(qv::MainForm* form, qv::QVMenuBar& menuBar, const QString& id);
// Key hook of every screen's form-level key handler; does nothing.
void MenuKeyHook(int key, int shift, qv::MainForm* form, qv::QVMenuBar& menuBar);

// Forgets every built menu and tool bar (a new frame, and tests).
void Reset();

} // namespace BQVM_MOD
