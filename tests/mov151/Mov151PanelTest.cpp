// The movement-151 panel driven like a user: typing into its fields, the
// channel prompt, ticking rows with the space bar, its buttons and menu
// commands, the run and the spreadsheet file.
#include "Mov151Db.h"

#include "revenue/mov151/WCONSULTA151.h"
#include "revenue/mov151/WSELECCIONACANAL.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/ShellAccess.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace mov151test;
using revenue::WCONSULTA151;

namespace {

class Mov151Panel : public Mov151DbTest {
protected:
    void Open(WCONSULTA151& panel, short branch = 1, short unit = 1)
    {
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel.QVObjDsp(branch, unit);
        Pump();
    }
    static void Type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        Pump();
    }
    static void Click(WCONSULTA151& p, const char* button)
    {
        QTest::mouseClick(p.Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    void November(WCONSULTA151& p)
    {
        Type(p.Field(QStringLiteral("Fechainicial")), QStringLiteral("01/11/2026"));
        Type(p.Field(QStringLiteral("Fechafinal")), QStringLiteral("30/11/2026"));
        Click(p, "Btn_refres");
    }
    static QList<int> Orders(WCONSULTA151& p)
    {
        QList<int> out;
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            out << p.Model()->cellText(r, WCONSULTA151::ColOrdenDocto).toInt();
        return out;
    }
    // The rows ticked in the grid, the whole list brought in first (Ctrl+End).
    static int Marked(WCONSULTA151& p)
    {
        QTest::keyClick(p.Grid(), Qt::Key_End, Qt::ControlModifier);
        Pump();
        int ticked = 0;
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            ticked += p.Model()->ticked(r, WCONSULTA151::ColSeleccionado) ? 1 : 0;
        return ticked;
    }
    // The newest draft of series FC, and the first one numbered after it.
    QString LastDraft() { return Peek("SELECT MAX(numfacttmp) FROM ZEP.FACTTMP WHERE numsertmp = 'FC'").trimmed(); }
    QString DraftAfter(const QString& last)
    {
        return Peek("SELECT MIN(numfacttmp) FROM ZEP.FACTTMP WHERE numsertmp = 'FC' AND numfacttmp > '" + last + "'")
            .trimmed();
    }
    static void Tick(WCONSULTA151& p, int order)
    {
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            if (p.Model()->cellText(r, WCONSULTA151::ColOrdenDocto).toInt() == order) {
                zeptest::ClickCell(p.Grid(), p.Model()->index(r, WCONSULTA151::ColSeleccionado));
                QTest::keyClick(p.Grid(), Qt::Key_Space);
                return;
            }
        ADD_FAILURE() << "no row " << order;
    }
    RemissionRow Simple(int order, short unit = 1)
    {
        return {.unit = unit, .order = order, .lines = {{.article = 1001, .description = "LECHE", .pieces = 2,
                                                          .price = "12.50", .vatAmount = "4.00"}}};
    }
};

TEST_P(Mov151Panel, OffersTheOpenRemissionsOfTheUnitAndPeriod)
{
    AddRemission(Simple(9001));
    AddRemission({.order = 9002, .assigned = "0"});                       // open, no lines
    AddRemission({.order = 9003, .assigned = "1"});                       // assigned: not offered
    AddRemission({.order = 9004, .movement = 150});                       // another movement
    AddRemission({.order = 9005, .date = "2026-10-31"});                  // outside the period
    AddRemission(Simple(9006, 2));                                        // another unit
    AddRemission({.order = 9007, .channel = 20});
    WCONSULTA151 panel;
    Open(panel);
    EXPECT_EQ(panel.Model()->rowCount(), 0);   // empty until "Renovar"
    EXPECT_FALSE(panel.Button(QStringLiteral("Confirmar"))->isEnabled());
    EXPECT_EQ(panel.Field(QStringLiteral("Sucnombre"))->text(), "Oficinas Centrales");
    November(panel);
    EXPECT_EQ(Orders(panel), (QList<int>{9001, 9002, 9007}));

    // A channel chosen in the prompt narrows the list at the next reload; Esc brings all back.
    QTimer::singleShot(0, zeptest::ThisTest(), [] {
        for (QWidget* w : QApplication::topLevelWidgets() + QApplication::allWidgets())
            if (auto* prompt = qobject_cast<revenue::WSELECCIONACANAL*>(w); prompt && prompt->isOpen()) {
                QTest::keyClicks(zeptest::LineEdit(prompt, QStringLiteral("edtQVVDescCan")), QStringLiteral("municipal"));
                prompt->Grid()->setFocus();   // the filter takes effect
                QTest::keyClick(prompt->Grid(), Qt::Key_Return);
                return;
            }
    });
    Click(panel, "Canalprompt");
    EXPECT_EQ(panel.Field(QStringLiteral("Tcanal"))->text(), "20");
    EXPECT_EQ(panel.Field(QStringLiteral("Desccan"))->text(), "DIF MUNICIPAL");
    EXPECT_EQ(Orders(panel), (QList<int>{9001, 9002, 9007}));   // not before "Renovar"
    Click(panel, "Btn_refres");
    EXPECT_EQ(Orders(panel), (QList<int>{9007}));
    QTimer::singleShot(0, zeptest::ThisTest(), [] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* prompt = qobject_cast<revenue::WSELECCIONACANAL*>(w); prompt && prompt->isOpen()) {
                QTest::keyClick(prompt->Grid(), Qt::Key_Escape);
                return;
            }
    });
    panel.QVDspMnu(BQVM_MOD::MenuBar(), QStringLiteral("Prompt"));
    Pump();
    EXPECT_EQ(panel.Field(QStringLiteral("Tcanal"))->text(), "0");
    Click(panel, "Btn_refres");
    EXPECT_EQ(Orders(panel).size(), 3);

