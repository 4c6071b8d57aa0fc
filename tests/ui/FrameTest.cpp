// The frame: standard commands and routing to the active screen, menu states
// per screen, the field keys and the help topic.

#include "UiTestSupport.h"

#include "runtime/ui/FileDialogs.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/LockWaitIndicator.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"
#include "tests/support/UserInput.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// A screen with three fields, recording what the frame sends it.
class Recorder : public qv::QVScreen {
public:
    explicit Recorder(const QString& name, bool options = true) : QVScreen(name), options_(options) {
        setEntryKind(EntryKind::NonWaiting);
        auto* lay = new QVBoxLayout(this);
        for (const char* n : {"edtCve", "edtNom", "edtDsc"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(n));
            lay->addWidget(e);
            fields << e;
        }
    }
    bool QVDspMnu(qv::QVMenuBar&, const QString& id) override {
        if (!options_) return false;
        ids << id;
        return true;
    }
    void QVMoveMnu(int n) override { moves << n; }
    QList<QLineEdit*> fields;
    QStringList ids;
    QList<int> moves;

private:
    bool options_;
};

class Frame : public uitest::FrameTest {};

TEST_F(Frame, StandardCommandsReachTheActiveScreen) {
    Recorder s(QStringLiteral("TRECORD"));
    s.QVObjDsp();
    const char* const nav[] = {"Qv_prev", "Qv_next", "Qv_first", "Qv_last",
                               "Qv_refresh", "QV_SELECT", "qv_delrec", "Qv_confirm"};
    for (const char* id : nav) frame->RouteCommand(QString::fromLatin1(id));
    EXPECT_EQ(s.moves, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    frame->RouteCommand(QStringLiteral("Id_bancos"));
    EXPECT_EQ(s.ids, QStringList{QStringLiteral("Id_bancos")});
    EXPECT_TRUE(messages.empty());

    // A click on the built menu item takes the same road, once the click
    // itself has been delivered.
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    QAction* next = mb.entry(mb.GetLevel(QStringLiteral("Qv_next")))->action;
    ASSERT_NE(next, nullptr);
    next->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(s.moves.last(), 1);
    s.Unload();
}

// A menu command may open a screen that waits in a nested event loop and
// rebuilds the menu meanwhile: the command never runs inside the click of its
// menu, and the menus it replaces leave the bar at once but are deleted only
// once no event of theirs is being delivered.
TEST_F(Frame, MenuCommandRunsAfterItsClickAndOldMenusAreDeletedLater) {
    Recorder s(QStringLiteral("TRECORD"));
    s.QVObjDsp();
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    QPointer<QAction> next = mb.entry(mb.GetLevel(QStringLiteral("Qv_next")))->action;
    QPointer<QMenu> view = mb.GetHandle(QStringLiteral("Qv_view"));
    ASSERT_TRUE(next && view);

    next->trigger();
    EXPECT_TRUE(s.moves.isEmpty()) << "the command waits for the click to be delivered";
    QCoreApplication::processEvents();
    EXPECT_EQ(s.moves, QList<int>{1});

    mb.ClearMenu(false);
    EXPECT_TRUE(frame->menuBar()->actions().isEmpty()) << "the old menu leaves the bar at once";
    EXPECT_TRUE(view && next) << "but is not deleted under a running event";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view);
    EXPECT_FALSE(next);
    s.Unload();
}

TEST_F(Frame, ScreenWithoutOptionsAnswersOptionNotAvailable) {
    Recorder s(QStringLiteral("TPLAIN"), false);
    s.QVObjDsp();
    frame->RouteCommand(QStringLiteral("Id_bancos"));
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Opción no disponible")});
    s.Unload();
}

