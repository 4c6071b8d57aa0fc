// The collection panels' filters given together, as a clerk sets them: each
// combination lists exactly the documents that pass every filter given, own
// documents and the commercial system's copies alike (a filter that one of the
// two sources cannot pass leaves that source out, the folio is text in one and
// a number in the other, a single review date is that day).
#include "CollectionsDb.h"

#include "revenue/collections/WWCONSULTASX.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "security/SecurityProgram.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

using namespace collectionstest;
using revenue::WWPCONTROLCOBRANZAVW;

namespace {

// Selects the panel class that Open creates; the three differ in which documents they leave out
// before any filter is set.
enum class Panel { Control, FollowUp, Query };

// Holds one fixed set of documents and one open panel at a time. The members are public because
// the filter functions of the test reach them through a CollectionFilters reference, which
// protected access would forbid even inside a test derived from this class.
class CollectionFilters : public CollectionsDbTest {
public:
    void SetUp() override
    {
        CollectionsDbTest::SetUp();
        // A skipped or failed base set-up leaves no database to fill, so nothing below may run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The session starts before any panel is opened, under the same account that Open hands to
        // the control panel.
        qv::security::Session::Start(QStringLiteral("COBRANZA1"));
        // Own documents: key, type, date, collected (date, status), cancelled,
        // review date, channel, client and RFC.
        const auto own = [this](const char* key, int tipdoc, const char* date, const char* paid, int status,
                                const char* cancel, const char* review, int channel, const char* client,
                                const char* rfc) {
            // The key packs five parts in column order: "1,2,2,A,00000061" gives branch 1, unit 2,
            // warehouse 2, series A and folio 00000061. The folio keeps its zeros because this
            // table stores it as text.
            const QStringList k = QString::fromLatin1(key).split(u',');
            // The first arg call takes the five key parts at once for %1 to %5; the later calls go
            // on upwards to the channel at %14. Changing the order of the calls would put values
            // into the wrong columns.
            Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                                 "nomcliente, rfcfact, fecfact, fechapago, formapago, bancopago, cuentapago, "
                                 "numcheqpago, statuspago, cancelfac, fecrevision, cvecanxx, DesctoFact, retban, "
                                 "factreten) VALUES (%1, %2, %3, '%4', '%5', 3, %6, 77, '%7', '%8', '%9 00:00:00', "
                                 "'%10 00:00:00', 0, 0, ' ', 0, %11, '%12', '%13 00:00:00', %14, 0, 0, 0)")
                      .arg(k[0], k[1], k[2], k[3], k[4])
                      .arg(tipdoc)
                      .arg(QString::fromLatin1(client), QString::fromLatin1(rfc), QString::fromLatin1(date),
                           QString::fromLatin1(paid))
                      .arg(status)
                      .arg(QString::fromLatin1(cancel), QString::fromLatin1(review))
                      .arg(channel),
                  QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                                 "cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (%1, %2, %3, '%4', '%5', "
                                 "3, %6, 1, 1, 'LINEA', 100, 0.16, 0, 0)")
                      .arg(k[0], k[1], k[2], k[3], k[4])
                      .arg(tipdoc)});
        };
        // This date stands for "not collected" and "not reviewed" in both tables. It lies far
        // before any period typed in the cases, so a review period never catches it.
        const char* none = "0001-01-01";
        // The rows differ so that a filter left out or applied wrongly changes some list: 62 is
        // collected, 63 cancelled, 64 and 65 are of other types, 66 has another client and RFC,
        // and 67 another unit, warehouse and channel. A new row dated in March 2031 would also
        // appear in the expected lists of several cases.
        own("1,2,2,A,00000061", 1, "2031-03-20", none, 0, " ", "2031-03-25", 12, "CLIENTE UNO", "AAA010101AA1");
        own("1,2,2,A,00000062", 1, "2031-03-20", "2031-03-26", 1, " ", none, 12, "CLIENTE UNO", "AAA010101AA1");
        own("1,2,2,A,00000063", 1, "2031-03-20", none, 0, "X", none, 12, "CLIENTE UNO", "AAA010101AA1");
        own("1,2,2,NC,00000064", 3, "2031-03-21", none, 0, " ", "2031-03-27", 12, "CLIENTE UNO", "AAA010101AA1");
        own("1,2,2,ND,00000065", 4, "2031-03-22", none, 0, " ", none, 12, "CLIENTE UNO", "AAA010101AA1");
        own("1,2,2,B,00000066", 1, "2031-03-23", none, 0, " ", none, 12, "MOLINOS DEL BAJIO SA", "BBB010101BB2");
        own("1,1,1,F,00000067", 1, "2031-03-24", none, 0, " ", none, 1, "CLIENTE UNO", "AAA010101AA1");
        // Dated two days after the period that each case types, so it must appear in no list.
        own("1,2,2,A,00000068", 1, "2031-04-02", none, 0, " ", none, 12, "CLIENTE UNO", "AAA010101AA1");
        // The commercial system's copies: key, date, channel, status, form and
        // date of collection, review date.
        const auto copy = [this](const char* key, const char* date, int channel, int status, int form,
                                 const char* paid, const char* review) {
            // Same key layout as for the own documents, but the folio part goes in unquoted, as a
            // number.
            const QStringList k = QString::fromLatin1(key).split(u',');
            Exec({QStringLiteral("INSERT INTO ZEP.FACTURACIONKELD (SucCve, UopCve, numalm, numfactsc, numseriesc, "
                                 "fecfactsc, canalsc, clientesc, totalivasc, totalfacturasc, rfcsc, Statussc, "
                                 "sisfactsc, nomclientesc, formapagosc, fechapagosc, bancosc, cuentasc, numcheqsc, "
                                 "cvezep, pedidosc, ppartidasc, fecrevisionsc) VALUES (%1, %2, %3, %4, '%5', "
                                 "'%6 00:00:00', %7, 401, 160, 1160, 'KEL010101AA1', %8, 'KELD', 'CLIENTE KELD', %9, "
                                 "'%10 00:00:00', 0, ' ', 0, 0, ' ', 0, '%11 00:00:00')")
                      .arg(k[0], k[1], k[2], k[3], k[4], QString::fromLatin1(date))
                      .arg(channel)
                      .arg(status)
                      .arg(form)
                      .arg(QString::fromLatin1(paid), QString::fromLatin1(review))});
        };
        // 501 and 502 have the same status 1 and differ in form and date of collection, which is
        // what makes 502 the collected one. 503 has status 0 and still counts as pending, not as
        // cancelled.
        copy("1,2,2,501,K", "2031-03-21", 12, 1, 0, none, none);
        copy("1,2,2,502,K", "2031-03-22", 12, 1, 2, "2031-03-28", none);
        copy("1,1,1,503,K", "2031-03-23", 1, 0, 0, none, "2031-03-25");
        // the client list of the own system offers the clients of the period
        Exec({"INSERT INTO ZEP.VW_CATCTEKELD (SISCVE_V01, SucCve, UopCve, numalm, FactDate, NOMCLIENTESC) "
              "VALUES (2, 1, 2, 2, '2031-03-23 00:00:00', 'MOLINOS DEL BAJIO SA')"});
    }
    void TearDown() override
    {
        // The panel is closed and destroyed while the session and the test database are still
        // there, and only then are those taken down.
        if (panel && panel->isOpen())
            panel->Unload();
        panel.reset();
        qv::security::Session::End();
        // This table is not among those the fixture's constructor names for resetting, so the row
        // added in SetUp is removed here by its date.
        if (!IsSkipped())
            Exec({"DELETE FROM ZEP.VW_CATCTEKELD WHERE FactDate = '2031-03-23 00:00:00'"});
        CollectionsDbTest::TearDown();
    }

    // Replaces whatever panel is open with a fresh one, so that no filter of an earlier case
    // carries over.
    void Open(Panel which)
    {
        if (panel && panel->isOpen())
            panel->Unload();
        panel.reset();
        short branch = 1, unit = 1;
        // Hands the new panel to the member at once, so it is owned before anything can fail, and
        // makes it non-waiting so that QVObjDsp returns with the panel still open for the test to
        // drive.
        const auto start = [&](auto* p) {
            panel.reset(p);
            p->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        };
        // Each branch keeps the pointer in its own class, because the control panel is opened with
        // an account and the other two with branch and unit alone.
        if (which == Panel::Control) {
            auto* p = new revenue::WWPCONTROLCOBRANZAVW();
            start(p);
            QString account = QStringLiteral("COBRANZA1");
            p->QVObjDsp(branch, unit, account);
        } else if (which == Panel::FollowUp) {
            auto* p = new revenue::WWSEGUIMIENTOX();
            start(p);
            p->QVObjDsp(branch, unit);
        } else {
            auto* p = new revenue::WWCONSULTASX();
            start(p);
            p->QVObjDsp(branch, unit);
        }
        Pump();
    }
    // A failed ASSERT here ends just this helper, not the calling test, which goes on and reports
    // its further failures too.
    void Type(const char* field, const QString& text)
    {
        auto* e = panel->findChild<QLineEdit*>(QString::fromLatin1(field));
        ASSERT_TRUE(e) << field;
        e->setFocus();
        e->selectAll();
        // Typing an empty text sends no keys, so without this deletion a call meant to empty the
        // field would leave its old content.
        e->del();
        QTest::keyClicks(e, text);
    }
    // Clears an "all" tick, then chooses an entry of its list as a user does:
    // typing the start of its caption, then (the list open) the arrow down as
    // many times as told; the entry shown must start with what is expected.
    void Choose(const char* tick, const char* list, const char* typed, const char* shown, int downs = 0)
    {
        auto* box = panel->findChild<QCheckBox*>(QString::fromLatin1(tick));
        ASSERT_TRUE(box) << tick;
        // The click is aimed at the tick mark at the left edge. The default target is the middle
        // of the widget, which in a wide check box can lie beyond the caption, where a click has
        // no effect.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        Pump();
        auto* c = panel->findChild<QComboBox*>(QString::fromLatin1(list));
        ASSERT_TRUE(c) << list;
        // The list must have become usable through the click above; if the box had been clear
        // before, that click would have set it instead.
        ASSERT_TRUE(c->isEnabled()) << list;
        c->setFocus();
        QTest::keyClicks(c, QString::fromLatin1(typed));
        if (downs > 0) {
            // Alt+Down opens the list (the arrow alone moves to the next field)
            QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier);
            Pump();
            // With the list open, the keys go to its view and not to the combo box; Return then
            // takes the highlighted entry and closes the list.
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(c->view(), Qt::Key_Down);
            QTest::keyClick(c->view(), Qt::Key_Return);
        }
        Pump();
        // Checks the entry reached, so a changed caption or order in the demo data fails here by
        // name and not later as a puzzling list of documents.
        EXPECT_TRUE(c->currentText().startsWith(QString::fromUtf8(shown)))
            << list << ": " << c->currentText().toStdString();
    }
    // Gives series and folio of each row in display order, such as "A-00000061". The copies'
    // numeric folios appear padded to eight digits too, so 501 reads "K-00000501".
    QStringList Listed() const
    {
        QStringList out;
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            out << panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColSerie) + u'-' +
                       panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColFolio);
        return out;
    }

    // Typed as the control panel because the follow-up and query panels derive from it, which lets
    // the helpers serve all three.
    std::unique_ptr<WWPCONTROLCOBRANZAVW> panel;
};

