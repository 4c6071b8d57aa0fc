/*
 * Gives a program's main menu screen its shared behaviour: putting up the bars, routing keys and
 * menu ids, and building the form. The free functions record in BQVM_MOD which module fills the
 * shared menu and tool bar, so coming back to the same module skips the rebuild. Activation leads
 * to buildBars at once or, while the start step handles activation itself, from QVStarted or a
 * later activation. A menu id goes through QVDspMnu to the program's RunMenuId, and to the
 * module's formMenu hook if that declines. While InCall is set, Esc and the exit button do not
 * close the shell.
 */
#include "runtime/ui/ProgramShell.h"

#include "runtime/core/Message.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

#include <QFile>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

void BuildMenuTree(QVMenuBar& mb, MainForm* form, int extra, const QString& name, int total,
                   std::span<const MenuTreeEntry> tree) {
    if (BQVM_MOD::CurrentMenu == name) {
        mb.ClearOptions();
        mb.SetCount(total + extra);
        return;
    }
    if (!BQVM_MOD::CurrentMenu.trimmed().isEmpty()) mb.ClearMenu(false);
    BQVM_MOD::CurrentMenu = name;
    // The order matters: setItemCount drops the target form, setTargetForm keeps one only if the
    // table has entries, and AddMnu does nothing without it. With total 40 and extra 5 there are
    // 45 slots; 41 to 45 stay free for a screen's own entries, the range ClearOptions empties.
    mb.setItemCount(total + extra);
    mb.setItemTotal(total);
    mb.setTargetForm(form);
    // A parent has to come before its children in the table, because AddMnu shows an error and
    // skips an entry whose parent slot is not filled yet.
    for (const MenuTreeEntry& e : tree) {
        const bool separator = e.caption == nullptr;
        mb.AddMnu(e.parent, e.index, separator ? QString() : QString::fromUtf8(e.caption), QString::fromLatin1(e.id),
                  e.popup, true, e.enabled, false, separator);
    }
    mb.Refresh();
}

bool ClaimToolBar(QVToolBar& tb, QToolBar* bar, const QString& name, int count) {
    if (BQVM_MOD::CurrentToolBar == name) return false;
    // This clears the bar the object still holds, so it comes before setTBar switches to the new
    // one; setTBar then clears that one too.
    if (!BQVM_MOD::CurrentToolBar.trimmed().isEmpty()) tb.ClearToolBar();
    BQVM_MOD::CurrentToolBar = name;
    tb.setTBar(bar);
    tb.setItemCount(count);
    return true;
}

void UnboundKey(MainForm* form, QVMenuBar& mb) {
    if (form)
        if (QVScreen* active = form->ActiveScreen()) active->QVDspMnu(mb, QString());
}

void ShowUnavailable(const QString& object) {
    if (auto* frame = MainForm::Instance()) frame->SetPanel(3, object);
    ShowMessage(QStringLiteral("Opción no disponible"), MsgButtons::Ok, MsgIcon::Information);
}

// The comparison is case-sensitive. Without a match the result still carries the site's own
// service text, so an empty name is what tells an unknown environment.
ServiceEnvironment EnvironmentOfService(const QString& siteService, std::initializer_list<ServiceEnvironment> known,
                                        const QString& fallbackCaption) {
    for (const ServiceEnvironment& e : known)
        if (!e.service.isEmpty() && siteService == e.service) return e;
    return {siteService, fallbackCaption, QString()};
}

ProgramShell::ProgramShell(const QString& name, const MenuModule& menu, const ShellKeys& keys)
    : QVScreen(name), menu_(menu), keys_(keys) {
    setMenuMode(MenuMode::ProgramMenu);
    SetTargetOpener(this, [this](const QString& object, TargetArgs& args) { return OpenByName(object, args); });
}

// The opener registered in the constructor captures this, so it must not outlive the shell.
ProgramShell::~ProgramShell() { RemoveTargetOpener(this); }

void ProgramShell::qv_Init_all() {
    frValues = {};
    Answer.clear();
    LauncherFlag.clear();
    Environment.clear();
    BranchName.clear();
    UnitName.clear();
    LastRight.clear();
    InCall = false;
}

void ProgramShell::QVActivated() {
    MainForm* frame = MainForm::Instance();
    if (!frame) return;
    QVMenuBar& mb = BQVM_MOD::MenuBar();
    frame->menuBar()->setVisible(true);
    if (isCallsOwnActivation()) {
        // The start step opens the login over the shell, which takes the
        // menu and the tool bar down: they are built when the shell is
        // active again, or when its start step is over.
        barsWaiting_ = true;
        mb.CurrentForm = screenName();
        mb.setEventsForm(this);
        mb.setUserForm(this);
        for (int p = 1; p <= 3; ++p) frame->SetPanel(p, QString());
        return;
    }
    buildBars(frame);
}

// barsWaiting_ keeps the bars from being built twice: an activation that already built them has
// cleared it. If another screen is in front, the flag stays set for the shell's next activation.
void ProgramShell::QVStarted() {
    MainForm* frame = MainForm::Instance();
    if (barsWaiting_ && frame && frame->ActiveScreen() == this) buildBars(frame);
}

