// Every panel of the four programs that reads its list a page at a time
// leaves no statement open behind it: each is opened on a list longer than a
// page as the clerk opens it (a panel whose filters choose among statements,
// or empty the list without running one, is also read again that way), and
// closed on its first page. Then the program sees what another program
// commits (a statement left open kept the embedded engine's view of the
// database where it was, and the program's next write read the rest of the
// list first), and the server holds no session of the database inside a
// transaction.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "db/Schema.h"
#include "payables/contra_recibo_elaboration/WSELEC03.h"
#include "payables/payment_requests/WCPTEMPORAL.h"
#include "payables/selection/WSELEC01.h"
#include "payables/shell/UMOSKARIN.h"
#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"
#include "revenue/collections/WFACKELD.h"
#include "revenue/issue/WABCFACTURAS.h"
#include "revenue/lookups/PartyList.h"
#include "revenue/mov151/WCONSULTA151.h"
#include "revenue/mov151/WDESMARCA151.h"
#include "revenue/mov151/WSELECCIONACANAL.h"
#include "revenue/payments/WABCPORCOBRAR.h"
#include "revenue/payments/WSELECCCEGAPEXCEL.h"
#include "revenue/penalty/WABCNNOTACARGOIVA.h"
#include "revenue/penalty/WFACTPENALIZA.h"
#include "revenue/pending_stamping/WABCPORTIMBRAR.h"
#include "revenue/queries/WCONSULTAFACTURAS.h"
#include "revenue/receipts/WABCRECIBOS.h"
#include "revenue/receivables/WCONSULTA_CXC1.h"
#include "revenue/receivables/WCXC_EDOCTA.h"
#include "revenue/receivables/WRES_CXC_RFC.h"
#include "revenue/shell/UTERVAL.h"
#include "revenue/zavod151/WSELECCIONCEGAP151.h"
#include "single_window/invoices/WVUMAESTRO.h"
#include "single_window/maize_queries/WMAREPORTES.h"
#include "single_window/nafin/WCEGAP_FACTORAJE1.h"
#include "single_window/nafin/WCONSULTACRPUBLICA.h"
#include "single_window/nafin/WCONVERTIRNEGOCIABLES.h"
#include "single_window/payment/WMASELPAGO.h"
#include "single_window/payment/WVUSELECCCR.h"
#include "single_window/portal/WVUSELECCIONCFDI2.h"
#include "single_window/shell/UPELDORIX.h"
#include "treasury/reports/WXCONSULTA.h"
#include "treasury/shell/UKRAVEN.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using qv::data::Engine;

namespace {

// Rows made for a panel: `count` copies of the demo row `demoRow` of
// `table` (a condition on its columns, alias D), each column given as it is
// or by the expression set for it (of S.n, the copy's number from 1).
struct Copies {
    // Written with its schema, as the catalog lookup in CopySql and the statement both use it as
    // it stands.
    QString table;
    // It should match a single row: the copies come from a cross join, so two matching rows would
    // give twice `count` copies with the same numbers.
    QString demoRow;
    // The default has to stay well above one page, since Check wants at least 50 rows shown and
    // still more to fetch.
    int count = 150;
    // Names are matched without regard to case and a later entry for the same column wins. The key
    // columns that tell copies apart belong here; otherwise each copy would repeat the key of the
    // demo row.
    QList<QPair<QString, QString>> set;
};

// Builds a single INSERT that names the columns the catalog gives the table and selects them from
// the demo row joined with a recursive counter. With the entry CrNumCore = (80000 + S.n) and 150
// copies, that column gets 80001 to 80150, while a column without an entry keeps the value of the
// demo row.
QString CopySql(const Copies& c)
{
    const qv::db::Table* t = qv::db::Catalog::Builtin().table(c.table);
    // An unknown table gives a null string instead of a statement; Check looks for it before
    // anything is run.
    if (!t)
        return {};
    QStringList names, values;
    for (const qv::db::Column& col : t->columns) {
        names << col.name;
        // Without an entry in `set` the value is the demo row's own column; the loop below
        // replaces it where a name matches.
        QString value = u"D."_s + col.name;
        for (const auto& [name, expr] : c.set)
            if (col.name.compare(name, Qt::CaseInsensitive) == 0)
                value = expr;
        values << value;
    }
    // The table fills both places of %1, as target and as source. The column values and the row
    // condition go in together in the last call, so a percent sign inside them is not taken for a
    // place marker.
    return u"INSERT INTO %1 (%2) WITH RECURSIVE S(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM S WHERE n < %3) "
           "SELECT %4 FROM S, %1 D WHERE %5"_s.arg(c.table, names.join(u", "_s)).arg(c.count)
        .arg(values.join(u", "_s), c.demoRow);
}

// A panel of the table: the program it belongs to, the rows its list reads
// (copies of demo rows, or statements of their own), removed again by
// `removed` (children first), and how the clerk opens it on them, its grid
// then showing the first page of a longer list.
struct PagedPanel {
    // Used as the trace text in Check, so a failure in the long loop tells which panel it belongs
    // to.
    const char* object;
    // Handed to UseProgram before the panel is checked; it must be one of the four programs whose
    // targets SetUp registers.
    QString program;
    // Turned into statements by CopySql and run after `rows`.
    QList<Copies> copies;
    QStringList rows;
    // Each entry must read DELETE FROM table WHERE condition, because Check cuts the table and the
    // condition out of it to count what the program still sees. The condition has to cover the
    // made rows and leave the demo rows alone, as later panels copy from them.
    QStringList removed;
    // Returns the panel still open with its list on the first page, or an empty pointer when it
    // did not open; Check tests for that before it uses the panel.
    std::function<std::shared_ptr<qv::QVScreen>()> open;
};

// The fixture is run once per database engine, with GetParam telling which. It brings the demo
// data and the targets of the four programs, Check takes one panel through its whole course, and
// ProgramCount looks at the database through the program's own connection.
class PagedReadings : public zeptest::ScreenTest {
public:
    // Public and static so that the free helpers and the lambdas of the panel tables, which hold
    // no fixture object, can reach Pump.
    static void Events() { Pump(); }

protected:
    // The demo rows are needed: CopySql selects its source rows from them, and the insert of a
    // copy would add nothing if the row it names were not there.
    PagedReadings() : ScreenTest({.demo = true}) {}
    void SetUp() override
    {
        // One test goes through the panels of all four programs, so all four sets of targets are
        // registered before it starts.
        RegisterUTERVALTargets();
        RegisterUMOSKARINTargets();
        RegisterUPELDORIXTargets();
        RegisterUKRAVENTargets();
        ScreenTest::SetUp();
    }
    void Check(const PagedPanel& p);

    // How many rows the program itself reads now where another program
    // has just removed them all.
    static int ProgramCount(const QString& table, const QString& condition)
    {
        // Static, so the numbers go on from one statement and one panel to the next: TPAGED1,
        // TPAGED2 and so on, and no name comes twice in the run.
        static int counts = 0;   // a cursor of its own for each
        // The count goes through ConnDefault, the connection of the program itself, and not
        // through the fixture's Exec or Peek. That is the point of the check: a connection held at
        // an old view of the database would still count the rows that were removed.
        qv::data::Cursor& c =
            qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"TPAGED%1"_s.arg(++counts), u"TPAGED"_s,
                                      u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(table, condition));
        // A failed fetch gives -1, which differs from the 0 expected, so an error cannot pass for
        // an empty table.
        const int n = c.FetchFirst() == 0 ? c.GetLong(1) : -1;
        // The number is already in n, so nothing needs the cursor from here on.
        c.SetClosable();
        return n;
    }
};

