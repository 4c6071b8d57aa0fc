// The pending-stamping panel driven like a clerk: the documents the issue
// left unstamped, their totals, stamping them against the services simulator
// (refused, lost answer, stamped meanwhile), cancelling a control folio, the
// SAT complement, and the refusals on the way.
#include "PendingDb.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "tests/screens/GridDriver.h"

#include "revenue/pending_stamping/WABCPORTIMBRAR.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace pendingtest;

namespace {

// Grid columns the clerk sees.
constexpr int ColSeries = 2, ColNumber = 3, ColClient = 5, ColTotal = 7;

class PendingPanel : public PendingDbTest {
protected:
    void SetUp() override
    {
        PendingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Open();
    }
    void TearDown() override
    {
        if (panel && panel->isOpen())
            panel->Unload();
        panel.reset();
        PendingDbTest::TearDown();
    }
    void Open()
    {
        panel = std::make_unique<revenue::WABCPORTIMBRAR>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1, warehouse = 0;
        QString environment = QStringLiteral("Produccion");
        panel->QVObjDsp(branch, unit, warehouse, environment);
        Pump();
        ASSERT_TRUE(panel->isOpen());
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
    void Filter(const char* entry)
    {
        auto* c = qobject_cast<QComboBox*>(panel->Control(QStringLiteral("cmbQVVTipofiltro")));
        ASSERT_TRUE(c);
        const int i = c->findText(QString::fromUtf8(entry));
        ASSERT_GE(i, 0) << entry;
        zeptest::Choose(c, i);
        Pump();
    }
    void Click(const char* button)
    {
        QPushButton* b = panel->Button(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        Pump();
    }
    QString Cell(int row, int column) const
    {
        return panel->Model()->data(panel->Model()->index(row, column), Qt::DisplayRole).toString();
    }
    int Rows() const { return panel->Model()->rowCount(); }
    int RowOf(const char* series, const char* number) const
    {
        for (int r = 0; r < Rows(); ++r)
            if (Cell(r, ColSeries) == QString::fromLatin1(series) && Cell(r, ColNumber) == QString::fromLatin1(number))
                return r;
        return -1;
    }
    QStringList Listed() const
    {
        QStringList out;
        for (int r = 0; r < Rows(); ++r)
            out << Cell(r, ColSeries) + u'-' + Cell(r, ColNumber);
        return out;
    }
    void List(const char* year, const char* type)
    {
        Type("edtQVVAyofact1", year);
        Filter(type);
    }
    // A click on the document's row, then "Aceptar".
    void Choose(const char* series, const char* number)
    {
        const int row = RowOf(series, number);
        ASSERT_GE(row, 0) << series << "-" << number << ": " << Listed().join(", ").toStdString();
        gridtest::Click(panel->Grid(), row, ColNumber);
        Click("Btn_cance1");
    }

    std::unique_ptr<revenue::WABCPORTIMBRAR> panel;
};

TEST_P(PendingPanel, ListsWhatTheIssueLeftUnstampedWithItsTotal)
{
    // Opening: nothing chosen, nothing listed.
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel->Control(QStringLiteral("edtQVVAyofact1")))->text(), "0");
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel->Control(QStringLiteral("edtQVVSucnombre")))->text().isEmpty(), false);
    // A folio null and one cancelled as null; the electronic era begins after 14/11/2017.
    InsertDocument({.folio = "00000001", .date = "2017-11-14", .lines = {{"1", "10"}}});
    InsertDocument({.folio = "00000002", .date = "2017-11-15", .lines = {{"1", "10"}}});
    Exec({"UPDATE ZEP.FACT SET FolioFiscal = NULL, cancelfac = NULL WHERE numser = 'ZP' AND numfact = '00000002'"});

    List("2026", "Facturas");
    // Unstamped, zero total, cut-off folio; not the stamped nor the cancelled one, nor the credit note.
    EXPECT_EQ(Listed(), (QStringList{"PT-00000001", "PT-00000002", "PT-00000003"}));
    EXPECT_EQ(Cell(RowOf("PT", "00000001"), ColTotal), "$ 119.02");
    EXPECT_EQ(Cell(RowOf("PT", "00000002"), ColTotal), "$ 0.00");
    EXPECT_EQ(Cell(RowOf("PT", "00000001"), ColClient), "31");

    Type("edtQVVAyofact1", "2017");
    EXPECT_EQ(Listed(), QStringList{"ZP-00000002"});

    Type("edtQVVAyofact1", "2026");
    Filter("Notas de Crédito");
    EXPECT_EQ(Listed(), QStringList{"PT-00000001"});
    // A client number lists that client and the higher ones.
    Filter("Facturas");
    Type("edtQVVFnumcli", "32");
    EXPECT_EQ(Rows(), 0);
    // The refresh button empties the filters and the list.
    Click("Btn_refres");
    EXPECT_EQ(Rows(), 0);
}

