// The penalty invoices panel driven like a user against the services
// simulator: the provider's drafts and their amounts, ticking and issuing,
// the per-document report when the stamping service refuses one.
#include "PenaltyDb.h"

#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/issue/IssueChain.h"
#include "revenue/lookups/WSELECCIONAPROV.h"
#include "revenue/penalty/WFACTPENALIZA.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"
#include "tests/support/Simulator.h"
#include "tests/support/StampingTest.h"
#include "tests/support/AmountCases.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace penaltytest;
using revenue::WFACTPENALIZA;

namespace {

// Equals the default rfc of Draft, so a draft added without an rfc belongs to the provider these
// tests choose.
const QString MolinosRfc = QStringLiteral("MBA850505BB2");

// Each test adds its drafts, calls Open, finds rows by draft number with RowOf and, after issuing,
// reads the delivery notes back with Issued. The simulator is shared by the tests, so its state is
// reset before each one.
class PenaltyPanel : public PenaltyDbTest {
protected:
    void SetUp() override
    {
        PenaltyDbTest::SetUp();
        // A skip or failed assertion in the base SetUp only returns from that function, so it is
        // checked again here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(zeptest::Sim().Ok()) << qPrintable(zeptest::Sim().Error());
        zeptest::Sim().Reset();
    }
    void TearDown() override
    {
        // The stamp step outlives the test that sets it, and the one set below refers to a local
        // variable of its test. Clearing it here keeps the next test from calling it.
        revenue::issue::SetStampStep({});
        PenaltyDbTest::TearDown();
    }

    // Opens the panel for branch 1, unit 1 and chooses a provider in the
    // provider list as the user would.
    void Open(WFACTPENALIZA& panel, const QString& rfc)
    {
        // The panel must not hold the caller: the test goes on driving it after QVObjDsp returns.
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        QString environment = QStringLiteral("Desarrollo");
        panel.QVObjDsp(branch, unit, environment);
        Pump();
        ASSERT_EQ(panel.Model()->rowCount(), 0);   // no provider yet
        // The choice is queued before Btn_prompt is clicked, so it runs from the event loop once
        // the list is up, even if that click does not return until the list closes.
        QTimer::singleShot(0, zeptest::ThisTest(), [rfc] {
            for (QWidget* w : QApplication::allWidgets()) {
                auto* list = qobject_cast<revenue::WSELECCIONAPROV*>(w);
                if (!list || !list->isOpen())
                    continue;
                // Looks at every cell, so the test does not depend on which column holds the RFC.
                // Without a match no cell is clicked, yet the button below is still pressed.
                for (int r = 0; r < list->Model()->rowCount(); ++r)
                    for (int c = 0; c < list->Model()->columnCount(); ++c)
                        if (list->Model()->index(r, c).data().toString().compare(rfc, Qt::CaseInsensitive) == 0)
                            zeptest::ClickCell(list->Grid(), list->Model()->index(r, c));
                QTest::mouseClick(list->Button(QStringLiteral("Btn_enter")), Qt::LeftButton);
                return;
            }
        });
        QTest::mouseClick(panel.Button(QStringLiteral("Btn_prompt")), Qt::LeftButton);
        Pump();
    }
    // Searches only the rows the model has loaded; a draft on a page not yet fetched gives -1,
    // like one that is not listed.
    static int RowOf(WFACTPENALIZA& p, const QString& draft)
    {
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            if (p.Model()->cellText(r, WFACTPENALIZA::ColNumfact) == draft)
                return r;
        return -1;
    }
    // The column name is put into the statement as SQL text, so it has to be a column of
    // ZEP.CARGA1. The fixed tiporne of 20 matches the default tipoCoreNE of a draft.
    QString Issued(int deliveryNote, const char* column)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.CARGA1 WHERE aniio = 2026 AND emprempr = 1 AND emprsuc = 1 "
                                   "AND provnum = 250 AND tiporne = 20 AND notent = %2")
                        .arg(QString::fromLatin1(column))
                        .arg(deliveryNote));
    }

};

