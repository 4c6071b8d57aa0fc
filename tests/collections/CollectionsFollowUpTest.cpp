// The follow-up and query panels, the review-date and cancellation screens
// they open, and the commercial system's invoice link, driven like a clerk.
#include "CollectionsDb.h"
#include "tests/support/UserInput.h"

#include "revenue/collections/WASIGNARFECHAREVISION.h"
#include "revenue/collections/WFACKELD.h"
#include "revenue/collections/WWCONSULTASX.h"
#include "revenue/collections/WWPCANCELAFACT.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "runtime/screens/DeclaredPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace collectionstest;
using revenue::WWPCONTROLCOBRANZAVW;

namespace {

// Deletes before typing, because an empty text sends no keys and would otherwise leave the old
// content in place. The field is not left here; tests that need that send Tab themselves.
void TypeInto(QLineEdit* e, const QString& text)
{
    ASSERT_TRUE(e);
    e->setFocus();
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}

template <class T>
T* OpenScreen()
{
    // Closed screens can still exist as widgets, so only one that reports itself open counts. The
    // result is null when there is none, which callers must check.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* s = qobject_cast<T*>(w); s && s->isOpen())
            return s;
    return nullptr;
}

void ClickButton(QPushButton* b)
{
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
    // Handling one event may queue others, so a few rounds are run before the caller looks at the
    // result.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QStringList Listed(const WWPCONTROLCOBRANZAVW& p)
{
    QStringList out;
    for (int r = 0; r < p.Model()->rowCount(); ++r)
        out << p.Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColSerie) + u'-' +
                   p.Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColFolio);
    return out;
}

// Finds the row by its text, since its position depends on the other documents listed. The click
// goes to the mark cell and Space then works the mark; a missing row stops the helper before it
// touches the grid.
void Tick(WWPCONTROLCOBRANZAVW& p, const QString& seriesFolio)
{
    const int row = int(Listed(p).indexOf(seriesFolio));
    ASSERT_GE(row, 0) << seriesFolio.toStdString();
    zeptest::ClickCell(p.Grid(), p.Model()->index(row, WWPCONTROLCOBRANZAVW::ColMark));
    QTest::keyClick(p.Grid(), Qt::Key_Space);
}

// Keeps the screens as members, so that TearDown can close them even when a failed assertion ends
// a test early.
class FollowUp : public CollectionsDbTest {
protected:
    void TearDown() override
    {
        // The casts bring three unrelated pointer types to their common base, so one loop can
        // close whichever screens the test opened.
        for (qv::QVScreen* s : {static_cast<qv::QVScreen*>(followUp.get()), static_cast<qv::QVScreen*>(query.get()),
                                static_cast<qv::QVScreen*>(link.get())})
            if (s && s->isOpen())
                s->Unload();
        followUp.reset();
        query.reset();
        link.reset();
        CollectionsDbTest::TearDown();
    }
    // Meant for a pointer that is still empty: an earlier screen held in it would be destroyed
    // without being unloaded. WFACKELD is opened by hand in its tests because its QVObjDsp takes
    // no arguments.
    template <class P>
    void Open(std::unique_ptr<P>& p)
    {
        p = std::make_unique<P>();
        // Without this the call below would wait for the screen to close, and the test could not
        // drive it.
        p->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        p->QVObjDsp(branch, unit);
        Pump();
    }
    // The whole of 2026 covers the default dates of AddOwn and AddCopy, 20 and 21 November. The
    // RFC is typed even when empty, so a filter from an earlier call is removed.
    void ListAll(WWPCONTROLCOBRANZAVW& p, const QString& rfc = {})
    {
        TypeInto(p.findChild<QLineEdit*>("edtQVVVfechainicio"), "01/01/2026");
        TypeInto(p.findChild<QLineEdit*>("edtQVVVfechafin"), "31/12/2026");
        TypeInto(p.findChild<QLineEdit*>("edtQVVRfc"), rfc);
        ClickButton(p.Button("Btn_refres"));
    }