// A year runs from its first day to its last, whatever the time stored; a
// total kept with the document is the one shown; a long list comes by pages.
TEST_P(PendingPanel, AYearTakesItsLastDayAndALongListComesByPages)
{
    InsertDocument({.folio = "00000011", .date = "2025-12-31", .lines = {{"1", "10"}}});
    Exec({"UPDATE ZEP.FACT SET fecfact = '2025-12-31 23:59:59', FolioFiscal = ' ' WHERE numser = 'ZP' "
          "AND numfact = '00000011'"});
    InsertDocument({.folio = "00000012", .date = "2026-01-01", .lines = {{"2", "10"}}});
    Exec({"UPDATE ZEP.FACT SET TotalDocto = 23.20, FolioFiscal = ' ' WHERE numser = 'ZP' AND numfact = '00000012'"});
    for (int i = 0; i < 120; ++i)
        Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                             "nomcliente, rfcfact, fecfact, FolioFiscal, cancelfac, DesctoFact, retban, factreten) "
                             "VALUES (1, 1, 0, 'ZQ', '%1', 2, 1, 10, 'CLIENTE', 'XAXX010101000', "
                             "'2024-06-01 00:00:00', ' ', ' ', 0, 0, 0)")
                  .arg(i + 1, 8, 10, QLatin1Char('0'))});
    List("2025", "Facturas");
    EXPECT_TRUE(Listed().contains("ZP-00000011")) << Listed().join(", ").toStdString();
    EXPECT_FALSE(Listed().contains("ZP-00000012"));
    List("2026", "Facturas");
    EXPECT_FALSE(Listed().contains("ZP-00000011"));
    ASSERT_GE(RowOf("ZP", "00000012"), 0);
    EXPECT_EQ(Cell(RowOf("ZP", "00000012"), ColTotal), "$ 23.20");

    List("2024", "Facturas");
    EXPECT_GE(Rows(), 100);
    EXPECT_LT(Rows(), 120);
    panel->Grid()->setFocus();
    QTest::keyClick(panel->Grid(), Qt::Key_End, Qt::ControlModifier);
    Pump();
    panel->Grid()->scrollToBottom();
    Pump();
    EXPECT_EQ(Rows(), 120);
    EXPECT_EQ(Listed().last(), "ZQ-00000120");
}

TEST_P(PendingPanel, StampedDocumentLeavesTheListWithItsUuidSpread)
{
    List("2026", "Facturas");
    Choose("PT", "00000001");
    messages.clear();
    Click("qvBtn28");
    EXPECT_EQ(Shown("Datos Correctos?"), 1);
    EXPECT_EQ(Shown("CFDI Generado con Exito"), 1) << messages.join(" | ").toStdString();
    const QString uuid = Fact(QStringLiteral("FolioFiscal"), "PT", "00000001");
    EXPECT_TRUE(LooksLikeUuid(uuid)) << uuid.toStdString();
    EXPECT_EQ(uuid, Sim().UuidOf("PT", "00000001"));
    EXPECT_EQ(Sim().Stamps("PT", "00000001"), 1);
    // The stamped amount is the listed total.
    ASSERT_EQ(Sim().Stamped().size(), 1);
    EXPECT_EQ(Sim().Stamped()[0].toObject().value("total").toString().toDouble(), 119.02);
    EXPECT_EQ(RowOf("PT", "00000001"), -1);
    EXPECT_EQ(Listed(), (QStringList{"PT-00000002", "PT-00000003"}));
    EXPECT_TRUE(panel->isOpen());
}