    // Branch 1 may pick units; a branch without that right cannot.
    EXPECT_TRUE(panel.Button(QStringLiteral("UniOpera"))->isEnabled());
    panel.Unload();
    WCONSULTA151 other;
    Open(other, 5, 1);
    EXPECT_FALSE(other.Button(QStringLiteral("UniOpera"))->isEnabled());
    other.Unload();
}

TEST_P(Mov151Panel, ClientCostAndSums)
{
    WCONSULTA151 panel;
    Open(panel);
    Type(panel.Field(QStringLiteral("Ncliente")), QStringLiteral("999"));
    EXPECT_EQ(Shown(QStringLiteral("El Numero de Cliente proporcionado NO EXISTE !!")), 1);
    EXPECT_FALSE(panel.Button(QStringLiteral("Confirmar"))->isEnabled());
    // The menu's "Confirmar" follows its button: nothing while it is disabled.
    const QString nothingMarked = QStringLiteral("No hay documentos seleccionados para facturar.");
    frame->RouteCommand(QStringLiteral("Confirmar"));
    Pump();
    EXPECT_EQ(Shown(nothingMarked), 0);
    Type(panel.Field(QStringLiteral("Ncliente")), QStringLiteral("20"));
    EXPECT_TRUE(panel.Button(QStringLiteral("Confirmar"))->isEnabled());
    frame->RouteCommand(QStringLiteral("Confirmar"));
    Pump();
    EXPECT_EQ(Shown(nothingMarked), 1);
    EXPECT_EQ(panel.Field(QStringLiteral("Nomclientetmp"))->text(), "COMERCIALIZADORA DEL CENTRO SA DE CV");
    EXPECT_EQ(panel.Field(QStringLiteral("Rfcfacttmp"))->text(), "CCE010101AB1");

    // The cost's VAT is worked out when the VAT list loses the focus.
    Type(panel.Field(QStringLiteral("Costodistribucion")), QStringLiteral("1000"));
    QComboBox* vat = zeptest::ComboBox(&panel, QStringLiteral("Ivadistribucion"));
    vat->setFocus();
    QTest::keyClicks(vat, QStringLiteral("16"));   // "16 %" by its first characters
    QTest::keyClick(vat, Qt::Key_Tab);
    Pump();
    EXPECT_EQ(panel.Field(QStringLiteral("Impivadistribucion"))->text(), "160.00");
    EXPECT_EQ(panel.Field(QStringLiteral("Totaldistribucion"))->text(), "1,160.00");
    panel.Unload();
}

