// The revenue program's main job, end to end, as a clerk does it: on the
// fiscal-documents panel of the demo unit the clerk adds an invoice (the
// draft screen opens over the panel, the header and two lines are typed and
// the screen is closed), issues it (definitive folio, copy into the issued
// documents, CFDI stamped by the services simulator), then finds the document
// in the document query panel and in its printed report.
#include "tests/support/StampingTest.h"
#include "tests/support/UserInput.h"

#include "tests/screens/GridDriver.h"

#include "revenue/drafts/DraftLinks.h"
#include "revenue/drafts/TFACTTMP.h"
#include "revenue/issue/WABCFACTURAS.h"
#include "revenue/queries/WCONSULTAFACTURAS.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Currency.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportOutput.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/TransactionGrid.h"
#include "tests/support/PdfText.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using qv::Currency;
using revenue::TFACTTMP;

namespace {

using zeptest::Sim;

// Amounts are built from decimal text, so 2459.20 does not pass through a binary floating-point
// value on its way to a comparison.
Currency Money(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

// One line of the draft as the clerk types it.
struct LineInput {
    const char* quantity;
    const char* description;
    const char* price;
    // It is matched by value against the keys of the VAT list, so it must be written as a fraction
    // that the list offers: 0.16, not 16.
    const char* vat;   // rate, "0" or "0.16"
};

// What the clerk saw on the draft screen before closing it.
struct CapturedDraft {
    // Set as the last step of the capture. An assertion that leaves the capture early keeps it
    // false, and the test then stops before using the other fields.
    bool done = false;
    // The total is kept both as shown, such as "2,459.20", and as a number. The shown text is
    // later looked for in the panel, the query and the report.
    QString series, number, totalShown;
    Currency total;
};

// Holds the two screens that stay open between steps and the record of prompts asked for. The
// helpers work on these members, so OpenPanel or OpenQuery must come before the helpers of that
// screen.
class ClerkFlow : public zeptest::StampingTest {
protected:
    // Besides the document and draft tables, the reset list names the client and income-item
    // tables that SetUp adds rows to.
    ClerkFlow()
        : StampingTest({.demo = true,
                        .resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT"), QStringLiteral("ZEP.FACT2"),
                                        QStringLiteral("ZEP.FACTTMP1"), QStringLiteral("ZEP.FACTTMP"),
                                        QStringLiteral("ZEP.CATEMP"), QStringLiteral("CATALOGOS.V_PARTIDA")}},
                       // the datastores of the revenue program
                       {QStringLiteral("KELD2015"), QStringLiteral("empleados"), QStringLiteral("finan"),
                        QStringLiteral("cataoracle"), QStringLiteral("keld"), QStringLiteral("Default")})
    {
    }

    void SetUp() override
    {
        StampingTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // No prompt may come up: every key is chosen in its cell.
        previousPrompt_ = revenue::drafts::SetPromptHandler([this](const QString& prompt) {
            prompts << prompt;
            return QString();
        });
        // The client of the diverse-clients catalog and this year's income item.
        year_ = qv::clock::Today().year();
        // Client 10 belongs to branch 1 and unit 1, the pair the panel is opened with. Its name
        // and RFC are compared again on the draft screen, and the name also in the issued document
        // and the report.
        QStringList rows{QStringLiteral(
            "INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, "
            "NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) VALUES "
            "(1, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'AV. REVOLUCION 10', 'SAN ANGEL', "
            "'CIUDAD DE MEXICO', '012180001234567890', 3, 3, 'PUE', 'G03', '01000')")};
        // The item is added when the table has none for this year, which avoids a second row with
        // the same key. 41010001 is the item typed on each draft line.
        if (Peek(QStringLiteral("SELECT COUNT(*) FROM CATALOGOS.V_PARTIDA WHERE PARTAYO = %1 AND PARTCVE = 41010001")
                     .arg(year_)) == QLatin1String("0"))
            rows << QStringLiteral("INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, "
                                   "CAPITCVE, CONCPTCVE) VALUES (%1, 41010001, 'I', 2, 'VENTA DE MERCANCIAS', 41000000, "
                                   "41010000)")
                        .arg(year_);
        Exec(rows);
    }

    void TearDown() override
    {
        // A failed assertion can end the test with a screen still open, so each one is unloaded
        // before it is destroyed. This happens while the replaced prompt handler is still in place
        // and before the base class tears down.
        if (query_ && query_->isOpen())
            query_->Unload();
        query_.reset();
        if (panel_ && panel_->isOpen())
            panel_->Unload();
        panel_.reset();
        // The test leaves the report viewer open, so it is removed here and cannot be counted
        // among the viewers of the next run.
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            delete v;
        revenue::drafts::SetPromptHandler(std::move(previousPrompt_));
        StampingTest::TearDown();
    }

    QString Trace() const { return messages.join(QStringLiteral(" | ")); }

    // ---- the fiscal-documents panel

    void OpenPanel()
    {
        panel_ = std::make_unique<revenue::WABCFACTURAS>();
        panel_->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        // These values come back as the key of the draft: branch 1, unit 1 and warehouse 0 are in
        // the test's queries, and the user CAPTURA is expected in UsrCapturaTMP.
        short branch = 1, unit = 1, warehouse = 0;
        QString environment = QStringLiteral("Produccion"), user = QStringLiteral("CAPTURA");
        panel_->QVObjDsp(branch, unit, warehouse, environment, user);
        Pump();
        ASSERT_TRUE(panel_->isOpen());
    }
    void PanelClick(const char* button)
    {
        QPushButton* b = panel_->Button(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        Pump();
    }
    void PanelTick(const char* control)
    {
        auto* b = qobject_cast<QAbstractButton*>(panel_->Control(QString::fromLatin1(control)));
        ASSERT_TRUE(b) << control;
        // The click lands near the left edge, where the indicator is. The centre of a wide radio
        // button can lie past its label, where a click has no effect.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
        Pump();
    }
    void PanelType(const char* control, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(panel_->Control(QString::fromLatin1(control)));
        ASSERT_TRUE(e) << control;
        e->setFocus();
        // Selecting first makes the typed text replace the old one. The focus stays in the field,
        // so the entry is not left until a later step moves on.
        e->selectAll();
        QTest::keyClicks(e, text);
        Pump();
    }
    int PanelRowOf(const QString& number) const
    {
        // Column 3 holds the document number, compared as text with its leading zeros. The result
        // is -1 when no row matches, which the test also uses to prove that an issued draft has
        // left the list.
        QAbstractTableModel* m = panel_->Model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 3), Qt::DisplayRole).toString() == number)
                return r;
        return -1;
    }

    // ---- the draft screen, opened by the panel's add button and waited for

    // Presses the add button; while the panel waits for the draft screen the
    // clerk captures the draft and closes the screen.
    CapturedDraft AddInvoice(const QList<LineInput>& lines)
    {
        CapturedDraft out;
        bool seen = false;
        // The click on the add button does not return until the draft screen closes, so the
        // capture has to run from a timer inside that wait.
        QTimer poll;
        // The handler uses locals by reference. The timer is declared after them and so destroyed
        // first, which ends the connection while they still exist.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* s = qobject_cast<TFACTTMP*>(frame->ActiveScreen());
            // The active screen may still be the panel, in which case the cast gives null and the
            // next tick tries again. The flag keeps the capture from starting twice, since it
            // processes events itself.
            if (!s || !s->isOpen() || seen)
                return;
            seen = true;
            poll.stop();
            Capture(*s, lines, out);
            // The confirmed capture leaves a new blank draft on the screen, so the screen still
            // has to be closed with its cancel button.
            if (s->isLoaded())
                QTest::mouseClick(qobject_cast<QPushButton*>(s->Control(QStringLiteral("Btn_cancel"))),
                                  Qt::LeftButton);
            Pump();
            // A screen that stays loaded would keep the add button's click waiting for ever, so it
            // is reported and then unloaded by force.
            if (s->isLoaded()) {
                ADD_FAILURE() << "the draft screen did not close: " << Trace().toStdString();
                s->Unload();
            }
        });
        poll.start(10);
        PanelClick("qvBtn30");
        // Needed when the draft screen never opened: the handler has then not stopped the timer.
        poll.stop();
        EXPECT_TRUE(seen) << "the draft screen did not open: " << Trace().toStdString();
        return out;
    }

    template <class W = QWidget>
    static W* Ctl(TFACTTMP& s, const char* name)
    {
        // The result is null both for an unknown name and for a control of another type.
        return qobject_cast<W*>(s.Control(QString::fromLatin1(name)));
    }
    static void Focus(TFACTTMP& s, const char* name)
    {
        // Moving the focus makes the screen process the field just left. The client's name and
        // RFC, for instance, are there once the focus has gone from edtCliente to edtComent.
        Ctl(s, name)->setFocus();
        Pump();
    }

    // The assertion on the level returns from here with the draft not marked as done. The caller
    // then still closes the screen.
    void Capture(TFACTTMP& s, const QList<LineInput>& lines, CapturedDraft& out)
    {
        // A new draft: blank header, today's date, the unit's invoice series.
        Focus(s, "chkFletes");
        EXPECT_EQ(s.Mode(), "INS");
        EXPECT_EQ(Ctl<QLineEdit>(s, "edtFecha")->text(), qv::clock::Today().toString(QStringLiteral("dd/MM/yyyy")));
        // Series and number are read now because the final confirm replaces this draft with the
        // next blank one.
        out.series = Ctl<QLineEdit>(s, "edtSerie")->text().trimmed();
        out.number = Ctl<QLineEdit>(s, "edtNumDocto")->text().trimmed();
        // The client fills name, RFC and the SAT keys.
        auto* client = Ctl<QLineEdit>(s, "edtCliente");
        Focus(s, "edtCliente");
        client->selectAll();
        QTest::keyClicks(client, QStringLiteral("10"));
        Focus(s, "edtComent");
        EXPECT_EQ(Ctl<QLineEdit>(s, "edtNomCliente")->text(), "DISTRIBUIDORA SAN ANGEL SA");
        EXPECT_EQ(Ctl<QLineEdit>(s, "edtRFC")->text(), "DSA900101AB1");
        QTest::keyClicks(Ctl<QLineEdit>(s, "edtComent"), QStringLiteral("entrega en almacen central"));
        // Enter: the header is written, the lines are entered.
        s.QVMoveMnu(7);
        Pump();
        ASSERT_EQ(s.Level(), 2) << Trace().toStdString();
        // Each line typed into the grid's cell editors; the lists' entries
        // chosen in their drop-downs.
        QTableView* grid = s.GridView();
        // Looks up the entry by key and picks it by position, so the drop-down must show its rows
        // in the order of ListEntries. A key that is not listed gives false, which the callers
        // report.
        const auto choose = [&](int row, int column, const char* list, const QVariant& key) {
            const auto entries = s.ListEntries(QString::fromLatin1(list));
            for (int i = 0; i < entries.size(); ++i) {
                const QVariant& k = entries[i].first;
                // Currency keys are compared as amounts, so the number of decimals does not
                // matter. Other keys are compared as text after trimming the list's side, which
                // means the wanted key must be passed without blanks.
                const bool same = k.typeId() == qMetaTypeId<Currency>() ? k.value<Currency>() == key.value<Currency>()
                                                                         : k.toString().trimmed() == key.toString();
                if (same) {
                    gridtest::Click(grid, row, column);
                    return gridtest::ChooseRow(i);
                }
            }
            return false;
        };
        int row = 0;
        for (const LineInput& l : lines) {
            gridtest::TypeIn(grid, row, TFACTTMP::ColArea, QStringLiteral("10"));
            gridtest::TypeIn(grid, row, TFACTTMP::ColCantidad, QString::fromLatin1(l.quantity));
            EXPECT_TRUE(choose(row, TFACTTMP::ColProdServ, "prodserv", QStringLiteral("50131702")));
            gridtest::TypeIn(grid, row, TFACTTMP::ColDescrip, QString::fromLatin1(l.description));
            gridtest::TypeIn(grid, row, TFACTTMP::ColPartida, QStringLiteral("41010001"));
            gridtest::TypeIn(grid, row, TFACTTMP::ColPunit, QString::fromLatin1(l.price));
            EXPECT_TRUE(choose(row, TFACTTMP::ColUnidad, "unidad", QStringLiteral("H87")));
            EXPECT_TRUE(choose(row, TFACTTMP::ColIva, "iva", QVariant::fromValue(Money(l.vat))));
            EXPECT_TRUE(choose(row, TFACTTMP::ColIeps, "ieps", QVariant::fromValue(Currency())));
            // The key goes to the grid after the last cell of the row. Without it the next line
            // would have no row to be typed into.
            gridtest::Key(Qt::Key_Return);   // the row is checked and written, the next one offered
            Pump();
            ++row;
        }
        // Checked before the final confirm, so a message or prompt raised by the header or a line
        // is reported as such.
        EXPECT_TRUE(messages.isEmpty()) << Trace().toStdString();
        EXPECT_TRUE(prompts.isEmpty()) << prompts.join(QStringLiteral(", ")).toStdString();
        // Taken before the confirm for the same reason as the number: afterwards the screen shows
        // the next draft.
        out.totalShown = Ctl<QLineEdit>(s, "edtTotal")->text();
        out.total = s.Totals().roundedTotal;
        // The confirm ends the new draft: committed, the next blank one offered.
        s.QVMoveMnu(7);
        Pump();
        EXPECT_EQ(s.Level(), 1) << Trace().toStdString();
        out.done = true;
    }

    // ---- the document query panel

    void OpenQuery()
    {
        query_ = std::make_unique<revenue::WCONSULTAFACTURAS>();
        query_->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        query_->QVObjDsp(branch, unit);
        Pump();
        ASSERT_TRUE(query_->isOpen());
    }
    void QueryType(const char* field, const QString& text)
    {
        QLineEdit* e = query_->Field(QString::fromLatin1(field));
        ASSERT_TRUE(e) << field;
        e->setFocus();
        e->selectAll();
        // Clearing the field explicitly also makes an empty text work, since typing nothing would
        // leave the selected text in place.
        e->del();
        QTest::keyClicks(e, text);
        // This helper cannot enter a value in edtQVVFecha itself, because the focus would not
        // leave that field.
        query_->Field(QStringLiteral("edtQVVFecha"))->setFocus();   // leaving the field reads it
        Pump();
    }
    void QueryClick(const char* button)
    {
        QPushButton* b = query_->Button(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        Pump();
    }
    QString QueryCell(int row, int column) const
    {
        return query_->Model()->data(query_->Model()->index(row, column), Qt::DisplayRole).toString();
    }

    QString Fact(const char* column, const QString& series, const QString& folio)
    {
        // The three values are filled in by one arg call, so a percent sign inside one of them is
        // not taken for a placeholder. The result is trimmed to allow direct comparison with
        // unpadded text.
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = '%2' AND "
                                   "numfact = '%3'")
                        .arg(QString::fromLatin1(column), series, folio))
            .trimmed();
    }
    // Text that is not a number, including an empty result, counts as 0.
    int Count(const QString& sql) { return Peek(sql).trimmed().toInt(); }

    std::unique_ptr<revenue::WABCFACTURAS> panel_;
    std::unique_ptr<revenue::WCONSULTAFACTURAS> query_;
    QStringList prompts;
    int year_ = 0;

