// The writers of revenue/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/RefusedWriters.h"
#include "tests/refusals/WriterScreens.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/Simulator.h"
#include "tests/support/UserInput.h"

#include "common/cfd/CFD.h"
#include "revenue/catalogs/Catalogs.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/catalogs/TUOPERATIVAS.h"
#include "revenue/clients/Clients.h"
#include "revenue/clients/TCATEMP.h"
#include "revenue/clients/TCLIENTEDIVERMASK.h"
#include "revenue/concepts/ChannelScreens.h"
#include "revenue/concepts/ConceptScreens.h"
#include "revenue/concepts/ProgrammeScreens.h"
#include "revenue/fiscal_print/WCANCELDOC.h"
#include "revenue/issue/WABCFACTURAS.h"
#include "revenue/mov151/WCONSULTA151.h"
#include "revenue/fiscal_print/WCONFIRMACANCELARCFDI.h"
#include "revenue/fiscal_print/WWKCANCELACFD.h"
#include "revenue/lookups/Lookups.h"
#include "revenue/lookups/TCATPROV.h"
#include "revenue/payments/WABCPORCOBRAR.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/ShellAccess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using zeptest::Refusal;
using zeptest::refusals::RefusedStep;
using zeptest::refusals::RefusedWriterTest;
using zeptest::refusals::RowScreen;
using zeptest::refusals::NewCatalogRow;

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

// What a case that stamps needs, for as long as the case runs: the services
// simulator, a CFD folder of its own, the print hosts as a deployment sets
// them and the desktop's opener intercepted.
struct Stamping {
    zeptest::Simulator sim;
    QTemporaryDir folder;
    QStringList opened;
    qv::DesktopOpener previous;

