#pragma once
// What the main menu objects of the four programs share: the frame's menu and
// tool bar of the program's menu module, the keys, the exit button, the
// registry of the objects the menu opens by name with the answer "Opción no
// disponible" for one the program does not have, the screens the shell keeps
// for the targets that show them without waiting, and the environment
// named by the site's database service.
//
// A program's shell derives from ProgramShell, builds its own form, keeps its
// table of handlers and answers RunMenuId() for the ids it knows; ids it does
// not know go to the menu module's FormMenu hook. What the menu and other
// screens open by object name comes from tables of one form, ShellTarget
// rows (the object, how it is made and called), one table per folder:
//
//   class UPELDORIX : public qv::ProgramShell {
//       UPELDORIX() : ProgramShell("UPELDORIX", {BMNUVENTANILLA_MOD::BuildMenu, ...}, {}) {...}
//       bool RunMenuId(const QString& id) override { ...the table's row... }
//   };
//
//   const UPELDORIX::TargetRow targets[] = {
//       {"TMAIZ", [](UPELDORIX&, const QString&, UPELDORIX::Call&) { TMAIZ s; s.QVObjDsp(); }},
//   };
//   UPELDORIX::RegisterTargets(targets);

#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ScreenTargets.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <tuple>

class QKeyEvent;
class QLabel;
class QPushButton;
class QToolBar;
class QWidget;

namespace qv {

class MainForm;
class QVMenuBar;
class QVToolBar;

// The four hooks of a program's menu module.
struct MenuModule {
    void (*buildMenu)(QVMenuBar& menuBar, MainForm* form, int extra) = nullptr;
    void (*buildToolBar)(QVToolBar& toolBar, QToolBar* bar) = nullptr;
    void (*keyDown)(int key, int shift, MainForm* form, QVMenuBar& menuBar) = nullptr;
    void (*formMenu)(MainForm* form, QVMenuBar& menuBar, const QString& id) = nullptr;
};

// One entry of a program's menu tree: parent index (0 for the menu bar),
// index, caption (none for a separator), id, whether it opens a submenu, and
// whether it can be chosen.
struct MenuTreeEntry {
    int parent = 0;
    int index = 0;
    const char* caption = nullptr;
    const char* id = "";
    bool popup = false;
    bool enabled = true;
};
// Puts the menu tree of the module `name` in the menu bar. When that tree is
// there already only the screen's own entries are cleared and the table made
// room for `extra` more; otherwise another module's tree is cleared, the table
// made with `total` default entries plus `extra`, and the tree added.
void BuildMenuTree(QVMenuBar& menuBar, MainForm* form, int extra, const QString& name, int total,
                   std::span<const MenuTreeEntry> tree);
// Takes the tool bar for the module `name`, with room for `count` buttons:
// false when its buttons are there already; otherwise another module's are
// removed first. The module then adds its buttons.
bool ClaimToolBar(QVToolBar& toolBar, QToolBar* bar, const QString& name, int count);
// The key hook of a menu module that binds no key to a command: the empty id
// goes to the active screen's menu entry (which runs nothing).
void UnboundKey(MainForm* form, QVMenuBar& menuBar);

// How the shell's form takes the keys.
struct ShellKeys {
    bool ignoreModifiersAlone = true;   // Shift, Ctrl or Alt alone does nothing
    bool escapeCloses = false;          // Esc closes the shell (unless a call is running)
    // Enter runs the confirm step unless one of these is held.
    Qt::KeyboardModifiers enterBlockedBy = Qt::ShiftModifier;
};

// The objects a program opens by name. A found target is handed out as a
// copy: the call may plug in more targets.
template <class Target>
class TargetRegistry {
public:
    void Register(const QString& name, Target target) { targets_.insert(name, std::move(target)); }
    void Unregister(const QString& name) { targets_.remove(name); }
    bool Has(const QString& name) const { return targets_.contains(name); }
    std::optional<Target> Find(const QString& name) const {
        auto it = targets_.constFind(name);
        if (it == targets_.constEnd()) return std::nullopt;
        return it.value();
    }

private:
    QHash<QString, Target> targets_;
};

// One row of a program's table of targets: the object name (what the menu's
// table names and other screens open by name) and how the object is made and
// called with what the shell hands over (`Call`, the program's own values).
template <class Shell, class Call>
struct ShellTarget {
    using Open = void (*)(Shell& self, const QString& object, Call& call);
    const char* object = "";
    Open open = nullptr;
};

// The targets a program opens by object name: the rows of its tables and
// targets plugged in one at a time (which replace a row of the same name).
template <class Shell, class Call>
class ShellTargets {
public:
    using Open = std::function<void(Shell& self, const QString& object, Call& call)>;
    void Register(const QString& object, Open open) { registry_.Register(object, std::move(open)); }
    // Every row of a table with an object name and an opening; `Rows` holds
    // rows with the members `object` and `open` (a ShellTarget or a menu
    // table's row that opens its object itself).
    template <class Rows>
    void RegisterRows(const Rows& rows) {
        for (const auto& row : rows)
            if (row.open && *row.object) Register(QString::fromLatin1(row.object), Open(row.open));
    }
    void Unregister(const QString& object) { registry_.Unregister(object); }
    bool Has(const QString& object) const { return registry_.Has(object); }
    // Calls the target of the object with the call's values; false when
    // there is none.
    bool Run(Shell& self, const QString& object, Call& call) const {
        const std::optional<Open> open = registry_.Find(object);
        if (!open) return false;
        (*open)(self, object, call);
        return true;
    }

private:
    TargetRegistry<Open> registry_;
};

// The row of a program's table of menu handlers whose id is `id` (a row
// without an id never matches); nullptr when there is none.
template <class Rows>
auto FindMenuId(const Rows& rows, const QString& id) -> decltype(&*std::begin(rows)) {
    for (const auto& row : rows)
        if (*row.id && id == QLatin1String(row.id)) return &row;
    return nullptr;
}

// Tells the user that the object behind an option is not part of the
// program: "Opción no disponible", and the object's name in status panel 3.
void ShowUnavailable(const QString& object);

// One environment: the database service that selects it, the caption shown
// for it and the name handed to the screens.
struct ServiceEnvironment {
    QString service;
    QString caption;
    QString name;
};
// The first environment whose service (not empty) equals the site's service;
// none: the fallback caption and no name.
ServiceEnvironment EnvironmentOfService(const QString& siteService, std::initializer_list<ServiceEnvironment> known,
                                        const QString& fallbackCaption);

// How a shell's form is laid out: the program's title, the work area's names
// (right of the title, one under the other, or each under the picture), the
// picture filling the rest and the row of the exit button.
struct ShellLayout {
    QLabel* title = nullptr;
    QList<QLabel*> names;
    bool namesUnderPicture = false;
    QLabel* picture = nullptr;
    QPushButton* exit = nullptr;
    bool exitAtRight = false;     // the exit button at the row's right end (else at its left)
    QWidget* rowEnd = nullptr;    // a widget at the row's right end (the version)
};

class ProgramShell : public QVScreen, public MainObject {
    Q_OBJECT
public:
    ProgramShell(const QString& name, const MenuModule& menu, const ShellKeys& keys);
    ~ProgramShell() override;

