#pragma once
// The base of every screen of the programs: a widget shown as a child window of
// the main frame, called like a procedure through QVObjDsp.
//
// How a screen is written
// -----------------------
//   class WQV0010 : public qv::QVScreen {
//       Q_OBJECT
//   public:
//       WQV0010() : QVScreen("WQV0010") { setHelpTopic("HLP_Wqv0010.htm"); ... build widgets ... }
//
//       // The parameters, declared once: the attributes in call order. This
//       // gives the screen its entry  int QVObjDsp(short& bco, QString& nom).
//       short frBcoCve = 0;
//       QString frBcoNom;
//       QV_SCREEN_PARAMS(frBcoCve, frBcoNom)
//
//   protected:
//       void qv_Init_all() override { frBcoCve = 0; frBcoNom.clear(); }
//       void QVStart() override { ... first reading ... }
//   };
//
//   // Caller (e.g. inside a button handler of another screen):
//   short bco = 0; QString nom;
//   list.QVObjDsp(bco, nom);          // returns when the list has closed
//   // bco and nom now hold what the list left in frBcoCve and frBcoNom
//
// Call convention (both entries return 0):
// - Waiting entry (the default): the active child of the frame (the caller) is
//   disabled unless it is the frame itself or a menu window (marker "MAINFORM"
//   or "QV_MENU"), the screen is loaded and shown, its start step runs, and
//   the call waits in a nested event loop until the screen unloads; then the
//   caller is enabled again and gets the focus, and the attributes are copied
//   back into the caller's variables. Calls nest; the innermost returns first.
// - Non-waiting entry (setEntryKind(EntryKind::NonWaiting)): the screen is
//   shown, its start step runs, the attributes are copied back at once and the
//   call returns while the screen stays open.
// - A call while the screen is open returns 0 at once and touches nothing.
// Arguments that are rvalues or const are copied in but not back. A parameter
// declared qv::Out(attr) is an answer only: the caller's value is not copied
// in, so the attribute keeps the start value qv_Init_all gave it.
//
// The screen object outlives its calls (the caller or a factory owns it); its
// window is loaded anew by every call. A screen without parameters uses the
// inherited QVObjDsp().
//
// Order of one call: qv_Init_all() -> load (placement, open count +1) ->
// parameters copied in -> QVPrepare() -> shown and activated (menu, tool bar,
// status panel 1 = statusText()) -> QVStart() -> the first usable field gets
// the focus -> (waiting entry) wait -> parameters copied out. Unloading runs
// QVRelease(), re-enables the caller, ends the wait and counts the screen
// closed. The in-sub-call state of the caller is kept by the call itself.
//
// Closing
// -------
// The user's close (close box, "Qv_close", Unload()) is refused while the
// screen waits for a screen it called (in-sub-call) and while an outside
// program is being waited for (qv_stdfu_mod::ShellWait). A handler that wants
// to end the screen calls RequestClose(); the screen unloads when the handler
// is done (HandlerScope, or CloseIfRequested() at its end). When the frame
// itself closes, every screen is unloaded, sub-calls notwithstanding.
//
// A close asked for by a press on the screen (a button of any engine, Enter
// on it, a menu entry or its key, a double click on a row: RunPressed) is
// made once the press is over, after its end has taken in what was queued
// while it ran (PressGuard.h): through all of that the screen stays in
// front, and once it has gone its call returns at once, so that the caller
// shows what the screen gave it before anything else the clerk can see or do
// runs. A form-level key that closes the screen (Esc, Enter on a list's row)
// ends as such a press does, and so does the window's own close (its close
// box, its menu). Either is nothing while an action of the screen runs, as
// any press then is. Unload() returns false for a close left for the press's
// end; a close outside any press or key is made at once.
//
// Keys
// ----
// In every text box, combo box and spin box of the screen: Enter and Down move
// to the next field, Up to the previous one, F1 opens the screen's help topic;
// Alt+Down and Alt+Up stay with the field (a combo box opens its list). Enter
// on a focused button presses it, as Space does. QVKeyDown() sees every other
// key first (form-level keys), guarded against re-entry.
// Widgets are hooked when the screen loads: build them in the constructor (or
// in QVPrepare()). A screen that filters events itself passes the events it
// does not take on to QVScreen::eventFilter.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class QEventLoop;
class QMdiSubWindow;
class QKeyEvent;

