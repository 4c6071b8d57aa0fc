// Picture of a started frame with a screen open in it: the frame's picture has
// the frame's size and the screen is painted inside it, over the frame's empty
// background. ZEP_UI_SCREENSHOT names a file to keep the picture in for a look.

#include "runtime/core/Message.h"
#include "runtime/ui/BasicMainObject.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class Sample : public qv::QVScreen {
public:
    Sample() : QVScreen(QStringLiteral("TVTABCO")) {
        setEntryKind(EntryKind::NonWaiting);
        setCaption(QStringLiteral("Bancos y Cuentas Bancarias"));
        setDesignedPlacement(45, 360, 6000, 2400);
        auto* lay = new QVBoxLayout(this);
        for (const char* n : {"Banco", "Nombre"}) {
            auto* e = new QLineEdit(this);
            e->setPlaceholderText(QString::fromLatin1(n));
            lay->addWidget(e);
        }
        lay->addStretch();
        setStatusText(QStringLiteral("Inserta"));
    }
};

TEST(FrameScreenshot, StartedFrame) {
    static int argc = 1;
    static char name[] = "UTERVAL";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    QV_DISP_MOD::ResetForTests();
    QV_DISP_MOD::SetProcessEndHandler([](int) {});
    const qv::ProgramInfo info = qv::ProgramInfoFor(QStringLiteral("UTERVAL"));
    qv::MainForm frame(info.caption, true);
    frame.resize(800, 600);
    frame.show();
    qv::BasicMainObject main(QStringLiteral("UTERVAL"));
    Sample sample;
    QImage picture;
    QRect screenRect;
    // Once the program runs, the screen is opened; once it shows in the frame
    // (or the deadline passed), the frame is taken.
    QTimer poll;
    QDeadlineTimer deadline(10000);
    bool asked = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!asked) {
            asked = true;
            sample.QVObjDsp();
            return;
        }
        const bool shown = frame.isAncestorOf(&sample) && sample.isVisible();
        if (!shown && !deadline.hasExpired())
            return;
        poll.stop();
        picture = frame.grab().toImage();
        if (shown)
            screenRect = QRect(sample.mapTo(&frame, QPoint(0, 0)), sample.size());
        frame.close();
    });
    poll.start(10);
    QV_DISP_MOD::RunMainObject(QStringLiteral("5 3 1 \"juan perez\" secreto srvdemo ZEPDEMO"), main);

    ASSERT_FALSE(picture.isNull());
    const QString file = qEnvironmentVariable("ZEP_UI_SCREENSHOT");
    if (!file.isEmpty()) picture.save(file);
    EXPECT_EQ(picture.size(), frame.size() * picture.devicePixelRatio());
    ASSERT_FALSE(screenRect.isEmpty()) << "the screen is not shown in the frame";
    ASSERT_TRUE(QRect(QPoint(0, 0), frame.size()).contains(screenRect)) << "the screen lies inside the frame";
    // The screen's inside is drawn: its fields' frames and texts make more
    // than one colour, unlike the frame's empty background around it.
    const QRect inside = screenRect.adjusted(4, 4, -4, -4);
    QSet<QRgb> colours;
    for (int y = inside.top(); y < inside.bottom(); y += 2)
        for (int x = inside.left(); x < inside.right(); x += 2) colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 3) << "the screen's area is blank";
}

} // namespace
