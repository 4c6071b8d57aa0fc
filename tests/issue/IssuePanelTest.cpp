// The fiscal-documents panel driven like a clerk: list the drafts of a year
// and type, select one and change, delete or issue it (folio, copy, stamping
// against the services simulator), and the refusals on the way.
#include "IssueDb.h"

#include "tests/screens/GridDriver.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "revenue/drafts/TFACTTMP.h"
#include "revenue/issue/WABCFACTURAS.h"
#include "runtime/core/Currency.h"
#include "runtime/ui/MainForm.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace issuetest;

namespace {

class IssuePanel : public IssueDbTest {
protected:
    void SetUp() override
    {
        IssueDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        panel = std::make_unique<revenue::WABCFACTURAS>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel->QVObjDsp(short(1), short(1), short(0), QStringLiteral("Produccion"), QStringLiteral("ADMIN"));
        Pump();
        ASSERT_TRUE(panel->isOpen());
    }
    void TearDown() override
    {
        if (panel && panel->isOpen())
            panel->Unload();
        panel.reset();
        IssueDbTest::TearDown();
    }

    void Type(const char* control, const char* text)
    {
        auto* e = qobject_cast<QLineEdit*>(panel->Control(QString::fromLatin1(control)));
        ASSERT_TRUE(e) << control;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(text));
        Pump();
    }
    void Filter(int entry)   // 0 "Facturas", 1 "Notas de Crédito", 2 "Notas de Cargo"
    {
        auto* c = qobject_cast<QComboBox*>(panel->Control(QStringLiteral("cmbQVVTipofiltro")));
        ASSERT_TRUE(c);
        zeptest::Choose(c, entry);
        Pump();
    }
    void Click(const char* button)
    {
        QPushButton* b = panel->Button(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        Pump();
    }
    void Tick(const char* control)
    {
        auto* b = qobject_cast<QAbstractButton*>(panel->Control(QString::fromLatin1(control)));
        ASSERT_TRUE(b) << control;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
        Pump();
    }
    QString Cell(int row, int column) const
    {
        return panel->Model()->data(panel->Model()->index(row, column), Qt::DisplayRole).toString();
    }
    int RowOf(const char* number) const
    {
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            if (Cell(r, 3) == QString::fromLatin1(number))
                return r;
        return -1;
    }
    // A draft of series ZT as the clerk captured it: 120 x 14.50 and 15.5 x 98.75, no VAT.
    void CapturedDraft(const char* number, int client = 10, int tipdoc = 1)
    {
        InsertDraft({.number = number, .tipdoc = tipdoc, .lines = {{"120", "14.5"}, {"15.5", "98.75"}}, .client = client});
    }
    // Lists the invoices of 2023, selects the draft and presses the issue button.
    void IssueDraft(const char* number)
    {
        Type("edtQVVAyofact1", "2023");
        Filter(0);
        const int row = RowOf(number);
        ASSERT_GE(row, 0) << number;
        gridtest::Click(panel->Grid(), row, 3);
        ASSERT_EQ(panel->Grid()->currentIndex().row(), row);
        Click("Btn_cance1");
        Click("qvBtn32");
    }
    // Lists the invoices of 2023 and chooses the draft: a click on its row,
    // then "Aceptar".
    void ChooseDraft(const char* number)
    {
        Type("edtQVVAyofact1", "2023");
        Filter(0);
        const int row = RowOf(number);
        ASSERT_GE(row, 0) << number;
        gridtest::Click(panel->Grid(), row, 3);
        ASSERT_EQ(panel->Grid()->currentIndex().row(), row);
        Click("Btn_cance1");
    }
    // Presses a button of the panel that opens the draft screen and waits for
    // it; the clerk works on the screen while the panel waits. False when the
    // screen never showed.
    bool OnDraftScreen(const char* button, const std::function<void(revenue::TFACTTMP&)>& work)
    {
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* s = qobject_cast<revenue::TFACTTMP*>(frame->ActiveScreen());
            if (seen || !s || !s->isOpen() || s->isInitialising())
                return;
            seen = true;
            poll.stop();
            work(*s);
            if (s->isLoaded()) {
                ADD_FAILURE() << "the draft screen stayed open: " << messages.join(" | ").toStdString();
                s->Unload();
            }
        });
        poll.start(10);
        Click(button);
        poll.stop();
        return seen;
    }
    QString Fact(const char* column, const char* series, const char* folio)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE numser = '%2' AND numfact = '%3'")
                        .arg(QString::fromLatin1(column), QString::fromLatin1(series), QString::fromLatin1(folio)))
            .trimmed();
    }

    std::unique_ptr<revenue::WABCFACTURAS> panel;
};

