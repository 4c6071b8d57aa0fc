#pragma once
// The main frame of a program: an MDI window whose child windows are the
// screens, with the run-time menu bar and tool bar, and a status bar of three
// panels (1: the active screen's status text such as "Inserta"; 2: short
// results such as "Done"; 3: messages).
//
// Command routing: an id that begins with "QV" in any letter case is a
// standard command (BQVM_MOD::StandardCommand); every other id goes to the
// active screen's QVDspMnu, and a screen without options answers
// "Opción no disponible".

#include <QMainWindow>
#include <QPointer>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace qv {

class QVScreen;

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    // caption: the program's frame caption; toolBarVisible: the tool bar's
    // state at start.
    explicit MainForm(const QString& caption, bool toolBarVisible = false);
    ~MainForm() override;

    // The program's frame (one per program), or nullptr.
    static MainForm* Instance();

    QMdiArea* mdiArea() const { return mdi_; }
    QToolBar* toolBar() const { return qvtbr_; }
    // The active child screen (the current child window of the area).
    QVScreen* ActiveScreen() const;
    QList<QVScreen*> Screens() const;

    // Status panels 1..3.
    void SetPanel(int panel, const QString& text);
    QString Panel(int panel) const;

    // Menu and tool-bar clicks arrive here.
    void RouteCommand(const QString& id);

    // True while the frame unloads its children on its own close.
    bool isClosingFrame() const { return closingFrame_; }

    // Used by the screens' call and unload: a new child window for the
    // screen; the screen becomes the active one (menu, tool bar, panels);
    // the screen left the area.
    QMdiSubWindow* AddScreen(QVScreen* screen);
    void Activate(QVScreen* screen, bool restoreStates);
    void ForgetScreen(QVScreen* screen);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void onSubWindowActivated(QMdiSubWindow* w);

    QMdiArea* mdi_ = nullptr;
    QToolBar* qvtbr_ = nullptr;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    QPointer<QVScreen> active_;
    bool closingFrame_ = false;
};

} // namespace qv
