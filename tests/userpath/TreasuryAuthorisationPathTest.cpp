// An authorising area of head office at work: the area's user logs in to the
// treasury program, opens "Autoriza" from the menu, ticks a waiting line of a
// branch, types the authorisation letter and confirms; the line leaves the
// panel and is still gone when the panel is opened again.
#include "GuideReading.h"
#include "Program.h"

#include "runtime/core/Clock.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

using userpath::User;

const QString kProgram = QStringLiteral("UKRAVEN");
const QString kPanel = QStringLiteral("WAUTORIZADIS");
const QString kGrid = QStringLiteral("ctrS4gs");

class TreasuryAuthorisationPath : public userpath::ProgramTest {};

// What the active screen shows (asked on the program's own thread): the
// grid's branches and totals columns, row by row, and a field's text.
QStringList cells(int column) {
    QStringList out;
    auto* s = qv::MainForm::Instance()->ActiveScreen();
    auto* v = s ? s->findChild<QAbstractItemView*>(kGrid) : nullptr;
    for (int r = 0; v && r < v->model()->rowCount(); ++r)
        out << v->model()->index(r, column).data().toString().trimmed();
    return out;
}
QStringList totals() { return cells(8); }
QStringList branches() { return cells(0); }
QString field(const QString& name) {
    auto* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(name) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

TEST_P(TreasuryAuthorisationPath, TheAreaAuthorisesALineThatThenLeavesThePanel) {
    QStringList unread;
    Run(kProgram, [&](User& u) {
        LoginTo(u, QStringLiteral("AUTORIZA500"), QStringLiteral("Autoriza500"));
        u.Menu({"Procesos", "Autoriza"});
        u.WaitScreen(kPanel);
        // Branch 46's two lines and branch 45's one waiting for area 500, the earliest week first.
        u.WaitRow(kGrid, 8, QStringLiteral("1,160.00"));
        EXPECT_EQ(u.Ask(totals), (QStringList{"2,320.00", "1,160.00", "1,000.00"}));
        EXPECT_EQ(u.Ask(branches), (QStringList{"46", "46", "45"}));
        EXPECT_EQ(u.Ask([] { return field(QStringLiteral("edtQVVUsuario")); }), QStringLiteral("AUTORIZA500"));

        // The first line ticked with the keyboard; the total follows.
        u.ClickCell(kGrid, 0, 7);
        u.Press(Qt::Key_Space);
        u.WaitUntil([] { return field(QStringLiteral("edtQVVTotal")) == QStringLiteral("$ 2,320.00"); },
                    QStringLiteral("the ticked total"));
        u.ClickWidget(QStringLiteral("edtQVVOfiaut"));
        u.Type(QStringLiteral("of-500/26"));
        unread << userpath::Unreadable(u);
        u.NewMessages();
        u.Click(QStringLiteral("Confirmar"));
        u.WaitMessage(QStringLiteral("Autorización de solicitudes confirmada (Impresión de oficio derogada)!"));
        u.WaitUntil([] { return totals() == QStringList{"1,160.00", "1,000.00"}; }, QStringLiteral("the authorised line gone"));
        EXPECT_EQ(u.Ask([] { return field(QStringLiteral("edtQVVTotal")); }), QStringLiteral("$ 0.00"));

        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(kPanel);
        u.Menu({"Procesos", "Autoriza"});
        u.WaitScreen(kPanel);
        u.WaitRow(kGrid, 8, QStringLiteral("1,160.00"));
        EXPECT_EQ(u.Ask(totals), (QStringList{"1,160.00", "1,000.00"}));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
    // the request of the day's year (the demo's own, or its copy in that year)
    const int year = qv::clock::Today().year();
    const QString line = QStringLiteral("FROM ZEP.DISPERSION1 WHERE SucCve = 46 AND UopCve = 1 AND foldis = 2 "
                                        "AND ppartida = 26010001 AND area_registro = 500 AND ayodis = %1")
                             .arg(year);
    EXPECT_EQ(Peek(QStringLiteral("SELECT oficioautorizacion ") + line), QStringLiteral("OF-500/26"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT UsuAutorizaOfi ") + line), QStringLiteral("AUTORIZA500"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT nivel_tramite ") + line), QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT oficioautorizacion FROM ZEP.DISPERSION1 WHERE SucCve = 46 AND foldis = 1 "
                                  "AND ppartida = 26010001 AND ayodis = %1").arg(year)).trimmed(),
              QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryAuthorisationPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
