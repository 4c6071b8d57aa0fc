#pragma once
// The revenue program's menu tree and tool bar, and the two hooks of its main
// menu object for unknown item ids and keys.

#include <QString>

class QToolBar;

namespace qv {
class MainForm;
class QVMenuBar;
class QVToolBar;
} // namespace qv

namespace BMENUING_MOD {

// Builds the revenue tree in the menu bar (only the screen-specific entries
// are cleared when it is already the current menu).
void BuildMenu(qv::QVMenuBar& menuBar, qv::MainForm* form, int extra);
// Builds the revenue tool bar once (cut, copy, paste, refresh).
void BuildToolBar(qv::QVToolBar& toolBar, QToolBar* bar);
// Item ids the main menu object has no handler for: nothing happens.
void FormMenu(qv::MainForm* form, qv::QVMenuBar& menuBar, const QString& id);
// Key hook: the revenue menu binds no key, so the id is empty and goes to
// the active screen's menu entry.
void KeyDown(int key, int shift, qv::MainForm* form, qv::QVMenuBar& menuBar);

// Number of entries of the tree (index 2 to 56).
constexpr int kEntries = 56;

} // namespace BMENUING_MOD
