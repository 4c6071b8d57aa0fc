// The administrator's row of the demo guide for the revenue program, walked as
// the guide writes it: ADMIN logs in at head office and every entry of the
// revenue menu, read from the real menu bar, opens for him. What an entry
// opens is closed again the way the user does (a screen with its close box, a
// report's parameters with "Cancel"); no entry answers with the refusal of an
// option the clerk is refused.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAction>
#include <QApplication>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

using userpath::User;

using DemoOtherTasksPath = userpath::ProgramTest;

const QString kRefused = QStringLiteral("No esta Autorizado para Utilizar esta Opcion");

QString plain(const QString& caption) { return QString(caption).remove(u'&').section(u'\t', 0, 0).trimmed(); }

// Every entry of the frame's menu bar that can be clicked, as the path of
// captions that reaches it.
QList<QStringList> menuPaths()
{
    QList<QStringList> out;
    const std::function<void(const QList<QAction*>&, const QStringList&)> walk =
        [&](const QList<QAction*>& actions, const QStringList& above) {
            for (QAction* a : actions) {
                if (a->isSeparator() || !a->isVisible() || !a->isEnabled() || plain(a->text()).isEmpty())
                    continue;
                const QStringList path = above + QStringList{plain(a->text())};
                if (a->menu())
                    walk(a->menu()->actions(), path);
                else
                    out << path;
            }
        };
    walk(qv::MainForm::Instance()->menuBar()->actions(), {});
    return out;
}

bool windowOpen(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return true;
    return false;
}

TEST_P(DemoOtherTasksPath, TheAdministratorAtHeadOfficeReachesEveryRevenueOption)
{
    Run(QStringLiteral("UTERVAL"), [&](User& u) {
        u.LoginTo(QStringLiteral("ADMIN"), QStringLiteral("Admin1"), QStringLiteral("Oficinas Centrales"),
                  QStringLiteral("Unidad Central"), QStringLiteral("UTERVAL"));
        u.FrameSize(1440, 900);
        const QList<QStringList> paths = u.Ask(menuPaths);
        // The revenue menu, not the frame's default one.
        ASSERT_GT(paths.size(), 40);
        EXPECT_EQ(paths.first().first(), QStringLiteral("Catálogos"));
        QStringList opened;
        for (const QStringList& path : paths) {
            const std::string where = path.join(QStringLiteral(" > ")).toStdString();
            u.NewMessages();
            u.Menu(path);
            u.Idle();
            if (u.Ask([] { return windowOpen("AskDia2"); })) {
                u.ClickInWindow(QStringLiteral("Cancel"));
                u.WaitUntil([] { return !windowOpen("AskDia2"); }, QStringLiteral("the parameters cancelled"));
                opened << path.last();
            }
            const QString screen = u.ActiveScreen();
            if (screen != QLatin1String("UTERVAL")) {
                u.CloseBox();
                u.WaitClosed(screen);
                opened << screen;
            }
            u.WaitScreen(QStringLiteral("UTERVAL"));
            EXPECT_FALSE(u.NewMessages().contains(kRefused)) << where;
        }
        // Among them what the clerk is refused, and what only head office offers.
        for (const char* s : {"TCATPROV", "WVALIDAFACTU", "Últimos Documentos", "WCXC_EDOCTAGLOBAL"})
            EXPECT_TRUE(opened.contains(QString::fromUtf8(s))) << s;
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoOtherTasksPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