// The VAT list's own drop-down is no leave of the list: the cost's VAT is
// worked out once the clerk goes on from the list, with the entry chosen in
// the drop-down, never as it opens (a cost changed since is not worked out
// before the list is left).
TEST_P(Mov151Panel, TheCostsVatIsWorkedOutWhenTheVatListIsLeftNotAsItsDropDownOpens)
{
    WCONSULTA151 panel;
    Open(panel);
    QComboBox* vat = zeptest::ComboBox(&panel, QStringLiteral("Ivadistribucion"));
    ASSERT_TRUE(vat);
    Type(panel.Field(QStringLiteral("Costodistribucion")), QStringLiteral("1000"));
    zeptest::Choose(vat, QStringLiteral("16 %"));
    QTest::keyClick(vat, Qt::Key_Tab);
    Pump();
    ASSERT_EQ(panel.Field(QStringLiteral("Impivadistribucion"))->text(), "160.00");

    Type(panel.Field(QStringLiteral("Costodistribucion")), QStringLiteral("2000"));
    ASSERT_TRUE(vat->hasFocus()) << "the cost's Tab does not go on to the VAT list";
    zeptest::Choose(vat, QStringLiteral("0 %"));   // its drop-down opened and closed
    ASSERT_EQ(vat->currentText(), "0 %");
    EXPECT_TRUE(vat->hasFocus());
    EXPECT_EQ(panel.Field(QStringLiteral("Impivadistribucion"))->text(), "160.00") << "worked out as the list opened";
    EXPECT_EQ(panel.Field(QStringLiteral("Totaldistribucion"))->text(), "1,160.00");
    QTest::keyClick(vat, Qt::Key_Tab);
    Pump();
    EXPECT_EQ(panel.Field(QStringLiteral("Impivadistribucion"))->text(), "0.00");
    EXPECT_EQ(panel.Field(QStringLiteral("Totaldistribucion"))->text(), "2,000.00");
    panel.Unload();
}

TEST_P(Mov151Panel, MarkAllSumsAndExportActOnEveryRow)
{
    QStringList sql;
    for (int i = 0; i < 250; ++i)
        sql << QStringLiteral("INSERT INTO KELD2015.REMISION_FACTZEP (RegCve, UniCve, AlmCve, DocOrd, CanCve, MovCve, "
                              "DocFec, DocNumDoc, DocAsignado, DocBasBon, DocImpIva, DocImpIeps, DocPagar) VALUES (1, 1, "
                              "300, %1, 10, 151, '2026-11-05 00:00:00', %1, NULL, 1, 0, 0, 1)")
                   .arg(20000 + i);
    Exec(sql);
    WCONSULTA151 panel;
    Open(panel);
    November(panel);
    ASSERT_EQ(panel.Model()->rowCount() >= 101, true);
    Click(panel, "MarcaTodo");
    EXPECT_EQ(Marked(panel), 250);
    Click(panel, "SumasDoc");
    EXPECT_EQ(panel.Field(QStringLiteral("Sumaseleccion"))->text(), "250.00");
    panel.QVDspMnu(BQVM_MOD::MenuBar(), QStringLiteral("Desmarcar"));
    EXPECT_EQ(Marked(panel), 0);
    panel.Unload();
}

