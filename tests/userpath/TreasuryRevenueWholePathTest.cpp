// What a clerk reads at 1280 × 800 on the treasury's signatories, the
// authorisation panel and the liquid-availability dialog, and on the revenue
// program's diverse-client form opened from its panel's "Agregar": every
// window's title, captions, fields and values whole, its grids' amounts,
// years, items and programmes whole, and a list opened over the form kept
// inside the work area.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMdiArea>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTableView>
#include <QWidget>

namespace {

using userpath::User;

using TreasuryRevenueWholePath = userpath::ProgramTest;

// Opens a list box of the active screen and tells where its list lies outside
// the main window's work area ("" when inside); the list is closed again.
QString listOutsideWorkArea(User& u, const QString& box) {
    u.ClickWidget(box);
    u.WaitUntil([box] {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* c = s ? s->findChild<QComboBox*>(box) : nullptr;
        return c && c->view()->isVisible();
    }, QStringLiteral("the list of ") + box);
    const QString outside = u.Ask([box] {
        qv::MainForm* frame = qv::MainForm::Instance();
        auto* c = frame->ActiveScreen()->findChild<QComboBox*>(box);
        QWidget* popup = c->view()->window();
        QWidget* view = frame->mdiArea()->viewport();
        const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
        const QRect list(popup->mapToGlobal(QPoint(0, 0)), popup->size());
        return area.contains(list) ? QString()
                                   : QStringLiteral("list at %1,%2 %3x%4 in a work area at %5,%6 %7x%8")
                                         .arg(list.x()).arg(list.y()).arg(list.width()).arg(list.height())
                                         .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    });
    u.Press(Qt::Key_Escape);
    u.WaitUntil([box] {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* c = s ? s->findChild<QComboBox*>(box) : nullptr;
        return c && !c->view()->isVisible();
    }, QStringLiteral("the list of ") + box + QStringLiteral(" closed"));
    return outside;
}

// The columns of a grid of the active screen out of its view when it opens
// (the grid must be scrolled sideways to read them); "" when all are in view.
QString columnsOutOfView(User& u, const QString& grid) {
    return u.Ask([grid] {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* v = s ? s->findChild<QTableView*>(grid) : nullptr;
        if (!v) return QStringLiteral("no grid ") + grid;
        QStringList out;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            if (!v->isColumnHidden(c) &&
                v->columnViewportPosition(c) + v->columnWidth(c) > v->viewport()->width())
                out << v->model()->headerData(c, Qt::Horizontal).toString();
        return out.join(QStringLiteral(", "));
    });
}

// Where a field of the active screen lies on it (its top left corner in the
// screen's coordinates; -1,-1 when there is no such field).
QPoint placeOf(User& u, const QString& field) {
    return u.Ask([field] {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* w = s ? s->findChild<QWidget*>(field) : nullptr;
        return w ? w->mapTo(s, QPoint(0, 0)) : QPoint(-1, -1);
    });
}

// Everything a clerk could not read whole on the active screen.
void expectWhole(User& u, const std::string& where) {
    EXPECT_EQ(u.CutAnything(), QStringList()) << where;
    EXPECT_EQ(u.OutsideWorkArea(), QStringList()) << where;
}

TEST_P(TreasuryRevenueWholePath, TreasuryScreensShowEveryValueWholeAt1280) {
    Run(QStringLiteral("UKRAVEN"), [&](User& u) {
        LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        u.FrameSize(1280, 800);
        u.Menu({"Catálogos", "Firmas de Oficios", "Tesorería"});
        u.WaitScreen(QStringLiteral("TFIRMASTESORERIA"));
        expectWhole(u, "Firmas de Tesorería");
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TFIRMASTESORERIA"));
        for (const QStringList& entry : {QStringList{"Procesos", "Generación de Disponibilidad Líquida"},
                                         QStringList{"Reportes", "Detalle de Pagos de Aplicación"}}) {
            u.Menu(entry);
            u.WaitScreen(QStringLiteral("WDETAPLPAGOS"));
            expectWhole(u, entry.last().toStdString());
            u.Click(QStringLiteral("Salir"));
            u.WaitClosed(QStringLiteral("WDETAPLPAGOS"));
        }
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// The authorising area's panel with its branches' waiting lines.
TEST_P(TreasuryRevenueWholePath, AuthorisationPanelShowsItsLinesWholeAt1280) {
    Run(QStringLiteral("UKRAVEN"), [&](User& u) {
        LoginTo(u, QStringLiteral("AUTORIZA500"), QStringLiteral("Autoriza500"));
        u.FrameSize(1280, 800);
        u.Menu({"Procesos", "Autoriza"});
        u.WaitScreen(QStringLiteral("WAUTORIZADIS"));
        u.WaitRow(QStringLiteral("ctrS4gs"), 8, QStringLiteral("1,160.00"));
        u.Idle();
        expectWhole(u, "Autorización");
        EXPECT_EQ(columnsOutOfView(u, QStringLiteral("ctrS4gs")), QString()) << "every column in view";
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WAUTORIZADIS"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// "Catálogos → Clientes Diversos", then "Agregar": the form of a new client.
TEST_P(TreasuryRevenueWholePath, NewDiverseClientFormShowsWholeAt1280) {
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.FrameSize(1280, 800);
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Clientes Diversos")});
        u.WaitScreen(QStringLiteral("WABCCLIEXT"));
        u.WaitRow(QStringLiteral("ctrS5gs"), 1, QStringLiteral("TRANSPORTES DEL NORTE SA DE CV"));
        expectWhole(u, "Clientes Diversos");
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(QStringLiteral("TCATEMP"));
        u.Idle();
        expectWhole(u, "Prestadores de Servicios");
        // The name has no label of its own: it is read beside the client's
        // number, and the second address line under the first.
        EXPECT_EQ(placeOf(u, QStringLiteral("edtQVA117")).y(), placeOf(u, QStringLiteral("edtQVA116")).y());
        EXPECT_GT(placeOf(u, QStringLiteral("edtQVA117")).x(), placeOf(u, QStringLiteral("edtQVA116")).x());
        EXPECT_EQ(placeOf(u, QStringLiteral("edtQVA119")).x(), placeOf(u, QStringLiteral("edtQVA118")).x());
        EXPECT_GT(placeOf(u, QStringLiteral("edtQVA119")).y(), placeOf(u, QStringLiteral("edtQVA118")).y());
        EXPECT_LT(placeOf(u, QStringLiteral("edtQVA119")).y(), placeOf(u, QStringLiteral("edtQVA120")).y())
            << "the city after both address lines";
        for (const char* box : {"cmbQVA2917", "cmbQVA2916", "dynQVA3205", "dynQVA3201", "dynQVA3218", "cmbQVA2913"})
            EXPECT_EQ(listOutsideWorkArea(u, QString::fromLatin1(box)), QString()) << box;
        u.CloseBox();
        u.WaitScreen(QStringLiteral("WABCCLIEXT"));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryRevenueWholePath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
