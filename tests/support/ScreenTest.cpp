/*
 * Prepares a screen test in layers and takes it down again: the database first, then a message
 * handler that records and answers, then the program-wide hooks of QV_DISP_MOD, and last the main
 * frame, shown and active. Teardown destroys the frame and runs its queued events while the
 * database and the handler are still in place.
 */
#include "tests/support/ScreenTest.h"

#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QTest>

namespace zeptest {

void ScreenTest::SetUp() {
    DbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it is checked
    // here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    messages.clear();
    requests.clear();
    answerYes = true;
    handler_ = std::make_unique<qv::ScopedMessageHandler>([this](const qv::MessageRequest& r) {
        messages << r.text;
        requests << r;
        if (r.buttons == qv::MsgButtons::YesNo || r.buttons == qv::MsgButtons::YesNoCancel)
            return answerYes ? qv::MsgAnswer::Yes : qv::MsgAnswer::No;
        return qv::MsgAnswer::Ok;
    });
    QV_DISP_MOD::ResetForTests();
    QV_DISP_MOD::SetViewerAliveCheck([] { return false; });
    QV_DISP_MOD::SetProcessEndHandler([](int) {});
    QV_DISP_MOD::ObjCount(1);   // the program's main object
    frame = std::make_unique<qv::MainForm>(QStringLiteral("ZEP"));
    frame->show();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    Use(datastores_);
}

void ScreenTest::TearDown() {
    frame.reset();
    Pump();
    DbTest::TearDown();
    handler_.reset();
    QV_DISP_MOD::SetProcessEndHandler(nullptr);
    QV_DISP_MOD::SetViewerAliveCheck(nullptr);
}

int ScreenTest::Shown(const QString& fragment) const {
    int n = 0;
    for (const QString& m : messages)
        if (m.contains(fragment)) ++n;
    return n;
}

qv::MsgAnswer ScreenTest::DefaultOf(const QString& fragment) const {
    for (auto r = requests.crbegin(); r != requests.crend(); ++r)
        if (r->text.contains(fragment)) return qv::DefaultAnswer(*r);
    return qv::MsgAnswer::Cancel;
}

void ScreenTest::Pump() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // processEvents does not by itself promise to deliver deferred deletes, so these are sent
    // explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace zeptest
