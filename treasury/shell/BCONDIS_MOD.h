#pragma once
// The treasury program's menu tree and tool bar, and the two hooks of its
// main menu object for item ids it does not handle and for keys.

#include <QString>

class QToolBar;

namespace qv {
class MainForm;
class QVMenuBar;
class QVToolBar;
} // namespace qv

namespace BCONDIS_MOD {

// Builds the treasury tree in the menu bar; when it is already the current
// menu only the entries a screen added after the default ones are removed.
void BuildMenu(qv::QVMenuBar& menuBar, qv::MainForm* form, int extra);
// Builds the treasury tool bar once: one separator, no command button.
void BuildToolBar(qv::QVToolBar& toolBar, QToolBar* bar);
// Item ids the main menu object has no handler for: nothing happens.
void FormMenu(qv::MainForm* form, qv::QVMenuBar& menuBar, const QString& id);
// Key hook: no key is bound, so the empty id goes to the active screen.
void KeyDown(int key, int shift, qv::MainForm* form, qv::QVMenuBar& menuBar);

// The menu's default entries: indexes 2 to 33 (index 1 unused).
constexpr int kItemTotal = 33;
// Entries the tree adds.
constexpr int kEntries = 32;

} // namespace BCONDIS_MOD