private:
    // Kept so that TearDown can put it back; the handler is shared by the whole program, not owned
    // by this fixture.
    revenue::drafts::PromptHandler previousPrompt_;
};

TEST_P(ClerkFlow, CapturesIssuesStampsAndFindsAnInvoice)
{
    OpenPanel();

    // 1. A new invoice for a diverse client, legal person.
    PanelTick("radQVVTipocli_1");
    PanelTick("radQVVTipdoc_0");
    PanelTick("radQVVTipoper_1");
    const CapturedDraft draft = AddInvoice({{"120", "arroz super extra", "14.50", "0"},
                                            {"2", "aceite vegetal caja", "310", "0.16"}});
    ASSERT_TRUE(draft.done) << Trace().toStdString();
    ASSERT_TRUE(panel_->isOpen());
    // 120 x 14.50 + 2 x 310 with 16 % VAT on the second line.
    EXPECT_EQ(draft.total, Money("2459.20"));
    EXPECT_EQ(draft.totalShown, "2,459.20");
    ASSERT_FALSE(draft.series.isEmpty());
    ASSERT_EQ(draft.number.size(), 8) << draft.number.toStdString();
    // The text starts at FROM, so the same condition serves for counting the draft and for reading
    // one of its columns.
    const QString draftKey = QStringLiteral(" FROM ZEP.FACTTMP WHERE emfctmp = 1 AND scfctmp = 1 AND alfctmp = 0 AND "
                                            "numsertmp = '%1' AND numfacttmp = '%2'")
                                 .arg(draft.series, draft.number);
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*)") + draftKey), 1);
    EXPECT_EQ(Peek(QStringLiteral("SELECT UsrCapturaTMP") + draftKey).trimmed(), "CAPTURA");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE emfctmp = 1 AND scfctmp = 1 AND "
                                   "alfctmp = 0 AND numsertmp = '%1' AND numfacttmp = '%2'")
                        .arg(draft.series, draft.number)),
              2);

    // 2. The draft is listed in this year's invoices; the clerk selects it and issues it.
    const int lastFolio = Peek(QStringLiteral("SELECT MAX(numfact) FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND "
                                              "numser = '%1' AND tipdoc = 1")
                                   .arg(draft.series))
                              .trimmed()
                              .toInt();
    // The next folio is padded to eight digits: after 41 it is "00000042". With no earlier
    // document the maximum is empty, converts to 0 and gives "00000001".
    const QString folio = QStringLiteral("%1").arg(lastFolio + 1, 8, 10, QLatin1Char('0'));
    PanelType("edtQVVAyofact1", QString::number(year_));
    auto* filter = qobject_cast<QComboBox*>(panel_->Control(QStringLiteral("cmbQVVTipofiltro")));
    ASSERT_TRUE(filter);
    zeptest::Choose(filter, 0);
    Pump();
    // The row is looked up after year and filter are set, since both can change the list and with
    // it the row positions.
    const int row = PanelRowOf(draft.number);
    ASSERT_GE(row, 0) << draft.number.toStdString();
    EXPECT_EQ(panel_->Model()->data(panel_->Model()->index(row, 7), Qt::DisplayRole).toString(), draft.totalShown);
    // The click makes the draft's row current, so the buttons that follow act on this draft.
    zeptest::ClickCell(panel_->Grid(), panel_->Model()->index(row, 2));
    PanelClick("Btn_cance1");
    // Messages from the earlier steps are dropped, so the counts below refer to the issue alone.
    messages.clear();
    PanelClick("qvBtn32");
    EXPECT_EQ(Shown(QStringLiteral("Datos Correctos?")), 1) << Trace().toStdString();
    EXPECT_EQ(Shown(QStringLiteral("Conserve su folio definitivo para entrar a la opción Generación de CFDI en caso de "
                                   "fallo: %1-%2")
                        .arg(draft.series, folio)),
              1)
        << Trace().toStdString();
    EXPECT_EQ(Shown(QStringLiteral("CFDI Generado con Exito")), 1) << Trace().toStdString();
    EXPECT_EQ(Shown(QStringLiteral("NO fue timbrado")), 0);

    // The draft is gone, the document is complete and stamped once.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*)") + draftKey), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numsertmp = '%1' AND numfacttmp = '%2'")
                        .arg(draft.series, draft.number)),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT1 WHERE emfc = 1 AND scfc = 1 AND numser = '%1' AND "
                                   "numfact = '%2'")
                        .arg(draft.series, folio)),
              2);
    const QString uuid = Fact("FolioFiscal", draft.series, folio);
    // A UUID in text form has 32 hexadecimal digits in five groups; the four hyphens bring it to
    // 36 characters.
    EXPECT_EQ(uuid.size(), 36) << uuid.toStdString();
    EXPECT_EQ(uuid.count(QLatin1Char('-')), 4) << uuid.toStdString();
    EXPECT_EQ(Fact("CfdiVersion", draft.series, folio), "3.3");
    EXPECT_EQ(Fact("ncliente", draft.series, folio), "10");
    EXPECT_EQ(Fact("nomcliente", draft.series, folio), "DISTRIBUIDORA SAN ANGEL SA");
    // One stamp in the simulator rules out a second request for the same invoice, and the next
    // check ties the stored UUID to the one given for this series and folio.
    ASSERT_EQ(Sim().Stamped().size(), 1);
    EXPECT_EQ(Sim().UuidOf(draft.series, folio), uuid);
    EXPECT_EQ(PanelRowOf(draft.number), -1);
    ASSERT_TRUE(panel_->isOpen());
    panel_->Unload();

    // 3. The document query: by client, the document with the draft's total.
    OpenQuery();
    QueryType("edtQVVNcliente", QStringLiteral("10"));
    QueryClick("qvBtn30");
    QList<int> rows;
    for (int r = 0; r < query_->Model()->rowCount(); ++r)
        if (QueryCell(r, 2) == folio)
            rows << r;
    // The two lines of the invoice give two rows with the same folio. Each row must show the total
    // of the whole document, not the amount of its line.
    ASSERT_EQ(rows.size(), 2) << "one grid row per document line";
    // Query and report put "$ " before the amount, so the text looked for is "$ 2,459.20".
    const QString totalText = QStringLiteral("$ ") + draft.totalShown;
    for (int r : rows)
        EXPECT_EQ(QueryCell(r, 6), totalText);

    // Its report, printed to a PDF and read back.
    QueryClick("qvBtn29");
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), 1);
    // The directory and the PDF in it are deleted when this object goes out of scope, so the text
    // is extracted before the test ends.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("consulta.pdf"));
    ASSERT_TRUE(qv::report::WritePdf(viewers.first()->document(), pdf));
    const QString text = zeptest::PdfText(pdf, {QStringLiteral("-layout")});
    EXPECT_TRUE(text.contains(QStringLiteral("CONSULTA DE DOCUMENTOS FISCALES"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DISTRIBUIDORA SAN ANGEL SA"))) << text.toStdString();
    // The total is expected once for each of the two rows, so a missing or repeated row in the
    // report changes the count.
    EXPECT_EQ(text.count(totalText), 2) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ClerkFlow, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
