// The writers of revenue/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/RefusedWriters.h"
#include "tests/support/UserInput.h"

#include "revenue/payments/WABCPORCOBRAR.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/screens/PanelGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using zeptest::Refusal;
using zeptest::refusals::RefusedStep;
using zeptest::refusals::RefusedWriterTest;

namespace {

// "CFDI de Pagos Pendientes de Timbrar" of branch 1, unit 1 on the demo's
// year of receipts, as the clerk works it: the year typed and listed, a
// receipt taken with Enter, a button pressed (its question answered Yes).
struct PendingReceiptsPanel {
    std::unique_ptr<revenue::WABCPORCOBRAR> panel;

    void Open(RefusedWriterTest& t)
    {
        if (panel)
            return;
        panel = std::make_unique<revenue::WABCPORCOBRAR>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        QString environment = u"Produccion"_s;
        panel->QVObjDsp(branch, unit, environment);
        t.Pump();
        ListYear(t);
    }
    void ListYear(RefusedWriterTest& t)
    {
        zeptest::Type(panel.get(), u"edtQVVAyofact"_s, u"2026"_s);
        QTest::keyClick(panel.get(), Qt::Key_F5);
        t.Pump();
    }
    // The receipt taken with Enter, then the button pressed.
    void Press(RefusedWriterTest& t, const QString& number, const char* button)
    {
        ASSERT_TRUE(panel);
        ListYear(t);   // a cancellation lists the workstation's year again
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            if (panel->Model()->cellText(r, 2) == number) {
                zeptest::ClickCell(panel->Grid(), panel->Model()->index(r, 1));
                QTest::keyClick(panel->Grid(), Qt::Key_Return);
                t.Pump();
                ASSERT_TRUE(panel->Selected().selected);
                QTest::mouseClick(panel->Button(QString::fromLatin1(button)), Qt::LeftButton);
                t.Pump();
                return;
            }
        FAIL() << "receipt " << number.toStdString() << " not listed";
    }
    void Close(RefusedWriterTest& t)
    {
        if (panel)
            panel->Unload();
        panel.reset();
        t.Pump();
    }
};

const QString kStampedReceipt = u"UPDATE ZEP.FACT SET FolioFiscal = '0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8', "
                                "CfdiVersion = '3.3' WHERE numser = 'RPG' AND numfact = '00000001'"_s;
// The demo receipt RPG-00000001's voucher: its header, its line.
const QString kReceiptVoucher =
    u"SELECT (SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = 1 AND UNICVE = 1 AND CgRecNumero = '00000001') "
    "|| '/' || (SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMFACTFOLIO = 'FPG/00000201')"_s;
const QStringList kVoucherTables = {u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s,
                                    u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, u"ZOZIDIZER3.FOLIO"_s};

} // namespace

// "Timbrar" on a stamped receipt without its income ZAVOD: the folio drawn
// and committed, then the voucher's header and line, one unit.
ZEP_REFUSED_WRITER(PendingReceiptVoucher)
{
    auto s = std::make_shared<PendingReceiptsPanel>();
    const QString notMade = u"No fue posible elaborar el ZAVOD del Recibo RPG-00000001: "_s;
    return {
        .name = "the pending receipt's income ZAVOD",
        .covers = {u"common/zavod/IncomeZavod.cpp: revenue::payments::MakeIncomeZavod"_s,
                   u"common/zavod/IncomeZavod.cpp: DrawFolio"_s,
                   u"common/zavod/IncomeZavod.cpp: PELABORACEGAPINGCAB_MOD::write"_s,
                   u"common/zavod/IncomeZavod.cpp: linesWritten"_s},
        .resetTables = kVoucherTables + QStringList{u"ZEP.FACT"_s},
        .prepare = [](RefusedWriterTest& t) { t.Exec({kStampedReceipt}); },
        .steps = {{.what = "the folio", .table = u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, .event = u"INSERT"_s,
                   .notDone = notMade},
                  {.what = "the folio's commit", .table = u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notMade},
                  // a header met as a duplicate is a folio another voucher holds: passed over
                  {.what = "the header", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"INSERT"_s, .notDone = notMade,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "its line", .table = u"ZOZIDIZER3.CEGAPMOVTOS"_s, .event = u"INSERT"_s, .notDone = notMade},
                  {.what = "the header's last line", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"UPDATE"_s,
                   .notDone = notMade},
                  {.what = "the commit", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notMade}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"00000001"_s, "qvBtn7"); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = kReceiptVoucher,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMFACTFOLIO = 'FPG/00000201'"_s,
                 u"DELETE FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = 1 AND UNICVE = 1 AND CgRecNumero = '00000001'"_s},
    };
}

// "Cancelar" on a pending receipt: its payments taken off the documents it
// pays and the receipt marked cancelled, one unit.
ZEP_REFUSED_WRITER(PendingReceiptCancel)
{
    auto s = std::make_shared<PendingReceiptsPanel>();
    const QString notCancelled = u"No se canceló el Recibo RPG-00000001: "_s;
    return {
        .name = "the pending receipt's cancellation",
        .covers = {u"revenue/payments/ReceiptBalances.cpp: PELIMINARECING_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT"_s},
        .steps = {{.what = "the paid invoice's balance", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.numser = 'FPG'"_s, .notDone = notCancelled},
                  {.what = "the receipt's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .notDone = notCancelled},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .at = Refusal::At::Commit, .notDone = notCancelled}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"00000001"_s, "qvBtn5"); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT r.cancelfac || '/' || CASE WHEN f.FactSaldoAct = 0 THEN 'taken off' ELSE 'owed' END FROM "
                   "ZEP.FACT r, ZEP.FACT f WHERE r.numser = 'RPG' AND r.numfact = '00000001' AND f.numser = 'FPG' "
                   "AND f.numfact = '00000201'"_s,
        .done = u"X/taken off"_s,
        .back = {u"UPDATE ZEP.FACT SET cancelfac = ' ' WHERE numser = 'RPG' AND numfact = '00000001'"_s,
                 u"UPDATE ZEP.FACT SET FactSaldoAct = 1500.50 WHERE numser = 'FPG' AND numfact = '00000201'"_s},
    };
}
