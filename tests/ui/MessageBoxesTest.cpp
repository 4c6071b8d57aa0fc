// The program's message boxes as the user answers them with the keyboard:
// Enter presses the question's default button, the first one unless the
// question names another; without a box the default answer is returned.
#include "UiTestSupport.h"
#include "tests/support/UserInput.h"

#include "runtime/core/Message.h"
#include "runtime/ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

using qv::MsgAnswer;
using qv::MsgButtons;

// Presses a key on the message box once it is shown.
void PressOnTheBox(int key, QString* defaultCaption)
{
    QTimer::singleShot(0, zeptest::ThisTest(), [key, defaultCaption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box) << "no message box shown";
        if (defaultCaption && box->defaultButton())
            *defaultCaption = box->defaultButton()->text();
        QTest::keyClick(box, Qt::Key(key));
        // A box the key left open fails the case instead of waiting forever.
        if (box->isVisible()) {
            ADD_FAILURE() << "the key left the box open";
            box->reject();
        }
    });
}

TEST(MessageBoxes, EnterPressesTheQuestionsDefaultButton)
{
    uitest::app();
    qv::MessageHandler previous = qv::SetMessageHandler(nullptr);
    qv::InstallMessageBoxes();
    const struct {
        const char* what;
        MsgButtons buttons;
        MsgAnswer named;
        MsgAnswer answer;
        const char* caption;
    } cases[] = {
        {"a question without a named default", MsgButtons::YesNo, MsgAnswer::Ok, MsgAnswer::Yes, "&Sí"},
        {"a question whose default is No", MsgButtons::YesNo, MsgAnswer::No, MsgAnswer::No, "&No"},
        {"Yes, No or Cancel with No named", MsgButtons::YesNoCancel, MsgAnswer::No, MsgAnswer::No, "&No"},
        {"Ok or Cancel with Cancel named", MsgButtons::OkCancel, MsgAnswer::Cancel, MsgAnswer::Cancel, "Cancelar"},
        {"a default that is none of its buttons", MsgButtons::YesNo, MsgAnswer::Retry, MsgAnswer::Yes, "&Sí"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString caption;
        PressOnTheBox(Qt::Key_Return, &caption);
        EXPECT_EQ(qv::ShowMessage(QStringLiteral("Desea Continuar ?"), c.buttons, qv::MsgIcon::Question, {}, c.named),
                  c.answer);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
    // The Yes/No question with No named, with the keypad's Enter too.
    PressOnTheBox(Qt::Key_Enter, nullptr);
    EXPECT_FALSE(qv::AskYesNo(QStringLiteral("Quieres dar de  Alta el Contrato ?"), {}, MsgAnswer::No));
    PressOnTheBox(Qt::Key_Return, nullptr);
    EXPECT_TRUE(qv::AskYesNo(QStringLiteral("Desea Continuar ?")));
    qv::SetMessageHandler(std::move(previous));
}

// Without a handler (no frame, no test) the default answer is returned, and a
// handler sees the default the question names.
TEST(MessageBoxes, TheDefaultAnswerGoesWithTheRequest)
{
    qv::MessageHandler previous = qv::SetMessageHandler(nullptr);
    EXPECT_EQ(qv::ShowMessage(QStringLiteral("x"), MsgButtons::YesNo, qv::MsgIcon::Question, {}, MsgAnswer::No),
              MsgAnswer::No);
    EXPECT_EQ(qv::ShowMessage(QStringLiteral("x"), MsgButtons::YesNo), MsgAnswer::Yes);
    EXPECT_EQ(qv::ShowMessage(QStringLiteral("x"), MsgButtons::RetryCancel), MsgAnswer::Cancel);
    std::optional<MsgAnswer> seen;
    qv::SetMessageHandler([&](const qv::MessageRequest& r) {
        seen = r.defaultButton;
        return qv::DefaultAnswer(r);
    });
    EXPECT_FALSE(qv::AskYesNo(QStringLiteral("x"), {}, MsgAnswer::No));
    EXPECT_EQ(seen, MsgAnswer::No);
    qv::SetMessageHandler(std::move(previous));
}

} // namespace