// Every draft is written before the panel opens. The worked cases must come out with their
// amounts, and the four near misses differ from a listed draft in one condition each, so a lost
// filter shows up in the row count.
TEST_P(PenaltyPanel, ListsTheProvidersPenaltyDraftsWithTheirAmounts)
{
    // The shared worked cases as drafts 00000911, 00000912, ...
    const auto& cases = zeptest::AmountCases();
    QStringList numbers;
    for (const zeptest::AmountCase& c : cases) {
        // The size is read before the append: the first case gets 911 + 0, padded to 00000911, and
        // the third 00000913. Ten cases fit; an eleventh would share number 00000921 with a draft
        // below.
        numbers << QStringLiteral("%1").arg(911 + numbers.size(), 8, 10, QLatin1Char('0'));
        QList<Line> lines;
        for (const zeptest::AmountLine& l : c.lines)
            lines << Line{QString::fromLatin1(l.quantity), QString::fromLatin1(l.price), QString::fromLatin1(l.vat),
                          QString::fromLatin1(l.ieps), l.vatOnIeps ? 1 : 0};
        // The freight and iron flags of a case become retban and factreten of the header.
        AddDraft({.number = numbers.last(), .discount = QString::fromLatin1(c.discountPercent),
                  .retban = c.freight ? 1 : 0, .factreten = c.iron ? 1 : 0},
                 lines);
    }
    // Not listed: another kind, another client type, a credit note, another unit's provider RFC.
    AddDraft({.number = QStringLiteral("00000921"), .tipoCoreNE = 19}, {{"1", "1"}});
    AddDraft({.number = QStringLiteral("00000922"), .tipcte = 2}, {{"1", "1"}});
    AddDraft({.number = QStringLiteral("00000923"), .tipdoc = 3, .series = QStringLiteral("NC")}, {{"1", "1"}});
    AddDraft({.number = QStringLiteral("00000924"), .rfc = QStringLiteral("ALC900101AA1")}, {{"1", "1"}});

    WFACTPENALIZA panel;
    Open(panel, MolinosRfc);
    EXPECT_EQ(panel.Field(QStringLiteral("edtQVVRfc"))->text(), MolinosRfc);
    EXPECT_EQ(panel.Field(QStringLiteral("edtQVVNocliente"))->text(), "250");
    EXPECT_EQ(panel.Field(QStringLiteral("edtQVVSucnombre"))->text(), "Oficinas Centrales");
    // The two queued penalties and the cases above.
    EXPECT_EQ(panel.Model()->rowCount(), 2 + int(cases.size()));
    // No paging key is pressed in this test, so all the cases have to fit in the first page of the
    // list.
    for (size_t i = 0; i < cases.size(); ++i) {
        const zeptest::AmountCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.what << ": " << c.worked);
        const int r = RowOf(panel, numbers[int(i)]);
        ASSERT_GE(r, 0);
        // Amounts are compared as the text of the cell, so rounding, decimals and the thousands
        // separator count too.
        EXPECT_EQ(panel.Model()->cellText(r, WFACTPENALIZA::ColSubtotal), c.subtotal);
        EXPECT_EQ(panel.Model()->cellText(r, WFACTPENALIZA::ColIva), c.vat);
        EXPECT_EQ(panel.Model()->cellText(r, WFACTPENALIZA::ColIeps), c.ieps);
        EXPECT_EQ(panel.Model()->cellText(r, WFACTPENALIZA::ColTotal), c.total);
        EXPECT_FALSE(panel.Ticked(r));
    }
    // One of the queued demo drafts, not added here; it shows that existing rows are read beside
    // the new ones.
    const int queued = RowOf(panel, QStringLiteral("00000901"));
    ASSERT_GE(queued, 0);
    EXPECT_EQ(panel.Model()->cellText(queued, WFACTPENALIZA::ColFolcore), "4101");
    EXPECT_EQ(panel.Model()->cellText(queued, WFACTPENALIZA::ColFecha), "20/11/2026");
    EXPECT_EQ(panel.Model()->cellText(queued, WFACTPENALIZA::ColTotal), "1,450.00");

    // Answering No, or Yes with nothing ticked, issues nothing.
    const QString issued = Peek("SELECT COUNT(*) FROM ZEP.FACT");
    // The button is answered No and the menu entry Yes, which covers both ways to issue. The
    // warning therefore appears twice, but the message about no selection only once, after the
    // Yes.
    answerYes = false;
    QTest::mouseClick(panel.Button(QStringLiteral("qvBtn31")), Qt::LeftButton);
    answerYes = true;
    ASSERT_GT(BQVM_MOD::MenuBar().GetLevel(QStringLiteral("impresion")), 0);   // the panel's menu entry
    panel.QVDspMnu(BQVM_MOD::MenuBar(), QStringLiteral("impresion"));
    EXPECT_EQ(Shown(QStringLiteral("Aviso : Es importante no tener otra sesion realizando facturas")), 2);
    EXPECT_EQ(Shown(QStringLiteral("No se seleccionó ningún documento")), 1);
    EXPECT_EQ(Shown(QStringLiteral("se Generaron con Exito")), 0);
    EXPECT_EQ(panel.Model()->rowCount(), 2 + int(cases.size()));
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT"), issued);
    // Zero is exact because SetUp has reset the simulator.
    EXPECT_EQ(zeptest::Sim().Stamped().size(), 0);
    // An id the panel does not declare is a standard command: no message, the panel stays.
    frame->RouteCommand(QStringLiteral("Id_bancos"));
    Pump();
    EXPECT_EQ(Shown(QStringLiteral("Opción no disponible")), 0);
    EXPECT_TRUE(panel.isOpen());
    panel.Unload();
}