TEST_F(Frame, DefaultMenuAndToolBarAreBuilt) {
    Recorder s(QStringLiteral("TRECORD"));
    s.QVObjDsp();
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    EXPECT_EQ(BQVM_MOD::CurrentMenu, QStringLiteral("QVDefMenu"));
    // The default menu's table: e + 32 places, e being the screen's extra
    // entries (none here), of which the 31 entries of the default menu are in use.
    EXPECT_EQ(mb.ItemCount(), 32);
    int inUse = 0;
    for (int i = 1; i <= mb.ItemCount(); ++i) inUse += mb.entry(i)->kind == 2;
    EXPECT_EQ(inUse, 31);
    EXPECT_EQ(frame->menuBar()->actions().size(), 6);
    EXPECT_EQ(mb.Caption(QStringLiteral("Qv_cut")), QStringLiteral("Cor&tar\tCtrl+X"));
    EXPECT_TRUE(mb.Checked(QStringLiteral("Qv_statusbar")));

    QStringList keys;
    for (QAction* a : frame->toolBar()->actions())
        if (!a->isSeparator()) keys << a->objectName();
    EXPECT_EQ(keys, (QStringList{"Qv_cut", "Qv_copy", "Qv_paste", "Qv_refresh", "Qv_help"}));
    // Each button shows a picture only: a screen reader names it by its tip.
    for (QAction* a : frame->toolBar()->actions())
        if (!a->isSeparator()) {
            QWidget* button = frame->toolBar()->widgetForAction(a);
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(a->toolTip().isEmpty()) << a->objectName().toStdString();
            EXPECT_EQ(button->accessibleName(), a->toolTip()) << a->objectName().toStdString();
        }

    // The tool bar entry follows the bar.
    const bool before = !frame->toolBar()->isHidden();
    frame->RouteCommand(QStringLiteral("Qv_toolbar"));
    EXPECT_EQ(!frame->toolBar()->isHidden(), !before);
    EXPECT_EQ(mb.Checked(QStringLiteral("Qv_toolbar")), !before);
    frame->RouteCommand(QStringLiteral("Qv_toolbar"));
    EXPECT_EQ(mb.Checked(QStringLiteral("Qv_toolbar")), before);

    // "Acerca de" opens the About box beside the screens, without waiting.
    frame->RouteCommand(QStringLiteral("Qv_about"));
    auto* about = frame->findChild<QDialog*>(QStringLiteral("WQVABOUT"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(frame->ActiveScreen(), &s);
    about->close();
    s.Unload();
}

TEST_F(Frame, EachScreenFindsItsMenuStatesAgain) {
    Recorder a(QStringLiteral("TSCREENA"));
    Recorder b(QStringLiteral("TSCREENB"));
    a.QVObjDsp();
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    mb.Enable(QStringLiteral("Qv_delrec"), false);
    mb.SetCaption(QStringLiteral("Qv_confirm"), QStringLiteral("Grabar"));
    b.QVObjDsp();   // B activates: A's states saved, B starts from the menu as it was
    mb.Enable(QStringLiteral("Qv_delrec"), true);
    mb.SetCaption(QStringLiteral("Qv_confirm"), QStringLiteral("Confir&ma"));

    frame->Activate(&a, true);
    EXPECT_FALSE(mb.Enabled(QStringLiteral("Qv_delrec")));
    EXPECT_EQ(mb.Caption(QStringLiteral("Qv_confirm")), QStringLiteral("Grabar"));
    frame->Activate(&b, true);
    EXPECT_TRUE(mb.Enabled(QStringLiteral("Qv_delrec")));
    EXPECT_EQ(mb.Caption(QStringLiteral("Qv_confirm")), QStringLiteral("Confir&ma"));
    // The separators restored with the states stay lines: "Ayuda" shows its
    // three entries and one separator without text.
    QStringList help;
    for (QAction* x : mb.GetHandle(QStringLiteral("Qv_help"))->actions())
        help << (x->isSeparator() ? QStringLiteral("|") + x->text() : x->text());
    EXPECT_EQ(help, (QStringList{"&Contenido", "&Buscar...", "|", "&Acerca de"}));
    b.Unload();
    a.Unload();
}

// Closing the frame while screens stand in its area: hiding them makes the
// area activate another one when the frame is already half destroyed, and
// that activation must not reach the frame (the sanitizer build reported a
// downcast of an object that was no MainForm any more).
TEST_F(Frame, ClosingTheFrameWithScreensOpenReachesNoHalfDestroyedFrame) {
    auto a = std::make_unique<Recorder>(QStringLiteral("TSCREENA"));
    auto b = std::make_unique<Recorder>(QStringLiteral("TSCREENB"));
    a->QVObjDsp();
    b->QVObjDsp();
    ASSERT_EQ(frame->ActiveScreen(), b.get());
    frame.reset();
    EXPECT_EQ(qv::MainForm::Instance(), nullptr);
    // The screens belong to their callers and outlive the frame.
    EXPECT_EQ(a->parentWidget(), nullptr);
    EXPECT_EQ(b->parentWidget(), nullptr);
    b.reset();
    a.reset();
}

// A window that reaches the work area's bottom or right edge stays inside the
// area when the area shrinks (a tool bar or menu bar shown, the frame made
// smaller): moved back in, and no larger than the area; the area never shows
// scroll bars for it, which would cut the width off every window it holds.
TEST_F(Frame, WindowsStayInsideTheWorkAreaWhenItShrinks) {
    QMdiArea* area = frame->mdiArea();
    const auto inside = [&](const qv::QVScreen& s) {
        const QRect r = s.subWindow()->geometry();
        return QRect(QPoint(0, 0), area->viewport()->size()).contains(r) &&
               !area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible();
    };
    frame->resize(1280, 800);
    QApplication::processEvents();
    Recorder a(QStringLiteral("TSCREENA"));
    a.QVObjDsp();
    QMdiSubWindow* sub = a.subWindow();
    ASSERT_TRUE(sub);
    const QSize full = area->viewport()->size();
    // At the area's bottom right corner, the tool bar then shown above it.
    sub->setGeometry(full.width() - 400, full.height() - 300, 400, 300);
    QApplication::processEvents();
    ASSERT_TRUE(inside(a));
    frame->toolBar()->setVisible(true);
    QApplication::processEvents();
    EXPECT_LT(area->viewport()->height(), full.height());
    EXPECT_TRUE(inside(a)) << sub->y() << " + " << sub->height() << " in " << area->viewport()->height();
    EXPECT_EQ(sub->size(), QSize(400, 300));
    // As wide as the area, the frame then made narrower: as wide as the new area.
    sub->setGeometry(0, 0, area->viewport()->width(), 300);
    frame->resize(1000, 800);
    QApplication::processEvents();
    EXPECT_TRUE(inside(a)) << sub->width() << " in " << area->viewport()->width();
    EXPECT_EQ(sub->width(), area->viewport()->width());
    a.Unload();
}

TEST_F(Frame, StatusPanelShowsTheActiveScreensText) {
    Recorder a(QStringLiteral("TSCREENA"));
    a.setStatusText(QStringLiteral("Inserta"));
    a.QVObjDsp();
    EXPECT_EQ(frame->Panel(1), QStringLiteral("Inserta"));
    a.setStatusText(QStringLiteral("Actualiza"));
    EXPECT_EQ(frame->Panel(1), QStringLiteral("Actualiza"));
    a.Unload();
    EXPECT_EQ(frame->Panel(1), QString());
}

TEST_F(Frame, CutMovesTheSelectionOfTheActiveTextBox) {
    Recorder s(QStringLiteral("TRECORD"));
    s.QVObjDsp();
    QLineEdit* e = s.fields[1];
    e->setFocus();
    e->setText(QStringLiteral("BANCO NORTE"));
    e->setSelection(6, 5);
    frame->RouteCommand(QStringLiteral("Qv_cut"));
    EXPECT_EQ(e->text(), QStringLiteral("BANCO "));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("NORTE"));
    frame->RouteCommand(QStringLiteral("Qv_paste"));
    EXPECT_EQ(e->text(), QStringLiteral("BANCO NORTE"));
    s.Unload();
}

TEST_F(Frame, EnterAndArrowsMoveBetweenFields) {
    Recorder s(QStringLiteral("TRECORD"));
    s.QVObjDsp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    s.fields[0]->setFocus();
    QTest::keyClick(s.fields[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.fields[1]);
    QTest::keyClick(s.fields[1], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), s.fields[2]);
    QTest::keyClick(s.fields[2], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), s.fields[1]);
    QTest::keyClick(s.fields[1], Qt::Key_Shift);   // alone: nothing
    EXPECT_EQ(QApplication::focusWidget(), s.fields[1]);
    s.Unload();
}