    std::unique_ptr<revenue::WWSEGUIMIENTOX> followUp;
    std::unique_ptr<revenue::WWCONSULTASX> query;
    std::unique_ptr<revenue::WFACKELD> link;
};

TEST_P(FollowUp, AReviewDateGoesToTheOwnDocumentAndTheCopyAndTheyLeaveTheList)
{
    AddOwn({.folio = "00000041"});
    AddOwn({.folio = "00000042", .review = "2026-12-01"});
    AddCopy(41, "K");
    Open(followUp);
    // The panel opens empty; rows come only with the refresh in ListAll.
    EXPECT_EQ(followUp->Model()->rowCount(), 0);
    ListAll(*followUp);
    QStringList rows = Listed(*followUp);
    EXPECT_TRUE(rows.contains("A-00000041"));
    EXPECT_TRUE(rows.contains("K-00000041"));
    EXPECT_FALSE(rows.contains("A-00000042"));   // reviewed already
    Tick(*followUp, "A-00000041");
    Tick(*followUp, "K-00000041");

    // An impossible date first, then a good one.
    QTimer::singleShot(0, zeptest::ThisTest(), [] {
        // The handler is queued before the button is clicked, because that click does not return
        // until the form closes. The form's own event loop then runs it.
        auto* d = OpenScreen<revenue::WASIGNARFECHAREVISION>();
        if (!d)
            return;
        TypeInto(d->findChild<QLineEdit*>("edtQVVFecharev"), "31/02/2024");
        // The refused date must leave the form open, otherwise the lines below would have no form
        // to work on.
        ClickButton(d->Button("Btn_enter"));
        TypeInto(d->findChild<QLineEdit*>("edtQVVFecharev"), "15/01/2027");
        ClickButton(d->Button("Btn_enter"));
    });
    ClickButton(followUp->Button("Btn_cance1"));
    EXPECT_GE(Shown("Fecha inválida"), 1);
    EXPECT_TRUE(OwnColumn("A", "00000041", "fecrevision").startsWith("2027-01-15"));
    EXPECT_TRUE(CopyColumn(41, "fecrevisionsc").startsWith("2027-01-15"));
    // No refresh is pressed here: confirming the date must itself bring the list up to date, and
    // reviewed documents do not belong in the follow-up.
    rows = Listed(*followUp);
    EXPECT_FALSE(rows.contains("A-00000041"));
    EXPECT_FALSE(rows.contains("K-00000041"));
}

// An impossible review date is told on every typing, left or confirmed, and
// never confirmed as the empty date: the form stays open, and closed with
// Cancel it writes nothing to the ticked rows (the review date another user
// gave them meanwhile stays).
TEST_P(FollowUp, EveryImpossibleReviewDateIsToldAndNoneIsWritten)
{
    AddOwn({.folio = "00000071"});
    AddCopy(71, "K");
    Open(followUp);
    ListAll(*followUp);
    Tick(*followUp, "A-00000071");
    Tick(*followUp, "K-00000071");
    // Meanwhile another user gives both a review date, which must stay.
    Exec({"UPDATE ZEP.FACT SET fecrevision = '2026-12-15 00:00:00' WHERE numser = 'A' AND numfact = '00000071'",
          "UPDATE ZEP.FACTURACIONKELD SET fecrevisionsc = '2026-12-15 00:00:00' WHERE numfactsc = 71"});
    // The stored dates are kept as the engine writes them, so the later comparison does not depend
    // on its date format.
    const QString ownBefore = OwnColumn("A", "00000071", "fecrevision");
    const QString copyBefore = CopyColumn(71, "fecrevisionsc");
    QStringList told;
    bool stayedOpen = true;
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        auto* d = OpenScreen<revenue::WASIGNARFECHAREVISION>();
        if (!d)
            return;
        QLineEdit* date = d->findChild<QLineEdit*>("edtQVVFecharev");
        // Each way of leaving the field is tried twice with the same text, so a check that reacts
        // only to a changed value would show as a missing message.
        for (const bool byButton : {false, false, true, true}) {
            const qsizetype before = messages.size();
            TypeInto(date, "31/02/2025");
            if (byButton)
                ClickButton(d->Button("Btn_enter"));
            else
                QTest::keyClick(date, Qt::Key_Tab);
            Pump();
            // Notes how many messages this attempt gave and how it was made: "1t" is one message
            // after Tab, "1b" one after the button. A button press that told the error twice would
            // read "2b".
            told << QString::number(messages.size() - before) + (byButton ? u'b' : u't');
            stayedOpen = stayedOpen && d->isOpen();
        }
        // Ends the wait; the click on the follow-up's button below returns only after this.
        ClickButton(d->Button("Btn_cancel"));
    });
    ClickButton(followUp->Button("Btn_cance1"));
    EXPECT_EQ(told, (QStringList{"1t", "1t", "1b", "1b"}));
    EXPECT_EQ(Shown("Fecha inválida"), 4);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(OwnColumn("A", "00000071", "fecrevision"), ownBefore);
    EXPECT_EQ(CopyColumn(71, "fecrevisionsc"), copyBefore);
    // Proves that the other user's update took place; without it, two equal empty dates would
    // satisfy the comparisons above.
    EXPECT_TRUE(ownBefore.startsWith("2026-12-15")) << ownBefore.toStdString();
}