    Stamping()
    {
        EXPECT_TRUE(sim.Ok()) << sim.Error().toStdString();
        revenue::cfdi::Settings settings;
        settings.CfdFolder = folder.path() + u"/CFDs"_s;
        revenue::cfdi::SetCurrent(settings);
        for (const auto& [role, host] : {std::pair{"cfdi_print", "print.zep.test"},
                                         std::pair{"cfdi_print_qa", "printqa.zep.test"},
                                         std::pair{"zavod_print", "zavod.zep.test"}})
            qv::net::SOAPParm_mod::SetHost(QString::fromLatin1(role), QString::fromLatin1(host));
        previous = qv::SetDesktopOpener([this](const QString& target) {
            opened << target;
            return true;
        });
    }
    ~Stamping() { qv::SetDesktopOpener(previous); }
    Stamping(const Stamping&) = delete;
    Stamping& operator=(const Stamping&) = delete;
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

// "Prestadores de Servicios" opened by the clients panel for a new client of
// branch 1, unit 1: its identity and CFDI keys typed, "Aceptar": the number
// taken under the unit's lock and the client's row, one unit.
ZEP_REFUSED_WRITER(ClientScreen)
{
    struct State {
        std::unique_ptr<revenue::TCATEMP> screen;
    };
    auto s = std::make_shared<State>();
    const auto type = [](revenue::TCATEMP& screen, const char* field, const QString& text) {
        zeptest::Type(&screen, QString::fromLatin1(field), text);
    };
    return {
        .name = "the client screen's new client",
        .covers = {u"screen: TCATEMP"_s},
        .resetTables = {u"ZEP.CLIENTEDIVERMASK"_s, u"ZEP.CATEMP"_s},
        .prepare = [](RefusedWriterTest&) { revenue::RegisterClientScreens(); },
        .steps = {{.what = "the client's row", .table = u"ZEP.CATEMP"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.CATEMP"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit}},
        .open =
            [s, type](RefusedWriterTest& t) {
                if (s->screen && s->screen->isLoaded())
                    return;
                s->screen = std::make_unique<revenue::TCATEMP>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                int client = 50;
                QString mode = u"INS"_s;
                s->screen->QVObjDsp(branch, unit, client, mode);
                t.Pump();
                type(*s->screen, "edtQVA117", u"proveedor nuevo"_s);
                type(*s->screen, "edtQVA121", u"pnu"_s);
                type(*s->screen, "edtQVA118", u"calle uno"_s);
                type(*s->screen, "edtQVA120", u"toluca"_s);
                for (const auto& [combo, caption] :
                     {std::pair{"dynQVA3205", u"Pago en una sola exhibición"_s}, std::pair{"dynQVA3201", u"Efectivo"_s},
                      std::pair{"dynQVA3218", u"Adquisición de mercancias"_s}})
                    zeptest::Choose(qobject_cast<QComboBox*>(s->screen->Control(QString::fromLatin1(combo))), caption);
                type(*s->screen, "edtQVA114", u"12"_s);
            },
        .press =
            [s](RefusedWriterTest& t) {
                zeptest::Press(s->screen.get(), u"Btn_enter"_s);
                t.Pump();
            },
        .kept =
            [s](RefusedWriterTest&) {
                ASSERT_TRUE(s->screen && s->screen->isLoaded()) << "the screen closed on work not saved";
                EXPECT_EQ(s->screen->Field(u"edtQVA120"_s)->text().trimmed(), u"TOLUCA"_s);
            },
        .close = [s](RefusedWriterTest& t) { s->screen.reset(); t.Pump(); },
        .written = u"SELECT COUNT(*) FROM ZEP.CATEMP WHERE SucCve = 1 AND UopCve = 1 AND descemp = 'PROVEEDOR NUEVO'"_s,
        .done = u"1"_s,
        .back = {u"DELETE FROM ZEP.CATEMP WHERE SucCve = 1 AND UopCve = 1 AND descemp = 'PROVEEDOR NUEVO'"_s},
    };
}

// The catalogs of concepts, menus and channels: a new row typed and saved.
ZEP_REFUSED_WRITER(IncomeConceptScreen)
{
    return NewCatalogRow<revenue::TCONCEPFAC>("the income concepts' new concept", u"screen: TCONCEPFAC"_s,
                                              u"ZEP.CONCEPFAC"_s, revenue::RegisterConceptScreens, u"edtQVA335"_s,
                                              u"97"_s, u"edtQVA336"_s, u"servicios varios"_s, u"SERVICIOS VARIOS"_s,
                                              u"cvecon = 97"_s, [](revenue::TCONCEPFAC& s) { s.QVObjDsp(); });
}

ZEP_REFUSED_WRITER(PaymentConceptScreen)
{
    return NewCatalogRow<revenue::TCONCEPTO>("the payment concepts' new concept", u"screen: TCONCEPTO"_s,
                                             u"ZEP.CONCEPTO"_s, revenue::RegisterConceptScreens, u"edtQVA292"_s,
                                             u"97"_s, u"edtQVA293"_s, u"pago de servicios"_s, u"PAGO DE SERVICIOS"_s,
                                             u"concveconc = 97"_s, [](revenue::TCONCEPTO& s) { s.QVObjDsp(); });
}

ZEP_REFUSED_WRITER(BreakfastMenuScreen)
{
    return NewCatalogRow<revenue::TDIFMENU>(
        "the school breakfasts' new menu", u"screen: TDIFMENU"_s, u"ZEP.DIFMENU"_s, revenue::RegisterConceptScreens,
        u"edtQVA3570"_s, u"9"_s, u"edtQVA3571"_s, u"Leche y fruta"_s, u"Leche y fruta"_s, u"ZEZMenuNo = 9"_s,
        [](revenue::TDIFMENU& screen) {
            short branch = 7, unit = 1;
            screen.QVObjDsp(branch, unit);
        });
}

ZEP_REFUSED_WRITER(ChannelScreen)
{
    return NewCatalogRow<revenue::TCATCANALES>("the channels' new channel", u"screen: TCATCANALES"_s,
                                               u"CATALOGOS.CANAL"_s, revenue::RegisterChannelScreens, u"edtQVA1978"_s,
                                               u"600"_s, u"edtQVA1979"_s, u"Canal nuevo"_s, u"Canal nuevo"_s,
                                               u"CanalCve = 600"_s, [](revenue::TCATCANALES& s) { s.QVObjDsp(); },
                                               Qt::Key_Tab);
}

// "Unidades Operativas" on the session's unit: its address typed, "Aceptar".
ZEP_REFUSED_WRITER(UnitScreen)
{
    auto s = std::make_shared<RowScreen<revenue::TUOPERATIVAS>>();
    s->show = [](revenue::TUOPERATIVAS& screen) {
        short branch = 1, unit = 1;
        screen.QVObjDsp(branch, unit);
    };
    s->fill = [](revenue::TUOPERATIVAS& screen, RefusedWriterTest&) {
        zeptest::Type(&screen, u"edtQVA1062"_s, u"AV. REFORMA 50"_s);
    };
    return {
        .name = "the operative unit's address",
        .covers = {u"screen: TUOPERATIVAS"_s},
        .resetTables = {u"ZEP.BCUOPERATIVAS"_s},
        .prepare = [](RefusedWriterTest&) { revenue::RegisterCatalogScreens(); },
        .steps = {{.what = "the unit's row", .table = u"ZEP.BCUOPERATIVAS"_s, .event = u"UPDATE"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.BCUOPERATIVAS"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA1062"_s, u"AV. REFORMA 50"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT UopDir FROM ZEP.BCUOPERATIVAS WHERE SucCve = 1 AND UopCve = 1"_s,
        .done = u"AV. REFORMA 50"_s,
        .back = {u"UPDATE ZEP.BCUOPERATIVAS SET UopDir = 'Av. Insurgentes Sur 1234' WHERE SucCve = 1 AND UopCve = 1"_s},
    };
}

// "Catálogo de Proveedores": a provider nothing refers to, shown and
// deleted (the question answered Yes).
ZEP_REFUSED_WRITER(ProviderCatalogScreen)
{
    auto s = std::make_shared<RowScreen<revenue::TCATPROV>>();
    s->show = [](revenue::TCATPROV& screen) { screen.QVObjDsp(); };
    s->fill = [](revenue::TCATPROV& screen, RefusedWriterTest& t) {
        QTest::mouseClick(screen.Button(u"Btn_last"_s), Qt::LeftButton);   // the case's provider, the last one
        t.Pump();
    };
    s->menuCommand = 6;   // "Elimina" of the menu bar
    const QString provider = u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (9, 990, 'PROVEEDOR DE LA PRUEBA')"_s;
    return {
        .name = "the provider catalog's delete",
        .covers = {u"screen: TCATPROV"_s},
        .resetTables = {u"ZEP.PROV"_s},
        .prepare =
            [provider](RefusedWriterTest& t) {
                revenue::RegisterLookupScreens();
                t.Exec({provider});
            },
        // a row still referred to is the delete checks' own case, told in their words ("Eliminación no
        // válida, hay información que depende de este registro")
        .steps = {{.what = "the provider's row", .table = u"ZEP.PROV"_s, .event = u"DELETE"_s,
                   .duplicate = u"Ya existe el registro"_s, .except = {Refusal::Cause::Key}},
                  {.what = "the commit", .table = u"ZEP.PROV"_s, .event = u"DELETE"_s, .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA84"_s, u"990"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.PROV WHERE provcls = 9 AND provnum = 990"_s,
        .done = u"0"_s,
        .back = {provider},
    };
}

// The programmes' and subprogrammes' grids: a new row typed on the add-new
// row (its key, and its text where it has one), left forwards, which saves
// it.
template <class Screen>
zeptest::refusals::WriterCase NewGridRow(const char* name, const QString& covers, const QString& table,
                                        int keyColumn, const QString& key, int textColumn, const QString& text,
                                        const QString& row, Qt::Key leave = Qt::Key_Tab)
{
    auto s = std::make_shared<RowScreen<Screen>>();
    s->show = [](Screen& screen) { screen.QVObjDsp(); };
    s->fill = [=](Screen& screen, RefusedWriterTest&) {
        qv::screens::TransactionGridView* grid = screen.GridView();
        const int add = screen.GridModel()->rowCount() - 1;
        gridtest::Click(grid, add, keyColumn);
        gridtest::Type(key);
        if (textColumn == keyColumn)
            return;
        gridtest::Key(Qt::Key_Tab);
        gridtest::Click(grid, add, textColumn);
        gridtest::Type(text);
    };
    return {
        .name = name,
        .covers = {covers},
        .resetTables = {u"CATALOGOS.CANAL"_s, u"CATALOGOS.SUBPROGRAMA"_s, u"CATALOGOS.PROGRAMA"_s},
        .prepare =
            [](RefusedWriterTest&) {
                revenue::RegisterChannelScreens();
                revenue::RegisterProgrammeScreens();
            },
        .steps = {{.what = "the row", .table = table, .event = u"INSERT"_s, .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = table, .event = u"INSERT"_s, .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s, leave](RefusedWriterTest& t) {
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                gridtest::Key(leave);
                t.Pump();
            },
        .kept =
            [s, text, textColumn](RefusedWriterTest&) {
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                const int last = s->screen->GridModel()->rowCount() - 1;
                bool found = false;
                for (int r = 0; r <= last; ++r)
                    found = found || gridtest::Text(s->screen->GridView(), r, textColumn) == text;
                EXPECT_TRUE(found) << "the row typed is lost";
            },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(table, row),
        .done = u"1"_s,
        .back = {u"DELETE FROM %1 WHERE %2"_s.arg(table, row)},
    };
}

ZEP_REFUSED_WRITER(ProgrammeScreen)
{
    return NewGridRow<revenue::TPROGRAKELD>("the programmes' new programme", u"screen: TPROGRAKELD"_s,
                                            u"CATALOGOS.PROGRAMA"_s, 0, u"5"_s, 1, u"Convenios rurales"_s,
                                            u"ProgCve = 5"_s);
}

ZEP_REFUSED_WRITER(SubprogrammeScreen)
{
    return NewGridRow<revenue::TCATPROGSKELD>("the subprogrammes' new subprogramme", u"screen: TCATPROGSKELD"_s,
                                              u"CATALOGOS.SUBPROGRAMA"_s, 2, u"2"_s, 2, u"2"_s,
                                              u"ProgCve = 2 AND SubProgCve = 0"_s, Qt::Key_Return);
}

// "Máscaras" of a diverse client: into the lines of a new mask (the mask
// written), its line typed on its real cells and confirmed, then the lines
// left with "Salir": the mask, its line and its line counter, one unit
// committed as the lines are left.
ZEP_REFUSED_WRITER(ClientMaskScreen)
{
    auto s = std::make_shared<RowScreen<revenue::TCLIENTEDIVERMASK>>();
    s->show = [](revenue::TCLIENTEDIVERMASK& screen) {
        short branch = 1, unit = 1, mask = 1;
        int client = 2;
        QString branchName = u"Oficinas Centrales"_s, unitName = u"Unidad Central"_s, mode = u"INS"_s;
        screen.QVObjDsp(branch, unit, client, mask, branchName, unitName, mode);
    };
    return {
        .name = "the client's new print mask",
        .covers = {u"screen: TCLIENTEDIVERMASK"_s},
        .resetTables = {u"ZEP.CLIENTEDIVERMASK1"_s, u"ZEP.CLIENTEDIVERMASK"_s},
        .prepare = [](RefusedWriterTest&) { revenue::RegisterClientScreens(); },
        .steps = {{.what = "the mask", .table = u"ZEP.CLIENTEDIVERMASK"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  // a line met as a duplicate, or whose parent the embedded engine finds missing, stays
                  // on its row for the clerk to correct, the mask's unit open while the screen is on its
                  // lines (the engine's own case)
                  {.what = "its line", .table = u"ZEP.CLIENTEDIVERMASK1"_s, .event = u"INSERT"_s,
                   .except = {Refusal::Cause::Duplicate, Refusal::Cause::Key}},
                  {.what = "the commit", .table = u"ZEP.CLIENTEDIVERMASK1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                s->Open(t);   // a refused visit of the lines ends it: the clerk opens the mask again
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                qv::screens::TransactionGridView* grid = s->screen->GridView();
                grid->setFocus();   // into the lines: the mask is written
                t.Pump();
                if (s->screen->Level() != 2)
                    return;
                const int row = s->screen->GridModel()->rowCount() - 1;
                gridtest::TypeIn(grid, row, 1, u"bebida"_s);
                gridtest::TypeIn(grid, row, 2, u"3"_s);
                gridtest::TypeIn(grid, row, 3, u"12.55"_s);
                ASSERT_TRUE(gridtest::Pick(grid, row, 5, u"16 %"_s));
                ASSERT_TRUE(gridtest::Pick(grid, row, 8, u"8.0"_s));
                QTest::mouseClick(s->screen->Button(u"Btn_enter"_s), Qt::LeftButton);   // the line
                t.Pump();
                if (s->screen && s->screen->isOpen())
                    QTest::mouseClick(s->screen->Button(u"Btn_cancel"_s), Qt::LeftButton);   // the lines left
                t.Pump();
            },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.CLIENTEDIVERMASK WHERE CteSucCve = 1 AND CteUopCve = 1 AND "
                   "CteNEmp = 2 AND ConsecutivoMascara = 1) || '/' || (SELECT COUNT(*) FROM ZEP.CLIENTEDIVERMASK1 "
                   "WHERE CteNEmp = 2 AND ConsecutivoMascara = 1)"_s,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.CLIENTEDIVERMASK1 WHERE CteNEmp = 2 AND ConsecutivoMascara = 1"_s,
                 u"DELETE FROM ZEP.CLIENTEDIVERMASK WHERE CteSucCve = 1 AND CteUopCve = 1 AND CteNEmp = 2 AND "
                 "ConsecutivoMascara = 1"_s},
    };
}

// A request form opened on branch 1, unit 1, its boxes typed once and its
// button pressed.
template <class Form>
struct RequestScreen {
    std::unique_ptr<Form> form;
    QList<std::pair<QString, QString>> typed;   // box, text

    void Open(RefusedWriterTest& t)
    {
        if (form && form->isOpen())
            return;
        form = std::make_unique<Form>();
        form->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        form->QVObjDsp(branch, unit);
        t.Pump();
        for (const auto& [box, text] : typed) {
            auto* e = qobject_cast<QLineEdit*>(form->Control(box));
            ASSERT_NE(e, nullptr) << box.toStdString();
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, text);
        }
    }
    void Press(RefusedWriterTest& t, const QString& button)
    {
        ASSERT_TRUE(form && form->isOpen());
        QTest::mouseClick(form->Button(button), Qt::LeftButton);
        t.Pump();
    }
    void Kept() const
    {
        ASSERT_TRUE(form && form->isOpen()) << "the form closed on work not done";
        for (const auto& [box, text] : typed)
            EXPECT_EQ(qobject_cast<QLineEdit*>(form->Control(box))->text().trimmed().toUpper(), text.toUpper());
    }
    void Close(RefusedWriterTest& t)
    {
        if (form && form->isOpen())
            form->Unload();
        form.reset();
        t.Pump();
    }
};

// "Cancelación de Comprobante Fiscal Digital": invoice FC-00000015 of two
// lines typed, "Cancela CFD": the credit note's draft number reserved and
// committed, then the invoice's mark, the draft and its lines, one unit.
ZEP_REFUSED_WRITER(CfdCancellation)
{
    auto s = std::make_shared<RequestScreen<revenue::WWKCANCELACFD>>();
    s->typed = {{u"edtQVVNumser"_s, u"FC"_s}, {u"edtQVVNumfact"_s, u"00000015"_s}};
    const auto line = [](int consfac, const char* qty, const char* price) {
        return u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
               "puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida) VALUES (1, 1, 1, 'FC', '00000015', 2, 1, "
               "%1, %2, 'BOTANA', %3, 0.16, 0.08, 1, 1, 1, 41010001)"_s.arg(consfac)
            .arg(QString::fromLatin1(qty), QString::fromLatin1(price));
    };
    const QStringList invoice = {
        u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, "
        "rfcfact, FolioFiscal, cancelfac, cvemovcan, fecfact, comentfact, ctrlint) VALUES (1, 1, 1, 'FC', '00000015', "
        "2, 1, 31, 31, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', ' ', ' ', 0, '2026-11-20 00:00:00', 'VENTA DE "
        "BOTANA', 15)"_s,
        line(1, "2", "50"), line(2, "1", "12.5")};
    // the unit's credit notes' counter, made anew by the first number taken
    const QString counter = u"DELETE FROM ZEP.FACTTMPCONSEC WHERE emfctmp = 1 AND scfctmp = 1 AND tipdoctmp = 3"_s;
    const QString notCancelled = u"No se canceló el CFD FC-00000015 ni se creó la Nota de Crédito: "_s;
    const QString notReserved = u"No fue posible reservar el número del documento en captura de la serie "_s;
    return {
        .name = "the CFD cancellation with its credit note",
        .covers = {u"revenue/fiscal_print/PCANCELACFD_MOD.cpp: PCANCELACFD_MOD::Execute"_s,
                   u"common/drafts/PFOLFAC2_MOD.cpp: PFOLFAC2_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s, u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FACTTMPCONSEC"_s},
        .prepare =
            [invoice, counter](RefusedWriterTest& t) {
                t.Exec(invoice);
                t.Exec({counter});
            },
        // a number the series' row holds already is taken by moving the row on
        .steps = {{.what = "the draft number", .table = u"ZEP.FACTTMPCONSEC"_s, .event = u"INSERT"_s,
                   .notDone = notReserved, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the draft number's commit", .table = u"ZEP.FACTTMPCONSEC"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notReserved},
                  {.what = "the invoice's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .notDone = notCancelled},
                  {.what = "the credit note's draft", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s,
                   .notDone = notCancelled},
                  {.what = "its lines", .table = u"ZEP.FACTTMP1"_s, .event = u"INSERT"_s, .notDone = notCancelled},
                  {.what = "the commit", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notCancelled}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter"_s); },
        .kept = [s](RefusedWriterTest&) { s->Kept(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT cancelfac FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00000015' AND tipdoc = 1) "
                   "|| '/' || (SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numfacttmpx = '00000015') || '/' || (SELECT "
                   "COUNT(*) FROM ZEP.FACTTMP1 WHERE descriptmp = 'CANCELACION DEL CFD:FC-00000015')"_s,
        .done = u"X/1/2"_s,
        .back = {counter, u"DELETE FROM ZEP.FACTTMP1 WHERE descriptmp = 'CANCELACION DEL CFD:FC-00000015'"_s,
                 u"DELETE FROM ZEP.FACTTMP WHERE numfacttmpx = '00000015'"_s,
                 u"UPDATE ZEP.FACT SET cancelfac = ' ', cvemovcan = 0 WHERE numser = 'FC' AND numfact = '00000015'"_s},
    };
}

// "Cancelación de Documentos" of the same day: invoice 15, issued today in
// two warehouses, typed with its reason, "Aceptar": both rows marked, one
// unit.
ZEP_REFUSED_WRITER(SameDayCancellation)
{
    auto s = std::make_shared<RequestScreen<revenue::WCANCELDOC>>();
    s->typed = {{u"edtQVVFnfact"_s, u"15"_s}};
    const auto choose = [s](RefusedWriterTest& t) {
        s->Open(t);
        auto* invoice = qobject_cast<QAbstractButton*>(s->form->Control(u"radQVVFtipdoc_0"_s));
        ASSERT_NE(invoice, nullptr);
        QTest::mouseClick(invoice, Qt::LeftButton, {}, QPoint(5, invoice->height() / 2));
        auto* reason = qobject_cast<QComboBox*>(s->form->Control(u"dynQVVCvemovcan"_s));
        ASSERT_NE(reason, nullptr);
        zeptest::Choose(reason, u"ERROR EN IMPORTES"_s);
    };
    return {
        .name = "the same day's cancellation of a document",
        .covers = {u"revenue/fiscal_print/PCANCELFAC_MOD.cpp: PCANCELFAC_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                const QString today = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10);
                for (int warehouse : {1, 2})
                    t.Exec({u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                           "nomcliente, rfcfact, FolioFiscal, cancelfac, cvemovcan, fecfact) VALUES (1, 1, %1, 'FC', "
                           "'00000015', 2, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', ' ', ' ', 0, '%2 "
                           "00:00:00')"_s.arg(warehouse)
                                .arg(today)});
            },
        .steps = {{.what = "a row's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .notDone = u"No se canceló la Factura Nº 15: "_s},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .at = Refusal::At::Commit,
                   .notDone = u"No se canceló la Factura Nº 15: "_s}},
        .open = choose,
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter1"_s); },
        .kept = [s](RefusedWriterTest&) { s->Kept(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00000015' AND cancelfac = 'X'"_s,
        .done = u"2"_s,
        .back = {u"UPDATE ZEP.FACT SET cancelfac = ' ', cvemovcan = 0 WHERE numser = 'FC' AND numfact = '00000015'"_s},
    };
}

// The confirmation of a stamped invoice's CFDI cancellation, "Aceptar" and
// its question answered Yes: the service cancels it, then the document's
// mark, a unit of its own, before its remissions are released.
ZEP_REFUSED_WRITER(CfdiCancellationMark)
{
    struct State {
        std::unique_ptr<Stamping> stamping;
        QString uuid, today;
    };
    auto s = std::make_shared<State>();
    return {
        .name = "the mark of a document whose CFDI is cancelled",
        .covers = {u"revenue/fiscal_print/PMARCADOCTOCANC_MOD.cpp: PMARCADOCTOCANC_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s, u"ZEP.FACT2"_s, u"ZEP.REMISIONFACTURADA"_s},
        .prepare =
            [s](RefusedWriterTest& t) {
                s->stamping = std::make_unique<Stamping>();
                s->today = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10);
                t.Exec({u"UPDATE ZEP.FACT SET fecfact = '%1 00:00:00' WHERE numser = 'PT' AND numfact = '00000001'"_s.arg(
                            s->today),
                        u"INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, "
                        "CgSucOriF, CgUniOriF, CgPartidaF, CgTpoDocF, OrdenDoctoF, AlmDoctoF, CgCanalF, NumFolioFact) "
                        "VALUES (1, 1, 0, 'PT', '00000001', '00000009', 5, 1, 41010001, 1, 8124, 7, 1, '00000001')"_s});
                CFD cfd;
                int approval = 0, issuer = 0;
                PCFDIV3_MOD::Execute(cfd, {1, 1, 0, u"PT"_s, u"00000001"_s, 2, 1}, approval, 2009, s->uuid, issuer,
                                     u"Produccion"_s, 2);
                ASSERT_EQ(s->uuid.trimmed().size(), 36) << PCFDIV3_MOD::LastError().toStdString();
            },
        .steps = {{.what = "the document's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s,
                   .notDone = u"El CFDI del documento PT-00000001 quedó cancelado en el servicio, pero no se pudo "
                              "marcar como cancelado ("_s},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .at = Refusal::At::Commit,
                   .notDone = u"El CFDI del documento PT-00000001 quedó cancelado en el servicio, pero no se pudo "
                              "marcar como cancelado ("_s}},
        .press =
            [s](RefusedWriterTest& t) {
                revenue::WCONFIRMACANCELARCFDI screen;
                screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1, tipdoc = 1;
                int client = 10;
                QString series = u"PT"_s, number = u"00000001"_s, name = u"distribuidora san angel sa"_s,
                        folio = s->uuid;
                qv::Date day = qvdtfun_mod::IsoToDate(s->today);
                screen.QVObjDsp(branch, unit, series, number, tipdoc, client, name, folio, day);
                t.Pump();
                ASSERT_TRUE(screen.isOpen());
                QTest::mouseClick(screen.Button(u"Btn_enter1"_s), Qt::LeftButton);
                t.Pump();
            },
        .written = u"SELECT cancelfac FROM ZEP.FACT WHERE numser = 'PT' AND numfact = '00000001' AND tipdoc = 1"_s,
        .done = u"X"_s,
        .back = {u"UPDATE ZEP.FACT SET cancelfac = ' ' WHERE numser = 'PT' AND numfact = '00000001'"_s},
    };
}

// "Documentos Fiscales" of branch 1, unit 1 on the drafts of 2023: draft
// ZT-00000101 taken, "Aceptar", then the issue button, its questions
// answered Yes: the definitive folio under the series' lock, the draft
// copied into the issued documents and deleted, one unit committed before
// the stamp.
ZEP_REFUSED_WRITER(DraftIssue)
{
    struct State {
        std::unique_ptr<Stamping> stamping;
        std::unique_ptr<revenue::WABCFACTURAS> panel;
    };
    auto s = std::make_shared<State>();
    const QStringList draft = {
        u"INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
        "consecfactmp, fecfacttmp, nclientetmp, ncliente2tmp, nomclientetmp, rfcfacttmp, domiciliotmp, DesctoTmp, "
        "retbantmp, factretentmp, numsertmpx, numfacttmpx, FolioFiscalOrigenTmp, TipoRelacionTMP, TipoCoreNE, folcore, "
        "ConsecutivoFactTmp, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, c_CodigoPostalTMP) VALUES (1, 1, 0, 'ZT', "
        "'00000101', 2, 1, 0, '2023-06-01 00:00:00', 10, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'AV. "
        "REVOLUCION 10', 0, 0, 0, ' ', ' ', ' ', ' ', 0, 0, ' ', 3, 'PUE', 'G03', '01000')"_s,
        u"INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
        "consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp, descriptmp, suctmp, uoptmp, ppartida, "
        "UnidadMedTmp, CveArtTmp, AreaZavodTmp, impnvoivatmp, c_ClaveProdServTMP, c_ClaveUnidadTMP) VALUES (1, 1, 0, "
        "'ZT', '00000101', 2, 1, 1, 120, 14.5, 0, 0, 0, 'LECHE', 1, 1, 41010001, 'LITRO', 9999999, 30, 0, "
        "'50131702', 'LTR')"_s};
    const QString issued = u"numser = 'ZT' AND numfact <> '00000002'"_s;
    const QString notSaved = u"No fue posible guardar "_s;
    return {
        .name = "the issue of a draft",
        .covers = {u"revenue/issue/PCREAFACTURA_MOD.cpp: PCREAFACTURA_MOD::Copy"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s, u"ZEP.FACT2"_s, u"ZEP.REMISIONFACTURADA"_s, u"ZEP.FACTTMP1"_s,
                        u"ZEP.FACTTMP"_s, u"ZEP.FACTTMPCONSEC"_s},
        .prepare =
            [s, draft](RefusedWriterTest& t) {
                s->stamping = std::make_unique<Stamping>();
                t.Exec(draft);
                // the series' last folio: the draft takes ZT-00000003
                t.Exec({u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                        "ncliente2, nomcliente, rfcfact, FolioFiscal, fecfact) VALUES (1, 1, 0, 'ZT', '00000002', 2, 1, "
                        "10, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', ' ', '2023-05-01 00:00:00')"_s});
            },
        // a folio or a line met as another document's is passed over for the next folio
        .steps = {{.what = "the document", .table = u"ZEP.FACT"_s, .event = u"INSERT"_s, .notDone = notSaved,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "its lines", .table = u"ZEP.FACT1"_s, .event = u"INSERT"_s, .notDone = notSaved,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "the draft's lines deleted", .table = u"ZEP.FACTTMP1"_s, .event = u"DELETE"_s,
                   .notDone = notSaved},
                  {.what = "the draft deleted", .table = u"ZEP.FACTTMP"_s, .event = u"DELETE"_s, .notDone = notSaved},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notSaved}},
        .open =
            [s](RefusedWriterTest& t) {
                if (s->panel && s->panel->isOpen())
                    return;
                s->panel = std::make_unique<revenue::WABCFACTURAS>();
                s->panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                s->panel->QVObjDsp(short(1), short(1), short(0), u"Produccion"_s, u"ADMIN"_s);
                t.Pump();
            },
        .press =
            [s](RefusedWriterTest& t) {
                revenue::WABCFACTURAS& panel = *s->panel;
                auto* year = qobject_cast<QLineEdit*>(panel.Control(u"edtQVVAyofact1"_s));
                ASSERT_NE(year, nullptr);
                year->setFocus();
                year->selectAll();
                QTest::keyClicks(year, u"2023"_s);
                zeptest::Choose(qobject_cast<QComboBox*>(panel.Control(u"cmbQVVTipofiltro"_s)), 0);
                t.Pump();
                int row = -1;
                for (int r = 0; r < panel.Model()->rowCount(); ++r)
                    if (panel.Model()->data(panel.Model()->index(r, 3), Qt::DisplayRole).toString() == u"00000101")
                        row = r;
                ASSERT_GE(row, 0) << "the draft is not listed";
                gridtest::Click(panel.Grid(), row, 3);
                QTest::mouseClick(panel.Button(u"Btn_cance1"_s), Qt::LeftButton);
                t.Pump();
                QTest::mouseClick(panel.Button(u"qvBtn32"_s), Qt::LeftButton);
                t.Pump();
            },
        .close =
            [s](RefusedWriterTest& t) {
                if (s->panel && s->panel->isOpen())
                    s->panel->Unload();
                s->panel.reset();
                t.Pump();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.FACT WHERE %1) || '/' || (SELECT COUNT(*) FROM ZEP.FACT1 WHERE %1) "
                   "|| '/' || (SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZT' AND numfacttmp = '00000101')"_s
                       .arg(issued),
        .done = u"1/1/0"_s,
        .back = QStringList{u"DELETE FROM ZEP.FACT1 WHERE %1"_s.arg(issued), u"DELETE FROM ZEP.FACT WHERE %1"_s.arg(issued),
                            u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'ZT'"_s,
                            u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'ZT'"_s} +
                draft,
    };
}

// "Documentos Pendientes de Facturar (Mov. 151)" of branch 1, unit 1 on
// November's remissions: client 20 typed, remission 9001 ticked,
// "Confirmar" and its question answered Yes: the draft number and the
// distribution consecutive under their series' locks, then the draft's
// header, its line, its distribution, the remission's record and the tax
// check, one unit.
ZEP_REFUSED_WRITER(Movement151Run)
{
    struct State {
        std::unique_ptr<revenue::WCONSULTA151> panel;
    };
    auto s = std::make_shared<State>();
    const auto type = [](QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    const QString notMade = u"No fue posible generar la factura: "_s;
    return {
        .name = "the movement-151 run's draft",
        .covers = {u"revenue/mov151/Mov151Run.cpp: revenue::mov151::Invoice"_s,
                   u"revenue/mov151/PAGREGAFACTURA151CAB_MOD.cpp: PAGREGAFACTURA151CAB_MOD::write"_s,
                   u"revenue/mov151/PAGREGAFACTURA151DET_MOD.cpp: PAGREGAFACTURA151DET_MOD::write"_s,
                   u"revenue/mov151/PVERIFICAIMPUESTO151_MOD.cpp: PVERIFICAIMPUESTO151_MOD::write"_s},
        .resetTables = {u"ZEP.FACT2"_s, u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FACTTMPCONSEC"_s,
                        u"ZEP.REMISIONFACTURADA"_s, u"KELD2015.REMISION_FACTZEP1"_s, u"KELD2015.REMISION_FACTZEP"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                t.Exec({u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'FC'"_s,
                        u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'FC'"_s, u"DELETE FROM ZEP.FACT2 WHERE numser = 'FC'"_s,
                        u"DELETE FROM ZEP.REMISIONFACTURADA"_s, u"DELETE FROM ZEP.FACTTMPCONSEC WHERE numsertmp = 'FC'"_s,
                        u"INSERT INTO KELD2015.REMISION_FACTZEP (RegCve, UniCve, AlmCve, DocOrd, CanCve, MovCve, DocFec, "
                        "DocNumDoc, DocAsignado, DocBasBon, DocImpIva, DocImpIeps, DocPagar) VALUES (1, 1, 300, 9001, 10, "
                        "151, '2026-11-10 00:00:00', 109001, NULL, 100, 0, 0, 100)"_s,
                        u"INSERT INTO KELD2015.REMISION_FACTZEP1 (RegCve, UniCve, AlmCve, DocOrd, DocRen, ArtCve, ArtDes, "
                        "UniMedCve, ArtGramaje, AlmCnt, PrecioUni, DocPiezas, ArtIeps, DocImpIva, ArtIva, PartCve, "
                        "DocBasBon, DocPagar) VALUES (1, 1, 300, 9001, 1, 1001, 'LECHE', 'GR', 500, 30, 12.50, 2, 0, "
                        "4.00, 16, 41010001, 0, 0)"_s});
            },
        // a number the series' row holds already is taken by moving the row on; a remission's
        // record met as one already there is kept (a remission is recorded once)
        .steps = {{.what = "the draft number", .table = u"ZEP.FACTTMPCONSEC"_s, .event = u"INSERT"_s,
                   .notDone = u"No fue posible reservar el número del documento en captura de la serie "_s,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "the draft's header", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe una factura en captura con el número"_s},
                  {.what = "its line", .table = u"ZEP.FACTTMP1"_s, .event = u"INSERT"_s, .notDone = notMade},
                  {.what = "its distribution", .table = u"ZEP.FACT2"_s, .event = u"INSERT"_s, .notDone = notMade},
                  {.what = "the remission's record", .table = u"ZEP.REMISIONFACTURADA"_s, .event = u"INSERT"_s,
                   .notDone = notMade, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the commit", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notMade}},
        .open =
            [s, type](RefusedWriterTest& t) {
                if (s->panel && s->panel->isOpen())
                    return;
                s->panel = std::make_unique<revenue::WCONSULTA151>();
                revenue::WCONSULTA151& p = *s->panel;
                p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                p.QVObjDsp(short(1), short(1));
                t.Pump();
                type(p.Field(u"Fechainicial"_s), u"01/11/2026"_s);
                type(p.Field(u"Fechafinal"_s), u"30/11/2026"_s);
                QTest::mouseClick(p.Button(u"Btn_refres"_s), Qt::LeftButton);
                t.Pump();
                type(p.Field(u"Ncliente"_s), u"20"_s);
                t.Pump();
                for (int r = 0; r < p.Model()->rowCount(); ++r)
                    if (p.Model()->cellText(r, revenue::WCONSULTA151::ColOrdenDocto).toInt() == 9001) {
                        zeptest::ClickCell(p.Grid(), p.Model()->index(r, revenue::WCONSULTA151::ColSeleccionado));
                        QTest::keyClick(p.Grid(), Qt::Key_Space);
                        t.Pump();
                        return;
                    }
                FAIL() << "remission 9001 not listed";
            },
        .press =
            [s](RefusedWriterTest& t) {
                ASSERT_TRUE(s->panel && s->panel->isOpen());
                QTest::mouseClick(s->panel->Button(u"Confirmar"_s), Qt::LeftButton);
                t.Pump();
            },
        .kept =
            [s](RefusedWriterTest&) {
                revenue::WCONSULTA151& p = *s->panel;
                int ticked = 0;
                for (int r = 0; r < p.Model()->rowCount(); ++r)
                    ticked += p.Model()->ticked(r, revenue::WCONSULTA151::ColSeleccionado) ? 1 : 0;
                EXPECT_EQ(ticked, 1) << "the remission's tick is lost";
            },
        .close =
            [s](RefusedWriterTest& t) {
                if (s->panel && s->panel->isOpen())
                    s->panel->Unload();
                s->panel.reset();
                t.Pump();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'FC') || '/' || (SELECT COUNT(*) FROM "
                   "ZEP.FACTTMP1 WHERE numsertmp = 'FC') || '/' || (SELECT COUNT(*) FROM ZEP.FACT2 WHERE numser = 'FC') "
                   "|| '/' || (SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA)"_s,
        .done = u"1/1/2/1"_s,   // the line's item and its VAT distributed
        .back = {u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'FC'"_s, u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'FC'"_s,
                 u"DELETE FROM ZEP.FACT2 WHERE numser = 'FC'"_s, u"DELETE FROM ZEP.REMISIONFACTURADA"_s,
                 u"DELETE FROM ZEP.FACTTMPCONSEC WHERE numsertmp = 'FC'"_s},
    };
}
