// What a clerk reads at 1280 × 800 in windows that a screen's own buttons
// open: each window keeps its designed size inside the work area, and shows
// its captions, fields and values whole without being scrolled.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/ScreenWindow.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSize>
#include <QStringList>

namespace {

using userpath::User;

using ScreensWholePath = userpath::ProgramTest;

// The active screen's window: its client size against its designed one
// (twips), and whether it had to scroll ("" when it fits as designed).
QString windowAgainstDesign(User& u, int designedWidth, int designedHeight) {
    return u.Ask([designedWidth, designedHeight] {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        if (!s || !s->subWindow()) return QStringLiteral("no screen");
        const double tpp = QV_AXFUN::TwipsPerPixel();
        const QSize designed(int(designedWidth / tpp + 0.5), int(designedHeight / tpp + 0.5));
        const QSize client = qv::ScrollerOf(s) ? qv::ScrollerOf(s)->size() : s->subWindow()->contentsRect().size();
        QStringList wrong;
        if (client.width() > designed.width() || client.height() > designed.height())
            wrong << QStringLiteral("window %1x%2 past its designed %3x%4")
                         .arg(client.width()).arg(client.height()).arg(designed.width()).arg(designed.height());
        if (s->width() > client.width() || s->height() > client.height())
            wrong << QStringLiteral("layout %1x%2 scrolled in %3x%4")
                         .arg(s->width()).arg(s->height()).arg(client.width()).arg(client.height());
        return wrong.join(QStringLiteral("; "));
    });
}

// The single window's invoice capture, opened from the invoices panel's
// "Registro nuevo", at the clerk's 1280 × 800.
TEST_P(ScreensWholePath, InvoiceCaptureFitsItsDesignedSize) {
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.FrameSize(1280, 800);
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Ventanilla Única"),
                QStringLiteral("1 Captura de facturas y elaboración de contra recibos")});
        u.WaitScreen(QStringLiteral("WVUMAESTRO"));
        EXPECT_EQ(u.CutAnything(), QStringList()) << "the invoices panel";
        EXPECT_EQ(u.OutsideWorkArea(), QStringList()) << "the invoices panel";
        u.Click(QStringLiteral("Registro nuevo"));
        u.WaitScreen(QStringLiteral("TVUFACTURAS"));
        EXPECT_EQ(windowAgainstDesign(u, 15315, 4605), QString());
        EXPECT_EQ(u.CutAnything(), QStringList()) << "the invoice capture";
        EXPECT_EQ(u.OutsideWorkArea(), QStringList()) << "the invoice capture";
        u.CloseBox();
        u.WaitScreen(QStringLiteral("WVUMAESTRO"));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UPELDORIX"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, ScreensWholePath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