// The grid of a screen (a panel's or a list's).
QTableView* GridOf(qv::QVScreen& screen) { return screen.findChild<QTableView*>(); }

// Creates a panel, opens it with the given arguments and lets its events run before the caller
// types anything. The arguments are taken by value and handed on as named variables, so whatever
// the panel writes into them stays out of the caller's own variables.
template <class Panel, class... A>
std::unique_ptr<Panel> Opened(A... args)
{
    auto panel = std::make_unique<Panel>();
    // Set before QVObjDsp: the call has to come back with the panel still open, so that the test
    // can go on to type, press and look at the grid.
    panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel->QVObjDsp(args...);
    PagedReadings::Events();
    return panel;
}

// Typed as the clerk types, then left with Tab.
void TypeAndLeave(QWidget* root, const QString& field, const QString& text)
{
    zeptest::Type(root, field, text);
    // Typing may have moved the focus, so Tab goes to the widget that has it now, and to the field
    // itself when no widget has it. Leaving the field matters: a filter that takes its value on
    // the way out would otherwise still hold the old one.
    QWidget* at = QApplication::focusWidget();
    QTest::keyClick(at ? at : zeptest::LineEdit(root, field), Qt::Key_Tab);
    PagedReadings::Events();
}

void Press(QWidget* root, const QString& button)
{
    // The events run after the press, so the grid is filled before the caller's next step or
    // Check's count of its rows.
    zeptest::Press(root, button);
    PagedReadings::Events();
}

// The menu's refresh (F5), as the clerk gives it.
void Refresh(qv::QVScreen& screen)
{
    screen.QVMoveMnu(4);
    PagedReadings::Events();
}

// ------------------------------------------------------------- the panels

const QString kPublicationRfc = u"TRA010203MN4"_s;
// Supplier 102's maize line that neither a selection nor a payment took.
const QString kMaizeRow = u"D.maidcontrato = 'CM-2026-002' AND D.madocumento = 'A-1001' AND D.maconsecutivo = 1"_s;

// The portal's documents of the demo supplier in December 2026 without a
// contra-recibo.
QStringList CfdiRows()
{
    // The number goes into both the UUID and the folio, so no two documents share them: n = 7
    // gives UUID-PGC-7 and PGC-7. The date, 10 December 2026, lies in the month that
    // WVUSELECCIONCFDI2 is asked for, and the PGC- prefix of the folio is what its removal goes
    // by.
    QStringList sql;
    for (int n = 1; n <= 150; ++n)
        sql << u"INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo, CFDiFolio, CFDiFecha, CFDiSubtotal, "
               "CFDiMontoImpuesto, CFDiMontoTotal, CFDiVersion, CFDiRfcReceptor, CFDiPolizaContraRecibo) VALUES "
               "('UUID-PGC-%1', 'PAP900101AB1', 4, 'PGC-%1', '2026-12-10 00:00:00', 100, 16, 116, '3.3', "
               "'ZEP850101AA1', 0)"_s.arg(n);
    return sql;
}

// In a prompt list (a client, a supplier) the row that shows `text`, taken
// with a click and Enter as the clerk takes it; the prompt opened by `prompt`.
void PickInPrompt(QPushButton* prompt, const QString& text)
{
    // The click on the prompt does not come back until the list is closed, so the choice has to be
    // made from inside that call. The timer is therefore started first and does its work while the
    // click is still running.
    QTimer pick;
    QObject::connect(&pick, &QTimer::timeout, &pick, [&] {
        // Each tick looks through the open widgets for the prompt list. When the list is not up
        // yet, or its rows do not hold the text, the tick does nothing and the next one, 20 ms
        // later, tries again. A whole cell must match, apart from outer blanks and case, so the
        // text has to be one that the demo data or the panel's own rows bring into the list.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* list = qobject_cast<revenue::PartyList*>(w); list && list->isOpen())
                for (int r = 0; r < list->Model()->rowCount(); ++r)
                    for (int c = 0; c < list->Model()->columnCount(); ++c)
                        if (list->Model()->index(r, c).data().toString().trimmed().compare(text, Qt::CaseInsensitive)
                            == 0) {
                            // Stopped before the clicks, since they can let events run and a
                            // further tick would then pick a second time.
                            pick.stop();
                            zeptest::ClickCell(list->Grid(), list->Model()->index(r, c));
                            QTest::mouseClick(list->Button(u"Btn_enter"_s), Qt::LeftButton);
                            return;
                        }
    });
    pick.start(20);
    QTest::mouseClick(prompt, Qt::LeftButton);
    // Covers a click that came back without a pick having been made; no tick may search for a list
    // after this.
    pick.stop();
    PagedReadings::Events();
}

// Issued documents of branch 1, unit 1 (`columns` and their values after the
// key; numbers from 90000001 on), with one line each when `lines`.
QStringList Documents(const QString& series, int tipdoc, const QString& columns, const QString& values, bool lines)
{
    // Builds one document per number, from 90000001 to 90000150, all with eight digits. The mark
    // %n in `values` stands for that number, which keeps a fiscal folio different in each row: a
    // folio ending in 0000%n ends in 000090000005 for the fifth document. Columns and values must
    // be given in the same order.
    QStringList sql;
    for (int n = 1; n <= 150; ++n) {
        const QString number = QString::number(90000000 + n);
        sql << u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, %1) VALUES (1, 1, 0, '%2', "
               "'%3', 2, %4, %5)"_s.arg(columns, series, number).arg(tipdoc).arg(QString(values).replace(u"%n"_s, number));
        // The line repeats the key of its document and carries 100 at a rate of 0.16. The panels
        // that pass false are given documents alone.
        if (lines)
            sql << u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                   "descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 1, 0, '%1', '%2', 2, %3, 1, 1, 'SERVICIO', "
                   "100, 0.16, 0, 0)"_s.arg(series, number).arg(tipdoc);
    }
    return sql;
}

QStringList Removed(const QString& series)
{
    // Lines go before their documents. The whole series is deleted, so a series made by Documents
    // must be used by one panel only and must not occur in the demo data.
    return {u"DELETE FROM ZEP.FACT1 WHERE numser = '%1'"_s.arg(series), u"DELETE FROM ZEP.FACT WHERE numser = '%1'"_s.arg(series)};
}

// Vouchers of March 2021 of branch 1, unit 1 (type 12).
QStringList Vouchers()
{
    // Folios run from 9001 to 9150, which is what the removal condition CGFOLIO > 9000 of
    // WSELECCCEGAPEXCEL relies on. The date lies inside the March 2021 range typed there.
    QStringList sql;
    for (int n = 1; n <= 150; ++n)
        sql << u"INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGNUMBEN, CGNOMBEN, CGFCHELAB, "
               "CGCONCEPTO) VALUES (1, 1, 2021, %1, 12, 77, 'BENEFICIARIO', '2021-03-10 00:00:00', 'cobro')"_s
                   .arg(9000 + n);
    return sql;
}

