/*
 * Checks that a scoped message handler answers a yes/no question in place of the default, sees the
 * program title and the text, and stops answering once its scope ends.
 */
#include "runtime/core/Message.h"

#include <gtest/gtest.h>

TEST(Message, HandlerAnswersAndIsRestored) {
    qv::SetProgramTitle("UTERVAL");
    QString seenTitle, seenText;
    {
        qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
            seenTitle = r.title;
            seenText = r.text;
            return qv::MsgAnswer::No;
        });
        EXPECT_FALSE(qv::AskYesNo("¿Continuar?"));
    }
    EXPECT_EQ(seenTitle, "UTERVAL");
    EXPECT_EQ(seenText, "¿Continuar?");
    // Without a handler the default answer is given.
    EXPECT_TRUE(qv::AskYesNo("x"));
}