TEST_P(IssuePanel, ListsDraftsOfTheYearAndTypeWithTheirTotals)
{
    CapturedDraft("00000101");
    InsertDraft({.number = "00000102", .lines = {{"1", "4500", "0.16"}}, .client = 200});
    CapturedDraft("00000103", 10, 3);
    EXPECT_EQ(panel->Model()->rowCount(), 0);   // no year, no type: nothing listed
    Type("edtQVVAyofact1", "2023");
    EXPECT_EQ(panel->Model()->rowCount(), 0);   // a year without a type lists nothing either
    Filter(0);
    ASSERT_EQ(panel->Model()->rowCount(), 2);
    const int row = RowOf("00000101");
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(row, 2), "ZT");
    EXPECT_EQ(Cell(row, 4), "01/06/2023");
    EXPECT_EQ(Cell(row, 6), "DISTRIBUIDORA SAN ANGEL SA");
    EXPECT_EQ(Cell(row, 7), "3,270.63");   // 120 x 14.50 + 15.5 x 98.75 (1530.625 to cents), no VAT
    EXPECT_EQ(Cell(RowOf("00000102"), 7), "5,220.00");
    Filter(1);
    EXPECT_EQ(panel->Model()->rowCount(), 1);
    // The client number is a lower bound.
    Filter(0);
    Type("edtQVVFnumcli", "11");
    ASSERT_EQ(panel->Model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 3), "00000102");
    Type("edtQVVFnumcli", "201");
    EXPECT_EQ(panel->Model()->rowCount(), 0);
}

// The list reads a page of drafts with their lines, the next page as the grid
// scrolls and the rest at Ctrl+End; the fiscal year runs from its first
// second to its last.
TEST_P(IssuePanel, ListsTheDraftsAPageAtATime)
{
    const auto header = [](const char* series, int number, const char* date) {
        return QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                              "tipdoctmp, fecfacttmp, nclientetmp, nomclientetmp, DesctoTmp, retbantmp, factretentmp) "
                              "VALUES (1, 1, 0, '%1', '%2', 2, 1, '%3', 10, 'CLIENTE', 0, 0, 0)")
            .arg(QString::fromLatin1(series), QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')),
                 QString::fromLatin1(date));
    };
    QStringList sql;
    // ZP 00001001 ... 00001205 total 1001.00 ... 1205.00; 00001206 has no lines.
    for (int n = 1001; n <= 1206; ++n) {
        sql << header("ZP", n, "2023-06-01 00:00:00");
        if (n <= 1205)
            sql << QStringLiteral("INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                                  "tipdoctmp, consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp) "
                                  "VALUES (1, 1, 0, 'ZP', '%1', 2, 1, 1, 1, %2, 0, 0, 0)")
                       .arg(n, 8, 10, QLatin1Char('0'))
                       .arg(n);
    }
    sql << header("ZQ", 1, "2023-01-01 00:00:00") << header("ZQ", 2, "2023-12-31 23:59:59")
        << header("ZQ", 3, "2022-12-31 23:59:59") << header("ZQ", 4, "2024-01-01 00:00:00");
    Exec(sql);

    Type("edtQVVAyofact1", "2023");
    Filter(0);
    EXPECT_EQ(panel->Model()->rowCount(), revenue::WABCFACTURAS::PageSize);
    EXPECT_TRUE(panel->Model()->canFetchMore({}));   // more to come as the grid scrolls
    EXPECT_EQ(Cell(0, 3), "00001001");
    EXPECT_EQ(Cell(99, 7), "1,100.00");

    // Scrolling to the end of what is shown brings the next page.
    QTableView* grid = panel->Grid();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    Pump();
    EXPECT_EQ(panel->Model()->rowCount(), 2 * revenue::WABCFACTURAS::PageSize);
    EXPECT_EQ(Cell(150, 7), "1,151.00");

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    Pump();
    EXPECT_FALSE(panel->Model()->canFetchMore({}));
    ASSERT_EQ(panel->Model()->rowCount(), 208);
    EXPECT_EQ(grid->currentIndex().row(), 207);
    EXPECT_EQ(Cell(RowOf("00001205"), 7), "1,205.00");
    EXPECT_EQ(Cell(RowOf("00001206"), 7), "0.00");   // a draft without lines
    EXPECT_GE(RowOf("00000001"), 0);
    EXPECT_GE(RowOf("00000002"), 0);
    EXPECT_LT(RowOf("00000003"), 0);
    EXPECT_LT(RowOf("00000004"), 0);
}