namespace qv {

class QVMenuBar;

// A screen parameter that only answers (QV_SCREEN_PARAMS(qv::Out(frEvent))).
template <class T>
struct OutParam {
    T& attr;
};
template <class T>
OutParam<T> Out(T& attr) {
    return {attr};
}

namespace detail {
// A declared parameter as the call copies it: in and out, or out only.
template <class T>
struct InOutParam {
    T& attr;
};
template <class T>
InOutParam<T> ScreenParam(T& attr) {
    return {attr};
}
template <class T>
OutParam<T> ScreenParam(OutParam<T> out) {
    return out;
}
template <class... P>
auto ScreenParams(P&&... params) {
    return std::make_tuple(ScreenParam(std::forward<P>(params))...);
}
template <class T>
inline constexpr bool IsOutParam = false;
template <class T>
inline constexpr bool IsOutParam<OutParam<T>> = true;
// The attribute a parameter names (a plain reference names itself).
template <class T>
T& ParamAttr(InOutParam<T>& p) {
    return p.attr;
}
template <class T>
T& ParamAttr(OutParam<T>& p) {
    return p.attr;
}
template <class T>
T& ParamAttr(T& attr) {
    return attr;
}
} // namespace detail

class QVScreen : public QWidget {
    Q_OBJECT
    // Its start is over and it stays open (read by the harness that drives
    // the installed programs, which knows the screens only as widgets).
    Q_PROPERTY(bool open READ isOpen)
public:
    enum class EntryKind { Waiting, NonWaiting };
    // DefaultMenu: the frame's standard menu and tool bar; OwnButtons: the
    // screen works with its own buttons (the menu is cleared, the tool bar
    // hidden); ProgramMenu: the screen builds the menu itself in QVActivated()
    // (the main menu objects).
    enum class MenuMode { DefaultMenu, OwnButtons, ProgramMenu };

    explicit QVScreen(const QString& name, QWidget* parent = nullptr);
    ~QVScreen() override;

    // The property a command button carries while its action runs: Enter on
    // it then presses nothing.
    static constexpr const char* ActionRunningProperty = "zepActionRunning";

    // The object's name as the system knows it ("TVTABCO", "WUSUARIOS").
    QString screenName() const { return name_; }

    // --- the entry without parameters; screens with parameters get theirs
    // from QV_SCREEN_PARAMS.
    int QVObjDsp() { return Display([] {}, [] {}); }

    // --- declaration (set in the constructor) ---
    void setEntryKind(EntryKind k) { entryKind_ = k; }
    EntryKind entryKind() const { return entryKind_; }
    void setMenuMode(MenuMode m) { menuMode_ = m; }
    MenuMode menuMode() const { return menuMode_; }
    // Designed placement in twips: left, top, client width, client height.
    void setDesignedPlacement(int left, int top, int width, int height);
    // A window without border: no frame and no caption bar, so it is neither
    // moved nor closed by one; its outer size is its client area.
    void setBorderless(bool on) { borderless_ = on; }
    bool isBorderless() const { return borderless_; }
    // A window without control box: its caption bar holds only its title (no
    // menu box, minimise, maximise or close button); it closes by its own
    // buttons, Esc or the close command.
    void setControlBox(bool on) { controlBox_ = on; }
    bool hasControlBox() const { return controlBox_; }
    // The form's background colour (its controls keep their own).
    void setBackground(const QColor& color);
    // "MAINFORM" or "QV_MENU" marks windows that a call never disables.
    void setWindowMarker(const QString& marker) { marker_ = marker; }
    QString windowMarker() const { return marker_; }
    // Help topic file name, "HLP_" + the object's name in mixed case + ".htm".
    void setHelpTopic(const QString& topic) { helpTopic_ = topic; }
    QString helpTopic() const { return helpTopic_; }
    void setCaption(const QString& caption);

