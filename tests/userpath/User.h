#pragma once
// The user in front of a running program.
//
// The program runs on the main thread exactly as it does for a person: its
// main object waits in a nested event loop, every screen called from it waits
// in another one. The user's script runs on a thread of its own and works the
// program's windows through the events a mouse and a keyboard give (a click on
// the menu bar, then on the item of the pop-up; keys typed into the widget that
// has the focus; a click on a button), each one delivered on the program's
// thread, inside whatever nested loop is running there at the time.
//
//   user.Menu({"Catálogos", "Bancos"});     // the menu bar, then the pop-up
//   user.WaitScreen("TVTABCO");            // active and open
//   user.Type("1");  user.Press(Qt::Key_Return);
//   user.Click(">");                       // a button of the active screen
//   user.Click("Salir");
//
// A step that cannot go on (a window that never shows, a button that is not
// there) records a test failure and throws Abort; the run then ends the
// program. Reading the program's state goes through Ask, which runs the
// question on the program's thread.

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <type_traits>

class QWidget;

namespace userpath {

struct Abort {};

class User {
public:
    // messages: the program's shown messages, kept on the program's thread.
    explicit User(const QStringList* messages) : messages_(messages) {}

    // --- the program's thread ---

    // Runs fn on the program's thread and returns its value. fn must not wait
    // for the user (no screen calls, no dialogs): it reads, or does one small
    // thing that returns at once.
    template <class F>
    auto Ask(F fn) -> std::invoke_result_t<F> {
        using R = std::invoke_result_t<F>;
        if constexpr (std::is_void_v<R>) {
            run([&] { fn(); });
        } else {
            R result{};
            run([&] { result = fn(); });
            return result;
        }
    }

    // Delivers an input on the program's thread and returns when it has been
    // handled and the program waits for the next one (its event loop turns
    // again: the end of the press it gave, a screen it closed and the call
    // that returned are over), or when its handling waits in a nested event
    // loop (a screen or a dialog it opened now waits for the user). The input
    // returns "" when it could be given, else what was missing (the step then
    // fails).
    void Act(std::function<QString()> input, const QString& what);