// A heading sorts the whole list, the drafts not read yet included: the
// last draft of the year heads the list sorted down by folio.
TEST_P(IssuePanel, AHeadingSortsEveryDraftOfTheList)
{
    QStringList sql;
    for (int n = 1001; n <= 1150; ++n)
        sql << QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                              "tipdoctmp, fecfacttmp, nclientetmp, nomclientetmp, DesctoTmp, retbantmp, factretentmp) "
                              "VALUES (1, 1, 0, 'ZP', '%1', 2, 1, '2023-06-01 00:00:00', 10, 'CLIENTE', 0, 0, 0)")
                   .arg(n, 8, 10, QLatin1Char('0'));
    Exec(sql);
    Type("edtQVVAyofact1", "2023");
    Filter(0);
    ASSERT_EQ(panel->Model()->rowCount(), revenue::WABCFACTURAS::PageSize);
    zeptest::ClickHeading(panel->Grid(), 3);   // up (as listed)
    zeptest::ClickHeading(panel->Grid(), 3);   // down
    Pump();
    ASSERT_EQ(panel->Model()->rowCount(), 150);
    EXPECT_EQ(Cell(0, 3), "00001150");
    EXPECT_EQ(Cell(149, 3), "00001001");
}

// "Modificar" opens the draft screen on the chosen draft; what the clerk
// changes there is in the draft and, once the list is read again (F5), in
// its total.
TEST_P(IssuePanel, ModifiedDraftKeepsTheChangeInTheDatabaseAndTheList)
{
    // The draft's client in the unit's catalog of diverse clients.
    Exec({QStringLiteral("INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, "
                         "NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) "
                         "VALUES (1, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'AV. REVOLUCION 10', "
                         "'SAN ANGEL', 'CIUDAD DE MEXICO', ' ', 3, 3, 'PUE', 'G03', '01000')")});
    // Drafts are kept under the unit's series of their type ("FC" for the
    // invoices of the demo unit): the draft screen reads them under it.
    InsertDraft({.series = "FC", .number = "00000101", .lines = {{"120", "14.5"}, {"15.5", "98.75"}}});
    // 3 x 33.33 = 99.99 and VAT 16 % = 15.9984 -> 16.00: 115.99.
    InsertDraft({.series = "FC", .number = "00000102", .lines = {{"3", "33.33", "0.16"}}});
    ChooseDraft("00000102");
    EXPECT_EQ(Cell(RowOf("00000102"), 7), "115.99");
    const bool opened = OnDraftScreen("qvBtn28", [this](revenue::TFACTTMP& s) {
        const auto text = [&s](const char* name) {
            auto* e = qobject_cast<QLineEdit*>(s.Control(QString::fromLatin1(name)));
            return e ? e->text().trimmed() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
        };
        const auto focus = [&s](const char* name) {
            s.Control(QString::fromLatin1(name))->setFocus();
            Pump();
        };
        const auto press = [&s](const char* name) {
            QTest::mouseClick(qobject_cast<QPushButton*>(s.Control(QString::fromLatin1(name))), Qt::LeftButton);
            Pump();
        };
        EXPECT_EQ(s.Mode(), "UPD");
        EXPECT_EQ(text("edtSerie"), "FC");
        EXPECT_EQ(text("edtNumDocto"), "00000102");
        // The header check reads the draft.
        focus("edtComent");
        EXPECT_EQ(text("edtCliente"), "10");
        EXPECT_EQ(text("edtNomCliente"), "DISTRIBUIDORA SAN ANGEL SA");
        EXPECT_EQ(text("edtSubtotal"), "99.99");
        EXPECT_EQ(text("edtTotal"), "115.99");
        // 10 % off: 99.99 - 10.00 + VAT 16 % of 89.99 (14.3984 -> 14.40) = 104.39.
        auto* discount = qobject_cast<QLineEdit*>(s.Control(QStringLiteral("edtDescto")));
        ASSERT_TRUE(discount);
        focus("edtDescto");
        discount->selectAll();
        QTest::keyClicks(discount, QStringLiteral("10"));
        focus("edtComent");
        EXPECT_EQ(text("edtTotal"), "104.39");
        press("qvBtn51");   // the header is written, the lines are entered
        ASSERT_EQ(s.Level(), 2) << messages.join(" | ").toStdString();
        press("Btn_cancel");   // leaving the lines commits and closes
    });
    ASSERT_TRUE(opened) << messages.join(" | ").toStdString();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(Shown("No se encontró el registro"), 0) << messages.join(" | ").toStdString();
    EXPECT_EQ(qv::Currency::fromText(Peek("SELECT DesctoTmp FROM ZEP.FACTTMP WHERE numsertmp = 'FC' AND numfacttmp = '00000102'")),
              qv::Currency::fromInt(10));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numsertmp = 'FC' AND numfacttmp = '00000102'"), 1);
    // The list read again shows the new total; the other draft is untouched.
    panel->Grid()->setFocus();
    QTest::keyClick(panel->Grid(), Qt::Key_F5);
    Pump();
    ASSERT_EQ(panel->Model()->rowCount(), 2);
    EXPECT_EQ(Cell(RowOf("00000102"), 7), "104.39");
    EXPECT_EQ(Cell(RowOf("00000101"), 7), "3,270.63");
}