// The receivables panels' work area: branch 7, unit 3 and its client of
// RFC ABC800101XY1.
const QStringList kReceivablesArea = {
    u"DELETE FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = 7"_s,
    u"INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (7, 'Sucursal Nuevo Leon')"_s,
    u"DELETE FROM ZEP.BCUOPERATIVAS WHERE SucCve = 7 AND UopCve = 3"_s,
    u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon, UopSerFact, UopSerNoCre, UopSerNoCar, UopSerRec) "
    "VALUES (7, 3, 'Unidad Monterrey', 'FA', 'NC', 'ND', 'RC')"_s,
    u"DELETE FROM ZEP.CATEMP WHERE SucCve = 7 AND UopCve = 3"_s,
    u"INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, SaldoInicialCxc) VALUES (7, 3, 10, "
    "'ABARROTES DEL NORTE', 'ABC800101XY1', 1000)"_s};

// Makes the rows of the revenue panels and the steps that open each of them. The dates, years,
// branches and clients in the rows have to agree with what the matching lambda types further down;
// change one and the panel no longer lists enough rows for a second page.
std::vector<PagedPanel> RevenuePanels()
{
    // Three lists start with the receivables area, since each panel makes its rows on its own.
    // That area is not in their `removed` statements, so its rows are still there when the next of
    // the three begins; this is why it deletes each row before inserting it.
    QStringList channels, ageing = kReceivablesArea, statement = kReceivablesArea, rfcs = kReceivablesArea, drafts,
        penalty, commercial, vatNotes;
    // One pass makes the rows for eight panels, but each list is run only when its own panel is
    // checked.
    for (int n = 1; n <= 150; ++n) {
        const QString number = QString::number(90000000 + n);
        // Channels 9001 to 9150; the removal takes those above 9000.
        channels << u"INSERT INTO CATALOGOS.CANAL (CanalCve, CanalDes) VALUES (%1, 'PAGINA %1')"_s.arg(9000 + n);
        // Each document belongs to client 10 of branch 7, unit 3, the client that the area rows
        // create, and is dated 1 June 2025, after the first date typed in WCONSULTA_CXC3. Its line
        // follows it in the same list.
        ageing << u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                  "nomcliente, rfcfact, fecfact, FolioFiscal, f_CveFormaPago, f_CveMetodoPago, DesctoFact, retban, "
                  "factreten, cancelfac, cvemovcan, FactSaldoAct, ultconse, factayo) VALUES (7, 3, 1, 'PGA', '%1', 2, "
                  "1, 10, 10, 'ABARROTES DEL NORTE', 'ABC800101XY1', '2025-06-01 00:00:00', "
                  "'0A1B2C3D-0000-4000-8000-0000%1', 99, 'PPD', 0, 0, 0, ' ', 0, 0, 1, 2025)"_s.arg(number)
               << u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                  "descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed) VALUES "
                  "(7, 3, 1, 'PGA', '%1', 2, 1, 1, 1, 'SERVICIO', 100, 0.16, 7, 3, 0, 0, 0, 0, 'PIEZA')"_s.arg(number);
        // The 150 movements all carry the RFC of the one client chosen in WCXC_EDOCTA, so that
        // client's statement alone is longer than a page.
        statement << u"INSERT INTO ZEP.CXCMOV (SucMovCxc, UniMovCxc, TipMovCxc, SerMovCxc, FacMovCxc, CancMovCxc, "
                     "MetPagoMovCxc, FecMovCxc, SubTotalMovCxc, IvaMovCxc, IepsMovCxc, DesctoMovCxc, RetenMovCxc, "
                     "FecCanMovCxc, RfcMovCxc, SerieOriCxc, FolioFiscalCxc) VALUES (7, 3, 1, 'FA', '%1', ' ', 'PPD', "
                     "'2020-01-01 00:00:00', 100, 16, 0, 0, 0, '0001-01-01 00:00:00', 'ABC800101XY1', 'FA', "
                     "'UUID-%1')"_s.arg(number);
        // Draft and line are added as a pair under series PGF. The year 2023 is the one typed in
        // WABCFACTURAS.
        drafts << u"INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
                  "fecfacttmp, nclientetmp, nomclientetmp, DesctoTmp, retbantmp, factretentmp) VALUES (1, 1, 0, 'PGF', "
                  "'%1', 2, 1, '2023-06-01 00:00:00', 10, 'CLIENTE', 0, 0, 0)"_s.arg(number)
               << u"INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
                  "consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp) VALUES (1, 1, 0, 'PGF', '%1', "
                  "2, 1, 1, 1, 10, 0, 0, 0)"_s.arg(number);
        // These drafts carry client 250 with RFC MBA850505BB2, which is the text picked in the
        // prompt of WFACTPENALIZA.
        penalty << u"INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
                   "fecfacttmp, nclientetmp, ncliente2tmp, nomclientetmp, rfcfacttmp, folcore, TipoCoreNE, DesctoTmp, "
                   "retbantmp, factretentmp, cvecantmp) VALUES (1, 1, 0, 'PGP', '%1', 3, 1, '2026-11-30 00:00:00', "
                   "250, 250, 'Molinos del Bajio SA', 'MBA850505BB2', 0, 20, 0, 0, 0, 0)"_s.arg(number)
                << u"INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                   "tipdoctmp, consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp, impnvoivatmp, "
                   "descriptmp) VALUES (1, 1, 0, 'PGP', '%1', 3, 1, 1, 1, 10, 0.16, 0, 0, 0, 'LINEA')"_s.arg(number);
        // Drafts whose line carries a VAT-complement amount.
        vatNotes << u"INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
                    "fecfacttmp, nclientetmp, ncliente2tmp, nomclientetmp, DesctoTmp, retbantmp, factretentmp) VALUES "
                    "(1, 1, 0, 'PGV', '%1', 2, 1, '2023-08-01 00:00:00', 10, 10, 'CLIENTE', 0, 0, 0)"_s.arg(number)
                 << u"INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                    "tipdoctmp, consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp, impnvoivatmp) "
                    "VALUES (1, 1, 0, 'PGV', '%1', 2, 1, 1, 1, 10, 0.16, 0, 0, 16)"_s.arg(number);
        // Here each movement has an RFC of its own, PGX90000001 to PGX90000150, as a list with one
        // row per RFC would otherwise show a single row. Apart from that the movement keys are
        // those of `statement`, so the rows of one panel must be gone before the other's are made.
        rfcs << u"INSERT INTO ZEP.CXCMOV (SucMovCxc, UniMovCxc, TipMovCxc, SerMovCxc, FacMovCxc, CancMovCxc, "
                "MetPagoMovCxc, FecMovCxc, SubTotalMovCxc, IvaMovCxc, IepsMovCxc, DesctoMovCxc, RetenMovCxc, "
                "FecCanMovCxc, RfcMovCxc, SerieOriCxc, FolioFiscalCxc) VALUES (7, 3, 1, 'FA', '%1', ' ', 'PPD', "
                "'2020-03-01 00:00:00', 100, 16, 0, 0, 0, '0001-01-01 00:00:00', 'PGX%1', 'FA', 'UUID-%1')"_s.arg(number);
        // All are of branch 3 and of the year 2030, so both readings of WFACKELD, the one by year
        // and the one narrowed to branch 3, find the full 150 rows.
        commercial << u"INSERT INTO KELD2009.FACTURAS (sucursal, unidad, almacenkeld, almacenzep, serie, folio, fecha, "
                      "rfc, razonsocial, canal, cliente, totaliva, totalfactura) VALUES (3, 1, 11, 4, 'PGK', %1, "
                      "'2030-03-01 00:00:00', 'LAR010101AA1', 'LARGO SA', 12, 401, 16.00, 116.00)"_s.arg(n);
    }
    // Copies of demo order 5001 with DocOrd and DocNumDoc from 90001 to 90150. They are dated 5
    // November 2026, inside the month both panels that use them ask for, and DocAsignado is NULL.
    const Copies remissions{.table = u"KELD2015.REMISION_FACTZEP"_s,
                            .demoRow = u"D.RegCve = 1 AND D.UniCve = 1 AND D.AlmCve = 300 AND D.DocOrd = 5001"_s,
                            .set = {{u"DocOrd"_s, u"(90000 + S.n)"_s}, {u"DocNumDoc"_s, u"(90000 + S.n)"_s},
                                    {u"DocFec"_s, u"'2026-11-05 00:00:00'"_s}, {u"MovCve"_s, u"151"_s},
                                    {u"DocAsignado"_s, u"NULL"_s}}};
    Copies marked = remissions;
    // Only the last entry is replaced, so DocAsignado has to stay at the end of the list above; an
    // entry added behind it would be overwritten instead.
    marked.set.last() = {u"DocAsignado"_s, u"1"_s};
    // Shared by both panels, whose copies have the same keys: the first panel's rows have to be
    // removed before the second's can be inserted.
    const QString remissionCopies = u"RegCve = 1 AND UniCve = 1 AND DocOrd > 90000"_s;
    // The panels are checked in the order they stand here, one after the other on the same
    // database.
    return {
        {.object = "WCONSULTA_FACT",
         .program = u"UTERVAL"_s,
         .rows = Documents(u"PGC"_s, 1,
                           u"ncliente, ncliente2, nomcliente, rfcfact, fecfact, FolioFiscal, CfdiVersion, f_CveFormaPago, "
                           "f_CveMetodoPago, f_CveUsoCFDI, DesctoFact, retban, factreten, cancelfac, DoctoB, FactSaldoAct"_s,
                           u"1, 1, 'TRANSPORTES DEL NORTE SA DE CV', 'TNO900101AB3', '2025-03-01 00:00:00', "
                           "'7D1E2F3A-4B5C-4D6E-8F7A-%n', '3.3', 99, 'PPD', 'G03', 0, 0, 0, ' ', 0, 0"_s,
                           true),
         .removed = Removed(u"PGC"_s),
         .open = [] {
             short branch = 1, unit = 1;
             QString environment = u"Produccion"_s;
             auto panel = Opened<revenue::WCONSULTA_FACT>(branch, unit, environment);
             // The client is found by its RFC, the same one that the made documents carry in
             // rfcfact.
             PickInPrompt(panel->Button(u"Btn_prompt"_s), u"TNO900101AB3"_s);
             // Dates are typed day first. The two span the whole of 2025, and the documents are
             // dated 1 March.
             TypeAndLeave(panel.get(), u"edtQVVFechainicial"_s, u"01/01/2025"_s);
             TypeAndLeave(panel.get(), u"edtQVVFechafinal"_s, u"31/12/2025"_s);
             Press(panel.get(), u"Btn_refresh"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WCONSULTA_CXC3",
         .program = u"UTERVAL"_s,
         .rows = ageing,
         .removed = Removed(u"PGA"_s),
         .open = [] {
             short branch = 7, unit = 3;
             QString environment = u"Desarrollo"_s;
             auto panel = Opened<revenue::WCONSULTA_CXC3>(branch, unit, environment);
             PickInPrompt(panel->Button(u"Btn_prompt"_s), u"ABC800101XY1"_s);
             // Only the first date is typed; the closing date stays as the panel has it.
             TypeAndLeave(panel.get(), u"edtQVVFechainicial"_s, u"01/01/2025"_s);
             Press(panel.get(), u"Btn_refresh"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WCXC_EDOCTA",
         .program = u"UTERVAL"_s,
         .rows = statement,
         .removed = {u"DELETE FROM ZEP.CXCMOV WHERE SucMovCxc = 7 AND UniMovCxc = 3 AND FacMovCxc > '90000000'"_s},
         .open = [] {
             short branch = 7, unit = 3;
             QString environment = u"Desarrollo"_s;
             auto panel = Opened<revenue::WCXC_EDOCTA>(branch, unit, environment);
             // The client chosen lists its movements at once.
             PickInPrompt(panel->Button(u"Btn_prompt"_s), u"ABC800101XY1"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        // Each page a statement of its own, read whole (none kept open).
        {.object = "WRES_CXC_RFC",
         .program = u"UTERVAL"_s,
         .rows = rfcs,
         .removed = {u"DELETE FROM ZEP.CXCMOV WHERE SucMovCxc = 7 AND UniMovCxc = 3 AND FacMovCxc > '90000000'"_s},
         .open = [] {
             short branch = 7, unit = 3;
             QString environment;
             auto panel = Opened<revenue::WRES_CXC_RFC>(branch, unit, environment);
             // The movements made for this panel are dated March 2020.
             zeptest::Type(panel.get(), u"edtQVVAniofis"_s, u"2020"_s);
             Press(panel.get(), u"Btn_refresh"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WABCRECIBOS",
         .program = u"UTERVAL"_s,
         .rows = Documents(u"PGR"_s, 2,
                           u"ncliente, ncliente2, nomcliente, rfcfact, fecfact, FolioFiscal, cancelfac, DesctoFact, "
                           "retban, factreten, PagadoCon"_s,
                           u"10, 10, 'CLIENTE', 'XAXX010101000', '2026-06-01 00:00:00', ' ', ' ', 0, 0, 0, 0"_s, false),
         .removed = Removed(u"PGR"_s),
         .open = [] {
             short branch = 1, unit = 1, warehouse = 0;
             auto panel = Opened<revenue::WABCRECIBOS>(branch, unit, warehouse);
             // The year has to be left with Tab before the refresh reads it; the documents of
             // series PGR are of June 2026.
             TypeAndLeave(panel.get(), u"edtQVVAyofact"_s, u"2026"_s);
             Refresh(*panel);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WABCPORTIMBRAR",
         .program = u"UTERVAL"_s,
         .rows = Documents(u"PGT"_s, 1,
                           u"ncliente, nomcliente, rfcfact, fecfact, FolioFiscal, cancelfac, DesctoFact, retban, factreten"_s,
                           u"10, 'CLIENTE', 'XAXX010101000', '2024-06-01 00:00:00', ' ', ' ', 0, 0, 0"_s, false),
         .removed = Removed(u"PGT"_s),
         .open = [] {
             short branch = 1, unit = 1, warehouse = 0;
             QString environment = u"Produccion"_s;
             auto panel = Opened<revenue::WABCPORTIMBRAR>(branch, unit, warehouse, environment);
             zeptest::Type(panel.get(), u"edtQVVAyofact1"_s, u"2024"_s);
             // Choosing the filter is the last act here, with no button pressed, so the year is
             // typed before it.
             zeptest::Choose(panel->findChild<QComboBox*>(u"cmbQVVTipofiltro"_s), u"Facturas"_s);
             PagedReadings::Events();
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WABCFACTURAS",
         .program = u"UTERVAL"_s,
         .rows = drafts,
         .removed = {u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'PGF'"_s, u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'PGF'"_s},
         .open = [] {
             auto panel = Opened<revenue::WABCFACTURAS>(short(1), short(1), short(0), u"Produccion"_s, u"ADMIN"_s);
             zeptest::Type(panel.get(), u"edtQVVAyofact1"_s, u"2023"_s);
             // The filter is chosen by its position, 0, and not by its text; the year has to be in
             // place by then.
             zeptest::Choose(panel.get(), u"cmbQVVTipofiltro"_s, 0);
             PagedReadings::Events();
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WFACTPENALIZA",
         .program = u"UTERVAL"_s,
         .rows = penalty,
         .removed = {u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'PGP'"_s, u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'PGP'"_s},
         .open = [] {
             short branch = 1, unit = 1;
             QString environment = u"Desarrollo"_s;
             auto panel = Opened<revenue::WFACTPENALIZA>(branch, unit, environment);
             // No refresh follows: choosing the client is enough to fill the list.
             PickInPrompt(panel->Button(u"Btn_prompt"_s), u"MBA850505BB2"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WABCNNOTACARGOIVA",
         .program = u"UTERVAL"_s,
         .rows = vatNotes,
         .removed = {u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'PGV'"_s, u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'PGV'"_s},
         .open = [] {
             auto panel = Opened<revenue::WABCNNOTACARGOIVA>(short(1), short(1), short(0));
             zeptest::Type(panel.get(), u"edtQVVAyofact"_s, u"2023"_s);
             zeptest::Choose(panel.get(), u"cmbQVVTipofiltro"_s, 0);
             Press(panel.get(), u"Btn_cance1"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WSELECCIONACANAL",
         .program = u"UTERVAL"_s,
         .rows = channels,
         .removed = {u"DELETE FROM CATALOGOS.CANAL WHERE CanalCve > 9000"_s},
         .open = [] {
             short channel = 0;
             QString name;
             // This panel is given no filter, so the grid must be filled by the opening alone.
             return std::shared_ptr<qv::QVScreen>(Opened<revenue::WSELECCIONACANAL>(channel, name));
         }},
        {.object = "WCONSULTA151",
         .program = u"UTERVAL"_s,
         .copies = {remissions},
         .removed = {u"DELETE FROM KELD2015.REMISION_FACTZEP WHERE "_s + remissionCopies},
         .open = [] {
             short branch = 1, unit = 1;
             auto panel = Opened<revenue::WCONSULTA151>(branch, unit);
             // The range covers November 2026, and the copies are dated the 5th.
             TypeAndLeave(panel.get(), u"Fechainicial"_s, u"01/11/2026"_s);
             TypeAndLeave(panel.get(), u"Fechafinal"_s, u"30/11/2026"_s);
             Press(panel.get(), u"Btn_refres"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WDESMARCA151",
         .program = u"UTERVAL"_s,
         .copies = {marked},
         .removed = {u"DELETE FROM KELD2015.REMISION_FACTZEP WHERE "_s + remissionCopies},
         .open = [] {
             short branch = 1, unit = 1;
             // Same month as the panel before, but the rows are the `marked` ones, with
             // DocAsignado 1.
             auto panel = Opened<revenue::WDESMARCA151>(branch, unit);
             TypeAndLeave(panel.get(), u"edtQVVFecini"_s, u"01/11/2026"_s);
             TypeAndLeave(panel.get(), u"edtQVVFecfin"_s, u"30/11/2026"_s);
             Press(panel.get(), u"Btn_refresh"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WSELECCIONCEGAP151",
         .program = u"UTERVAL"_s,
         .rows = Documents(u"PGZ"_s, 1,
                           u"ncliente, nomcliente, fecfact, DesctoFact, retban, factreten, cancelfac, FacMov151, "
                           "ElaboroZavod151, ElaboroZavodServ"_s,
                           u"20, 'TIENDA', '2026-12-11 00:00:00', 0, 0, 0, ' ', 1, 0, 0"_s, true),
         .removed = Removed(u"PGZ"_s),
         .open = [] {
             short branch = 1, unit = 1;
             QString environment = u"Produccion"_s;
             auto panel = Opened<revenue::WSELECCIONCEGAP151>(branch, unit, environment);
             TypeAndLeave(panel.get(), u"Fechainicial"_s, u"01/12/2026"_s);
             TypeAndLeave(panel.get(), u"Fechafinal"_s, u"31/12/2026"_s);
             // The documents are dated 11 December 2026 and carry client 20, the number typed
             // here.
             TypeAndLeave(panel.get(), u"Area"_s, u"20"_s);
             Press(panel.get(), u"Btn_refres"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WSELECCCEGAPEXCEL",
         .program = u"UTERVAL"_s,
         .rows = Vouchers(),
         .removed = {u"DELETE FROM ZOZIDIZER3.ZAVOD WHERE CGAYO = 2021 AND CGFOLIO > 9000"_s},
         .open = [] {
             short branch = 1, unit = 1;
             auto panel = Opened<revenue::payments::WSELECCCEGAPEXCEL>(branch, unit);
             TypeAndLeave(panel.get(), u"edtQVVFecini"_s, u"01/03/2021"_s);
             TypeAndLeave(panel.get(), u"edtQVVFecfin"_s, u"31/03/2021"_s);
             // Both dates are left with Tab first, so the refresh reads with the full range of
             // March 2021.
             Refresh(*panel);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WABCPORCOBRAR",
         .program = u"UTERVAL"_s,
         .rows = Documents(u"PGB"_s, 2,
                           u"ncliente, ncliente2, nomcliente, rfcfact, fecfact, FolioFiscal, cancelfac, DoctoB, PagadoCon, "
                           "numerbcopgo, ReferDePago, ReciboFiscal"_s,
                           u"300, 300, 'COMERCIAL DEL PAGO SA DE CV', 'CPA900101AA1', '2026-03-02 00:00:00', "
                           "'AAAAAAAA-0000-4000-8000-0000%n', ' ', 0, 0, 2, 1, 1"_s,
                           false),
         .removed = Removed(u"PGB"_s),
         .open = [] {
             short branch = 1, unit = 1;
             QString environment = u"Produccion"_s;
             auto panel = Opened<revenue::WABCPORCOBRAR>(branch, unit, environment);
             zeptest::Type(panel.get(), u"edtQVVAyofact"_s, u"2026"_s);
             // F5 is sent to the panel as a key here, where Refresh calls the menu action
             // directly.
             QTest::keyClick(panel.get(), Qt::Key_F5);
             PagedReadings::Events();
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WFACKELD",
         .program = u"UTERVAL"_s,
         .rows = commercial,
         .removed = {u"DELETE FROM KELD2009.FACTURAS WHERE serie = 'PGK'"_s},
         .open = [] {
             auto panel = Opened<revenue::WFACKELD>();
             TypeAndLeave(panel.get(), u"edtQVVAnio"_s, u"2030"_s);
             // No button is pressed in this entry: moving the focus into the grid is what brings
             // the list.
             panel->Grid()->setFocus();
             PagedReadings::Events();
             // One branch runs another of its statements: the one before
             // lets its statement go.
             TypeAndLeave(panel.get(), u"edtQVVSuccve"_s, u"3"_s);
             panel->Grid()->setFocus();
             PagedReadings::Events();
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WCONSULTAFACTURAS",
         .program = u"UTERVAL"_s,
         .rows = Documents(u"PGQ"_s, 1,
                           u"ncliente, nomcliente, rfcfact, fecfact, FolioFiscal, cancelfac, DesctoFact, retban, factreten"_s,
                           u"10, 'CLIENTE', 'XAXX010101000', '2026-06-01 00:00:00', ' ', ' ', 0, 0, 0"_s, true),
         .removed = Removed(u"PGQ"_s),
         .open = [] {
             short branch = 1, unit = 1;
             auto panel = Opened<revenue::WCONSULTAFACTURAS>(branch, unit);
             // No filter is typed; the button alone has to bring more than a page.
             Press(panel.get(), u"qvBtn30"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
    };
}

// Makes the rows of the single-window panels, mostly as copies of a demo row. Each entry changes
// the key column to a range of its own and sets the few columns its panel filters by, while the
// other columns keep values the demo data already holds.
std::vector<PagedPanel> SingleWindowPanels()
{
    // Copies of folio 4701 become CrNumCore 80001 to 80150 with CrPublicas 0.
    // WCONVERTIRNEGOCIABLES and WCEGAP_FACTORAJE1 below reuse the demo row but set columns of
    // their own.
    const Copies publication{
        .table = u"ZEP.CONTRAR1"_s,
        .demoRow = u"D.SucCve = 1 AND D.UopCve = 1 AND D.Crprovrfc = '%1' AND D.CrNumCore = 4701"_s.arg(kPublicationRfc),
        .set = {{u"CrNumCore"_s, u"(80000 + S.n)"_s}, {u"CrPublicas"_s, u"0"_s}}};
    // Three panels remove their rows by this condition, so copies made for any of them must keep
    // the supplier's RFC and a number above 80000.
    const QString publicationCopies = u"Crprovrfc = '%1' AND CrNumCore > 80000"_s.arg(kPublicationRfc);
    return {
        {.object = "WCONSULTACRPUBLICA",
         .program = u"UPELDORIX"_s,
         .copies = {publication},
         .removed = {u"DELETE FROM ZEP.CONTRAR1 WHERE "_s + publicationCopies},
         .open = [] {
             short id = 2;
             QString user = u"ADMIN"_s;
             // The list is read on opening; there is nothing to type.
             return std::shared_ptr<qv::QVScreen>(Opened<single_window::WCONSULTACRPUBLICA>(id, user));
         }},
        {.object = "WCONVERTIRNEGOCIABLES",
         .program = u"UPELDORIX"_s,
         .copies = {{.table = publication.table,
                     .demoRow = publication.demoRow,
                     .set = {{u"CrNumCore"_s, u"(80000 + S.n)"_s}, {u"CrPublicas"_s, u"0"_s},
                             // fallen due before any day a run has
                             {u"Crvencimiento"_s, u"'2020-03-02 00:00:00'"_s}}}},
         .removed = {u"DELETE FROM ZEP.CONTRAR1 WHERE "_s + publicationCopies},
         .open = [] {
             short id = 2, branch = 1;
             QString user = u"ADMIN"_s;
             auto panel = Opened<single_window::WCONVERTIRNEGOCIABLES>(id, user, branch);
             zeptest::Type(panel.get(), u"edtQVVFecvencrini"_s, u"01/03/2020"_s);
             zeptest::Type(panel.get(), u"edtQVVFecvencrfin"_s, u"31/03/2020"_s);
             // Return in the second date starts the reading. The due date set in the copies, 2
             // March 2020, lies inside the range.
             QTest::keyClick(zeptest::LineEdit(panel.get(), u"edtQVVFecvencrfin"_s), Qt::Key_Return);
             PagedReadings::Events();
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WCEGAP_FACTORAJE1",
         .program = u"UPELDORIX"_s,
         // A run of its own for each copy: its own publication folio.
         .copies = {{.table = u"ZEP.CONTRAR1"_s,
                     .demoRow = publication.demoRow,
                     .set = {{u"SucCve"_s, u"2"_s}, {u"CrNumCore"_s, u"(80000 + S.n)"_s}, {u"CrFolio"_s, u"S.n"_s},
                             {u"Crvencimiento"_s, u"'2027-01-15 00:00:00'"_s}, {u"CrTipoCR"_s, u"0"_s},
                             {u"CrBanco"_s, u"37"_s}, {u"CrFactoraje"_s, u"'2026-12-01 00:00:00'"_s},
                             {u"CrZavodFinan"_s, u"0"_s}}}},
         .rows = {u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (37, 'FACTORAJE DE PRUEBA')"_s},
         .removed = {u"DELETE FROM ZEP.CONTRAR1 WHERE "_s + publicationCopies,
                     u"DELETE FROM ZEP.BANFA WHERE numbco = 37"_s},
         .open = [] {
             short branch = 1, unit = 1;
             QString user = u"ADMIN"_s, environment = u"Desarrollo"_s;
             auto panel = Opened<single_window::WCEGAP_FACTORAJE1>(branch, unit, user, environment);
             TypeAndLeave(panel.get(), u"edtQVVCrvencimientov"_s, u"15/01/2027"_s);
             // The bank can be chosen by name because Check runs `rows` before it opens the panel,
             // so number 37 is already in ZEP.BANFA when the panel reads its banks. The copies
             // carry the same number in CrBanco.
             zeptest::Choose(panel.get()->findChild<QComboBox*>(u"dynQVVNobanco"_s), u"FACTORAJE DE PRUEBA"_s);
             Press(panel.get(), u"Btn_refresh"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WVUSELECCCR",
         .program = u"UPELDORIX"_s,
         .copies = {{.table = u"ZEP.CONTRAR1"_s,
                     .demoRow = u"D.SucCve = 1 AND D.UopCve = 1 AND D.Crprovrfc = 'GOLJ750315QX2' AND D.CrNumCore = 2"_s,
                     .set = {{u"CrNumCore"_s, u"(80000 + S.n)"_s}, {u"CrStatus"_s, u"'C'"_s}, {u"CrBandera"_s, u"0"_s}}}},
         .removed = {u"DELETE FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'GOLJ750315QX2' AND CrNumCore > 80000"_s},
         .open = [] {
             short branch = 1, unit = 1;
             QString user = u"CAPTURA"_s;
             auto panel = Opened<single_window::WVUSELECCCR>(branch, unit, user);
             // A blank supplier lists nothing without a statement; the list
             // before it lets its statement go.
             TypeAndLeave(panel.get(), u"edtQVVCrprovrfc"_s, u"GOLJ750315QX2"_s);
             Refresh(*panel);
             TypeAndLeave(panel.get(), u"edtQVVCrprovrfc"_s, QString());
             Refresh(*panel);
             TypeAndLeave(panel.get(), u"edtQVVCrprovrfc"_s, u"GOLJ750315QX2"_s);
             Refresh(*panel);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WVUMAESTRO",
         .program = u"UPELDORIX"_s,
         .copies = {{.table = u"ZEP.FFACTURAS1"_s,
                     .demoRow = u"D.SucCve = 1 AND D.UopCve = 1 AND D.FProvrfc = 'PAP900101AB1' AND D.FactNumero = "
                                "'CRA-1001' AND D.Fatipodoc = 1"_s,
                     .set = {{u"FactNumero"_s, u"('PGD-' || S.n)"_s},
                             {u"FFolioFiscal"_s, u"('0A6ED000-0000-4000-8000-' || (100000000000 + S.n))"_s}}}},
         .removed = {u"DELETE FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'PAP900101AB1' AND FactNumero LIKE 'PGD-%'"_s},
         .open = [] {
             short branch = 1, unit = 1, company = 1;
             QString user = u"CAPTURA"_s;
             auto panel = Opened<single_window::WVUMAESTRO>(branch, unit, user, company);
             zeptest::Type(panel.get(), u"edtQVVAnio"_s, u"2026"_s);
             // Typed in lower case while the rows hold the RFC in capitals, so the list is filled
             // only if the panel copes with the difference. The copies also get fiscal folios of
             // their own: for n = 7 the last group is 100000000007.
             zeptest::Type(panel.get(), u"edtQVVFprovrfc"_s, u"pap900101ab1"_s);
             Press(panel.get(), u"Btn_refresh"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WMASELPAGO",
         .program = u"UPELDORIX"_s,
         .copies = {{.table = u"ZEP.MAIZ1"_s,
                     .demoRow = kMaizeRow,
                     .set = {{u"madocumento"_s, u"('PGS-' || S.n)"_s}, {u"maestatu"_s, u"'C'"_s},
                             {u"maseleccion"_s, u"0"_s}, {u"mamovto"_s, u"' '"_s}}}},
         .removed = {u"DELETE FROM ZEP.MAIZ1 WHERE madocumento LIKE 'PGS-%'"_s},
         .open = [] {
             short branch = 1, unit = 1;
             auto panel = Opened<single_window::WMASELPAGO>(branch, unit);
             // Supplier 102 is the one whose maize line was copied; the copies differ from it in
             // document number, PGS-1 to PGS-150, and in the three state columns set above.
             zeptest::Type(panel.get(), u"edtQVVFprovnum"_s, u"102"_s);
             Press(panel.get(), u"Btn_enter"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WMAREPORTES",
         .program = u"UPELDORIX"_s,
         .copies = {{.table = u"ZEP.MAIZ1"_s,
                     .demoRow = kMaizeRow,
                     .set = {{u"madocumento"_s, u"('PGR-' || S.n)"_s}, {u"maestatu"_s, u"'C'"_s}}}},
         .removed = {u"DELETE FROM ZEP.MAIZ1 WHERE madocumento LIKE 'PGR-%'"_s},
         .open = [] {
             auto panel = Opened<single_window::WMAREPORTES>();
             zeptest::Choose(panel->findChild<QComboBox*>(u"cmbQVVMaestatu"_s), u"Adeudos"_s);
             // The copies set no date of their own, so the range typed here has to take in the
             // dates of the demo line they come from.
             zeptest::Type(panel.get(), u"edtQVVFein"_s, u"01/05/2026"_s);
             zeptest::Type(panel.get(), u"edtQVVFefi"_s, u"31/05/2026"_s);
             Press(panel.get(), u"Btn_refresh"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
        {.object = "WVUSELECCIONCFDI2",
         .program = u"UPELDORIX"_s,
         .rows = CfdiRows(),
         .removed = {u"DELETE FROM CFD.CFDI WHERE CFDiFolio LIKE 'PGC-%'"_s},
         .open = [] {
             short branch = 1, unit = 1, kind = 1, company = 1;
             // Number and RFC must name the same supplier, since the rows of CfdiRows are stored
             // under this RFC.
             int supplier = 101;
             QString rfc = u"PAP900101AB1"_s, name = u"Papeleria Arcos"_s, user = u"CAPTURA"_s,
                     branchName = u"CENTRAL"_s;
             auto panel = Opened<single_window::WVUSELECCIONCFDI2>(branch, unit, rfc, supplier, name, kind, user,
                                                                   branchName, company);
             TypeAndLeave(panel.get(), u"edtQVVFechainicial"_s, u"01/12/2026"_s);
             TypeAndLeave(panel.get(), u"edtQVVFechafinal"_s, u"31/12/2026"_s);
             Press(panel.get(), u"Btn_refresh"_s);
             // The tick reads the other statement, which lists the supplier's
             // documents too: each is left on its first page.
             auto* tick = panel->findChild<QCheckBox*>(u"chkQVVNotacargo"_s);
             // The click is aimed at the left end, where the box is. A QCheckBox reacts only over
             // its indicator and label, so a click at the centre of a wide one could miss.
             QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(4, tick->height() / 2));
             PagedReadings::Events();
             // The list is read again after the tick, and this second reading is the one whose
             // grid Check looks at.
             Press(panel.get(), u"Btn_refresh"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
    };
}

// A panel the program keeps itself (opened beside the menu).
std::shared_ptr<qv::QVScreen> Kept(qv::QVScreen* panel) { return {panel, [](qv::QVScreen*) {}}; }

// Makes the rows of three payables panels. Two of them are opened through a static Open and then
// fetched with Shown, so the program owns them and Kept wraps them without taking them over;
// WSELEC01 is created and owned by the test.
std::vector<PagedPanel> PayablesPanels()
{
    QStringList lines, requests, selection;
    for (int n = 1; n <= 150; ++n) {
        // Notes 90001 to 90150 of supplier 810 in the year 2024, which are the two values typed in
        // WSELEC03. The amount is n, so it differs from row to row.
        lines << u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, "
                 "linea, status1, selecc, crecib, factur, FacturUUID, imprne, ivarne, impieps, impisr, impcen, fchrne, "
                 "rubro, parpre, rnececopre, rneareacecopre) VALUES (2024, 1, 1, 1, 810, 'B01', 1, %1, 1, 'C', ' ', 0, "
                 "' ', ' ', %2, 0, 0, 0, 0, '2024-05-06 00:00:00', 10, 21101, 0, 0)"_s.arg(90000 + n).arg(n);
        // The number stands for both the supplier and the amount: n = 7 gives supplier 90007 and
        // 7.25, because the .25 follows the place marker directly.
        requests << u"INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, tprovnom, "
                    "tcoreiden, tperiodo, timporcr, tclave, tstatus, ttipo, tprefolio) VALUES (1, 1, 1, 1, 1, %1, "
                    "'PROVEEDOR', 'C', '1', %2.25, 'PM', 0, ' ', 0)"_s.arg(90000 + n).arg(n);
        // All entries belong to supplier 9791, the year 2025 and period 45, so the filters typed
        // in WSELEC01 take in the full 150.
        selection << u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
                     "coreselec, corepublicado, coreiden, corefrxs, corefeve, coreimtot, coreflujo, corefpago, "
                     "corevennafin, coredescontado, corefpagobco, corepapel, corefacto, corepaga, corebanco, corefolio) "
                     "VALUES (2025, 1, 1, 1, 9791, 45, %1, 'C', 1, '0001-01-01 00:00:00', 'C', '2025-11-03 00:00:00', "
                     "'2025-12-10 00:00:00', 2.00, 1, '0001-01-01 00:00:00', '0001-01-01 00:00:00', "
                     "'0001-01-01 00:00:00', '0001-01-01 00:00:00', ' ', 'S', ' ', 7, 0)"_s.arg(90000 + n);
    }
    // One supplier row serves all the entries, so it is added once, outside the loop; inside it
    // the same key would be inserted 150 times.
    selection << u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, 9791, 'PAGINADO SA', 0)"_s;
    return {
        {.object = "WSELEC03",
         .program = u"UMOSKARIN"_s,
         .rows = lines,
         .removed = {u"DELETE FROM ZEP.CARGA1 WHERE provnum = 810 AND notent > 90000"_s},
         .open = [] {
             payables::WSELEC03::Open(1, 1, u"sucursal"_s, u"unidad"_s, u"CAPTURA"_s);
             PagedReadings::Events();
             payables::WSELEC03* panel = payables::WSELEC03::Shown();
             // An empty pointer lets Check fail on its own assertion; typing into a panel that is
             // not there would end the whole run.
             if (!panel)
                 return std::shared_ptr<qv::QVScreen>();
             zeptest::Type(panel, u"edtQVVAnio"_s, u"2024"_s);
             zeptest::Choose(panel, u"cmbQVVStatus"_s, 0);
             zeptest::Type(panel, u"edtQVVProvnum"_s, u"810"_s);
             // The focus is on the last field typed, the supplier, and Return there reads the
             // list.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             PagedReadings::Events();
             return Kept(panel);
         }},
        {.object = "WCPTEMPORAL",
         .program = u"UMOSKARIN"_s,
         .rows = requests,
         .removed = {u"DELETE FROM ZEP.PROVTEM WHERE tprovnum > 90000"_s},
         .open = [] {
             payables::WCPTEMPORAL::Open(1, 1, 0, 0);
             PagedReadings::Events();
             // Shown may give null when the panel did not open. Kept then holds a null pointer,
             // which Check takes as not opened, and its deleter does nothing with it.
             return Kept(payables::WCPTEMPORAL::Shown());
         }},
        {.object = "WSELEC01",
         .program = u"UMOSKARIN"_s,
         .rows = selection,
         .removed = {u"DELETE FROM ZEP.CORE1 WHERE provnum = 9791"_s, u"DELETE FROM ZEP.PROV WHERE provnum = 9791"_s},
         .open = [] {
             short branch = 1, unit = 1;
             auto panel = Opened<payables::WSELEC01>(branch, unit);
             zeptest::Type(panel.get(), u"edtQVVAnio"_s, u"2025"_s);
             // Period 45 is typed at both ends, which makes the range a single period, the one the
             // rows have.
             zeptest::Type(panel.get(), u"edtQVVPeriodo"_s, u"45"_s);
             zeptest::Type(panel.get(), u"edtQVVPeriodo1"_s, u"45"_s);
             Press(panel.get(), u"qvBtn54"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
    };
}

// Makes the requests of the one treasury panel, each with one line, in the year 2059. That year
// alone picks them out again for removal, so demo rows must not use it.
std::vector<PagedPanel> TreasuryPanels()
{
    QStringList requests;
    for (int n = 1; n <= 150; ++n)
        requests << u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecha_pago, foldis2, "
                    "periodo) VALUES (1, 1, %1, 2059, '2059-03-03 00:00:00', '0001-01-01 00:00:00', %1, 10)"_s.arg(n)
                 << u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, "
                    "area_registro, area_solicitante, nivel_tramite, importedis, tasaiva, importetotal, "
                    "oficioautorizacion, fecha_pago1) VALUES (1, 1, %1, 2059, '2059-03-03 00:00:00', 21010001, 100, 0, "
                    "1, 100, 0.16, 116, ' ', '0001-01-01 00:00:00')"_s.arg(n);
    return {
        {.object = "WXCONSULTA",
         .program = u"UKRAVEN"_s,
         .rows = requests,
         .removed = {u"DELETE FROM ZEP.DISPERSION1 WHERE ayodis = 2059"_s, u"DELETE FROM ZEP.DISPERSION WHERE ayodis = 2059"_s},
         .open = [] {
             short branch = 1, unit = 1;
             auto panel = Opened<treasury::reports::WXCONSULTA>(branch, unit);
             Press(panel.get(), u"Btn_refresh"_s);
             // Another combination of the filters runs a statement of its
             // own: the one before lets its statement go.
             TypeAndLeave(panel.get(), u"edtQVVFppartida"_s, u"99999999"_s);
             TypeAndLeave(panel.get(), u"edtQVVPpartida"_s, u"21010001"_s);
             Press(panel.get(), u"Btn_refresh"_s);
             return std::shared_ptr<qv::QVScreen>(std::move(panel));
         }},
    };
}

// One panel of the table: its rows made, the panel opened on them and shown
// to hold more than its first page, closed there, and then nothing of its
// reading left open.
void PagedReadings::Check(const PagedPanel& p)
{
    // A failed ASSERT below leaves Check and not the test, so the loop goes on to the next panel;
    // the trace text ties each message to its own.
    SCOPED_TRACE(p.object);
    QStringList made;
    for (const Copies& c : p.copies)
        made << CopySql(c);
    // Tested before Exec, so a wrong table name shows up as that and not as an empty statement
    // sent to the database.
    ASSERT_FALSE(made.contains(QString())) << "a table the definitions lack";
    // Plain rows go in before the copies, and both before the panel is opened, because some panels
    // read their lists and prompts while opening.
    Exec(p.rows + made);
    // Closed, the panel itself still there (a closed screen's object may
    // live on): its closing let the statement go.
    std::shared_ptr<qv::QVScreen> panel = p.open();
    // ASSERT and not EXPECT, here and for the grid and its model: the lines after it use the
    // pointers.
    ASSERT_TRUE(panel && panel->isOpen());
    QTableView* grid = GridOf(*panel);
    ASSERT_TRUE(grid && grid->model());
    EXPECT_GE(grid->model()->rowCount(), 50) << "the first page shown";
    // This is what gives the rest its meaning. Had the grid taken the whole list, the statement
    // would have come to its end by itself, and closing the panel would prove nothing.
    ASSERT_TRUE(grid->model()->canFetchMore(QModelIndex())) << "more rows than the first page";
    // The pointer is held to the end of Check, so it is Unload that must end the reading, not the
    // destruction of the object.
    panel->Unload();
    Pump();
    ASSERT_FALSE(panel->isOpen());
    // Another program removes the panel's rows: the program sees them gone.
    Exec(p.removed);
    for (const QString& statement : p.removed) {
        // For DELETE FROM ZEP.FACT1 WHERE numser = 'PGC', FROM stands at 7, so the table starts at
        // 12 and runs to 21, where the blank before WHERE is. The condition starts 7 characters
        // later, at 28.
        const qsizetype from = statement.indexOf(u"FROM "_s) + 5, where = statement.indexOf(u" WHERE "_s);
        const QString table = statement.mid(from, where - from), condition = statement.mid(where + 7);
        // With an old view of the database the count would still be 150 here, and a failed read
        // gives -1; only 0 shows that the program sees the other side's commit.
        EXPECT_EQ(ProgramCount(table, condition), 0)
            << table.toStdString() << ": the program's view of the database stayed where the panel left it";
    }
    // pg_stat_activity exists on PostgreSQL only. The pattern also takes in the aborted form of
    // the state, and the session asking does not count itself, as it is active while its query
    // runs.
    if (GetParam() == Engine::Postgres)
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                       "state LIKE 'idle in transaction%'"_s),
                  u"0"_s)
            << "a session left inside a transaction";
}

TEST_P(PagedReadings, APanelClosedOnItsFirstPageLeavesNoStatementOpen)
{
    // The groups are put together before the first panel is opened, so the rows in them are only
    // text at this point; each panel's rows reach the database in Check and are taken out again
    // there.
    std::vector<PagedPanel> panels;
    for (auto&& group : {RevenuePanels(), PayablesPanels(), SingleWindowPanels(), TreasuryPanels()})
        for (const PagedPanel& p : group)
            panels.push_back(p);
    for (const PagedPanel& p : panels) {
        // The program's session anew for each: what one panel left open is
        // told of that panel only.
        UseProgram(p.program);
        Check(p);
    }
}

// The whole round of panels is run once for each engine, as one test per engine.
INSTANTIATE_TEST_SUITE_P(Engines, PagedReadings, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