// Keys of the desktop: Enter on a focused button presses it (as Space does),
// Alt+Down opens a list instead of moving to the next field.
TEST_F(Frame, EnterPressesTheFocusedButtonAndAltDownOpensAList) {
    Recorder s(QStringLiteral("TRECORD"));
    auto* list = new QComboBox(&s);
    auto* button = new QPushButton(QStringLiteral("Aceptar"), &s);
    list->addItems({QStringLiteral("Uno"), QStringLiteral("Dos")});
    s.layout()->addWidget(list);
    s.layout()->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    s.QVObjDsp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));

    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 2000)) << clicks;
    EXPECT_EQ(QApplication::focusWidget(), button) << "the focus stays";
    QTest::keyClick(button, Qt::Key_Enter);   // the keypad's
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 2; }, 2000)) << clicks;

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(list->view()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(list->view()));
    list->hidePopup();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);   // alone: the next field
    EXPECT_EQ(QApplication::focusWidget(), button);
    s.Unload();
}

TEST_F(Frame, F1OpensTheScreensHelpTopic) {
    QTemporaryDir dir;
    const QString saved = QV_DISP_MOD::HelpPath;
    QV_DISP_MOD::HelpPath = dir.path() + QLatin1Char('/');
    QFile topic(dir.filePath(QStringLiteral("HLP_WUsuarios.htm")));
    ASSERT_TRUE(topic.open(QIODevice::WriteOnly));
    topic.close();
    QStringList opened;
    qv::DesktopOpener prev = qv::SetDesktopOpener([&](const QString& f) { opened << f; return true; });

    Recorder s(QStringLiteral("WUSUARIOS"));
    s.setHelpTopic(QStringLiteral("HLP_WUsuarios.htm"));
    s.QVObjDsp();
    s.fields[0]->setFocus();
    QTest::keyClick(s.fields[0], Qt::Key_F1);
    EXPECT_EQ(opened, QStringList{dir.filePath(QStringLiteral("HLP_WUsuarios.htm"))});
    EXPECT_TRUE(messages.empty());

    // Menu "Contenido" sends F1 as well; a missing topic says so.
    s.setHelpTopic(QStringLiteral("HLP_Missing.htm"));
    frame->RouteCommand(QStringLiteral("Qv_index"));
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("HLP_Missing.htm")));
    s.Unload();
    qv::SetDesktopOpener(prev);
    QV_DISP_MOD::HelpPath = saved;
}