// Esc in the review-date form closes it as its Cancel does: a date typed but
// not confirmed is written nowhere and the document stays listed.
TEST_P(FollowUp, EscClosesTheReviewDateFormWritingNothing)
{
    AddOwn({.folio = "00000061"});
    Open(followUp);
    ListAll(*followUp);
    Tick(*followUp, "A-00000061");
    bool escaped = false, cancelled = false;
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        auto* d = OpenScreen<revenue::WASIGNARFECHAREVISION>();
        if (!d)
            return;
        QLineEdit* date = d->findChild<QLineEdit*>("edtQVVFecharev");
        // A valid date is typed on purpose: an invalid one would be refused anyway and would prove
        // nothing about Esc.
        TypeInto(date, "15/01/2027");
        QTest::keyClick(date, Qt::Key_Escape);
        Pump();
        escaped = true;
        // Were the form still open, its own Cancel ends the wait.
        if (auto* still = OpenScreen<revenue::WASIGNARFECHAREVISION>()) {
            // Closing the form here lets the test fail on the flag instead of waiting for good on
            // a form that Esc did not close.
            cancelled = true;
            ClickButton(still->Button("Btn_cancel"));
        }
    });
    ClickButton(followUp->Button("Btn_cance1"));
    EXPECT_TRUE(escaped);
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(OwnColumn("A", "00000061", "fecrevision").startsWith("2027-01-15"));
    EXPECT_TRUE(Listed(*followUp).contains("A-00000061"));
}

TEST_P(FollowUp, TheRfcFilterRestrictsAndTheQueryPanelListsEverything)
{
    AddOwn({.folio = "00000051", .rfc = "AAA010101AA1"});
    AddOwn({.folio = "00000052", .rfc = "BBB010101BB2"});
    AddOwn({.folio = "00000053", .cancel = "X", .rfc = "AAA010101AA1"});
    // Collected, so the follow-up must leave it out while the query panel lists it, as it does the
    // cancelled 53.
    AddOwn({.folio = "99999999", .paid = "2026-12-01", .status = 1, .rfc = "AAA010101AA1"});
    Open(followUp);
    // Typed in lower case although the documents hold capitals; the filter must match all the
    // same.
    ListAll(*followUp, "aaa010101aa1");
    EXPECT_EQ(Listed(*followUp), QStringList{"A-00000051"});
    Open(query);
    ListAll(*query, "AAA010101AA1");
    EXPECT_EQ(Listed(*query), (QStringList{"A-00000051", "A-00000053", "A-99999999"}));
    EXPECT_EQ(query->Button("Btn_cance1"), nullptr);   // the query panel gives no review dates

    // a cancelled invoice keeps no mark, and says why
    Tick(*query, "A-00000053");
    EXPECT_EQ(Shown("La factura se encuentra cancelada."), 1);
    EXPECT_FALSE(query->Model()->ticked(int(Listed(*query).indexOf("A-00000053")), WWPCONTROLCOBRANZAVW::ColMark));
    Tick(*query, "A-00000051");
    EXPECT_TRUE(query->Model()->ticked(int(Listed(*query).indexOf("A-00000051")), WWPCONTROLCOBRANZAVW::ColMark));
}