TEST_P(Mov151Panel, ConfirmBuildsOneDraftOfTheMarkedRowsAndTheSpreadsheetListsThem)
{
    AddRemission({.order = 9001, .lines = {{.article = 1001, .description = "LECHE", .pieces = 10, .price = "12.50",
                                            .iepsPercent = "8", .vatAmount = "20.00"}}});
    AddRemission({.order = 9002, .lines = {{.article = 1001, .description = "LECHE", .pieces = 6, .price = "12.50",
                                            .iepsPercent = "8", .vatAmount = "12.00"}}});
    AddRemission(Simple(9003));
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QStringList opened;
    const auto previous = qv::SetDesktopOpener([&](const QString& f) {
        opened << f;
        return true;
    });

    WCONSULTA151 panel;
    Open(panel);
    November(panel);
    Type(panel.Field(QStringLiteral("Ncliente")), QStringLiteral("20"));

    // Nothing marked: no draft, no file.
    const QString drafts = Peek("SELECT COUNT(*) FROM ZEP.FACTTMP");
    Click(panel, "ConsultaExcel");
    EXPECT_TRUE(opened.isEmpty());
    Click(panel, "Confirmar");
    EXPECT_EQ(Shown(QStringLiteral("No hay documentos seleccionados para facturar.")), 1);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP"), drafts);

    Tick(panel, 9001);
    Tick(panel, 9002);
    EXPECT_EQ(Marked(panel), 2);
    Click(panel, "ConsultaExcel");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("Documentos Mov.151_0101.XLS"))) << qPrintable(opened.first());
    QFile file(opened.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("RELACIÓN DE MOVIMIENTOS 151 PENDIENTES DE FACTURAR")));
    // The period as the heading writes it: two blanks before "AL", one at the end.
    EXPECT_TRUE(html.contains(QStringLiteral("DEL 1 DE NOVIEMBRE  AL 30 DE NOVIEMBRE "))) << qPrintable(html.left(3000));
    EXPECT_EQ(html.count(QStringLiteral("LECHE")), 2);   // the two marked remissions' lines only
    EXPECT_EQ(Marked(panel), 2);                         // the marks stay

    // Answering No builds nothing; Yes builds one draft and unmarks the rows.
    answerYes = false;
    Click(panel, "Confirmar");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP"), drafts);
    answerYes = true;
    const QString last = LastDraft();
    Click(panel, "Confirmar");
    EXPECT_EQ(Shown(QStringLiteral("Movimiento Agregado Para Su Facturación")), 1);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP"), QString::number(drafts.toInt() + 1));
    const QString n = DraftAfter(last);
    ASSERT_FALSE(n.isEmpty());
    EXPECT_EQ(Peek("SELECT cantidadtmp FROM ZEP.FACTTMP1 WHERE numsertmp = 'FC' AND numfacttmp = '" + n + "' AND consfactmp = 1").toDouble(), 16.0);
        EXPECT_EQ(Marked(panel), 0);
    EXPECT_EQ(Orders(panel), (QList<int>{9001, 9002, 9003}));   // the rows stay until the next reload
    // The remissions in the draft are no longer offered.
    Click(panel, "Btn_refres");
    EXPECT_EQ(Orders(panel), (QList<int>{9003}));
    panel.Unload();

    qv::SetDesktopOpener(previous);
    QDir::setCurrent(oldDir);
}

// "Confirmar" while another program holds what the run takes first (the
// server: the invoiced-remission register's lock, another run; the embedded
// engine: the database): the run meets it through the program's own
// "Registro ocupado" window and the clerk presses "Cancelar". Nothing is
// written, and the clerk is told why; once the other program lets go the
// same remissions become the draft.
TEST_P(Mov151Panel, AConfirmMetByAnotherProgramWritesNothingAndSaysWhy)
{
    AddRemission(Simple(9001));
    const QString drafts = Peek("SELECT COUNT(*) FROM ZEP.FACTTMP");
    const QString records = Peek("SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA");
    const QString rows = Peek("SELECT COUNT(*) FROM ZEP.FACT2");
    WCONSULTA151 panel;
    Open(panel);
    November(panel);
    Type(panel.Field(QStringLiteral("Ncliente")), QStringLiteral("20"));
    Tick(panel, 9001);
    std::unique_ptr<qv::data::DriverConnection> other;
    if (GetParam() == Engine::Postgres) {
        other = HoldSeries(QStringLiteral("ZEP.REMISIONFACTURADA"));
    } else {
        other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.BCUOPERATIVAS SET UopRazon = UopRazon WHERE SucCve = 1 AND "
                                             "UopCve = 1")),
                  0)
            << other->error().message.toStdString();
    }
    ASSERT_TRUE(other);
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        Click(panel, "Confirmar");
        ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(" | ").toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(Shown(QStringLiteral("Otra sesión está facturando remisiones u ocupando la base de datos; no se generó la "
                                   "factura. Intente de nuevo.")),
              1)
        << messages.join(" | ").toStdString();
    EXPECT_EQ(Shown(QStringLiteral("Movimiento Agregado")), 0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP"), drafts);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA"), records);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT2"), rows);

    messages.clear();
    Click(panel, "Btn_refres");
    Tick(panel, 9001);
    Click(panel, "Confirmar");
    EXPECT_EQ(Shown(QStringLiteral("Movimiento Agregado Para Su Facturación")), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP"), QString::number(drafts.toInt() + 1));
    panel.Unload();
}

