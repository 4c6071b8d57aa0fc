#pragma once
// Screens on a test database: the frame shown offscreen, every message
// recorded with its default button and answered (Yes unless answerYes is
// cleared), and the data layer
// configured on the test database with the given datastores.

#include "tests/support/TestDb.h"

#include "runtime/core/Message.h"
#include "runtime/ui/MainForm.h"

#include <QList>

namespace zeptest {

class ScreenTest : public DbTest {
protected:
    explicit ScreenTest(DbOptions options, QStringList datastores = {QStringLiteral("Default")})
        : DbTest(std::move(options)), datastores_(std::move(datastores)) {}
    void SetUp() override;
    void TearDown() override;

    // Number of messages whose text contains the fragment.
    int Shown(const QString& fragment) const;
    // The answer Enter gives the last message whose text contains the
    // fragment (its default button); Cancel when none was shown.
    qv::MsgAnswer DefaultOf(const QString& fragment) const;
    // Lets queued events run (focus changes, deferred deletes).
    static void Pump();

    std::unique_ptr<qv::MainForm> frame;
    QStringList messages;
    QList<qv::MessageRequest> requests;   // the messages as they were asked
    bool answerYes = true;

private:
    QStringList datastores_;
    std::unique_ptr<qv::ScopedMessageHandler> handler_;
};

} // namespace zeptest