// "Eliminar" on the chosen draft asks first; No keeps it, Yes takes the
// draft and its lines away, and the list read again no longer shows it.
TEST_P(IssuePanel, DeletedDraftLeavesTheDatabaseAndTheList)
{
    for (const char* number : {"00000101", "00000102"})
        InsertDraft({.series = "FC", .number = number, .lines = {{"120", "14.5"}, {"15.5", "98.75"}}});
    const auto countOf = [this](const char* table, const char* number) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.%1 WHERE numsertmp = 'FC' AND numfacttmp = '%2'")
                         .arg(QString::fromLatin1(table), QString::fromLatin1(number)));
    };
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "answered Yes" : "answered No");
        ChooseDraft("00000102");
        answerYes = yes;
        messages.clear();
        Click("qvBtn27");
        answerYes = true;
        EXPECT_EQ(Shown("Eliminar toda la información enTabla Temporal de Documentos Fiscales  (Maestro)?"), 1)
            << messages.join(" | ").toStdString();
        EXPECT_EQ(countOf("FACTTMP", "00000102"), yes ? 0 : 1);
        EXPECT_EQ(countOf("FACTTMP1", "00000102"), yes ? 0 : 2);
        EXPECT_EQ(countOf("FACTTMP", "00000101"), 1);
        EXPECT_EQ(countOf("FACTTMP1", "00000101"), 2);
        ASSERT_TRUE(panel->isOpen());
        // The list is read again at once, the year cleared with the selection:
        // nothing is listed until the year is typed again.
        EXPECT_EQ(panel->Model()->rowCount(), 0);
        Type("edtQVVAyofact1", "2023");
        EXPECT_EQ(panel->Model()->rowCount(), yes ? 1 : 2);
        EXPECT_GE(RowOf("00000101"), 0);
        EXPECT_EQ(RowOf("00000102") >= 0, !yes);
    }
}