    // Waits until the condition (asked on the program's thread) holds.
    void WaitUntil(const std::function<bool()>& condition, const QString& what,
                   std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Returns once the program has handled every event queued and every
    // timer due by now, and what those queued in turn: what it was going to
    // show at once is shown.
    void Idle();

    // --- what the user sees ---

    // Name of the frame's active screen when it is open, else "".
    QString ActiveScreen();
    // Waits until the program's main window is shown and active, as the
    // desktop makes a window that opens (it gets the keyboard).
    void WaitProgramWindow();
    // Waits until the named screen is the active one, open, shown and not
    // empty (widgets visible inside its window).
    void WaitScreen(const QString& name);
    // Waits until no screen of that name is loaded.
    void WaitClosed(const QString& name);
    // Messages shown since the last call.
    QStringList NewMessages();
    // Waits until a message containing the fragment has been shown since the
    // last call of NewMessages, and returns the new messages.
    QStringList WaitMessage(const QString& fragment);
    // The text of the frame's status panel (1 to 3).
    QString Panel(int n);
    // True when the frame shows its menu bar with at least one entry.
    bool MenuBarShown();
    // Captions of the menu bar's entries (without "&").
    QStringList MenuBarEntries();

    // --- mouse and keyboard ---

    // Clicks the menu bar item, then the items of the pop-ups, by caption
    // (without the "&" of the mnemonic).
    void Menu(const QStringList& path);
    // Clicks a button of the active screen, named by caption (without "&"),
    // tool tip or object name.
    void Click(const QString& button);
    // Clicks a button of the topmost window of its own (a dialog, a viewer).
    void ClickInWindow(const QString& button);
    // Clicks the close box of the active screen's window once the screen is
    // done with its action (a window without control box has none: the step
    // fails).
    void CloseBox();
    // Whether the active screen's window has a close box in its title bar.
    bool HasCloseBox();
    // Types the text into the widget that has the focus.
    void Type(const QString& text);
    // Types the text a key at a time, each key into the widget that has the
    // focus when it is pressed, as a keyboard does: the first key on a grid
    // cell opens its editor, the rest go to it.
    void TypeKeys(const QString& text);
    // Presses one key in the widget that has the focus.
    void Press(int key, int modifiers = 0);
    // Moves the focus with Tab until the named widget (object name, or a
    // button's caption) has it; fails after 40 presses.
    void TabTo(const QString& name);
    // Clicks a widget of the active screen by object name, at (x, y) from its
    // top left corner, or at its centre; its window becomes the active one
    // first, as a real click makes it.
    void ClickWidget(const QString& name, int x = -1, int y = -1);
    // Clicks the window of a screen open beside the active one (near its top
    // left corner, clear of its buttons), which makes it the active one, as
    // a real click does; returns once it is.
    void ClickScreen(const QString& name);
    // Types over what a box of the active screen holds, as a clerk does: the
    // program's window made active (a click on a desktop does that; after a
    // dialog or a viewer closed, a bare X server leaves no window active), a
    // click on the box, all of it selected, the text typed (an empty text
    // deletes what was there).
    void TypeOver(const QString& field, const QString& text);
    // The same from the keyboard alone: Tab to the box, its text selected
    // from its end to its start, the text typed.
    void TabToAndTypeOver(const QString& field, const QString& text);
    // Names the file in the save dialog that is open: the whole path typed
    // into its focused file-name field, then Return.
    void SaveAs(const QString& path);
    // Clicks the tab of that caption (without "&") on the active screen.
    void ClickTab(const QString& caption);
    // Clicks a cell of a grid (item view, by object name) of the active screen.
    void ClickCell(const QString& grid, int row, int column);
    // Waits until that grid has a row whose cell in `column` shows `text`,
    // and returns the row.
    int WaitRow(const QString& grid, int column, const QString& text);
    // Opens a combo box of the active screen (object name) with the mouse and
    // picks the first entry whose text starts with `entry`, with the keys of
    // its list.
    void Choose(const QString& combo, const QString& entry);

    // What a grid (item view, by object name) of the active screen does not
    // show whole: headings and shown cells narrower than their text in the
    // grid's fonts ("heading X", "X: text"); empty when everything shows.
    QStringList Clipped(const QString& grid);
    // The captions of the active screen shown cut: labels (one line, shown)
    // narrower than their text in their font; empty when every one shows whole.
    QStringList CutLabels();
    // The labels, fields and tick boxes of the active screen (or of the
    // window given) that do not show whole: cut by the edge of what holds
    // them, the window's own scrolled edge included; a field whose value is
    // wider than its box; a tick box narrower than its text. Named by their
    // caption or widget name; empty when every one shows whole.
    QStringList CutFields(QWidget* window = nullptr);
    // The cells of the first rows every shown grid of the active screen (or
    // of the window given) shows, holding an amount, a date or a key, that
    // are narrower than their text, and the grids' headings shown cut
    // ("grid heading X", "grid X: text"); empty when each shows whole.
    QStringList CutCells(QWidget* window = nullptr);
    // The title of the active screen (or of the window given) when its title
    // bar cannot hold it beside the bar's buttons ("title X (n of m shown)");
    // empty when it shows whole.
    QStringList CutTitle(QWidget* window = nullptr);
    // All of the above for the active screen (or the window given): what a
    // clerk reading it could not read whole.
    QStringList CutAnything(QWidget* window = nullptr);
    // What of the active screen lies outside the main window's work area: the
    // screen itself ("the screen at x,y w×h") and its shown buttons ("button
    // Salir"); empty when the screen and every button of it are in view.
    QStringList OutsideWorkArea();
    // Gives the main window the size a smaller monitor would (the work area
    // shrinks with it); the screens opened afterwards must fit into it.
    void FrameSize(int width, int height);

    // Object name of the widget that has the focus (its class when unnamed;
    // "" when nothing has the focus).
    QString FocusName();

    // Logs in on the login screen (typing into its fields, clicking
    // "Ingresar") and takes the work area offered, first warehouse.
    void Login(const QString& account, const QString& password);
    // The same into a chosen work area (the branch and unit lists' captions,
    // the first warehouse), waiting for the program's frame `frame`.
    void LoginTo(const QString& account, const QString& password, const QString& branch, const QString& unit,
                 const QString& frame);

private:
    void run(const std::function<void()>& fn);
    void waitFocus();
    void waitScreenIdle();
    const QStringList* messages_;
    int seen_ = 0;
};

// Runs the script on a thread of its own while the calling (program's) thread
// runs `program`; when the script has ended (or aborted) and the program
// still runs, `endProgram` is delivered to the program's thread until it
// ends. Returns when both have ended.
void RunWithUser(const std::function<void()>& program, const std::function<void(User&)>& script,
                 const std::function<void()>& endProgram, const QStringList* messages);

} // namespace userpath