// Cancelling links the two documents both ways: the invoice receives the note's folio, the note
// the invoice's series, and both are marked cancelled.
TEST_P(FollowUp, AnInvoiceIsCancelledWithItsCreditNoteFromTheFollowUp)
{
    AddOwn({.folio = "00001234"});
    // Same folio as the invoice but another series and type, so a lookup that ignored either would
    // mix the two up.
    AddOwn({.series = "NC", .folio = "00001234", .tipdoc = 3});
    Open(followUp);
    ListAll(*followUp);
    Tick(*followUp, "A-00001234");
    QTimer::singleShot(0, zeptest::ThisTest(), [] {
        auto* s = OpenScreen<revenue::WWPCANCELAFACT>();
        if (!s)
            return;
        // The form must open on the ticked row, shown as series and folio.
        EXPECT_EQ(s->findChild<QLineEdit*>("edtQVVFacturacfd")->text(), "A-00001234");
        TypeInto(s->findChild<QLineEdit*>("edtQVVNumserx"), "NC");
        // Typed short on purpose: 1234 has to be completed to the stored 00001234, which the check
        // of numfactx below confirms.
        TypeInto(s->findChild<QLineEdit*>("edtQVVNumfactx"), "1234");
        ClickButton(s->Button("Btn_enter"));
    });
    ClickButton(followUp->Button("qvBtn81"));
    EXPECT_EQ(Shown("La facura fue cancelada..."), 1);
    // Two columns are joined into one check: "X" from cancelfac followed by "8" from cvemovcan.
    EXPECT_EQ(OwnColumn("A", "00001234", "cancelfac") + OwnColumn("A", "00001234", "cvemovcan"), "X8");
    EXPECT_EQ(OwnColumn("A", "00001234", "numfactx"), "00001234");
    EXPECT_EQ(OwnColumn("NC", "00001234", "numserx", 3), "A");
    EXPECT_EQ(OwnColumn("NC", "00001234", "cancelfac", 3), "X");

    // The same document again: refused, nothing written.
    revenue::WWPCANCELAFACT again;
    // Opened directly with the document's key, since a cancelled invoice is no longer in the
    // follow-up to be ticked. The values must equal those AddOwn stored, tipcte 3 included.
    again.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 2, tipdoc = 1, warehouse = 2, tipcte = 3;
    QString series = "A", folio = "00001234";
    again.QVObjDsp(branch, unit, series, folio, tipdoc, warehouse, tipcte);
    Pump();
    TypeInto(again.findChild<QLineEdit*>("edtQVVNumserx"), "NC");
    TypeInto(again.findChild<QLineEdit*>("edtQVVNumfactx"), "77");
    ClickButton(again.Button("Btn_enter"));
    EXPECT_EQ(Shown("Esa Serie y folio ya estan cancelados..."), 1);
    // Had the second attempt been written, this would hold folio 77.
    EXPECT_EQ(OwnColumn("A", "00001234", "numfactx"), "00001234");
}