TEST_F(Frame, HelpTopicFollowsTheObjectNameInMixedCase) {
    Recorder s(QStringLiteral("WUSUARIOS"));
    EXPECT_EQ(s.helpTopic(), QStringLiteral("HLP_Wusuarios.htm"));
}

TEST_F(Frame, ShellOpensOnlyConfiguredHostsAndOwnFiles) {
    QStringList opened;
    qv::DesktopOpener prev = qv::SetDesktopOpener([&](const QString& f) { opened << f; return true; });
    qv::SetAllowedHosts({QStringLiteral("facturas.example.org")});
    clsQVShell shell;
    EXPECT_EQ(shell.QVOpenDoc(QStringLiteral("HTTPS://facturas.example.org/print?id=1")), 0);
    EXPECT_EQ(shell.QVOpenDoc(QStringLiteral("http://elsewhere.example.com/x")), -1);
    EXPECT_EQ(shell.QVOpenDoc(QStringLiteral("/no/such/file.pdf")), -1);
    EXPECT_EQ(shell.QVOpenDoc(QStringLiteral("/etc/hostname")), -1) << "not written by the program";
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(messages.size(), 2u);   // the refused address and the refused file
    qv::SetDesktopOpener(prev);
    qv::SetAllowedHosts({});
}

} // namespace