// "Cerrar" pressed while the client box holds 0: the box's check speaks
// first and its message takes the click's release; the panel closes after it.
TEST_P(Mov151Panel, CerrarFromAnEmptyClientClosesAfterTheCheck)
{
    WCONSULTA151 panel;
    Open(panel);
    QLineEdit* client = panel.Field(QStringLiteral("Ncliente"));
    client->setFocus();
    client->selectAll();
    QTest::keyClicks(client, QStringLiteral("0"));
    messages.clear();
    QTest::mousePress(panel.Button(QStringLiteral("Btn_cancel")), Qt::LeftButton);
    Pump();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Es necesario el cliente de la factura")});
    EXPECT_FALSE(panel.isOpen());
}

TEST_P(Mov151Panel, PassPanelMarksTheRemissionsWhoseTextFileWasPassed)
{
    AddRemission(Simple(9001));   // its number 109001 is recorded below
    AddRemission(Simple(9002));
    Exec({QStringLiteral("INSERT INTO ZEP.PASE151 (CveAlm151, No_txt) VALUES (300, 109001)")});
    revenue::WCONSULTA151PASE panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    panel.QVObjDsp(branch, unit);
    Pump();
    EXPECT_EQ(panel.windowTitle().contains(QStringLiteral("Consulta151 Pase")), true);
    November(panel);
    for (int order : {9002, 9001}) {
        for (int r = 0; r < panel.Model()->rowCount(); ++r)
            if (panel.Model()->cellText(r, WCONSULTA151::ColOrdenDocto).toInt() == order)
                zeptest::ClickCell(panel.Grid(), panel.Model()->index(r, WCONSULTA151::ColOrdenDocto));
        Click(panel, "BuscaTxt");
    }
    EXPECT_EQ(Shown(QStringLiteral("Fin de Busqueda 1")), 2);
    EXPECT_EQ(Marked(panel), 1);
    EXPECT_TRUE(panel.Model()->ticked(Orders(panel).indexOf(9001), WCONSULTA151::ColSeleccionado));
    // "Saldos Fact" opens again, without a question or a message, the invoices the collections
    // spreadsheet lists (by series and folio, in every branch and unit); the others keep theirs.
    Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                         "FactSaldoAct) VALUES (1, 1, 0, 'FC', '00000901', 2, 1, 20, 50)"),
          QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                         "FactSaldoAct) VALUES (2, 3, 0, 'FC', '00000901', 2, 1, 20, 70)"),
          QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                         "FactSaldoAct) VALUES (1, 1, 0, 'FC', '00000902', 2, 1, 20, 30)"),
          QStringLiteral("INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) "
                         "VALUES ('1', 'FC', '00000901')")});
    const auto before = messages.size();
    panel.QVDspMnu(BQVM_MOD::MenuBar(), QStringLiteral("Saldos Fact"));
    EXPECT_EQ(messages.size(), before);
    EXPECT_EQ(Money(QStringLiteral("SELECT SUM(FactSaldoAct) FROM ZEP.FACT WHERE numfact = '00000901'")),
              qv::Currency());
    EXPECT_EQ(Money(QStringLiteral("SELECT FactSaldoAct FROM ZEP.FACT WHERE numfact = '00000902'")),
              qv::Currency::fromInt(30));
    panel.Unload();
}

