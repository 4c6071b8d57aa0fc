// The payables providers' report as the clerk runs it: the panel's class
// and status lists choose the providers; each is listed with its accounts by
// branch and unit, and the count closes the report.
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/providers/WCPREPPROV.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class ProviderReport : public zeptest::ScreenTest {
protected:
    ProviderReport() : ScreenTest({.demo = true}) {}
    // The texts of the report last shown on the viewer, one entry per page,
    // and those its painting cuts (an address is kept to its column); the
    // viewers are closed.
    static QStringList Shown(QStringList* cut = nullptr) {
        QStringList pages;
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        if (viewers.isEmpty()) return pages;
        if (cut) *cut = zeptest::CutTexts(viewers.last()->document(), zeptest::ClippedColumns::MayCut);
        for (const auto& page : viewers.last()->document().pages) {
            QStringList texts;
            for (const auto& item : page.items)
                if (item.kind == qv::report::ItemKind::Text) texts << item.text;
            pages << texts.join(u' ').simplified();
        }
        for (auto* v : viewers) delete v;
        return pages;
    }
    static payables::WCPREPPROV* Panel() {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<payables::WCPREPPROV*>(w)) return p;
        return nullptr;
    }
};

// The panel stays open beside the menu and a second call opens no second
// panel; each choice of the lists gives its providers, again and again.
TEST_P(ProviderReport, TheListsChooseTheProvidersListed) {
    payables::WCPREPPROV::Open();
    Pump();
    payables::WCPREPPROV* panel = Panel();
    ASSERT_TRUE(panel);
    payables::WCPREPPROV::Open();
    Pump();
    int panels = 0;
    for (QWidget* w : QApplication::allWidgets()) panels += qobject_cast<payables::WCPREPPROV*>(w) ? 1 : 0;
    EXPECT_EQ(panels, 1);

    struct Case {
        int cls, status;
        QStringList listed, notListed;
        const char* count;
    };
    const Case cases[] = {
        {1, 2, {u"LACTEOS DE LOS ALTOS SA"_s, u"INACTIVO"_s}, {u"COMERCIALIZADORA"_s}, "1"},
        {2, 3, {u"FACTORAJE DEL CENTRO SA DE CV SOFOM"_s, u"BLOQUEADO"_s, u"SANTANDER"_s, u"9100001"_s},
         {u"LACTEOS"_s}, "1"},
        {1, 1, {u"COMERCIALIZADORA DE GRANOS DEL SURESTE SA DE CV"_s, u"BBVA"_s, u"012790081000000029"_s,
                u"CUENTA CLABE"_s},
         {u"LACTEOS"_s, u"FACTORAJE"_s, u"AZUCARERA"_s}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls * 10 + c.status);
        zeptest::Choose(panel, u"cmbQVVProvcls"_s, c.cls);
        zeptest::Choose(panel, u"cmbQVVProvminsa"_s, c.status);
        zeptest::Press(panel, u"Btn_enter"_s);
        QStringList cut{u"not shown"_s};
        const QString all = Shown(&cut).join(u' ');
        EXPECT_EQ(cut, QStringList());
        for (const QString& t : c.listed) EXPECT_TRUE(all.contains(t)) << t.toStdString() << " in " << all.toStdString();
        for (const QString& t : c.notListed) EXPECT_FALSE(all.contains(t)) << t.toStdString();
        if (c.count) EXPECT_TRUE(all.contains(u"TOTAL DE PROVEEDORES: "_s + QLatin1String(c.count))) << all.toStdString();
        ASSERT_EQ(Panel(), panel);   // still open
    }
    zeptest::Press(panel, u"Btn_cancel1"_s);
    Pump();
    EXPECT_FALSE(Panel());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderReport, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