    int QVObjDsp(StartValues& values) override { return DisplayTied(std::tie(frValues), values); }
    // Runs the handler of the id, or hands the id to the menu module.
    bool QVDspMnu(QVMenuBar& menuBar, const QString& id) override;
    // The shell has no data: the confirm step closes it when it was asked to.
    void QVMoveMnu(int n) override;

    // --- state every shell keeps (the targets read and change it) ---
    StartValues frValues;      // branch, unit, warehouse, user, password, server, service
    QString Answer;            // "S" / "N" of the session procedure
    QString LauncherFlag;
    QString Environment;       // "Desarrollo", "Produccion", "Ambiente QA" or ""
    QString BranchName, UnitName;
    QString LastRight;
    bool InCall = false;       // a handler's call is running

    // A screen object kept by the shell for its targets (made on first use,
    // living as long as the shell): for the screens shown without waiting.
    template <class T>
    T& KeptScreen(const QString& name) {
        auto& slot = kept_[name];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

protected:
    // The handler of a menu id: false when the shell has none.
    virtual bool RunMenuId(const QString& id) = 0;
    // Opens the target of an object name for the program's other screens
    // (qv::OpenScreenTarget); false when there is none.
    virtual bool OpenByName(const QString& object, TargetArgs& args) = 0;

    void qv_Init_all() override;   // the shared state back to empty
    void QVActivated() override;   // the program's menu and tool bar
    void QVStarted() override;     // the same, when the start step left the shell in front
    bool QVKeyDown(QKeyEvent* e) override;
    void QVRelease() override;

    // The work area handed to a target, and taking back what it left.
    TargetArgs WorkArea() const;
    void TakeWorkArea(const TargetArgs& args);
    // After a call: the shell is active again unless a screen kept open is.
    void TakeFocusBack();
    // The exit button ("&Salir"): closes the shell unless a call is running.
    QPushButton* MakeExitButton(const char* objectName);
    // The picture label of the form, centred (scaled to the label or not).
    QLabel* MakePicture(const char* objectName, bool scaled);
    // Lays the form out; called once, from the shell's constructor.
    void LayOutForm(const ShellLayout& layout);
    // A picture of the graphics folder (QV_DISP_MOD::GraphPath); null when
    // the file is missing or broken.
    static QPixmap GraphPicture(const QString& file);
    // Shows the picture of the graphics folder in the label; a missing or
    // broken file leaves it empty.
    static void ShowGraphPicture(QLabel* label, const QString& file);
    // A bold label of the form (the program's title, the work area's names).
    QLabel* MakeLabel(const char* objectName, const QString& text, double pointSize, Qt::Alignment align,
                      const QString& family = {});

private:
    void buildBars(MainForm* frame);

    MenuModule menu_;
    ShellKeys keys_;
    bool barsWaiting_ = false;
    std::map<QString, std::unique_ptr<QVScreen>> kept_;
};

} // namespace qv