TEST_P(FollowUp, KeldInvoicesOfAYearAreTakenOnce)
{
    link = std::make_unique<revenue::WFACKELD>();
    link->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    link->QVObjDsp();
    Pump();
    EXPECT_EQ(link->Model()->rowCount(), 0);
    TypeInto(link->findChild<QLineEdit*>("edtQVVAnio"), "2026");
    link->findChild<QLineEdit*>("edtQVVSuccve")->setFocus();
    link->Grid()->setFocus();   // moving into the grid lists the year
    Pump();
    // The four invoices of 2026 come with the demo data, not from this test.
    ASSERT_EQ(link->Model()->rowCount(), 4);
    // the invoices of unit 2 and of branch 5: not yet under control
    int ticked = 0;
    for (int r = 0; r < link->Model()->rowCount(); ++r) {
        const QString series = link->Model()->cellText(r, revenue::WFACKELD::ColSerie);
        if (series == "KN" || series == "KG") {
            zeptest::ClickCell(link->Grid(), link->Model()->index(r, revenue::WFACKELD::ColSeleccionado));
            QTest::keyClick(link->Grid(), Qt::Key_Space);
            ++ticked;
        }
    }
    // Makes sure both series were really listed; otherwise the loop would tick nothing and the
    // fault would appear only in the counts.
    ASSERT_EQ(ticked, 2);
    ClickButton(link->Button("Btn_enter2"));
    EXPECT_EQ(Shown("Ya termine"), 1);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTURACIONKELD WHERE numseriesc IN ('KN', 'KG') AND Statussc = 1 "
                   "AND sisfactsc = 'KELD'"),
              "2");
    EXPECT_EQ(Peek("SELECT numalm FROM ZEP.FACTURACIONKELD WHERE numseriesc = 'KG'"), "7");
    // The second press gives the same notice again, but inserting KN and KG once more would push
    // the count below past four.
    ClickButton(link->Button("Btn_enter2"));
    EXPECT_EQ(Shown("Ya termine"), 2);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTURACIONKELD"), "4");
}

// A year of more invoices than a page: the first page is listed at once, the
// rest once the clerk goes to the grid's end, and a row from there is sent.
TEST_P(FollowUp, AKeldYearLongerThanAPageIsListedAsTheClerkScrolls)
{
    QStringList rows;
    // The year 2030 keeps these rows away from the four of 2026 that the test above counts, as
    // this source table is not among those the fixture's constructor names for resetting.
    for (int folio = 1; folio <= 150; ++folio)
        rows << QStringLiteral("INSERT INTO KELD2009.FACTURAS (sucursal, unidad, almacenkeld, almacenzep, serie, folio, "
                               "fecha, rfc, razonsocial, canal, cliente, totaliva, totalfactura) VALUES (3, 1, 11, 4, "
                               "'KL', %1, '2030-03-01 00:00:00', 'LAR010101AA1', 'LARGO SA', 12, 401, 16.00, 116.00)")
                    .arg(folio);
    Exec(rows);
    link = std::make_unique<revenue::WFACKELD>();
    link->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    link->QVObjDsp();
    Pump();
    TypeInto(link->findChild<QLineEdit*>("edtQVVAnio"), "2030");
    link->Grid()->setFocus();
    Pump();
    // The test relies on a page being shorter than 150 rows; with a larger page the first listing
    // would already hold them all.
    EXPECT_EQ(link->Model()->rowCount(), qv::screens::DeclaredPanel::PageSize);
    // A single jump to the end must fetch the remaining pages, not just the next one.
    QTest::keyClick(link->Grid(), Qt::Key_End, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(link->Model()->rowCount(), 150);
    const int last = link->Model()->rowCount() - 1;
    // Shows that the rows arrived in folio order, so the ticked row is one that the first page did
    // not hold.
    ASSERT_EQ(link->Model()->cellText(last, revenue::WFACKELD::ColFolio), "150");
    zeptest::ClickCell(link->Grid(), link->Model()->index(last, revenue::WFACKELD::ColSeleccionado));
    QTest::keyClick(link->Grid(), Qt::Key_Space);
    ClickButton(link->Button("Btn_enter2"));
    EXPECT_EQ(Shown("Ya termine"), 1);
    // One row, and below it folio 150, show that the tick was applied to the row chosen after
    // scrolling and to no other.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTURACIONKELD WHERE numseriesc = 'KL'"), "1");
    EXPECT_EQ(Peek("SELECT numfactsc FROM ZEP.FACTURACIONKELD WHERE numseriesc = 'KL'"), "150");
}

INSTANTIATE_TEST_SUITE_P(Engines, FollowUp, zeptest::BothEngines(), EngineName);

} // namespace