TEST_P(Mov151Panel, SubstitutionOfAnIssuedInvoice)
{
    const QString uuid = QStringLiteral("6A1F0C2E-1111-4222-8333-444455556666");
    const auto invoice = [&](const char* folio, const QString& fiscal) {
        Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, FolioFiscal, "
                             "ncliente, nomcliente, retban, factreten, DesctoFact, comentfact, FacMov151, cancelcfd) "
                             "VALUES (1, 1, 0, 'FC', '%1', 2, 1, '%2', 20, 'COMERCIALIZADORA DEL CENTRO', 1, 0, 5, "
                             "'LECHE DE NOVIEMBRE', 1, 0)")
                  .arg(QString::fromLatin1(folio), fiscal)});
    };
    invoice("00000777", uuid);
    invoice("00000778", QStringLiteral(" "));
    AddRemission(Simple(9001));
    AddRemission(Simple(9002));
    revenue::WCFDI_SUSTITUYE panel;
    Open(panel);
    EXPECT_FALSE(panel.Button(QStringLiteral("Confirmar"))->isEnabled());
    const auto find = [&](const char* folio) {
        Type(panel.Field(QStringLiteral("Serieori")), QStringLiteral("FC"));
        Type(panel.Field(QStringLiteral("Factori")), QString::fromLatin1(folio));
        Click(panel, "Buscacfdi");
    };
    // Without a fiscal folio there is nothing to substitute.
    find("00000778");
    EXPECT_EQ(Shown(QStringLiteral("Existe un Error en el Folio Fiscal")), 1);
    EXPECT_FALSE(panel.Button(QStringLiteral("Confirmar"))->isEnabled());
    find("777");   // not as stored
    EXPECT_EQ(Shown(QStringLiteral("El Numero de Documento NO EXISTE")), 1);
    find("00000777");
    EXPECT_TRUE(panel.Button(QStringLiteral("Confirmar"))->isEnabled());
    EXPECT_EQ(panel.Field(QStringLiteral("Foliofiscalori"))->text(), uuid);
    EXPECT_EQ(panel.Field(QStringLiteral("Ncliente"))->text(), "20");
    EXPECT_EQ(panel.Field(QStringLiteral("Desctotmp"))->text(), "5.00");
    // The invoice found stays the one substituted.
    EXPECT_FALSE(panel.Field(QStringLiteral("Serieori"))->isEnabled());
    EXPECT_FALSE(panel.Field(QStringLiteral("Factori"))->isEnabled());

    November(panel);
    Tick(panel, 9001);
    const QString last = LastDraft();
    Click(panel, "Confirmar");
    const QString made = DraftAfter(last);   // the substitute's draft
    ASSERT_FALSE(made.isEmpty()) << messages.join(" | ").toStdString();
    const QString head = QStringLiteral("FROM ZEP.FACTTMP WHERE numsertmp = 'FC' AND numfacttmp = '%1'").arg(made);
    EXPECT_EQ(Peek("SELECT TipoRelacionTMP " + head), "04");
    EXPECT_EQ(Peek("SELECT FolioFiscalOrigenTmp " + head), uuid);
    EXPECT_EQ(Peek("SELECT numsertmpx " + head), "FC");
    EXPECT_EQ(Peek("SELECT numfacttmpx " + head), "00000777");
    EXPECT_EQ(Peek("SELECT DesctoTmp " + head).toDouble(), 5.0);

    // A second substitute of the same invoice is refused while the first is pending.
    const QString drafts = Peek("SELECT COUNT(*) FROM ZEP.FACTTMP");
    Tick(panel, 9002);
    Click(panel, "Confirmar");
    EXPECT_EQ(Shown(QStringLiteral("ya sustituye a este CFDI")), 1);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP"), drafts);

    // The invoice is read again at "Confirmar": cancelled meanwhile, nothing is made.
    Exec({"DELETE FROM ZEP.FACTTMP1 WHERE numfacttmp = '" + made + "' AND numsertmp = 'FC'",
          "DELETE FROM ZEP.FACTTMP WHERE numfacttmp = '" + made + "' AND numsertmp = 'FC'",
          QStringLiteral("UPDATE ZEP.FACT SET cancelcfd = 1 WHERE numser = 'FC' AND numfact = '00000777'")});
    Click(panel, "Confirmar");
    EXPECT_EQ(Shown(QStringLiteral("El Numero de Documento NO EXISTE")), 2);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP"), QString::number(drafts.toInt() - 1));
    EXPECT_FALSE(panel.Button(QStringLiteral("Confirmar"))->isEnabled());
    panel.Unload();
}

