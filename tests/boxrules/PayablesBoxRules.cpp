// The boxes with a rule of payables: each case types the refused value and
// saves every way a save comes (BoxRules.h).
#include "tests/boxrules/BoxRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zeptest::boxrules::BoxRuleTest;

#include "tests/screens/GridDriver.h"
#include "tests/support/UserInput.h"

#include "payables/adjustments/TAJUSTE.h"
#include "payables/contra_recibo_documents/TCORE.h"
#include "payables/contra_recibo_elaboration/WCPAJUSTE.h"
#include "payables/delivery_notes/TCARGA.h"
#include "payables/providers/TTBLPROV.h"
#include "payables/selection/WSELEC01.h"
#include "payables/sending/TCPFISCALES.h"
#include "payables/sending/TPROVTEM.h"

#include "runtime/core/Date.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

using zeptest::boxrules::Opened;

using zeptest::boxrules::openScreen;

// A grid's cell typed into as the clerk types into it: clicked, the first
// key opening its editor, which takes the name the case gives the box.
void openCell(BoxRuleTest& t, QTableView* grid, int row, int column, const QString& firstKey, const QString& name)
{
    ASSERT_NE(grid, nullptr);
    gridtest::Click(grid, row, column);
    gridtest::Type(firstKey);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && grid->isAncestorOf(editor)) << "the cell's editor did not open";
    editor->setObjectName(name);
    t.Pump();
}

// A grid screen closed as the clerk closes it: a line its rule refused,
// still on its row, dropped first (Esc).
template <class Screen>
void closeGrid(Opened<Screen>& s, BoxRuleTest& t, int column)
{
    if (s.screen && s.screen->isOpen() && s.screen->GridModel()->rowEdited()) {
        gridtest::Click(s.screen->GridView(), s.screen->GridView()->currentRow(), column);
        gridtest::Key(Qt::Key_Escape);
    }
    s.Close(t);
}

// The penalty for non-compliance of contra-recibo 3105's line: its amount
// must be negative (the type's rule), told as the amount is left and again
// at "Confirmar"; the leave hook gives the VAT types their budget items.
ZEP_BOX_RULE(AdjustmentAmountSign)
{
    auto s = std::make_shared<Opened<payables::WCPAJUSTE>>();
    const QStringList rows{
        u"DELETE FROM ZEP.CORE1 WHERE provnum = 820"_s,
        u"DELETE FROM ZEP.CARGA1 WHERE provnum = 820 AND tiporne = 20 AND notent = 7170"_s,
        u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreselec) "
        "SELECT 2026, 5, 1, 1, 820, periodo, 3105, 'C', 0 FROM ZEP.PERIODOS WHERE anio = 2026 AND fefi = "
        "'2026-11-06 00:00:00'"_s};
    return {
        .name = "an adjustment's amount against its type's sign",
        .covers = {u"form: WCPAJUSTE.edtQVVImprne"_s, u"left: payables/contra_recibo_elaboration/WCPAJUSTE.cpp"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s, u"ZEP.CORE1"_s},
        .prepare = [rows](BoxRuleTest& t) { t.Exec(rows); },
        .open =
            [s](BoxRuleTest& t) {
                s->screen = std::make_unique<payables::WCPAJUSTE>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                payables::WCPAJUSTE::Params p;
                p.frAV6empremp = 5;
                p.frAV7emprsuc = 1;
                p.frAV8provcls = 1;
                p.frAV9provnum = 820;
                p.frAV20empral = u"G01"_s;
                p.frAV21tiporn = 1;
                p.frAV22notent = 7101;
                p.frAV23linea = 1;
                p.frAV33rubro = 20;
                p.frAV34fchrne = qv::Date::fromYmd(2026, 10, 5);
                p.frAV10crecib = 3105;
                p.frAV27parpre = 21102;
                p.frAV31Id = 1;
                s->screen->Show(p);
                t.Pump();
                QComboBox* types = zeptest::ComboBox(s->screen.get(), u"cmbQVVTipodocumento"_s);
                ASSERT_NE(types, nullptr);
                zeptest::Choose(types, types->findText(u"Penalización"_s, Qt::MatchStartsWith));
                t.Pump();
                zeptest::Type(s->screen.get(), u"edtQVVDocumento"_s, u"7170"_s);
            },
        .box = u"edtQVVImprne"_s,
        .refused = u"50"_s,
        .refusal = u"El importe debe ser negativo..."_s,
        .button = u"Btn_enter"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.CARGA1 WHERE provnum = 820 AND tiporne = 20 AND notent = 7170"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
        .back = rows,
    };
}

