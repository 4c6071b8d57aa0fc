// The provider selection list: every provider in number order at once,
// narrowed by RFC, name and lowest number; a choice returns the row's values,
// closing without one returns the empty ones.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "single_window/providers/WCPLISTAPROV.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;
using single_window::WCPLISTAPROV;

namespace {

// Each test runs against the demo providers on a fresh screen. The values handed to the list are
// fixture members, so a test can read what came back after the call.
class ProviderList : public zeptest::ScreenTest {
protected:
    ProviderList() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CPPROVEEDORES"_s}}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        // GoogleTest carries on here after the base SetUp has skipped or failed, so without this
        // return the delete would still be run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // the suppliers other demos add are set aside: these lists show the catalog demo's own
        Exec({u"DELETE FROM ZEP.CPPROVEEDORES WHERE CPprovrfc NOT IN ('PAP900101AB1', 'GOLJ750315QX2', "
              "'LIM880808KL3', 'TRA010203MN4', 'HEMM600101AA5', 'AGR990909ZZ6', 'RAMS701010BB7')"_s});
    }
    void TearDown() override
    {
        // A test may have closed the list already. What is still loaded is unloaded, and the
        // queued events are handled before the object goes.
        if (list && list->isLoaded())
            list->Unload();
        Pump();
        list.reset();
        ScreenTest::TearDown();
    }
    void Open()
    {
        list = std::make_unique<WCPLISTAPROV>();
        // NonWaiting lets QVObjDsp return with the list still open, so the test can type into it.
        list->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        rfc = u"caller's"_s;
        number = 99;
        name = u"caller's"_s;
        group = 9;
        list->QVObjDsp(rfc, number, name, group);
        Pump();
    }
    QStringList Rfcs()
    {
        QStringList out;
        auto* m = list->Grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    std::unique_ptr<WCPLISTAPROV> list;
    QString rfc, name;
    int number = 0;
    short group = 0;
};

TEST_P(ProviderList, EveryProviderAtOnceThenNarrowed)
{
    Open();
    EXPECT_EQ(Rfcs(), (QStringList{u"PAP900101AB1"_s, u"GOLJ750315QX2"_s, u"LIM880808KL3"_s, u"TRA010203MN4"_s,
                                   u"HEMM600101AA5"_s, u"AGR990909ZZ6"_s, u"RAMS701010BB7"_s}));
    // Letters match anywhere in the RFC and in either case: "a" finds TRA010203MN4 by its third
    // letter. "_" stands for one character, so "A_R" finds AGR, and "%" for a run of them, so
    // "los%altos" finds LOS ALTOS. Filters given together must both hold.
    struct Case {
        QString rfc, number, name;
        QStringList listed;
    } cases[] = {
        {u"a"_s, QString(), QString(),
         {u"PAP900101AB1"_s, u"TRA010203MN4"_s, u"HEMM600101AA5"_s, u"AGR990909ZZ6"_s, u"RAMS701010BB7"_s}},
        {u"A_R"_s, QString(), QString(), {u"AGR990909ZZ6"_s}},
        {QString(), u"102"_s, QString(), {u"AGR990909ZZ6"_s, u"RAMS701010BB7"_s}},
        {QString(), u"-5"_s, u"los%altos"_s, {u"AGR990909ZZ6"_s}},
    };
    for (const Case& c : cases) {
        // The same list serves all the cases, so every field is typed each time; an empty text
        // clears what the case before left.
        zeptest::Type(list.get(), u"edtQVVC2028"_s, c.rfc);
        zeptest::Type(list.get(), u"edtQVVCprovnum"_s, c.number);
        zeptest::Type(list.get(), u"edtQVVCrazonsocial"_s, c.name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        Pump();
        EXPECT_EQ(Rfcs(), c.listed) << c.rfc.toStdString() << "/" << c.number.toStdString() << "/"
                                    << c.name.toStdString();
    }
}

// The list is called as the callers call it: the call returns when it closes.
TEST_P(ProviderList, AChoiceOrNothingGoesBack)
{
    const auto call = [&](const std::function<void()>& inside) {
        list = std::make_unique<WCPLISTAPROV>();
        rfc = u"caller's"_s;
        number = 99;
        name = u"caller's"_s;
        group = 9;
        // Queued before the call because QVObjDsp holds this function until the list closes; the
        // timer fires from the event loop running meanwhile. The step passed in must therefore
        // close the list.
        QTimer::singleShot(0, zeptest::ThisTest(), inside);
        list->QVObjDsp(rfc, number, name, group);
        Pump();
    };
    call([&] { zeptest::Press(list.get(), u"Btn_cancel"_s); });
    EXPECT_EQ(rfc, "");
    EXPECT_EQ(number, 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(group, 0);

    call([&] {
        ASSERT_GE(Rfcs().size(), 6);
        // Rows count from 0, so 5 is the sixth of the seven providers in number order.
        const QModelIndex row = list->Grid()->model()->index(5, 0);   // AGR990909ZZ6, maize provider 102
        zeptest::ClickCell(list->Grid(), row);
        // visualRect is in viewport coordinates, so the double click goes to the viewport and not
        // to the table.
        QTest::mouseDClick(list->Grid()->viewport(), Qt::LeftButton, {}, list->Grid()->visualRect(row).center());
    });
    EXPECT_EQ(rfc, "AGR990909ZZ6");
    EXPECT_EQ(number, 102);
    EXPECT_EQ(name, "AGRICOLA LOS ALTOS SPR DE RL");
    EXPECT_EQ(group, 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderList, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
