// Screen calls: waiting chains, caller disabled and protected, parameters
// copied back, a second call of an open screen, the start values round trip.

#include "UiTestSupport.h"

#include "runtime/core/ParmFile.h"
#include "runtime/ui/BasicMainObject.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/ScreenWindow.h"
#include "runtime/ui/StartProbe.h"
#include "runtime/ui/Waits.h"
#include "runtime/core/Error.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using uitest::Later;

namespace {

// A screen whose opening runs a test step inside its wait.
class StepScreen : public qv::QVScreen {
public:
    // The box is kept in edtKey so that tests can type into it or watch its paint events; the
    // screen is its Qt parent and deletes it.
    explicit StepScreen(const QString& name) : QVScreen(name) {
        auto* lay = new QVBoxLayout(this);
        edtKey = new QLineEdit(this);
        edtKey->setObjectName(QStringLiteral("edtKey"));
        lay->addWidget(edtKey);
    }
    // Set it before QVObjDsp: QVStart reads it during the opening and skips an empty one. The
    // lambdas capture test locals by reference, so those must outlive the call.
    std::function<void()> whenOpen;
    QLineEdit* edtKey;

protected:
    // Posts the step with a zero timer instead of calling it here. A waiting screen then runs it
    // from the event loop inside QVObjDsp, which is how a test acts on a screen whose call has not
    // returned yet.
    void QVStart() override {
        if (whenOpen) Later(whenOpen);
    }
};

// Selection list: returns the key typed.
class ListC : public StepScreen {
public:
    ListC() : StepScreen(QStringLiteral("WQV0010")) {}
    short frKey = 0;
    // The listed field is what QVObjDsp(key) fills on the way in and reads back at the close, so a
    // step has to store its result in frKey before it closes the screen.
    QV_SCREEN_PARAMS(frKey)
protected:
    void qv_Init_all() override { frKey = 0; }
};

// Panel B: called with a branch and a name, asks list C for a key.
class PanelB : public StepScreen {
public:
    PanelB() : StepScreen(QStringLiteral("WPANELB")) {}
    short frSuc = 0;
    QString frNom;
    // The order here is the argument order of QVObjDsp: in QVObjDsp(suc, nom) the first lands in
    // frSuc and the second in frNom.
    QV_SCREEN_PARAMS(frSuc, frNom)
};

class ScreenCalls : public uitest::FrameTest {};

// A screen object is called again after it closed: its window shows its
// fields again, not an empty frame.
TEST_F(ScreenCalls, ScreenOpenedAgainShowsItsFields) {
    // Holds the open count above 0. Without this extra one, unloading the screen would bring the
    // count to 0 and start the end of the program in the middle of the test.
    QV_DISP_MOD::ObjCount(1);   // the program's main object stays open
    StepScreen s(QStringLiteral("TREOPEN"));
    // With NonWaiting, QVObjDsp returns with the screen still open, so the checks can follow it
    // directly with no posted step.
    s.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    for (int round = 0; round < 2; ++round) {
        s.QVObjDsp();
        ASSERT_TRUE(s.isOpen()) << round;
        EXPECT_TRUE(s.isVisible()) << round;
        EXPECT_TRUE(s.edtKey->isVisible()) << round;
        EXPECT_EQ(qv::FormIn(s.subWindow()), &s) << round;
        EXPECT_TRUE(s.Unload()) << round;
        // Objects handed to deleteLater go away when an event loop gets to them, and this test
        // body runs none. Flushing them here makes the second round start without remains of the
        // first window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A screen's window shows once, in its place and at its size, when opened
// and when opened again: neither laid out nor drawn first at a size of its own.
TEST_F(ScreenCalls, ScreenWindowShowsInItsPlaceAndAtItsSize) {
    // Filters the whole application because the sub window is made inside QVObjDsp: the test has
    // no pointer to it before its first Show event.
    struct Shows : QObject {
        Shows() { QCoreApplication::instance()->installEventFilter(this); }
        ~Shows() override { QCoreApplication::instance()->removeEventFilter(this); }
        QList<QRect> shownAt;
        int changedWhileShown = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(o)) {
                // The geometry is taken at the moment of the Show event, so a window shown first
                // and placed afterwards leaves a wrong rectangle here. Moves and resizes count
                // only once it is visible; placing a hidden window is allowed.
                if (e->type() == QEvent::Show) shownAt << sub->geometry();
                else if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && sub->isVisible())
                    ++changedWhileShown;
            }
            // False lets the event go on to its receiver; the filter just watches.
            return false;
        }
    } shows;
    QV_DISP_MOD::ObjCount(1);   // the program's main object stays open
    StepScreen s(QStringLiteral("TPLACED"));
    s.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    s.setDesignedPlacement(600, 450, 6000, 3000);
    for (int round = 0; round < 2; ++round) {
        // Each round is judged alone. Without the clearing, the second round would hold two
        // rectangles and the comparison with a one-element list would fail.
        shows.shownAt.clear();
        shows.changedWhileShown = 0;
        s.QVObjDsp();
        ASSERT_TRUE(s.isOpen()) << round;
        // One comparison covers two rules: exactly one Show event, and that one already at the
        // geometry the window ends up with.
        EXPECT_EQ(shows.shownAt, QList<QRect>{s.subWindow()->geometry()}) << round;
        EXPECT_EQ(shows.changedWhileShown, 0) << round;
        EXPECT_TRUE(s.Unload()) << round;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Work the first screen does not need waits for a screen's paint: it runs
// once, after the paint, and not at all when its context is gone by then.
TEST_F(ScreenCalls, WorkWaitingForTheFirstPaintRunsOnceAfterIt) {
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++count;
            return false;
        }
    } paints;
    QV_DISP_MOD::ObjCount(1);   // the program's main object stays open
    // paintsBefore starts at -1, so work that did not run cannot pass the later check for more
    // than 0 paints.
    int ran = 0, paintsBefore = -1, dropped = 0;
    {
        // This context dies at the end of the block, before any screen has painted, so its work
        // must be dropped and the counter stay 0.
        QObject gone;
        qv::AfterFirstScreenPaint(&gone, [&] { ++dropped; });
    }
    StepScreen s(QStringLiteral("TPAINTED"));
    s.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    // The filter sits on the screen itself, so paint events of its child box are not counted.
    s.installEventFilter(&paints);
    qv::AfterFirstScreenPaint(&s, [&] {
        // Stores the paint count on the first run alone; a wrong second run shows up in ran
        // without hiding the first measurement.
        if (++ran == 1) paintsBefore = paints.count;
    });
    // Running the pending events before a screen exists shows that the work hangs on a paint and
    // is not simply a queued call.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0) << "nothing painted yet";
    s.QVObjDsp();
    // Keeps processing events until ran is 1, for up to 5 seconds, since the paint comes some time
    // after QVObjDsp has returned.
    QTRY_COMPARE_WITH_TIMEOUT(ran, 1, 5000);
    EXPECT_GT(paintsBefore, 0);
    // Forces another paint at once: the work was used up by the first one and must not run again.
    s.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(dropped, 0);
    s.removeEventFilter(&paints);
    EXPECT_TRUE(s.Unload());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A screen without border opens in a window that is its client area alone:
// no frame or caption bar to move or close it by. Its background colour is
// its own, and a screen with a border keeps both.
TEST_F(ScreenCalls, BorderlessScreenIsItsClientAreaOnItsBackground) {
    QV_DISP_MOD::ObjCount(1);   // the program's main object stays open
    for (const bool borderless : {true, false}) {
        SCOPED_TRACE(borderless ? "borderless" : "bordered");
        StepScreen s(QStringLiteral("TPLACED"));
        s.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        s.setDesignedPlacement(600, 450, 6000, 3000);
        s.setBorderless(borderless);
        s.setBackground(Qt::white);
        s.QVObjDsp();
        ASSERT_TRUE(s.isOpen());
        const double tpp = QV_AXFUN::TwipsPerPixel();
        // The designed size is in twips, rounded to whole pixels: at 15 twips per pixel, 6000
        // gives int(400.5) = 400 and 3000 gives 200. expandedTo then raises a side that is smaller
        // than the layout's minimum.
        EXPECT_EQ(s.size(), QSize(int(6000 / tpp + 0.5), int(3000 / tpp + 0.5)).expandedTo(s.minimumSizeHint()));
        // Compares two booleans: the sizes must be equal when borderless and must differ when
        // bordered, because the frame and caption add to the window.
        EXPECT_EQ(s.subWindow()->size() == s.size(), borderless);
        EXPECT_EQ(s.subWindow()->windowFlags().testFlag(Qt::FramelessWindowHint), borderless);
        // Samples a pixel near the bottom right corner, where the box does not reach, so the
        // colour read is the screen's background.
        EXPECT_EQ(s.grab().toImage().pixelColor(s.width() - 2, s.height() - 2), QColor(Qt::white));
        EXPECT_TRUE(s.Unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The caller is drawn again (disabled) before the called screen prepares:
// nothing half-drawn stays behind a screen whose start keeps the program busy.
TEST_F(ScreenCalls, CallerIsRepaintedBeforeTheCalledScreenOpens) {
    struct Prepared : StepScreen {
        Prepared() : StepScreen(QStringLiteral("WPRINTED")) {}
        std::function<void()> whenPrepared;
        // Runs its hook directly, unlike whenOpen, so the hook sees just what had been painted by
        // the time the called screen prepares.
        void QVPrepare() override {
            if (whenPrepared) whenPrepared();
        }
    };
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++count;
            return false;
        }
    };
    StepScreen a(QStringLiteral("TCALLER"));
    Prepared b;
    Paints paints;
    int atPrepare = -1;
    bool disabledAtPaint = false;
    a.whenOpen = [&] {
        qv::QVScreen::HandlerScope h(&a);
        // Lets the caller's own opening paints happen first. With the counter set to 0 afterwards,
        // what it counts comes from the call of b.
        QCoreApplication::processEvents();
        a.edtKey->installEventFilter(&paints);
        paints.count = 0;
        b.whenPrepared = [&] {
            atPrepare = paints.count;
            disabledAtPaint = !a.subWindow()->isEnabled();
        };
        b.whenOpen = [&] { EXPECT_TRUE(b.Unload()); };
        // Returns once b's step has unloaded it; only then is the filter taken off and the caller
        // asked to close, which lets the outer a.QVObjDsp return.
        b.QVObjDsp();
        a.edtKey->removeEventFilter(&paints);
        a.RequestClose();
    };
    a.QVObjDsp();
    EXPECT_GT(atPrepare, 0);
    EXPECT_TRUE(disabledAtPaint);
}

// Three waits are nested on one stack: a's step calls b, and b's step calls c. Each QVObjDsp
// returns when its own screen closes, so the code after it runs from the innermost outwards, and
// the trace records that order.
TEST_F(ScreenCalls, ChainUnwindsInnermostFirstWithOutputs) {
    StepScreen a(QStringLiteral("TSCREENA"));
    PanelB b;
    ListC c;
    std::vector<std::string> trace;
    short gotSuc = 0;
    QString gotNom;

    a.whenOpen = [&] {
        qv::QVScreen::HandlerScope h(&a);
        short suc = 5;
        QString nom = QStringLiteral("entrada");
        // suc goes in as 5 and nom as "entrada"; when the call returns they hold what b's fields
        // had at its close, 42 and "elegido".
        b.QVObjDsp(suc, nom);
        trace.push_back("A continues");
        gotSuc = suc;
        gotNom = nom;
        a.RequestClose();
    };
    b.whenOpen = [&] {
        EXPECT_EQ(b.frSuc, 5);
        EXPECT_EQ(b.frNom, QStringLiteral("entrada"));
        EXPECT_FALSE(a.subWindow()->isEnabled()) << "B disables A";
        // Unload answers false when the screen refuses, and the screen stays loaded.
        EXPECT_FALSE(a.Unload()) << "A cannot close while B is open";
        EXPECT_TRUE(a.isLoaded());
        EXPECT_EQ(frame->ActiveScreen(), &b);

        // A second call of the open screen returns at once and changes nothing.
        short other = 99;
        QString otherNom = QStringLiteral("x");
        // The refused call returns 0, the same as a's normal call below, so the return value does
        // not tell them apart. The unchanged 99 and "x" are what show that nothing was copied
        // either way.
        EXPECT_EQ(b.QVObjDsp(other, otherNom), 0);
        EXPECT_EQ(other, 99);
        EXPECT_EQ(otherNom, QStringLiteral("x"));

        short key = 0;
        // key goes in as 0 and comes back as the 42 typed in c; b then passes it on through its
        // own frSuc.
        c.QVObjDsp(key);
        trace.push_back("B continues");
        b.frSuc = key;
        b.frNom = QStringLiteral("elegido");
        EXPECT_TRUE(b.Unload());
    };
    c.whenOpen = [&] {
        EXPECT_FALSE(b.subWindow()->isEnabled()) << "C disables B";
        EXPECT_EQ(QApplication::focusWidget(), c.edtKey);
        // keyClicks sends to the widget it is given whether or not that has the focus, hence the
        // separate focus check before it.
        QTest::keyClicks(c.edtKey, QStringLiteral("42"));
        // The box is not tied to the parameter: the typed "42" has to be put into frKey before the
        // close, or the caller would get 0.
        c.frKey = c.edtKey->text().toShort();
        // Closes through the frame's command, which reaches c as the active screen. The next line
        // still runs inside c's step, so "C closed" is recorded before b's call returns.
        frame->RouteCommand(QStringLiteral("Qv_close"));
        trace.push_back("C closed");
    };

    const short before = QV_DISP_MOD::OpenCount;
    EXPECT_EQ(a.QVObjDsp(), 0);

    EXPECT_EQ(trace, (std::vector<std::string>{"C closed", "B continues", "A continues"}));
    EXPECT_EQ(gotSuc, 42);
    EXPECT_EQ(gotNom, QStringLiteral("elegido"));
    EXPECT_FALSE(a.isLoaded());
    EXPECT_FALSE(b.isLoaded());
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(QV_DISP_MOD::OpenCount, before) << "every screen counted itself open and closed";
}

// Here the caller is not waiting itself: it was opened NonWaiting and stays open below b, so its
// state can be checked after b's call has returned.
TEST_F(ScreenCalls, ClosingBReEnablesAAndGivesItTheFocus) {
    StepScreen a(QStringLiteral("TSCREENA"));
    a.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    a.QVObjDsp();
    ASSERT_TRUE(a.isOpen());

    PanelB b;
    b.whenOpen = [&] {
        EXPECT_FALSE(a.subWindow()->isEnabled());
        b.Unload();
    };
    short s = 1;
    QString n;
    b.QVObjDsp(s, n);
    EXPECT_TRUE(a.subWindow()->isEnabled());
    EXPECT_EQ(frame->ActiveScreen(), &a);
    EXPECT_TRUE(a.Unload()) << "A closes once B is gone";
}

TEST_F(ScreenCalls, MenuWindowIsNotDisabledButRefusesToClose) {
    StepScreen menu(QStringLiteral("UTERVAL"));
    // The marker makes the difference: without it this screen would be disabled during b's call,
    // as a is in the test above. Its refusal to close does not depend on the marker.
    menu.setWindowMarker(QStringLiteral("qv_menu"));
    menu.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    menu.QVObjDsp();
    PanelB b;
    b.whenOpen = [&] {
        EXPECT_TRUE(menu.subWindow()->isEnabled());
        EXPECT_FALSE(menu.Unload());
        b.Unload();
    };
    short s = 0;
    QString n;
    b.QVObjDsp(s, n);
    EXPECT_TRUE(menu.Unload());
}

class Closing : public qv::QVScreen {
public:
    Closing() : QVScreen(QStringLiteral("TCLOSING")) {}
    short frValue = 0;
    QV_SCREEN_PARAMS(frValue)
protected:
    // Sets the output and asks for the close directly in the start step, not through Later, so the
    // request is there before a wait could begin. The 7 must still reach the caller's variable.
    void QVStart() override { frValue = 7; RequestClose(); }
};

TEST_F(ScreenCalls, CloseAskedInStartStepUnloadsWithoutWaiting) {
    Closing s;
    short v = 1;
    const short before = QV_DISP_MOD::OpenCount;
    s.QVObjDsp(v);   // would hang if the wait began
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(s.isLoaded());
    EXPECT_EQ(QV_DISP_MOD::OpenCount, before);
}

TEST_F(ScreenCalls, RvalueArgumentsAreCopiedInOnly) {
    PanelB b;
    b.whenOpen = [&] {
        EXPECT_EQ(b.frSuc, 3);
        b.frSuc = 9;
        b.frNom = QStringLiteral("b");
        b.Unload();
    };
    QString nom = QStringLiteral("a");
    // short(3) is a temporary with nothing to copy back into, so the 9 stored in frSuc is dropped,
    // while nom, a variable in the same call, receives "b".
    b.QVObjDsp(short(3), nom);
    EXPECT_EQ(nom, QStringLiteral("b"));
}

// --- start values ---

class StartValues : public uitest::FrameTest {
protected:
    // Writes one value per line in Latin-1, with CRLF put in by hand because the file is not
    // opened in text mode. The file is closed when f goes out of scope, before the caller uses the
    // path.
    QString writeParmFile(const QStringList& lines) {
        const QString path = dir.filePath(QStringLiteral("parm.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& l : lines) f.write(l.toLatin1() + "\r\n");
        return path;
    }
    QStringList fileLines(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // SkipEmptyParts drops the piece after the last CRLF, so seven lines give seven entries. A
        // blanked password is a line of two quotes, not an empty one, and keeps its place.
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QTemporaryDir dir;
};

TEST_F(StartValues, NormalEndGivesValuesBackWithoutPassword) {
    const QString path = writeParmFile({"5", "3", "1", "\"juan\"", "\"s3creto\"", "\"srv\"", "\"svc\""});
    qv::BasicMainObject main(QStringLiteral("UTERVAL"));
    QStringList duringRun;
    // Posted before RunMainObject and run once that call processes events, so it reads the file
    // and presses the exit button while the main object is open.
    Later([&] {
        duringRun = fileLines(path);
        EXPECT_EQ(main.frValues.SucCve, 5);
        EXPECT_EQ(main.frValues.User, QStringLiteral("juan"));
        main.frValues.SucCve = 7;   // e.g. the work area chosen at login
        QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("Btn_exit")), Qt::LeftButton);
    });
    QV_DISP_MOD::RunMainObject(path, main);

    EXPECT_EQ(duringRun.value(4), QStringLiteral("\"\"")) << "password blanked in the file at once";
    EXPECT_EQ(fileLines(path), (QStringList{"7", "3", "1", "\"juan\"", "\"\"", "\"srv\"", "\"svc\""}));
    EXPECT_EQ(endCodes, std::vector<int>{0}) << "the count reached 0 and the program ended";
    EXPECT_EQ(QV_DISP_MOD::OpenCount, 0);
}

TEST_F(StartValues, ClosingTheFrameWritesNothingBack) {
    const QString path = writeParmFile({"5", "3", "1", "\"juan\"", "\"\"", "\"srv\"", "\"svc\""});
    qv::BasicMainObject main(QStringLiteral("UTERVAL"));
    PanelB b;   // a screen waiting over the main object
    // The exit is asked for through the frame while b waits over the main object, so both calls
    // have to unwind without either screen being closed by itself.
    b.whenOpen = [&] { frame->RouteCommand(QStringLiteral("Qv_exit")); };
    Later([&] {
        // Makes a write-back visible: had the values been saved, the first line of the file would
        // read 8 instead of 5.
        main.frValues.SucCve = 8;
        short s = 0;
        QString n;
        b.QVObjDsp(s, n);
    });
    QV_DISP_MOD::RunMainObject(path, main);

    EXPECT_FALSE(b.isLoaded());
    EXPECT_FALSE(main.isLoaded());
    EXPECT_EQ(fileLines(path).value(0), QStringLiteral("5")) << "nothing written back";
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_TRUE(QV_DISP_MOD::Ended());
}

TEST_F(StartValues, CommandLineValuesAreSplitAndNothingIsWritten) {
    qv::StartValues v;
    // The quotes keep "ana maria" together as one value; split at that space, the password and the
    // values after it would each move by one place.
    QString cmd = QStringLiteral("5 3 1 \"ana maria\" pw server service");
    QV_DISP_MOD::ReadStartValues(cmd, v);
    EXPECT_EQ(v.SucCve, 5);
    EXPECT_EQ(v.AlmCve, 1);
    EXPECT_EQ(v.User, QStringLiteral("ana maria"));
    EXPECT_EQ(v.Password, QStringLiteral("pw"));
    EXPECT_EQ(v.Service, QStringLiteral("service"));

    char a0[] = "UTERVAL", a1[] = "5", a2[] = "two words", a3[] = "say \"hi\"";
    char* argv[] = {a0, a1, a2, a3};
    // The program name in argv[0] is left out, arguments with a space get quotes, and quotes
    // inside are doubled: say "hi" becomes "say ""hi""".
    EXPECT_EQ(QV_DISP_MOD::CommandLineText(4, argv),
              QStringLiteral("5 \"two words\" \"say \"\"hi\"\"\""));
}

} // namespace

namespace {

// --- the end of the program ---

TEST_F(StartValues, OpenNonWaitingScreenKeepsTheProgramUntilItCloses) {
    qv::BasicMainObject main(QStringLiteral("UTERVAL"));
    StepScreen catalog(QStringLiteral("TCATALOGO"));
    catalog.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    Later([&] {
        catalog.QVObjDsp();   // returns at once, stays open
        EXPECT_TRUE(catalog.isOpen());
        frame->Activate(&main, true);
        main.Unload();
    });
    // Counts two open, then one when main unloads: the call returns but no end code is recorded.
    // Closing the catalog brings the count to 0, and the end follows from there.
    QV_DISP_MOD::RunMainObject(QString(), main);
    EXPECT_TRUE(endCodes.empty()) << "the catalog is still open";
    EXPECT_EQ(QV_DISP_MOD::OpenCount, 1);
    catalog.Unload();
    EXPECT_EQ(endCodes, std::vector<int>{0});
}

TEST_F(StartValues, EndWaitsWhileAReportViewerIsOpen) {
    int asked = 0;
    // Answers true, true, then false, so the end has to ask exactly three times before it goes on.
    // The fixture sets the wait step to 1, which keeps this short.
    QV_DISP_MOD::SetViewerAliveCheck([&] { return ++asked < 3; });
    QV_DISP_MOD::ObjCount(1);
    // Dropping from 1 to 0 runs the whole end inside this call, waiting included, so the checks
    // below need no event processing.
    QV_DISP_MOD::ObjCount(-1);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_FALSE(frame->isVisible()) << "windows hidden while the viewer is waited for";
}

TEST_F(ScreenCalls, NoScreenClosesWhileAnOutsideProgramIsWaitedFor) {
    StepScreen a(QStringLiteral("TSCREENA"));
    a.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    a.QVObjDsp();
    // Starts at the failing value, as does waitingDuring: if the timer step never ran, the test
    // would fail instead of passing unnoticed.
    bool closedDuring = true;
    int waitingDuring = 0;
    // Once the program waits for the outside one, the screen is asked to close.
    QTimer poll;
    // Fires only if ShellWait processes events while it waits. Ticks before the outside program
    // counts as waiting do nothing; the first one after that stops the timer, so the close is
    // tried once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (qv::OutsideProgramsWaiting() == 0)
            return;
        poll.stop();
        waitingDuring = qv::OutsideProgramsWaiting();
        closedDuring = a.Unload();
    });
    poll.start(5);
    // The sleep of 0.4 seconds leaves room for many 5 ms ticks. The 0 returned is for a program
    // that ran and ended normally.
    EXPECT_EQ(qv_stdfu_mod::ShellWait(QStringLiteral("/bin/sleep"), QStringLiteral("0.4")), 0);
    poll.stop();
    EXPECT_EQ(waitingDuring, 1);
    EXPECT_FALSE(closedDuring);
    EXPECT_EQ(qv::OutsideProgramsWaiting(), 0);
    EXPECT_TRUE(a.Unload());
    // A program that cannot be started is reported by an exception, not by a return code.
    EXPECT_THROW(qv_stdfu_mod::ShellWait(QStringLiteral("/no/such/program"), QString()), qv::QvError);
}

} // namespace