TEST_P(PenaltyPanel, ReadsMoreThanAPageOfDraftsEachWithItsOwnLines)
{
    // Draft n has a line of n pesos and one of a peso, so a line read with
    // the wrong draft shows in its subtotal; one draft has no lines at all.
    const int count = 130;
    // Draft 5 has lines of 5 and 1 and must show 6.00. Warehouses go round 0, 1 and 2, so lines
    // also have to be matched across warehouses.
    for (int n = 1; n <= count; ++n) {
        const QString number = QStringLiteral("%1").arg(2000 + n, 8, 10, QLatin1Char('0'));
        if (n == 77)
            AddDraft({.number = number}, {});
        else
            AddDraft({.warehouse = short(n % 3), .number = number},
                     {{QStringLiteral("1"), QString::number(n)}, {QStringLiteral("1"), QStringLiteral("1")}});
    }
    WFACTPENALIZA panel;
    Open(panel, MolinosRfc);
    // There are 132 matching drafts, so fewer than 130 rows here means that the list really is
    // paged and the rest of the test exercises the later pages.
    EXPECT_LT(panel.Model()->rowCount(), count);   // the first page only
    panel.Grid()->setFocus();
    // Ctrl+End moves to the last row and so makes the grid fetch the remaining pages; it needs the
    // focus set above.
    QTest::keyClick(panel.Grid(), Qt::Key_End, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(panel.Model()->rowCount(), 2 + count);
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE(n);
        // Rows are found by number, so the check holds in whatever order the panel lists the
        // warehouses.
        const int r = RowOf(panel, QStringLiteral("%1").arg(2000 + n, 8, 10, QLatin1Char('0')));
        ASSERT_GE(r, 0);
        const QString subtotal = n == 77 ? QStringLiteral("0.00") : QStringLiteral("%1.00").arg(n + 1);
        EXPECT_EQ(panel.Model()->cellText(r, WFACTPENALIZA::ColSubtotal), subtotal);
    }
    // Read again, the same rows.
    QTest::mouseClick(panel.Button(QStringLiteral("Btn_refres")), Qt::LeftButton);
    Pump();
    // Reading again may leave only the first page loaded, so the end is asked for once more before
    // counting.
    QTest::keyClick(panel.Grid(), Qt::Key_End, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(panel.Model()->rowCount(), 2 + count);
    // Draft 130 has number 2000 + 130 and subtotal 130 + 1.
    EXPECT_EQ(panel.Model()->cellText(RowOf(panel, QStringLiteral("00002130")), WFACTPENALIZA::ColSubtotal), "131.00");
    panel.Unload();
}

TEST_P(PenaltyPanel, IssuesAndStampsTheTickedDraftsAndMarksTheirDeliveryNotes)
{
    WFACTPENALIZA panel;
    Open(panel, MolinosRfc);
    // Both rows are looked up before anything is ticked and stay valid until issuing reloads the
    // list. The assertions stop a -1 from being used as an index.
    const int first = RowOf(panel, QStringLiteral("00000901"));
    const int second = RowOf(panel, QStringLiteral("00000902"));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // One tick with the space bar on the tick column, one with the mouse.
    zeptest::ClickCell(panel.Grid(), panel.Model()->index(first, WFACTPENALIZA::ColSeleccionado));
    // The click only makes the cell current and the space bar does the ticking; if the click
    // ticked as well, the space would undo it and the check below would fail.
    QTest::keyClick(panel.Grid(), Qt::Key_Space);
    zeptest::ClickTick(panel.Grid(), panel.Model()->index(second, WFACTPENALIZA::ColSeleccionado));
    EXPECT_TRUE(panel.Ticked(first));
    EXPECT_TRUE(panel.Ticked(second));

    // Taken before issuing, because the expected folios are counted from it. Folios are
    // zero-padded to eight digits, so the greatest text is also the greatest number.
    const QString before = Peek("SELECT MAX(numfact) FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'FC' AND tipdoc = 1");
    QTest::mouseClick(panel.Button(QStringLiteral("qvBtn31")), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Shown(QStringLiteral("Los Documentos Fiscales se Generaron con Exito")), 1) << messages.join("\n").toStdString();

    // With 00000950 as the last folio, the drafts must become 00000951 and 00000952, in the order
    // of their delivery notes.
    const int next = before.toInt() + 1;
    const QString folio1 = QStringLiteral("%1").arg(next, 8, 10, QLatin1Char('0'));
    const QString folio2 = QStringLiteral("%1").arg(next + 1, 8, 10, QLatin1Char('0'));
    // The two drafts, and nothing else, became the next two invoices.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'FC' AND tipdoc = 1 "
                   "AND numfact > '" + before + "'"),
              "2");
    // Each delivery note carries its invoice and the UUID the service gave.
    const struct {
        int note;
        QString folio;
    } notes[] = {{4101, folio1}, {4102, folio2}};
    for (const auto& n : notes) {
        SCOPED_TRACE(n.note);
        const QString uuid = zeptest::Sim().UuidOf(QStringLiteral("FC"), n.folio);
        // A UUID in text form has 36 characters. Without this check, an empty UUID on both sides
        // would pass the comparisons that follow.
        EXPECT_EQ(uuid.size(), 36);
        EXPECT_EQ(Issued(n.note, "factur"), "FC" + n.folio);
        EXPECT_EQ(Issued(n.note, "FacturUUID"), uuid);
        EXPECT_EQ(Peek("SELECT FolioFiscal FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'FC' AND tipdoc = 1 "
                       "AND numfact = '" + n.folio + "'"),
                  uuid);
    }
    // The drafts are gone and leave the list.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numfacttmp IN ('00000901', '00000902')"), "0");
    // This test added no drafts, so once the two queued ones are issued the list is empty.
    EXPECT_EQ(panel.Model()->rowCount(), 0);
    panel.Unload();
}