TEST_P(IssuePanel, IssuedDraftGetsTheNextFolioIsStampedAndLeavesTheList)
{
    CapturedDraft("00000101");
    CapturedDraft("00000102");
    InsertIssued("ZT", "00000002", 1);
    IssueDraft("00000101");
    ASSERT_EQ(Shown("Conserve su folio definitivo para entrar a la opción Generación de CFDI en caso de fallo: ZT-00000003"), 1)
        << messages.join(" | ").toStdString();
    EXPECT_EQ(Shown("Datos Correctos?"), 1);
    EXPECT_EQ(Shown("CFDI Generado con Exito"), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Shown("NO fue timbrado"), 0);
    // The draft is gone, the document complete with its UUID.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZT' AND numfacttmp = '00000101'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numsertmp = 'ZT' AND numfacttmp = '00000101'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'ZT' AND numfact = '00000003'"), 2);
    const QString uuid = Fact("FolioFiscal", "ZT", "00000003");
    EXPECT_TRUE(LooksLikeUuid(uuid)) << uuid.toStdString();
    EXPECT_EQ(uuid, Sim().UuidOf("ZT", "00000003"));
    EXPECT_EQ(Fact("CfdiVersion", "ZT", "00000003"), "3.3");
    EXPECT_EQ(Fact("nomcliente", "ZT", "00000003"), "DISTRIBUIDORA SAN ANGEL SA");
    // The list no longer shows it; year and type are kept.
    EXPECT_EQ(panel->Model()->rowCount(), 1);
    EXPECT_EQ(RowOf("00000101"), -1);
}

TEST_P(IssuePanel, StampingFailureLeavesTheIssuedDocumentCompleteAndUnstamped)
{
    struct Case {
        const char* what;
        std::function<void()> service;
    } cases[] = {
        {"refused", [] { Sim().Refuse(); }},
        {"service down", [] { Sim().HttpError(zeptest::Simulator::Main, 503); }},
        {"SOAP fault", [] { Sim().Fault(zeptest::Simulator::Main); }},
    };
    const char* drafts[] = {"00000101", "00000102", "00000103"};
    for (const char* d : drafts)
        CapturedDraft(d);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].what);
        Sim().Reset();
        cases[i].service();
        messages.clear();
        IssueDraft(drafts[i]);
        const QByteArray folio = QStringLiteral("%1").arg(1 + i, 8, 10, QLatin1Char('0')).toLatin1();
        EXPECT_EQ(Shown("NO fue timbrado"), 1) << messages.join(" | ").toStdString();
        // The option that stamps it, by its caption in the menu.
        EXPECT_EQ(Shown("Con su folio definitivo puede timbrarlo desde la opción Documentos Pendientes x Timbrar."),
                  1);
        EXPECT_EQ(Shown("CFDI Generado con Exito"), 0);
        EXPECT_EQ(Fact("FolioFiscal", "ZT", folio.constData()), "");
        EXPECT_EQ(Fact("nomcliente", "ZT", folio.constData()), "DISTRIBUIDORA SAN ANGEL SA");
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'ZT' AND numfact = '%1'")
                            .arg(QString::fromLatin1(folio))),
                  2);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZT' AND numfacttmp = '%1'")
                            .arg(QString::fromLatin1(drafts[i]))),
                  0);
        EXPECT_TRUE(Sim().Stamped().isEmpty());
        ASSERT_TRUE(panel->isOpen());
    }
}

TEST_P(IssuePanel, DraftWithoutAPositiveTotalIsRefusedAndThePanelCloses)
{
    InsertDraft({.number = "00000105", .lines = {{"1", "0", "0.16"}}});
    IssueDraft("00000105");
    EXPECT_EQ(Shown("Ese Documento no se puede imprimir porque tiene un valor de 0 o negativo"), 1);
    EXPECT_EQ(Shown("Conserve su folio definitivo"), 0);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZT' AND numfacttmp = '00000105'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'ZT'"), 0);
}