namespace {

// Each program runs with its own version (the About box shows it) and with
// Qt's own dialogs and buttons in Spanish.
TEST_F(Frame, ProgramsHaveTheirVersionAndQtSpeaksSpanish) {
    const std::pair<const char*, const char*> versions[] = {
        {"UTERVAL", "2.2.7"}, {"UMOSKARIN", "2.2.8"}, {"UPELDORIX", "2.1.3"}, {"UKRAVEN", "2.0.7"}};
    for (const auto& [program, version] : versions)
        EXPECT_EQ(qv::ProgramInfoFor(QString::fromLatin1(program)).version, QString::fromLatin1(version)) << program;

    ASSERT_TRUE(QV_DISP_MOD::InstallQtTranslations()) << "qt6-translations-l10n is installed by scripts/setup";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Ver en:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));

    const QString before = QApplication::applicationVersion();
    QApplication::setApplicationVersion(qv::ProgramInfoFor(QStringLiteral("UMOSKARIN")).version);
    frame->RouteCommand(QStringLiteral("Qv_about"));
    auto* about = frame->findChild<QDialog*>(QStringLiteral("WQVABOUT"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 2.2.8"));
    about->close();
    QApplication::setApplicationVersion(before);
}

// The save dialog: it starts where the user last saved (not the folder the
// program was started from), and its file list speaks Spanish.
TEST_F(Frame, SaveDialogStartsInTheLastFolderUsedAndSpeaksSpanish) {
    ASSERT_TRUE(QV_DISP_MOD::InstallQtTranslations());
    QTemporaryDir first, second;
    ASSERT_TRUE(QDir(first.path()).mkdir(QStringLiteral("sub")));
    // Answers the next dialog: notes where it started and what its list
    // shows of the folder "sub", then types the name and presses Enter.
    QString startedIn, subType, subDate;
    const QString firstPath = first.path();
    const auto answer = [&](const QString& name) {
        auto* timer = new QTimer(zeptest::ThisTest());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [=, &startedIn, &subType, &subDate] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            auto* list = d->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
            QAbstractItemModel* m = list ? list->model() : nullptr;
            const QModelIndex root = list ? list->rootIndex() : QModelIndex();
            int sub = -1;
            for (int r = 0; m && r < m->rowCount(root); ++r)
                if (m->index(r, 0, root).data().toString() == QLatin1String("sub"))
                    sub = r;
            if (QFileInfo(d->directory().absolutePath()) == QFileInfo(firstPath) && sub < 0)
                return;   // the list is still being read
            timer->stop();
            timer->deleteLater();
            startedIn = d->directory().absolutePath();
            if (sub >= 0) {
                subType = m->index(sub, 2, root).data().toString();
                subDate = m->index(sub, 3, root).data().toString();
            }
            if (name.isEmpty()) {
                QTest::keyClick(d, Qt::Key_Escape);
                return;
            }
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        timer->start();
    };

    QString chosen;
    answer(QStringLiteral("uno.csv"));
    chosen = qv::AskSaveFileName(nullptr, QStringLiteral("Guardar"), QString(), QStringLiteral("*.csv"), first.path());
    EXPECT_EQ(QFileInfo(chosen), QFileInfo(QDir(first.path()).filePath(QStringLiteral("uno.csv"))));
    EXPECT_EQ(subType, QStringLiteral("Carpeta"));
    const QDateTime when = QFileInfo(QDir(first.path()).filePath(QStringLiteral("sub"))).lastModified();
    EXPECT_EQ(subDate, QLocale(QLocale::Spanish, QLocale::Mexico).toString(when, QLocale::ShortFormat));

    // No folder given: the last one used, never the current folder.
    const QString current = QDir::currentPath();
    QDir::setCurrent(second.path());
    answer(QStringLiteral("dos.csv"));
    chosen = qv::AskSaveFileName(nullptr, QStringLiteral("Guardar"), QString(), QStringLiteral("*.csv"));
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(QFileInfo(startedIn), QFileInfo(first.path()));
    // The last folder gone: the documents folder, or the home folder.
    first.remove();
    answer(QString());   // looked at and cancelled
    EXPECT_TRUE(qv::AskSaveFileName(nullptr, QStringLiteral("Guardar"), QString(), QStringLiteral("*.csv")).isEmpty());
    EXPECT_NE(QFileInfo(startedIn), QFileInfo(second.path()));
    EXPECT_EQ(startedIn, qv::FileDialogFolder());
    // The screens' own save and open dialogs start there too, and keep the
    // current folder as it was.
    answer(QString());
    EXPECT_EQ(QVCMDDLG_MOD::SaveFileDialog(chosen, {}, QStringLiteral("tres.xlsx"), QStringLiteral("xlsx"),
                                           QStringLiteral("Enviar a Excel")),
              0);
    EXPECT_EQ(startedIn, qv::FileDialogFolder());
    answer(QString());
    EXPECT_EQ(QVCMDDLG_MOD::OpenFileDialog(chosen, {}, QStringLiteral("xlsx"), QStringLiteral("Carga Excel")), 0);
    EXPECT_EQ(startedIn, qv::FileDialogFolder());
    EXPECT_EQ(QFileInfo(QDir::currentPath()), QFileInfo(second.path()));
    // A file chosen in a folder of the system's own (processes, devices) does
    // not make the next dialog start there (listing it may never end).
    const QString before = qv::FileDialogFolder();
    qv::RememberFileDialogFolder(QStringLiteral("/proc/zep.csv"));
    EXPECT_EQ(qv::FileDialogFolder(), before);
    qv::RememberFileDialogFolder(QDir(second.path()).filePath(QStringLiteral("tres.csv")));
    EXPECT_EQ(QFileInfo(qv::FileDialogFolder()), QFileInfo(second.path()));
    QDir::setCurrent(current);
}

TEST_F(Frame, LockWaitIndicatorGivesUpOnCancel) {
    qv::LockWaitIndicator w;
    EXPECT_TRUE(w.Attempt(1, QStringLiteral("ZEP.BCBANCO")));
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Btn_cancel")), Qt::LeftButton);
    EXPECT_FALSE(w.Attempt(2, QStringLiteral("ZEP.BCBANCO")));
    EXPECT_FALSE(w.isVisible());
}

// A close of the wait window while its wait lasts (a window manager's close
// box, Alt+F4) gives the wait up as "Cancelar" does: it is not shown anew.
TEST_F(Frame, LockWaitIndicatorGivesUpWhenClosed) {
    qv::LockWaitIndicator w;
    ASSERT_TRUE(w.Attempt(1, QStringLiteral("ZEP.BCBANCO")));
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.Attempt(2, QStringLiteral("ZEP.BCBANCO")));
    EXPECT_FALSE(w.isVisible());
}

// Esc and Enter on the wait window give up as its "Cancelar" does, on its
// button or on the window with no button focused; another key waits on.
TEST_F(Frame, LockWaitIndicatorGivesUpOnEscapeAndEnter) {
    const struct {
        const char* what;
        Qt::Key key;
        bool onButton;
        bool givesUp;
    } cases[] = {
        {"Esc on the button", Qt::Key_Escape, true, true},     {"Enter on the button", Qt::Key_Return, true, true},
        {"keypad Enter on the button", Qt::Key_Enter, true, true}, {"Esc on the window", Qt::Key_Escape, false, true},
        {"Enter on the window", Qt::Key_Return, false, true},  {"a letter on the window", Qt::Key_A, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qv::LockWaitIndicator w;
        ASSERT_TRUE(w.Attempt(1, QStringLiteral("ZEP.BCBANCO")));
        auto* cancel = w.findChild<QPushButton*>(QStringLiteral("Btn_cancel"));
        QWidget* target = c.onButton ? static_cast<QWidget*>(cancel) : &w;
        QTest::keyClick(target, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(w.Attempt(2, QStringLiteral("ZEP.BCBANCO")), !c.givesUp);
        EXPECT_EQ(w.isVisible(), !c.givesUp);
    }
}

} // namespace
