// The fiscal-documents panel's events U28V692 to U32V692, which no control of
// its form raises: each opens its screen with the panel's branch and unit,
// the panel waits while it is open and is usable again once it has closed.
#include "tests/support/ScreenTest.h"

#include "revenue/fiscal_print/FiscalDocumentEvents.h"
#include "revenue/fiscal_print/WCANCELDOC.h"
#include "revenue/fiscal_print/WIMPCANCELDOC.h"
#include "revenue/fiscal_print/WSOLIMPFACTURAS.h"
#include "revenue/fiscal_print/WSOLREIMP.h"
#include "revenue/fiscal_print/WWKCANCELACFD.h"
#include "revenue/issue/WABCFACTURAS.h"
#include "runtime/ui/MainForm.h"

#include <QTimer>

namespace {

class FiscalDocumentEvents : public zeptest::ScreenTest {
protected:
    FiscalDocumentEvents() : ScreenTest({.demo = true}) {}
};

// Reads the branch and unit from the concrete screen class. A screen of another class gives -1,
// -1, which can never match the expected pair.
template <class Screen>
std::pair<short, short> Params(qv::QVScreen* s)
{
    auto* screen = qobject_cast<Screen*>(s);
    return screen ? std::pair{screen->frAV1Emp, screen->frAV2Suc} : std::pair<short, short>{-1, -1};
}

TEST_P(FiscalDocumentEvents, EachEventOpensItsScreenWithThePanelsBranchAndUnit)
{
    revenue::fiscal_print::InstallFiscalDocumentEvents();
    revenue::WABCFACTURAS panel;
    // Without waiting, QVObjDsp returns while the panel is still open, and the test can go on to
    // raise its events.
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel.QVObjDsp(short(1), short(1), short(0), QStringLiteral("Produccion"), QStringLiteral("CAPTURA"));
    Pump();
    ASSERT_TRUE(panel.isOpen());

    struct Case {
        void (revenue::WABCFACTURAS::*event)();
        const char* screen;
        std::pair<short, short> (*params)(qv::QVScreen*);
    } cases[] = {
        {&revenue::WABCFACTURAS::U28V692, "WSOLIMPFACTURAS", &Params<revenue::WSOLIMPFACTURAS>},
        {&revenue::WABCFACTURAS::U29V692, "WCANCELDOC", &Params<revenue::WCANCELDOC>},
        {&revenue::WABCFACTURAS::U30V692, "WSOLREIMP", &Params<revenue::WSOLREIMP>},
        {&revenue::WABCFACTURAS::U31V692, "WIMPCANCELDOC", &Params<revenue::WIMPCANCELDOC>},
        {&revenue::WABCFACTURAS::U32V692, "WWKCANCELACFD", &Params<revenue::WWKCANCELACFD>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QString seen;
        std::pair<short, short> params{-1, -1};
        QTimer poll;
        // The event call returns only after its screen has closed, so the check and the closing
        // must run from a timer while that call is still in progress.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            qv::QVScreen* s = frame->ActiveScreen();
            // Until the new screen is active, open and initialised, the tick does nothing and the
            // next one, 10 ms later, looks again.
            if (!s || s == &panel || !s->isOpen() || s->isInitialising())
                return;
            // Stopped before Unload, so no further tick can act on a screen that is already
            // closing. The name and parameters are also read first, while the screen is still
            // open.
            poll.stop();
            seen = s->objectName();
            params = c.params(s);
            s->Unload();
        });
        poll.start(10);
        (panel.*c.event)();
        // If the event opened no screen, the timer is still running here; seen is then empty and
        // params still -1, -1, so the expectations below fail.
        poll.stop();
        EXPECT_EQ(seen, QString::fromLatin1(c.screen));
        EXPECT_EQ(params, (std::pair<short, short>{1, 1}));
        // The next case raises its event on this same panel, so closing the opened screen must not
        // close it.
        EXPECT_TRUE(panel.isOpen());
    }
    panel.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, FiscalDocumentEvents, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