TEST_P(IssuePanel, SubstitutionOfASubstitutedDocumentIsRefused)
{
    InsertIssued("ZS", "00000001", 1, "6F0A3C1E-1111-4222-8333-944455566677", 1);
    const int drafts = Count("SELECT COUNT(*) FROM ZEP.FACTTMP");
    Tick("radQVVTipocli_1");
    Tick("radQVVTipdoc_0");
    Tick("radQVVTipoper_1");
    Tick("chkQVVTiposustitucion");
    Type("edtQVVNoserie", "ZS");
    Type("edtQVVNofolio", "00000001");
    Click("qvBtn30");
    EXPECT_EQ(Shown("El Documento Fue Previamente Sustituido"), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP"), drafts);
    EXPECT_EQ(panel->QVVTiposustitucion, 0);   // the selection is cleared
    EXPECT_TRUE(panel->isOpen());
}

TEST_P(IssuePanel, ActionsNeedTheirSelection)
{
    struct Case {
        const char* button;
        const char* message;
    } cases[] = {
        {"qvBtn32", "Necesita Seleccionar el Registro a Imprimir!"},
        {"qvBtn28", "Necesita el Tipo de Cliente y/o el Tipo de Documento!"},
        {"qvBtn27", "Necesita el Tipo de Cliente y/o el Tipo de Documento!"},
        {"qvBtn30", "Necesita el Tipo de Cliente y/o el Tipo de Documento!"},
    };
    for (const Case& c : cases) {
        messages.clear();
        Click(c.button);
        EXPECT_EQ(Shown(QString::fromUtf8(c.message)), 1) << c.button << " " << messages.join(" | ").toStdString();
    }
    Tick("radQVVTipocli_1");
    Tick("radQVVTipdoc_0");
    messages.clear();
    Click("qvBtn30");
    EXPECT_EQ(Shown("Debe seleccionar el Tipo de Persona"), 1);
}

// A stored draft whose text is longer than the document's column (written
// before the screens checked their texts, or by another program: the embedded
// engine keeps it, the server's draft column refuses it) is refused before the
// issue takes a folio, naming the line and the field; a text that fits once
// its trailing blanks are left is issued.
TEST_P(IssuePanel, ADraftTextLongerThanItsColumnIsRefusedBeforeTheIssueStarts)
{
    const QString long920 = QString(920, QLatin1Char('X'));
    const struct {
        const char* number;
        QString change;    // made on the stored draft
        bool fits;
        const char* told;  // when it does not fit
    } cases[] = {
        {"00000101",
         QStringLiteral("UPDATE ZEP.FACTTMP1 SET descriptmp = '%1' WHERE numfacttmp = '00000101' AND consfactmp = 2")
             .arg(long920),
         false, "La línea 2 tiene 920 caracteres en \"Descripción\", más de los 250 que admite el campo."},
        {"00000102",
         QStringLiteral("UPDATE ZEP.FACTTMP SET nomclientetmp = '%1' WHERE numfacttmp = '00000102'")
             .arg(QString(151, QLatin1Char('N'))),
         false, "El encabezado tiene 151 caracteres en \"Nombre\", más de los 150 que admite el campo."},
        {"00000103",
         QStringLiteral("UPDATE ZEP.FACTTMP1 SET descriptmp = '%1     ' WHERE numfacttmp = '00000103' AND "
                        "consfactmp = 1")
             .arg(QString(250, QLatin1Char('D'))),
         true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        CapturedDraft(c.number);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        const bool stored = other->exec(c.change) == 0 && other->commit() == 0;
        if (!c.fits && GetParam() == zeptest::Engine::Postgres) {
            EXPECT_FALSE(stored) << "the server's draft column holds no longer text";
            continue;
        }
        ASSERT_TRUE(stored);
        messages.clear();
        IssueDraft(c.number);
        const QString issued =
            Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'ZT' AND nomcliente LIKE 'DISTRIBUIDORA%'"));
        const QString draft = Peek(
            QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZT' AND numfacttmp = '%1'")
                .arg(QString::fromLatin1(c.number)));
        EXPECT_EQ(Shown("Error code"), 0) << messages.join(" | ").toStdString();
        if (c.fits) {
            EXPECT_EQ(draft, "0");
            EXPECT_EQ(Shown("no se emitió"), 0) << messages.join(" | ").toStdString();
            continue;
        }
        EXPECT_EQ(Shown(QStringLiteral("El documento ZT-%1 no se emitió:\n").arg(QString::fromLatin1(c.number)) +
                        QString::fromUtf8(c.told)),
                  1)
            << messages.join(" | ").toStdString();
        EXPECT_EQ(issued, "0");
        EXPECT_EQ(draft, "1");
        EXPECT_TRUE(Sim().Stamped().isEmpty());
        EXPECT_EQ(Shown("Conserve su folio definitivo"), 0);
        ASSERT_TRUE(panel->isOpen());
    }
}

// Another program holds a row the issue writes and does not commit; the
// issue meets it through the program's own "Registro ocupado" window and the
// clerk presses "Cancelar". The issue is given up whole: no document under
// any folio, the draft as it was, the substituted document unmarked, nothing
// stamped, and the clerk told what another program holds (never "CFDI
// Generado con Exito", never the folio notice). Once the other program lets
// go, the same draft is issued under the folio it would have taken. On the
// server the other program holds the draft or the document the draft
// substitutes, which the issue writes after the document; on the embedded
// engine it holds the whole database, and the folio is what waits.
TEST_P(IssuePanel, AnIssueMetByAnotherProgramsRowIsGivenUpWholeAndTold)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    InsertIssued("ZS", "00000001", 1, "6F0A3C1E-1111-4222-8333-944455566677");
    const struct {
        const char* what;
        const char* number;     // of the draft
        bool substitutes;       // the draft substitutes ZS-00000001
        QString held;           // what the other program writes
        const char* told;
    } all[] = {
        {"the draft itself", "00000101", false,
         QStringLiteral("UPDATE ZEP.FACTTMP SET comentfacttmp = comentfacttmp WHERE numsertmp = 'ZT' AND numfacttmp = "
                        "'00000101'"),
         "Otro usuario está modificando el documento en captura; no se emitió el documento ZT-00000101. Intente de "
         "nuevo."},
        {"the document it substitutes", "00000102", true,
         QStringLiteral("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'ZS' AND numfact = '00000001'"),
         "Otro usuario está modificando el documento ZS-00000001, que este sustituye; no se emitió el documento "
         "ZT-00000102. Intente de nuevo."},
    };
    const char* database = "No fue posible obtener el folio definitivo de la serie ZT: otra sesión está emitiendo "
                           "documentos de esa serie u ocupando la base de datos. El documento no se emitió; intente "
                           "de nuevo.";
    for (const auto& c : all) {
        SCOPED_TRACE(c.what);
        if (c.substitutes)
            InsertDraft({.number = c.number, .lines = {{"120", "14.5"}, {"15.5", "98.75"}}, .substitutesSeries = "ZS",
                         .substitutesFolio = "00000001"});
        else
            CapturedDraft(c.number);
        messages.clear();
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(c.held), 0) << other->error().message.toStdString();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            IssueDraft(c.number);
            ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(" | ").toStdString();
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(Shown(QString::fromUtf8(server ? c.told : database)), 1) << messages.join(" | ").toStdString();
        EXPECT_EQ(Shown("CFDI Generado con Exito"), 0);
        EXPECT_EQ(Shown("Conserve su folio definitivo"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'ZT'"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'ZT'"), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZT' AND numfacttmp = '%1'")
                            .arg(QString::fromLatin1(c.number))),
                  1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numsertmp = 'ZT' AND numfacttmp = '%1'")
                            .arg(QString::fromLatin1(c.number))),
                  2);
        EXPECT_EQ(Fact("cancelcfd", "ZS", "00000001"), "0");
        EXPECT_TRUE(Sim().Stamped().isEmpty());
        ASSERT_TRUE(panel->isOpen());

        // The other program gone, the draft is issued under the first folio.
        messages.clear();
        IssueDraft(c.number);
        EXPECT_EQ(Shown("CFDI Generado con Exito"), 1) << messages.join(" | ").toStdString();
        EXPECT_EQ(Shown("Conserve su folio definitivo para entrar a la opción Generación de CFDI en caso de fallo: "
                        "ZT-00000001"),
                  1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'ZT' AND numfact = '00000001'"), 2);
        EXPECT_EQ(Fact("cancelcfd", "ZS", "00000001"), c.substitutes ? "1" : "0");
        // Each case starts from no issued ZT document.
        Exec({QStringLiteral("DELETE FROM ZEP.FACT1 WHERE numser = 'ZT'"),
              QStringLiteral("DELETE FROM ZEP.FACT WHERE numser = 'ZT'"),
              QStringLiteral("UPDATE ZEP.FACT SET cancelcfd = 0, numfactx = ' ', numserx = ' ' WHERE numser = 'ZS'")});
        Sim().Reset();
        if (!server)
            break;   // the embedded engine's one case: the database held
    }
}

