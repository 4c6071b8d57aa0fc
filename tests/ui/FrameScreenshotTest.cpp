// Picture of a started frame for a visual check; runs only when
// ZEP_UI_SCREENSHOT names the file to write (run under a real display).

#include "runtime/core/Message.h"
#include "runtime/ui/BasicMainObject.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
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
    const QString file = qEnvironmentVariable("ZEP_UI_SCREENSHOT");
    if (file.isEmpty()) GTEST_SKIP() << "ZEP_UI_SCREENSHOT not set";
    static int argc = 1;
    static char name[] = "UTERVAL";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    QV_DISP_MOD::ResetForTests();
    QV_DISP_MOD::SetProcessEndHandler([](int) {});
    const qv::ProgramInfo info = qv::ProgramInfoFor(QStringLiteral("UTERVAL"));
    qv::MainForm frame(info.caption, true);
    frame.showMaximized();
    qv::BasicMainObject main(QStringLiteral("UTERVAL"));
    Sample sample;
    bool saved = false;
    QTimer::singleShot(300, [&] {
        sample.QVObjDsp();
        QTimer::singleShot(700, [&] {
            saved = QApplication::primaryScreen()->grabWindow(0).save(file);
            frame.close();
        });
    });
    QV_DISP_MOD::RunMainObject(QStringLiteral("5 3 1 \"juan perez\" secreto srvdemo ZEPDEMO"), main);
    EXPECT_TRUE(saved);
}

} // namespace