namespace {

TEST(ProgramSettings, FoldersComeFromTheProgramsIni) {
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("UTERVAL.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Each entry tests a rule: DataPath under [Otra] must be ignored, key case and blanks around
    // "=" do not matter, an absolute folder is kept, a relative one is joined to the program's
    // folder, quotes are removed, and every result ends in a slash.
    ini.write("; folders\r\n[Otra]\r\nDataPath=/wrong\r\n[qvfiles]\r\ndatapath = /srv/zep/data\r\n"
              "GraphPath=bitmaps\r\nHelpPath=\"ayuda\"\r\n");
    // Closing flushes the text to disk; ReadSettings opens the file by its path and could
    // otherwise find it empty.
    ini.close();
    QV_DISP_MOD::ReadSettings(dir.path(), QStringLiteral("UTERVAL"));
    EXPECT_EQ(QV_DISP_MOD::IniFile, ini.fileName());
    EXPECT_EQ(QV_DISP_MOD::DataPath, QStringLiteral("/srv/zep/data/"));
    EXPECT_EQ(QV_DISP_MOD::GraphPath, dir.path() + QStringLiteral("/bitmaps/"));
    EXPECT_EQ(QV_DISP_MOD::HelpPath, dir.path() + QStringLiteral("/ayuda/"));
    EXPECT_EQ(QV_DISP_MOD::AuxPath, dir.path() + QLatin1Char('/')) << "a missing key gives the program's folder";

    QTemporaryDir empty;
    // No INI exists in this folder. The settings outlast a call, so this also shows that DataPath
    // is set anew and does not keep /srv/zep/data/ from the first one.
    QV_DISP_MOD::ReadSettings(empty.path(), QStringLiteral("UKRAVEN"));
    EXPECT_EQ(QV_DISP_MOD::DataPath, empty.path() + QLatin1Char('/'));
}

} // namespace