// "Agregar" takes the new draft's number from its series; another program
// holds the series (on the embedded engine, the database) and the clerk
// presses "Cancelar" in the program's own wait window. No number, no draft:
// the draft screen does not open under an empty number, no credit note is
// copied from the invoice under none, and the clerk is told why, once.
TEST_P(IssuePanel, ADraftWhoseNumberWasNotGivenIsNotMade)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    InsertIssued("ZS", "00000001", 1, "6F0A3C1E-1111-4222-8333-944455566677");
    const struct {
        const char* what;
        const char* docType;      // the radio of the document type
        int tipdoc;
        const char* seriesColumn;  // of the unit's series of that type
        bool related;             // copied from the issued invoice ZS-00000001
    } cases[] = {
        {"a new invoice", "radQVVTipdoc_0", 1, "UopSerFact", false},
        {"a credit note copied from an invoice", "radQVVTipdoc_1", 3, "UopSerNoCre", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString series =
            Peek(QStringLiteral("SELECT %1 FROM ZEP.BCUOPERATIVAS WHERE SucCve = 1 AND UopCve = 1")
                     .arg(QString::fromLatin1(c.seriesColumn)))
                .trimmed();
        ASSERT_FALSE(series.isEmpty());
        const int drafts = Count("SELECT COUNT(*) FROM ZEP.FACTTMP");
        const int lines = Count("SELECT COUNT(*) FROM ZEP.FACTTMP1");
        messages.clear();
        Tick("radQVVTipocli_1");
        Tick(c.docType);
        Tick("radQVVTipoper_1");
        if (c.related) {
            Type("edtQVVNoserie", "ZS");
            Type("edtQVVNofolio", "00000001");
        }
        std::unique_ptr<qv::data::DriverConnection> other;
        if (server) {
            other = HoldSeries(QStringLiteral("ZEP.FACTTMP/1/1/0/%1/%2").arg(series).arg(c.tipdoc));
        } else {
            other = OtherProgram();
            ASSERT_TRUE(other);
            ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'ZS'")), 0)
                << other->error().message.toStdString();
        }
        ASSERT_TRUE(other);
        bool opened = false;
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            opened = OnDraftScreen("qvBtn30", [](revenue::TFACTTMP& screen) { screen.Unload(); });
            ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(" | ").toStdString();
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_FALSE(opened) << "the draft screen opened without a number";
        EXPECT_EQ(Shown(QStringLiteral("No fue posible obtener el número del documento en captura de la serie %1: otra "
                                       "sesión está creando documentos de esa serie u ocupando la base de datos. "
                                       "Intente de nuevo.")
                            .arg(series)),
                  1)
            << messages.join(" | ").toStdString();
        EXPECT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP"), drafts);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1"), lines);
        ASSERT_TRUE(panel->isOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, IssuePanel, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