TEST_P(PenaltyPanel, ARefusedStampIsReportedAndLeavesItsDocumentIssuedAndUnspread)
{
    // The service refuses the first document of the batch and stamps the second.
    int calls = 0;
    zeptest::Simulator* s = &zeptest::Sim();
    // Wraps the real stamp step: it sets the simulator's reply and then calls PCFDIV3_MOD::Execute
    // with the same arguments, so the refusal goes through the real code. The counter is captured
    // by reference and must live until issuing is over.
    revenue::issue::SetStampStep([&calls, s](CFD& cfd, const revenue::documents::DocumentKey& key, int& approval,
                                             short year, QString& uuid, int& issuer, const QString& env, short origin,
                                             const revenue::cfdi::UuidSpread& spread) {
        // Depends on draft 00000901 being stamped first. The second call has to set the normal
        // answer again, or the refusal could carry over to it.
        if (++calls == 1)
            s->Refuse(QStringLiteral("Sello rechazado"));
        else
            s->Answer(zeptest::Simulator::Main);
        PCFDIV3_MOD::Execute(cfd, key, approval, year, uuid, issuer, env, origin, spread);
    });

    WFACTPENALIZA panel;
    Open(panel, MolinosRfc);
    for (const QString& number : {QStringLiteral("00000901"), QStringLiteral("00000902")})
        zeptest::ClickTick(panel.Grid(), panel.Model()->index(RowOf(panel, number), WFACTPENALIZA::ColSeleccionado));
    const QString before = Peek("SELECT MAX(numfact) FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'FC' AND tipdoc = 1");
    QTest::mouseClick(panel.Button(QStringLiteral("qvBtn31")), Qt::LeftButton);
    Pump();

    // One refusal is enough to withhold the general success message, even though the other
    // document was stamped.
    EXPECT_EQ(Shown(QStringLiteral("se Generaron con Exito")), 0);
    // The drafts were issued in turn as the next two invoices.
    const QString refused = QStringLiteral("%1").arg(before.toInt() + 1, 8, 10, QLatin1Char('0'));
    // The refused document keeps its folio: after 00000950 it holds 00000951, and the stamped one
    // takes 00000952 rather than reusing it.
    const QString stamped = QStringLiteral("%1").arg(before.toInt() + 2, 8, 10, QLatin1Char('0'));
    // The report names the refused document and its folio.
    EXPECT_EQ(Shown(QStringLiteral("Borrador FC-00000901: emitido como FC-") + refused
                    + QStringLiteral(" pero NO timbrado")),
              1)
        << messages.join("\n").toStdString();
    EXPECT_EQ(Shown(QStringLiteral("Borrador FC-00000902: emitido como FC-") + stamped + QStringLiteral(" y timbrado")), 1);

    // The refused one: issued complete, no UUID, nothing spread.
    const QString key = QStringLiteral("emfc = 1 AND scfc = 1 AND numser = 'FC' AND tipdoc = 1 AND numfact = '%1'");
    // Issuing comes before stamping and is not undone by the refusal, so the header and its single
    // line must both be there.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT WHERE " + key.arg(refused)), "1");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT1 WHERE " + key.arg(refused)), "1");
    // Trimmed, so that a value padded with blanks also counts as empty.
    EXPECT_EQ(Peek("SELECT FolioFiscal FROM ZEP.FACT WHERE " + key.arg(refused)).trimmed(), "");
    EXPECT_EQ(Issued(4101, "factur").trimmed(), "");
    EXPECT_EQ(Issued(4101, "FacturUUID").trimmed(), "");
    // The other one is fine.
    EXPECT_EQ(Issued(4102, "factur"), "FC" + stamped);
    // The refusal of the first document must not keep the second from reaching its own delivery
    // note.
    EXPECT_EQ(Issued(4102, "FacturUUID"), zeptest::Sim().UuidOf(QStringLiteral("FC"), stamped));
    EXPECT_EQ(Peek("SELECT FolioFiscal FROM ZEP.FACT WHERE " + key.arg(stamped)), zeptest::Sim().UuidOf(QStringLiteral("FC"), stamped));
    // Both drafts are gone, the refused one too: its invoice already exists, so leaving the draft
    // would let it be issued twice.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numfacttmp IN ('00000901', '00000902')"), "0");
    panel.Unload();
}

// Runs each test above once per engine given by BothEngines, with EngineName supplying the suffix
// of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, PenaltyPanel, zeptest::BothEngines(), EngineName);

} // namespace