TEST_P(PendingPanel, FailedStampKeepsTheDocumentPendingAndThePanelOpen)
{
    struct Case {
        const char* what;
        std::function<void()> service;
    } cases[] = {
        {"refused", [] { Sim().Refuse(); }},
        {"service down", [] { Sim().HttpError(zeptest::Simulator::Main, 503); }},
        {"SOAP fault", [] { Sim().Fault(zeptest::Simulator::Main); }},
    };
    List("2026", "Facturas");
    Choose("PT", "00000001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim().Reset();
        c.service();
        messages.clear();
        Click("qvBtn28");
        EXPECT_EQ(Shown("CFDI Generado con Exito"), 0) << messages.join(" | ").toStdString();
        EXPECT_EQ(Fact(QStringLiteral("FolioFiscal"), "PT", "00000001"), "");
        EXPECT_GE(RowOf("PT", "00000001"), 0);
        ASSERT_TRUE(panel->isOpen());
        // Nothing was spread without a UUID.
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Keld151).size(), 0);
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 0);
    }
    // Once the service answers, the same selection is stamped.
    Sim().Reset();
    Click("qvBtn28");
    EXPECT_TRUE(LooksLikeUuid(Fact(QStringLiteral("FolioFiscal"), "PT", "00000001")));
    EXPECT_EQ(RowOf("PT", "00000001"), -1);
}

// The service stamps but its answer is lost: the next stamp finds the UUID
// through the lookup service and stores it without stamping again.
TEST_P(PendingPanel, LostAnswerGivesTheUuidWithoutASecondStamp)
{
    List("2026", "Facturas");
    Choose("PT", "00000001");
    Sim().LoseAnswer(zeptest::Simulator::Main);
    Click("qvBtn28");
    EXPECT_EQ(Fact(QStringLiteral("FolioFiscal"), "PT", "00000001"), "");
    EXPECT_GE(RowOf("PT", "00000001"), 0);
    ASSERT_EQ(Sim().Stamps("PT", "00000001"), 1);
    const QString stamped = Sim().UuidOf("PT", "00000001");
    Sim().Answer(zeptest::Simulator::Main);
    Click("qvBtn28");
    EXPECT_EQ(Fact(QStringLiteral("FolioFiscal"), "PT", "00000001"), stamped);
    EXPECT_EQ(Sim().Stamps("PT", "00000001"), 1);
    EXPECT_EQ(RowOf("PT", "00000001"), -1);
}

// Another user stamps or cancels the chosen document after it was listed:
// it is read again before anything is sent, and not sent.
TEST_P(PendingPanel, DocumentStampedOrCancelledMeanwhileIsNotSent)
{
    struct Case {
        const char* number;
        const char* change;
        const char* message;
    } cases[] = {
        {"00000001", "FolioFiscal = '2B7E9A10-1C2D-4E3F-9A8B-7C6D5E4F3A20'", "ya tiene Folio Fiscal"},
        {"00000003", "cancelfac = 'C'", "está cancelado"},
    };
    List("2026", "Facturas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Choose("PT", c.number);
        Exec({QStringLiteral("UPDATE ZEP.FACT SET %1 WHERE numser = 'PT' AND numfact = '%2' AND tipdoc = 1")
                  .arg(QString::fromLatin1(c.change), QString::fromLatin1(c.number))});
        messages.clear();
        Click("qvBtn28");
        EXPECT_EQ(Shown(QString::fromUtf8(c.message)), 1) << messages.join(" | ").toStdString();
        EXPECT_EQ(RowOf("PT", c.number), -1);
    }
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 0);
}