// The elaboration panel's branch, unit and supplier are looked up as they are
// left, their names shown.
ZEP_NO_BOX_RULE(ElaborationLookups, "left: payables/contra_recibo_elaboration/WSELEC03.cpp",
                "the branch, unit and supplier left are looked up and their names shown (\"NO EXISTE ESTA "
                "CLAVE\" for one not found, the next reading finding no lines for it); it refuses nothing");

// "Captura de notas de entrada": a note of branch 99, which the catalog of
// branches does not hold.
ZEP_BOX_RULE(DeliveryNoteBranch)
{
    auto s = std::make_shared<Opened<payables::TCARGA>>();
    return {
        .name = "the delivery note's branch",
        .covers = {u"screen: TCARGA"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s},
        .prepare = [](BoxRuleTest&) { payables::RegisterDeliveryNoteScreens(); },
        .open = [s](BoxRuleTest& t) {
            openScreen<payables::TCARGA>(*s, t, [](payables::TCARGA& screen) { screen.QVObjDsp(); },
                                         {{u"edtQVA139"_s, u"2026"_s}});
        },
        .box = u"edtQVA140"_s,
        .refused = u"99"_s,
        .refusal = u"No existe 'Cátalogo de sucursales y unidades - maestro'."_s,
        .button = payables::TCARGA::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.CARGA WHERE emprempr = 99"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// "Captura de documentos": a week of a supplier the catalog does not hold.
ZEP_BOX_RULE(ContraReciboDocumentSupplier)
{
    auto s = std::make_shared<Opened<payables::TCORE>>();
    return {
        .name = "the contra-recibo week's supplier",
        .covers = {u"screen: TCORE"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CORE1"_s, u"ZEP.CORE"_s},
        .prepare = [](BoxRuleTest&) { payables::RegisterContraReciboDocumentScreens(); },
        .open = [s](BoxRuleTest& t) {
            openScreen<payables::TCORE>(*s, t, [](payables::TCORE& screen) { screen.QVObjDsp(); },
                                        {{u"edtQVA359"_s, u"2026"_s},
                                         {u"edtQVA140"_s, u"5"_s},
                                         {u"edtQVA141"_s, u"1"_s},
                                         {u"edtQVA142"_s, u"1"_s}});
        },
        .box = u"edtQVA96"_s,
        .refused = u"999999"_s,
        .refusal = u"No existe 'Catálogo de proveedores'."_s,
        .button = payables::TCORE::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.CORE WHERE provnum = 999999"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// "Presupuesto fiscal": a row of branch 99, which the catalog of branches
// does not hold.
ZEP_BOX_RULE(FiscalBudgetBranch)
{
    auto s = std::make_shared<Opened<payables::TCPFISCALES>>();
    return {
        .name = "the fiscal budget's branch",
        .covers = {u"screen: TCPFISCALES"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CPFISCALES"_s},
        .prepare = [](BoxRuleTest&) { payables::RegisterLiquidationScreens(); },
        .open = [s](BoxRuleTest& t) {
            openScreen<payables::TCPFISCALES>(*s, t,
                                              [](payables::TCPFISCALES& screen) {
                                                  screen.frAV7Usuario = u"PRESUP"_s;
                                                  screen.QVObjDsp();
                                              });
            zeptest::Choose(s->screen.get(), u"cmbQVA908"_s, 1);
            zeptest::Type(s->screen.get(), u"edtQVA378"_s, u"2027"_s);
        },
        .box = u"edtQVA379"_s,
        .refused = u"99"_s,
        .refusal = u"No existe 'SDTFiscales'."_s,
        .button = payables::TCPFISCALES::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.CPFISCALES WHERE PFSucCve = 99"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// "Catálogo de Proveedores" by a head-office editor of the providers'
// accounts: supplier 810's new account, of a unit branch 1 does not have.
ZEP_BOX_RULE(ProviderAccountUnit)
{
    struct State : Opened<payables::TTBLPROV> {
        std::unique_ptr<QTemporaryDir> iniDir;
        QString savedIni;
    };
    auto s = std::make_shared<State>();
    return {
        .name = "the provider account's unit",
        .covers = {u"screen: TTBLPROV"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.TBLPROV"_s, u"ZEP.PROV"_s},
        .prepare = [](BoxRuleTest&) { payables::TTBLPROV::Register(); },
        .open =
            [s](BoxRuleTest& t) {
                // the installation names its provider-account editors
                s->iniDir = std::make_unique<QTemporaryDir>();
                ASSERT_TRUE(s->iniDir->isValid());
                QFile ini(s->iniDir->filePath(u"UMOSKARIN.INI"_s));
                ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
                ini.write("[UMOSKARIN]\nProviderAccountEditors=CAPTURA\n");
                ini.close();
                s->savedIni = std::exchange(QV_DISP_MOD::IniFile, ini.fileName());
                openScreen<payables::TTBLPROV>(*s, t, [](payables::TTBLPROV& screen) {
                    short branch = 1, unit = 1;
                    QString user = u"CAPTURA"_s;
                    screen.QVObjDsp(branch, unit, user);
                }, {{u"edtQVA142"_s, u"1"_s}, {u"edtQVA96"_s, u"810"_s}});
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                t.Pump();
                for (const QString& button : {u"Btn_enter"_s, u"Btn_lineLast"_s, u"Btn_lineNext"_s}) {
                    zeptest::Press(s->screen.get(), button);   // the supplier kept, on to a new account
                    t.Pump();
                }
                ASSERT_EQ(s->screen->Level(), 2) << t.Messages().join(u" | "_s).toStdString();
                zeptest::Type(s->screen.get(), u"ProvSucCve"_s, u"1"_s);
            },
        .box = u"ProvUopCve"_s,
        .refused = u"99"_s,
        .refusal = u"No existe 'Subtipos de sucursales para el catálogo de proveedores'."_s,
        .button = payables::TTBLPROV::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.TBLPROV WHERE provnum = 810 AND ProvUopCve = 99"_s,
        .close =
            [s](BoxRuleTest& t) {
                s->Close(t);
                if (s->iniDir)
                    QV_DISP_MOD::IniFile = s->savedIni;
                s->iniDir.reset();
            },
    };
}

// "Captura de ajustes": pending adjustment 1 of 2026, its first line's unit
// typed over with one branch 5 does not have.
ZEP_BOX_RULE(AdjustmentLineUnit)
{
    auto s = std::make_shared<Opened<payables::TAJUSTE>>();
    return {
        .name = "an adjustment line's unit",
        .covers = {u"screen: TAJUSTE"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.AJUSTE1"_s, u"ZEP.AJUSTE"_s},
        .prepare = [](BoxRuleTest&) { payables::RegisterAdjustmentScreens(); },
        .open =
            [s](BoxRuleTest& t) {
                openScreen<payables::TAJUSTE>(*s, t, [](payables::TAJUSTE& screen) { screen.QVObjDsp(); },
                                              {{u"edtQVA711"_s, u"2026"_s}, {u"edtQVA712"_s, u"1"_s}});
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // the adjustment read
                t.Pump();
                constexpr int unit = 4;   // the grid's "No." of the unit
                openCell(t, s->screen->GridView(), 0, unit, u"9"_s, u"cellUopCve"_s);
            },
        .box = u"cellUopCve"_s,
        .refused = u"99"_s,
        .refusal = u"No existe 'BCUOperativas'."_s,
        .button = payables::TAJUSTE::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.AJUSTE1 WHERE ajuanio = 2026 AND ajufolio = 1 AND UopCve = 99"_s,
        .close = [s](BoxRuleTest& t) { closeGrid(*s, t, 4); },
    };
}

// "Consulta de documentos para su pago": a new line of branch 1 and a unit
// it does not have.
ZEP_BOX_RULE(PaymentTableUnit)
{
    auto s = std::make_shared<Opened<payables::TPROVTEM>>();
    return {
        .name = "the payment table line's unit",
        .covers = {u"screen: TPROVTEM"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.PROVTEM"_s},
        .prepare = [](BoxRuleTest&) { payables::RegisterSendingScreens(); },
        .open =
            [s](BoxRuleTest& t) {
                openScreen<payables::TPROVTEM>(*s, t, [](payables::TPROVTEM& screen) { screen.QVObjDsp(); });
                constexpr int branch = 0, unit = 1;   // the grid's "Suc" and "Und."
                QTableView* grid = s->screen->GridView();
                const int added = s->screen->GridModel()->rowCount() - 1;
                gridtest::TypeIn(grid, added, branch, u"1"_s);
                openCell(t, grid, added, unit, u"9"_s, u"cellUopCve"_s);
            },
        .box = u"cellUopCve"_s,
        .refused = u"99"_s,
        .refusal = u"No existe 'BCUOperativas'."_s,
        .button = payables::TPROVTEM::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.PROVTEM WHERE UopCve = 99"_s,
        .close = [s](BoxRuleTest& t) { closeGrid(*s, t, 1); },
    };
}

// "Selección de contra recibos para su pago" of branch 1 by a clerk without
// home branch: supplier 810 looked up (the mass marking opened to him), then
// supplier 730, whose payment is suspended, typed over it.
ZEP_BOX_RULE(SelectionBlockedSupplier)
{
    const auto panel = [] { return payables::WSELEC01::Current(); };
    return {
        .name = "the payment selection's supplier blocked for the mass mark",
        .covers = {u"left: payables/selection/WSELEC01.cpp"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CORE1"_s},
        .open =
            [panel](BoxRuleTest& t) {
                payables::WSELEC01::Open(1, 1, {.account = u"CAPTURA"_s});
                t.Pump();
                ASSERT_NE(panel(), nullptr) << "the payment selection did not open";
                zeptest::Choose(panel(), u"cmbQVVProvcls"_s, 0);   // "Mrc. General"
                zeptest::Type(panel(), u"edtQVVProvnum"_s, u"810"_s);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                t.Pump();
                ASSERT_TRUE(zeptest::Button(panel(), u"Btn_marca_pago"_s)->isEnabled()) << "the mass mark is closed";
            },
        .box = u"edtQVVProvnum"_s,
        .refused = u"730"_s,
        .refusal = u"Este proveedor tiene suspendido su pago o esta bloqueado"_s,
        .button = u"Btn_marca_pago"_s,
        .command = [panel](BoxRuleTest&) { panel()->QVDspMnu(BQVM_MOD::MenuBar(), u"Marcar_Pago"_s); },
        // left, the block closes the mass marking (its buttons and menu entries)
        .saves = {zeptest::boxrules::Save::InactiveClick, zeptest::boxrules::Save::Command},
        .savesWhy = u"the supplier left blocked closes the mass marking: its buttons and menu entries are disabled"_s,
        .written = u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE provnum = 730 AND corepaga = 'S'"_s,
        .close =
            [panel](BoxRuleTest& t) {
                if (payables::WSELEC01* p = panel())
                    p->Unload();
                t.Pump();
            },
    };
}

} // namespace
