// The collections panel's pages over a year: the keys of a page are taken in
// the list's order first and the page's rows read by them, so own documents
// and the commercial system's copies of one series interleave across page
// boundaries without a row lost, repeated or given another's amounts, and the
// year keeps its first and last days.
#include "CollectionsDb.h"

#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "security/SecurityProgram.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <memory>
#include <type_traits>

using namespace collectionstest;
using revenue::WWPCONTROLCOBRANZAVW;

namespace {

class CollectionsPages : public CollectionsDbTest {
protected:
    void SetUp() override
    {
        CollectionsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        qv::security::Session::Start(QStringLiteral("COBRANZA1"));
    }
    void TearDown() override
    {
        if (panel && panel->isOpen())
            panel->Unload();
        panel.reset();
        qv::security::Session::End();
        CollectionsDbTest::TearDown();
    }
    void Type(const char* name, const QString& text)
    {
        auto* e = panel->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        e->setFocus();
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
    }
    // The year 2026 through the panel's fields, every review date, refreshed,
    // and every page brought by scrolling to the end.
    template <class Panel>
    QStringList ListYear()
    {
        auto* p = new Panel;
        panel.reset(p);
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 2;
        if constexpr (std::is_same_v<Panel, revenue::WWSEGUIMIENTOX>) {
            p->QVObjDsp(branch, unit);
        } else {
            QString account = QStringLiteral("COBRANZA1");
            p->QVObjDsp(branch, unit, account);
        }
        Pump();
        Type("edtQVVVfechainicio", QStringLiteral("01/01/2026"));
        Type("edtQVVVfechafin", QStringLiteral("31/12/2026"));
        Type("edtQVVVfecharevini", QString());
        Type("edtQVVVfecharevfin", QString());
        QTest::mouseClick(panel->Button(QStringLiteral("Btn_refres")), Qt::LeftButton);
        Pump();
        firstPage = panel->Model()->rowCount();
        for (int rows = -1; rows != panel->Model()->rowCount();) {
            rows = panel->Model()->rowCount();
            panel->Grid()->setFocus();
            QTest::keyClick(panel->Grid(), Qt::Key_End, Qt::ControlModifier);
            panel->Grid()->scrollToBottom();
            Pump();
        }
        QStringList out;
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            // The fixture's own series (the shared rows have others).
            if (const QString s = panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColSerie); s == u"A" || s == u"K")
                    out << panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColSisnom).trimmed() + u' ' + s + u'-'
                           + panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColFolio) + u' '
                           + panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColTotal);
        return out;
    }
    std::unique_ptr<WWPCONTROLCOBRANZAVW> panel;
    int firstPage = 0;
};

TEST_P(CollectionsPages, OwnDocumentsAndCopiesInterleaveAcrossPages)
{
    QStringList expected;
    // Series K: folios 1 to 240, own documents on the even ones (116.00),
    // copies on the odd ones and on every tenth (1160.00, listed before the
    // own document of the same folio).
    for (int f = 1; f <= 240; ++f) {
        const QString folio = QStringLiteral("%1").arg(f, 8, 10, QLatin1Char('0'));
        if (f % 2 == 1 || f % 10 == 0) {
            AddCopy(f);
            expected << QStringLiteral("KELD K-%1 1,160.00").arg(folio);
        }
        if (f % 2 == 0) {
            AddOwn({.series = QStringLiteral("K"), .folio = folio});
            expected << QStringLiteral("ZEP K-%1 116.00").arg(folio);
        }
    }
    // The year's first and last moments are in it; the days either side not.
    AddOwn({.series = QStringLiteral("A"), .folio = QStringLiteral("00000001"), .date = QStringLiteral("2026-01-01")});
    AddOwn({.series = QStringLiteral("A"), .folio = QStringLiteral("00000002"),
            .date = QStringLiteral("2026-12-31")});
    AddOwn({.series = QStringLiteral("A"), .folio = QStringLiteral("00000003"),
            .date = QStringLiteral("2025-12-31")});
    AddOwn({.series = QStringLiteral("A"), .folio = QStringLiteral("00000004"), .date = QStringLiteral("2027-01-01")});
    expected.prepend(QStringLiteral("ZEP A-00000002 116.00"));
    expected.prepend(QStringLiteral("ZEP A-00000001 116.00"));

    for (const bool followUp : {false, true}) {
        SCOPED_TRACE(followUp ? "follow-up" : "control");
        const QStringList listed =
            followUp ? ListYear<revenue::WWSEGUIMIENTOX>() : ListYear<WWPCONTROLCOBRANZAVW>();
        EXPECT_GE(firstPage, 100);
        EXPECT_LE(firstPage, 101);
        EXPECT_EQ(listed, expected);
        panel->Unload();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CollectionsPages, zeptest::BothEngines(), EngineName);

} // namespace