    // --- state ---
    bool isOpen() const { return open_; }
    bool isInitialising() const { return initialising_; }
    bool isInSubCall() const { return subCalls_ > 0; }
    bool closeRequested() const { return closeRequested_; }
    bool isLoaded() const { return sub_ != nullptr; }
    QMdiSubWindow* subWindow() const { return sub_; }

    // Status panel 1 while the screen is active (a transaction's mode caption).
    void setStatusText(const QString& text);
    QString statusText() const { return statusText_; }

    // --- closing ---
    void RequestClose() { closeRequested_ = true; }
    // The screen refuses a close asked for (its own closeEvent ignores it:
    // what the close was to keep could not be kept, and the clerk was
    // told): the request is dropped, so that no later check or press
    // closes the screen behind the clerk's back.
    void KeepOpen() {
        closeRequested_ = false;
        closeAfterPress_ = false;
    }
    // Unloads the screen when it asked to close; true when it unloaded.
    bool CloseIfRequested();
    // Closes the screen as the user would (may be refused, or left for the
    // end of the press asking for it, see above); true when it unloaded.
    bool Unload();
    // The end of a press on the screen (RunPressed): the close asked for
    // while it ran is made now.
    void PressEnded();
    // A close asked for by a press (or a key) waits for its end.
    bool isClosingAfterPress() const { return closeAfterPress_; }

    // RAII: put one at the top of a handler that may end the screen.
    class HandlerScope {
    public:
        explicit HandlerScope(QVScreen* s) : s_(s) {}
        ~HandlerScope() { if (s_) s_->CloseIfRequested(); }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;
    private:
        QPointer<QVScreen> s_;
    };

    // --- entries the frame calls ---
    // A non-standard menu or tool-bar command; false when the screen has no
    // options of its own (the frame then shows "Opción no disponible").
    virtual bool QVDspMnu(QVMenuBar& menuBar, const QString& id);
    // Record navigation: 0 previous, 1 next, 2 first, 3 last, 4 refresh,
    // 5 select, 6 delete, 7 confirm.
    virtual void QVMoveMnu(int n);

    // Opens the help topic of this screen (F1).
    void ShowHelp();

    // --- whose work runs (the data layer's qv::data::WorkOwners, see
    // runtime/ui/WorkingWindow.h) ---
    // The screen whose work runs now: the one whose start step or close
    // runs, or a press on which runs (the newest of them), unless a call
    // waits for the screen it called; else the one that has the keyboard;
    // else the frame's active screen; nullptr when there is none.
    static QVScreen* Working();
    // The screen whose work this one's is: a screen called to wait is part
    // of its caller's work, up the chain of callers (a menu window excepted).
    QVScreen* WorkOwner();
    // The screen an object lies in (nullptr: none, or a window of its own).
    static QVScreen* ScreenOf(QObject* o);

protected:
    // The call itself: copyIn runs after the attributes are initialised,
    // copyOut when the call returns. Used by QV_SCREEN_PARAMS.
    int Display(const std::function<void()>& copyIn, const std::function<void()>& copyOut);

    template <class Attrs, class... A>
    int DisplayTied(Attrs attrs, A&&... args) {
        static_assert(std::tuple_size_v<Attrs> == sizeof...(A),
                      "QVObjDsp: the arguments must match the declared parameters");
        auto refs = std::forward_as_tuple(std::forward<A>(args)...);
        return Display([&] { copyParams<0>(refs, attrs, true); },
                       [&] { copyParams<0>(refs, attrs, false); });
    }

