#include "RealInput.h"

#include "User.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractButton>
#include <QByteArray>
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace userpath {

namespace {

// The test extension's one request used here: FakeInput (minor 2), as the
// protocol lays it out.
struct FakeInputRequest {
    std::uint8_t major;
    std::uint8_t minor;
    std::uint16_t length;
    std::uint8_t type;
    std::uint8_t detail;
    std::uint8_t pad0[2];
    std::uint32_t time;
    std::uint32_t root;
    std::uint8_t pad1[8];
    std::int16_t rootX;
    std::int16_t rootY;
    std::uint8_t pad2[7];
    std::uint8_t deviceid;
};
static_assert(sizeof(FakeInputRequest) == 36);

xcb_extension_t testExtension = {"XTEST", 0};

QString plain(QString caption) {
    caption.remove(QLatin1Char('&'));
    return caption.section(QLatin1Char('\t'), 0, 0).trimmed();
}

} // namespace

RealInput::RealInput() {
    int screen = 0;
    c_ = xcb_connect(nullptr, &screen);
    if (!c_ || xcb_connection_has_error(c_)) {
        error_ = QStringLiteral("no connection to the X server of DISPLAY");
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    root_ = it.data ? it.data->root : 0;
    const QByteArray name("XTEST");
    xcb_query_extension_reply_t* ext =
        xcb_query_extension_reply(c_, xcb_query_extension(c_, std::uint16_t(name.size()), name.constData()), nullptr);
    if (!ext || !ext->present)
        error_ = QStringLiteral("the X server has no test extension (XTEST)");
    else
        opcode_ = ext->major_opcode;
    std::free(ext);
}

RealInput::~RealInput() {
    if (c_)
        xcb_disconnect(c_);
}

void RealInput::fake(int type, int detail, QPoint at) {
    if (!error_.isEmpty())
        return;
    FakeInputRequest r;
    std::memset(&r, 0, sizeof r);
    r.type = std::uint8_t(type);
    r.detail = std::uint8_t(detail);
    r.root = root_;
    r.rootX = std::int16_t(at.x());
    r.rootY = std::int16_t(at.y());
    static const xcb_protocol_request_t request = {
        .count = 1, .ext = &testExtension, .opcode = 2, .isvoid = 1};
    iovec parts[3];
    parts[2].iov_base = &r;
    parts[2].iov_len = sizeof r;
    xcb_send_request(c_, 0, parts + 2, &request);
}

void RealInput::sync() {
    // a round trip: the server has handled (and sent on) what came before
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

void RealInput::Click(QPoint global) {
    if (!error_.isEmpty()) {
        ADD_FAILURE() << error_.toStdString();
        return;
    }
    fake(XCB_MOTION_NOTIFY, 0, global);
    sync();
    fake(XCB_BUTTON_PRESS, 1);
    fake(XCB_BUTTON_RELEASE, 1);
    sync();
}

QPoint CentreOf(User& u, const QString& button) {
    const QPoint at = u.Ask([&] {
        qv::MainForm* frame = qv::MainForm::Instance();
        qv::QVScreen* s = frame ? frame->ActiveScreen() : nullptr;
        if (!s)
            return QPoint();
        for (QAbstractButton* b : s->findChildren<QAbstractButton*>())
            if (b->isVisible() && (b->objectName() == button || plain(b->text()) == button ||
                                   plain(b->toolTip()) == button))
                return b->mapToGlobal(b->rect().center());
        return QPoint();
    });
    if (at.isNull())
        ADD_FAILURE() << "no shown button " << button.toStdString() << " on the active screen";
    return at;
}

} // namespace userpath