TEST_P(PendingPanel, ActionsRefuseWhatTheyCannotDo)
{
    // Nothing chosen yet.
    struct Case {
        const char* button;
        const char* message;
    } nothingChosen[] = {
        {"qvBtn28", "Necesita Seleccionar el Registro a Imprimir!"},
        {"qvBtn39", "Necesita el Tipo de Cliente y/o el Tipo de Documento!"},
        {"qvBtn26", "Necesita el Tipo de Cliente y/o el Tipo de Documento!"},
    };
    List("2026", "Facturas");
    // The complement is for notes only, and needs a year.
    messages.clear();
    Click("qvBtn40");
    EXPECT_EQ(messages, QStringList{"El complemento de informacion del SAT solo es para Notas de Credito y Notas de Cargo"});
    for (const Case& c : nothingChosen) {
        messages.clear();
        Click(c.button);
        EXPECT_EQ(Shown(QString::fromUtf8(c.message)), 1) << c.button << ": " << messages.join(" | ").toStdString();
    }
    // Modify without a choice clears the year, as after a correction.
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel->Control(QStringLiteral("edtQVVAyofact1")))->text(), "0");
    Click("Btn_refres");
    messages.clear();
    Click("qvBtn40");
    EXPECT_EQ(messages, (QStringList{"Es preciso seleccionar el Tipo de Documento. Notas de Credito o Notas de Cargo",
                                     "Es preciso seleccionar el Año Fiscal"}));
    // A document that totals 0 is not stamped and the panel closes.
    List("2026", "Facturas");
    Choose("PT", "00000002");
    messages.clear();
    Click("qvBtn28");
    EXPECT_EQ(Shown("Ese Documento no se puede imprimir porque tiene un valor de 0 o negativo"), 1);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);
    EXPECT_FALSE(panel->isOpen());
}

TEST_P(PendingPanel, NoAtTheQuestionsChangesNothing)
{
    List("2026", "Facturas");
    Choose("PT", "00000001");
    answerYes = false;
    Click("qvBtn28");
    Click("qvBtn39");
    EXPECT_EQ(Shown("Datos Correctos?"), 1);
    EXPECT_EQ(Shown("Desea Cancelar el Folio de Control Interno ?"), 1);
    // Enter answers No to both
    EXPECT_EQ(DefaultOf("Datos Correctos?"), qv::MsgAnswer::No);
    EXPECT_EQ(DefaultOf("Desea Cancelar el Folio de Control Interno ?"), qv::MsgAnswer::No);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);
    EXPECT_EQ(Fact(QStringLiteral("cancelfac"), "PT", "00000001"), "");
    EXPECT_GE(RowOf("PT", "00000001"), 0);
}

TEST_P(PendingPanel, CancelledControlFolioLeavesTheListAndOnlyThatDocumentChanges)
{
    // A charge note that shares the invoice's series and folio.
    InsertDocument({.series = "PT", .folio = "00000001", .tipdoc = 4, .lines = {{"1", "10"}}});
    List("2026", "Facturas");
    Choose("PT", "00000001");
    messages.clear();
    Click("qvBtn39");
    EXPECT_EQ(messages, (QStringList{"Desea Cancelar el Folio de Control Interno ?", "El Folio fue Cancelado con Exito !! "}));
    EXPECT_EQ(Fact(QStringLiteral("cancelfac"), "PT", "00000001"), "X");
    EXPECT_EQ(Fact(QStringLiteral("cancelfac"), "PT", "00000001", 4), "");
    EXPECT_EQ(RowOf("PT", "00000001"), -1);
    // Stamped meanwhile: refused, and no success told.
    Choose("PT", "00000003");
    Exec({"UPDATE ZEP.FACT SET FolioFiscal = '2B7E9A10-1C2D-4E3F-9A8B-7C6D5E4F3A21' WHERE numser = 'PT' AND numfact = '00000003'"});
    messages.clear();
    Click("qvBtn39");
    EXPECT_EQ(Shown("Cancelado con Exito"), 0) << messages.join(" | ").toStdString();
    EXPECT_EQ(Fact(QStringLiteral("cancelfac"), "PT", "00000003"), "");
}