    // --- hooks of the call and the lifecycle ---
    virtual void qv_Init_all() {}        // initialise the attributes
    virtual void QVPrepare() {}          // own preparation after the parameters are in
    virtual void QVStart() {}            // start step (may RequestClose())
    virtual void QVActivated() {}        // after the frame's activation steps
    virtual void QVStarted() {}          // the start step is over and the screen stays open
    virtual void QVRelease() {}          // unload: release cursors, grid tables, ...
    // Whether the screen's close commits the work it leaves open: a
    // transaction screen's does (it leaves its grid level, which commits on
    // every open connection); a list's or a panel's leaves no level, and
    // what its work did not commit is rolled back as it closes.
    virtual bool ClosesCommitting() const { return false; }
    // Form-level key handler, runs before the fields' keys; return true to
    // swallow the key.
    virtual bool QVKeyDown(QKeyEvent* e);

    // In QVActivated: the screen's own call activates it, before its start
    // step (every later activation finds the screen's start step begun).
    bool isCallsOwnActivation() const { return callsOwnActivation_; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    // A window whose contents come to need more room than it has (a list
    // filled with longer captions) grows, so that nothing is shown cut; what
    // the start step filled is laid out before the screen counts as open.
    bool event(QEvent* e) override;

private:
    friend class MainForm;
    template <std::size_t I, class Refs, class Attrs>
    static void copyParams(Refs& refs, Attrs& attrs, bool in) {
        if constexpr (I < std::tuple_size_v<Attrs>) {
            using R = std::tuple_element_t<I, Refs>;
            auto& param = std::get<I>(attrs);
            if (in) {
                if constexpr (!detail::IsOutParam<std::remove_cvref_t<decltype(param)>>)
                    detail::ParamAttr(param) = std::get<I>(refs);
            } else if constexpr (std::is_lvalue_reference_v<R> &&
                                 !std::is_const_v<std::remove_reference_t<R>>) {
                std::get<I>(refs) = detail::ParamAttr(param);
            }
            copyParams<I + 1>(refs, attrs, in);
        }
    }

    void load();
    void doUnload();
    bool queryUnload();
    // Whether a close asked for now would be made (not refused).
    bool mayCloseNow() const;
    void activate(bool restoreStates);
    void deactivate();
    void hookFields();
    bool fieldKey(QWidget* field, QKeyEvent* e);
    // Grows the window to what its contents need (within the work area).
    void growToContents();
    // Lays the screen out at once and grows it to its contents: the start
    // step's changes are in place when the screen counts as open.
    void settleLayout();

    QString name_;
    QString marker_;
    QString helpTopic_;
    QString statusText_;
    EntryKind entryKind_ = EntryKind::Waiting;
    MenuMode menuMode_ = MenuMode::DefaultMenu;
    int left_ = 0, top_ = 0, width_ = 9600, height_ = 4800;  // twips
    bool borderless_ = false;
    bool controlBox_ = true;

    bool open_ = false;
    bool initialising_ = false;
    bool callsOwnActivation_ = false;
    bool closeRequested_ = false;
    // A close asked for while a press on the screen, or a form-level key,
    // ran: made at its end.
    bool closeAfterPress_ = false;
    bool keyBusy_ = false;
    // The form-level key being handled came while an action of the screen
    // ran: a close it asks for is nothing.
    bool keyInAction_ = false;
    // The close under way comes from Unload(), not from the window.
    bool unloadAsked_ = false;
    // The window's own close is being handled (closeEvent).
    bool windowClosing_ = false;
    bool unloading_ = false;
    int subCalls_ = 0;
    QMdiSubWindow* sub_ = nullptr;
    QEventLoop* wait_ = nullptr;
    QPointer<QVScreen> caller_;
    bool callerDisabled_ = false;
};

} // namespace qv

// Declares a screen's parameters once, in call order, and gives the screen its
// QVObjDsp with one in-out argument per parameter.
#define QV_SCREEN_PARAMS(...)                                              \
    template <class... QvArgs>                                            \
    int QVObjDsp(QvArgs&&... args) {                                      \
        return DisplayTied(qv::detail::ScreenParams(__VA_ARGS__), std::forward<QvArgs>(args)...); \
    }