// The channel prompt as the panel opens it: the description filter is a
// containment test whatever the case, with "_" any one character; the key
// filter is a lower bound; a page counts only the channels kept; Enter
// takes the row current before a filter typed since took effect.
TEST_P(Mov151Panel, ChannelPromptFiltersByDescriptionAndKeyAndPagesTheChannelsKept)
{
    QStringList sql;
    const QString insert = QStringLiteral("INSERT INTO CATALOGOS.CANAL (CanalCve, CanalDes) VALUES (%1, '%2')");
    sql << insert.arg(601).arg(QStringLiteral("ZONA NORTE")) << insert.arg(602).arg(QStringLiteral("Norteña rural"))
        << insert.arg(603).arg(QStringLiteral("AXB CENTRO")) << insert.arg(604).arg(QStringLiteral("ABASTO NORTE"));
    for (int i = 0; i < 300; ++i)
        sql << insert.arg(1000 + i).arg(QStringLiteral("PAGINA %1").arg(i, 3, 10, QLatin1Char('0')));
    Exec(sql);
    WCONSULTA151 panel;
    Open(panel);

    struct Case {
        const char* key;
        const char* description;
        QStringList shown;     // the first rows, in order
        int rows;              // rows in the grid after the load
        int all;               // rows once the grid was taken to its end
    };
    const Case cases[] = {
        {"", "norte", {"ABASTO NORTE", "Norteña rural", "ZONA NORTE"}, 3, 3},
        {"", "a_b", {"AXB CENTRO"}, 1, 1},
        {"600", "", {"ABASTO NORTE", "AXB CENTRO", "Norteña rural"}, 101, 304},
        {"0", "pagina 1", {"PAGINA 100", "PAGINA 101"}, 100, 100},
        {"1250", "%", {"PAGINA 250"}, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        QTimer::singleShot(0, zeptest::ThisTest(), [&] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* prompt = qobject_cast<revenue::WSELECCIONACANAL*>(w); prompt && prompt->isOpen()) {
                    QLineEdit* key = zeptest::LineEdit(prompt, QStringLiteral("edtQVVCveCan"));
                    key->setFocus();
                    key->selectAll();
                    QTest::keyClicks(key, QString::fromLatin1(c.key));
                    QTest::keyClick(key, Qt::Key_Tab);
                    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.description));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // into the grid: the filters apply
                    Pump();
                    qv::screens::PanelGridModel* m = prompt->Model();
                    EXPECT_EQ(prompt->Grid(), QApplication::focusWidget());
                    EXPECT_EQ(m->rowCount(), c.rows);
                    QStringList first;
                    for (int r = 0; r < c.shown.size() && r < m->rowCount(); ++r)
                        first << m->cellText(r, 1);
                    // The database orders letters of either case by its own rules.
                    if (c.description == std::string("norte"))
                        first.sort(Qt::CaseInsensitive);
                    EXPECT_EQ(first, c.shown);
                    // Each jump to the end shows the next page, until the catalog ends.
                    for (int before = -1; before != m->rowCount();) {
                        before = m->rowCount();
                        QTest::keyClick(prompt->Grid(), Qt::Key_End, Qt::ControlModifier);
                        Pump();
                    }
                    EXPECT_EQ(m->rowCount(), c.all);
                    QTest::keyClick(prompt->Grid(), Qt::Key_Home, Qt::ControlModifier);
                    // A filter typed now does not apply before Enter chooses.
                    QTest::keyClicks(zeptest::LineEdit(prompt, QStringLiteral("edtQVVDescCan")),
                                     QStringLiteral("nada"));
                    QTest::keyClick(prompt->Grid(), Qt::Key_Return);
                    return;
                }
            ADD_FAILURE() << "no prompt";
        });
        Click(panel, "Canalprompt");
        EXPECT_EQ(panel.Field(QStringLiteral("Desccan"))->text(), c.shown.value(0));
    }
    panel.Unload();
    Exec({QStringLiteral("DELETE FROM CATALOGOS.CANAL WHERE CanalCve > 600")});
}

INSTANTIATE_TEST_SUITE_P(Engines, Mov151Panel, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