// The expected lists are compared in order as well as content: by series, then by folio, with own
// documents and copies mixed.
TEST_P(CollectionFilters, EachCombinationListsTheDocumentsThatPassEveryFilterGiven)
{
    // One row of the table: a name for the failure trace, the panel, the steps that set its
    // filters, and the rows expected after refreshing.
    struct Case {
        const char* what;
        Panel panel;
        std::function<void(CollectionFilters&)> filters;
        QStringList listed;
    };
    const auto status = [](const char* caption) {
        return [caption](CollectionFilters& t) {
            t.Choose("chkQVVVallstatus", "cmbQVVVstatusfacturafin", caption, caption);
        };
    };
    // Captions that begin alike need the downs: "Notas" reaches an entry of that start, and one
    // arrow down moves on to "Notas de Cargo".
    const auto type = [](const char* typed, const char* shown, int downs = 0) {
        return [typed, shown, downs](CollectionFilters& t) {
            t.Choose("chkQVVValltipdocto", "cmbQVVVtipodocumentofin", typed, shown, downs);
        };
    };
    // "ZEP" restricts the list to the own documents and "KELD" to the copies.
    const auto system = [](const char* caption) {
        return [caption](CollectionFilters& t) {
            t.Choose("chkQVVVallsistema", "cmbQVVVsistemafin", caption, caption);
        };
    };
    // Runs two filter steps in order and can be nested for three. The inner function copies both,
    // since it is called long after the parameters of this one are gone.
    const auto both = [](std::function<void(CollectionFilters&)> a, std::function<void(CollectionFilters&)> b) {
        return [a, b](CollectionFilters& t) {
            a(t);
            b(t);
        };
    };
    // The bounds are typed without leading zeros, yet must match folios stored as text with them:
    // 63 to 502 takes in 00000063 and copy 502, but leaves out 00000062 and copy 503.
    const auto folios = [](const char* from, const char* to) {
        return [from, to](CollectionFilters& t) {
            t.Type("edtQVVVfolioini", QString::fromLatin1(from));
            t.Type("edtQVVVfoliofin", QString::fromLatin1(to));
        };
    };
    // An empty end is a case of its own: 25/03/2031 alone finds A-00000061 and K-00000503, and
    // with 27/03/2031 as the end NC-00000064 joins them.
    const auto review = [](const char* from, const char* to) {
        return [from, to](CollectionFilters& t) {
            t.Type("edtQVVVfecharevini", QString::fromLatin1(from));
            t.Type("edtQVVVfecharevfin", QString::fromLatin1(to));
        };
    };
    const auto rfc = [](const char* text) {
        return [text](CollectionFilters& t) { t.Type("edtQVVRfc", QString::fromLatin1(text)); };
    };
    // The series is typed into an edit field and not picked from a list, so Choose does not fit;
    // the "all" tick still has to be cleared first.
    const auto series = [](const char* text) {
        return [text](CollectionFilters& t) {
            auto* box = t.panel->findChild<QCheckBox*>(QStringLiteral("chkQVVVallseries"));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            t.Type("edtQVVVseriefin", QString::fromLatin1(text));
        };
    };
    const auto nothing = [](CollectionFilters&) {};
    const Case cases[] = {
        // the query panel: every document of November
        {"the period alone", Panel::Query, nothing,
         {"A-00000061", "A-00000062", "A-00000063", "B-00000066", "F-00000067", "K-00000501", "K-00000502",
          "K-00000503", "NC-00000064", "ND-00000065"}},
        {"pending invoices", Panel::Query, both(status("Pendiente"), type("Facturas", "Facturas")),
         {"A-00000061", "B-00000066", "F-00000067", "K-00000501", "K-00000503"}},
        {"cancelled", Panel::Query, status("Canceladas"), {"A-00000063"}},
        {"charge notes: no copy is one", Panel::Query, type("Notas", "Notas de Cargo", 1), {"ND-00000065"}},
        {"collected copies", Panel::Query, both(system("KELD"), status("Cobradas")), {"K-00000502"}},
        {"collected own invoices", Panel::Query, both(both(system("ZEP"), type("Facturas", "Facturas")), status("Cobradas")),
         {"A-00000062"}},
        {"a folio range over text and number folios", Panel::Query, folios("63", "502"),
         {"A-00000063", "B-00000066", "F-00000067", "K-00000501", "K-00000502", "NC-00000064", "ND-00000065"}},
        {"one series and a folio range", Panel::Query, both(series("K"), folios("502", "503")),
         {"K-00000502", "K-00000503"}},
        // One folio, after the ranges (the same filters with one value each
        // are a statement of another shape).
        {"a single folio", Panel::Query, folios("66", "66"), {"B-00000066"}},
        {"one series and a single folio", Panel::Query, both(series("K"), folios("502", "502")), {"K-00000502"}},
        {"the copies, a folio range", Panel::Query, both(system("KELD"), folios("501", "502")),
         {"K-00000501", "K-00000502"}},
        {"the copies, a single folio", Panel::Query, both(system("KELD"), folios("502", "502")), {"K-00000502"}},
        {"an RFC", Panel::Query, rfc("BBB010101BB2"), {"B-00000066"}},
        {"a channel", Panel::Query,
         [](CollectionFilters& t) { t.Choose("chkQVVVallcanal", "cmbQVVVcanalfin", "1", "1 - VENTA DIRECTA"); },
         {"F-00000067", "K-00000503"}},
        {"branch, unit and warehouse", Panel::Query,
         [](CollectionFilters& t) {
             // These three entries together are the key 1,1,1, which just F-00000067 and
             // K-00000503 carry.
             t.Choose("chkQVVVallsuc", "cmbQVVVsuccvefin", "Oficinas", "Oficinas Centrales");
             t.Choose("chkQVVValluo", "cmbQVVVcveuofin", "Unidad", "Unidad Central");
             t.Choose("chkQVVVallalm", "cmbQVVValmcvefin", "ALMACEN", "ALMACEN CENTRAL");
         },
         {"F-00000067", "K-00000503"}},
        {"branch and unit, invoices of an RFC", Panel::Query,
         [&](CollectionFilters& t) {
             t.Choose("chkQVVVallsuc", "cmbQVVVsuccvefin", "Oficinas", "Oficinas Centrales");
             // Typing "Unidad" stops at "Unidad Central", as in the case before, so one step down
             // is needed for "Unidad Norte". That is unit 2, whose invoices with this RFC are 61,
             // 62 and 63; 66 has another RFC.
             t.Choose("chkQVVValluo", "cmbQVVVcveuofin", "Unidad", "Unidad Norte", 1);
             type("Facturas", "Facturas")(t);
             rfc("AAA010101AA1")(t);
         },
         {"A-00000061", "A-00000062", "A-00000063"}},
        {"a single review date", Panel::Query, review("25/03/2031", ""), {"A-00000061", "K-00000503"}},
        {"a review period", Panel::Query, review("25/03/2031", "27/03/2031"),
         {"A-00000061", "K-00000503", "NC-00000064"}},
        {"own documents of a client", Panel::Query,
         [&](CollectionFilters& t) {
             // The system is chosen before the client, because the client row inserted in SetUp is
             // offered for the own system.
             system("ZEP")(t);
             t.Choose("chkQVVVallcte", "cmbQVVVctenomini", "MOLINOS", "MOLINOS DEL BAJIO SA");
         },
         {"B-00000066"}},
        // the follow-up: neither cancelled, collected nor reviewed
        {"follow-up, the period alone", Panel::FollowUp, nothing,
         {"B-00000066", "F-00000067", "K-00000501", "ND-00000065"}},
        {"follow-up, invoices of an RFC", Panel::FollowUp, both(type("Facturas", "Facturas"), rfc("AAA010101AA1")),
         {"F-00000067"}},
        // the control: neither cancelled nor collected
        {"control, a review period", Panel::Control, review("01/03/2031", "31/03/2031"),
         {"A-00000061", "K-00000503", "NC-00000064"}},
        {"control, a review period of the copies", Panel::Control,
         both(review("01/03/2031", "31/03/2031"), system("KELD")), {"K-00000503"}},
        {"control, invoices without review period", Panel::Control, type("Facturas", "Facturas"),
         {"A-00000061", "B-00000066", "F-00000067", "K-00000501", "K-00000503"}},
    };
    // The cases share one database set-up and only read from it, so their order does not affect
    // the documents; the trace names the case in which a check fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.panel);
        Type("edtQVVVfechainicio", QStringLiteral("01/03/2031"));
        Type("edtQVVVfechafin", QStringLiteral("31/03/2031"));
        // Both review dates are emptied before the case sets its own filters, so a value the panel
        // opened with cannot narrow the list. Running these lines after the filters would wipe the
        // review cases.
        Type("edtQVVVfecharevini", QString());
        Type("edtQVVVfecharevfin", QString());
        c.filters(*this);
        // The list is compared only after this refresh and the pumping of its events.
        QTest::mouseClick(panel->Button(QStringLiteral("Btn_refres")), Qt::LeftButton);
        Pump();
        EXPECT_EQ(Listed(), c.listed);
    }
}

// The whole table runs once for each engine, so the SQL in SetUp must be accepted by every one of
// them.
INSTANTIATE_TEST_SUITE_P(Engines, CollectionFilters, zeptest::BothEngines(), EngineName);

} // namespace