TEST_P(PendingPanel, ComplementCompletesTheYearsBonusNotes)
{
    List("2026", "Notas de Crédito");
    messages.clear();
    Click("qvBtn40");
    EXPECT_EQ(messages, (QStringList{"Actualizar Documentos DUD con la Informacion Requerida por el SAT ?",
                                     "El Proceso de Actualizacion se realizo con Exito",
                                     "Total de Registros Actualizados ->    1"}));
    EXPECT_EQ(DefaultOf("Actualizar Documentos DUD"), qv::MsgAnswer::No);
    EXPECT_EQ(Fact(QStringLiteral("f_CveUsoCFDI"), "PT", "00000001", 3), "G02");
    EXPECT_EQ(Peek("SELECT f_ClaveProdServ FROM ZEP.FACT1 WHERE numser = 'PT' AND tipdoc = 3").trimmed(), "80141701");

    // The completed note is one the authority takes: settled by compensation
    // (form 17), paid at once ("PUE"); it is stamped once.
    EXPECT_EQ(Fact(QStringLiteral("f_CveFormaPago"), "PT", "00000001", 3), "17");
    EXPECT_EQ(Fact(QStringLiteral("f_CveMetodoPago"), "PT", "00000001", 3), "PUE");
    Choose("PT", "00000001");
    messages.clear();
    Click("qvBtn28");
    EXPECT_EQ(Shown("CFDI Generado con Exito"), 1) << messages.join(" | ").toStdString();
    ASSERT_EQ(Sim().Stamped().size(), 1);
    const QString xml = Sim().Calls(zeptest::Simulator::Main)[0].toObject().value("Strxml").toString();
    EXPECT_TRUE(xml.contains("FormaPago=\"17\" MetodoPago=\"PUE\"")) << xml.toStdString();
    EXPECT_EQ(Sim().Stamped()[0].toObject().value("class").toString(), "3");
    EXPECT_EQ(Fact(QStringLiteral("FolioFiscal"), "PT", "00000001", 3), Sim().Stamped()[0].toObject().value("uuid").toString());
}

// Two bonus notes of the year, the second written by another program that
// does not commit. The complement meets it through the program's own
// "Registro ocupado" window and the clerk presses its "Cancelar": the window
// is not shown again, the note another program holds is left whole (its
// header and its lines), named, and the count and the success are told of
// what was written only. On the embedded engine the other program holds the
// whole database: the first note is what waits, and nothing is written.
TEST_P(PendingPanel, OneCancelLeavesTheNoteAnotherProgramWritesAndTellsOnlyWhatWasDone)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    InsertDocument({.series = "PT", .folio = "00000011", .tipdoc = 3, .date = "2026-12-15", .lines = {{"1", "10"}}});
    Exec({"UPDATE ZEP.FACT SET cvecanxx = 57 WHERE numser = 'PT' AND numfact = '00000011'"});
    List("2026", "Notas de Crédito");
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'PT' AND numfact "
                                         "= '00000011'")),
              0)
        << other->error().message.toStdString();
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        Click("qvBtn40");
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the complement met the note the other program holds once: "
                                     << messages.join(" | ").toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages,
              (QStringList{"Actualizar Documentos DUD con la Informacion Requerida por el SAT ?",
                           server ? "Total de Registros Actualizados ->    1\nOtro usuario está modificando el documento "
                                    "PT-00000011; no se actualizó."
                                  : "Total de Registros Actualizados ->    0\nOtro usuario está modificando los "
                                    "documentos PT-00000001, PT-00000011; no se actualizaron."}));
    EXPECT_EQ(Fact(QStringLiteral("f_CveUsoCFDI"), "PT", "00000001", 3), server ? "G02" : "G03");
    EXPECT_EQ(Fact(QStringLiteral("f_CveUsoCFDI"), "PT", "00000011", 3), "G03");
    EXPECT_EQ(Peek("SELECT f_ClaveProdServ FROM ZEP.FACT1 WHERE numser = 'PT' AND numfact = '00000011' AND tipdoc = 3")
                  .trimmed(),
              "50131800")
        << "the note's lines are left with its header";
}

INSTANTIATE_TEST_SUITE_P(Engines, PendingPanel, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