void ProgramShell::buildBars(MainForm* frame) {
    barsWaiting_ = false;
    QVMenuBar& mb = BQVM_MOD::MenuBar();
    if (menu_.buildMenu) menu_.buildMenu(mb, frame, 0);
    mb.ClearOptions();
    mb.CurrentForm = screenName();
    mb.setEventsForm(this);
    // LoadStatus looks at the user form's window and restores nothing when it is maximized, so the
    // shell must be set as user form first.
    mb.setUserForm(this);
    mb.LoadStatus(screenName());
    frame->setUpdatesEnabled(false);
    if (menu_.buildToolBar) menu_.buildToolBar(BQVM_MOD::ToolBar(), frame->toolBar());
    frame->setUpdatesEnabled(true);
    for (int p = 1; p <= 3; ++p) frame->SetPanel(p, QString());
}

void ProgramShell::QVRelease() { InCall = false; }

// The module's hook sees Enter and Esc too, before the shell acts on them, and its outcome cannot
// stop that. With the default keys, Ctrl+Enter runs the confirm step while Shift+Enter reaches
// only the hook. Esc during a call still returns true but closes nothing.
bool ProgramShell::QVKeyDown(QKeyEvent* e) {
    const int key = e->key();
    if (keys_.ignoreModifiersAlone && (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt))
        return false;
    if (menu_.keyDown) menu_.keyDown(key, int(e->modifiers()), MainForm::Instance(), BQVM_MOD::MenuBar());
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(e->modifiers() & keys_.enterBlockedBy)) {
        QVMoveMnu(7);
        return true;
    }
    if (keys_.escapeCloses && key == Qt::Key_Escape) {
        if (!InCall) Unload();
        return true;
    }
    return false;
}

void ProgramShell::QVMoveMnu(int n) {
    if (n == 7 && closeRequested()) Unload();
}

bool ProgramShell::QVDspMnu(QVMenuBar& menuBar, const QString& id) {
    HandlerScope scope(this);
    if (!RunMenuId(id) && menu_.formMenu) menu_.formMenu(MainForm::Instance(), menuBar, id);
    return true;
}

TargetArgs ProgramShell::WorkArea() const {
    return {.branch = frValues.SucCve, .unit = frValues.UopCve, .warehouse = frValues.AlmCve,
            .environment = Environment, .user = frValues.User};
}

// Only these three values come back; a target's changes to the user or environment in args are
// dropped.
void ProgramShell::TakeWorkArea(const TargetArgs& args) {
    frValues.SucCve = args.branch;
    frValues.UopCve = args.unit;
    frValues.AlmCve = args.warehouse;
}

// The call may have unloaded the shell, hence the isLoaded and subWindow tests. A disabled
// subwindow is left alone.
void ProgramShell::TakeFocusBack() {
    MainForm* frame = MainForm::Instance();
    if (frame && isLoaded() && frame->ActiveScreen() != this && subWindow() && subWindow()->isEnabled())
        frame->Activate(this, true);
}

QPushButton* ProgramShell::MakeExitButton(const char* objectName) {
    auto* b = new QPushButton(QStringLiteral("&Salir"), this);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this] {
        if (!InCall) Unload();
    });
    return b;
}

QLabel* ProgramShell::MakePicture(const char* objectName, bool scaled) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(objectName));
    l->setAlignment(Qt::AlignCenter);
    // Scaling fills the whole label and does not keep the picture's proportions.
    l->setScaledContents(scaled);
    return l;
}

void ProgramShell::LayOutForm(const ShellLayout& form) {
    auto* lay = new QVBoxLayout(this);
    if (form.namesUnderPicture) {
        lay->addWidget(form.title);
        lay->addWidget(form.picture, 1);
        for (QLabel* name : form.names) lay->addWidget(name);
    } else {
        auto* top = new QHBoxLayout;
        top->addWidget(form.title, 1);
        auto* names = new QVBoxLayout;
        for (QLabel* name : form.names) names->addWidget(name);
        top->addLayout(names);
        lay->addLayout(top);
        lay->addWidget(form.picture, 1);
    }
    // The stretch decides the side: exit, stretch, rowEnd by default, or stretch, exit, rowEnd
    // with exitAtRight. Of the single widgets, only rowEnd may be null.
    auto* row = new QHBoxLayout;
    if (form.exitAtRight) row->addStretch();
    row->addWidget(form.exit);
    if (!form.exitAtRight) row->addStretch();
    if (form.rowEnd) row->addWidget(form.rowEnd);
    lay->addLayout(row);
}

QPixmap ProgramShell::GraphPicture(const QString& file) {
    const QString path = QV_DISP_MOD::GraphPath + file;
    // The name is appended to GraphPath with no separator added. An empty name is refused first,
    // as the path would then be the folder itself, which can exist.
    return file.isEmpty() || !QFile::exists(path) ? QPixmap() : QPixmap(path);
}

void ProgramShell::ShowGraphPicture(QLabel* label, const QString& file) {
    // Clearing first keeps the previous picture from staying when the new one cannot be loaded.
    label->clear();
    const QPixmap pm = GraphPicture(file);
    if (!pm.isNull()) label->setPixmap(pm);
}

QLabel* ProgramShell::MakeLabel(const char* objectName, const QString& text, double pointSize, Qt::Alignment align,
                                const QString& family) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(objectName));
    QFont f = family.isEmpty() ? l->font() : QFont(family);
    f.setPointSizeF(pointSize);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(align);
    return l;
}

} // namespace qv
