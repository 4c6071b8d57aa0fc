// The boxes with a rule of singlewindow: each case types the refused value and
// saves every way a save comes (BoxRules.h).
#include "tests/boxrules/BoxRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zeptest::boxrules::BoxRuleTest;

#include "tests/screens/GridDriver.h"
#include "tests/support/UserInput.h"

#include "single_window/catalogs/Catalogs.h"
#include "single_window/catalogs/TALMACENES.h"
#include "single_window/catalogs/TMCONCEPTOS.h"
#include "single_window/contra_recibos/WVUIMPOCR.h"
#include "single_window/invoices/InvoiceScreens.h"
#include "single_window/invoices/TFFACTURASIEPS.h"
#include "single_window/invoices/TVUFACTURAS.h"
#include "single_window/maize_payment/TMAIZ.h"
#include "single_window/nafin/WCONVERTIRNEGOCIABLES.h"
#include "single_window/payment/WVUSOLPAGSERV.h"
#include "single_window/portal/WVUCOMPLEMENTOCFDI2.h"
#include "single_window/portal/WVUSELECCIONCFDI2.h"
#include "single_window/providers/ProviderScreens.h"
#include "single_window/providers/TCPPROVEEDORES.h"
#include "single_window/providers/WCPINSERTAPROV.h"

#include "runtime/core/Clock.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace {

using zeptest::boxrules::Opened;

using zeptest::boxrules::openScreen;

// Each entry here pairs a place, written in the same "left:" or "screen:" form as the covers of
// the cases below, with the reason it has no case. The reason holds while the handler refuses
// nothing; a handler that begins to refuse a value needs a ZEP_BOX_RULE instead.
ZEP_NO_BOX_RULE(MaizeQueryKind, "left: single_window/maize_queries/WMAREPORTES.cpp",
                "the data kind \"Todo\" left empties the search text beside it; it refuses nothing");
ZEP_NO_BOX_RULE(ServiceSelectionBranch, "left: single_window/payment/WVUSELECCCR.cpp",
                "the branch left fills the unit list with its units and reads the list again; it refuses nothing");
ZEP_NO_BOX_RULE(BasketZavodNumber, "left: single_window/maize_zavod/WCANASTA_BAS.cpp",
                "the ZAVOD number left is looked up and its supplier, contract, amounts and lines shown (none for a "
                "number not found, which the pass then tells); it refuses nothing");
ZEP_NO_BOX_RULE(MaizeZavodNumber, "left: single_window/maize_zavod/WMAIZ_CONTRATOS.cpp",
                "the national ZAVOD number left is looked up and its contract, contra-recibo, supplier, amounts and "
                "lines shown; it refuses nothing");
ZEP_NO_BOX_RULE(MaizeContractSheet, "left: single_window/maize_zavod/WCONTRATOSM.cpp",
                "the contract left brings its sheet's values into the form (today's dates and empty values for a "
                "contract without one); it refuses nothing");
ZEP_NO_BOX_RULE(ComplementAmounts, "left: single_window/portal/WVUCOMPLEMENTOCFDI2.cpp",
                "an amount or the VAT rate left works the retained total, the VAT and the document's total out "
                "again; it refuses nothing");
ZEP_NO_BOX_RULE(DiscountedZavodBank, "left: single_window/nafin/WCEGAP_DESCONTADOS.cpp",
                "its one box with a leave is the institutions' list (nothing is typed): left without an institution "
                "it says to choose one, and the generation does nothing without one");
ZEP_NO_BOX_RULE(ContractSheets, "screen: TCONTRATOS",
                "its field check works a sheet's amounts out again as they are typed; it refuses nothing (a sheet "
                "without its key is refused as it is written)");

// "Almacenes corporativo": warehouse 9 of branch 1, unit 2, of a state the
// catalog of states does not hold.
ZEP_BOX_RULE(WarehouseState)
{
    // The written query asks for branch 1, unit 2, warehouse 9, the same key that open types into
    // edtQVA41, edtQVA42 and edtQVA67. Change one without the other and the count would look at a
    // row the case never tries to save.
    auto s = std::make_shared<Opened<single_window::TALMACENES>>();
    return {
        .name = "the warehouse's state",
        .covers = {u"screen: TALMACENES"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.BCALMACENES"_s},
        .prepare = [](BoxRuleTest&) { single_window::RegisterCatalogScreens(); },
        .open = [s](BoxRuleTest& t) {
            // The state's box, edtQVA60, is left out of the values given: the case types it
            // itself, with 99, once the rest of the warehouse is in place.
            openScreen<single_window::TALMACENES>(*s, t,
                                                  [](single_window::TALMACENES& screen) {
                                                      QString access = u"E"_s;
                                                      screen.QVObjDsp(access);
                                                  },
                                                  {{u"edtQVA41"_s, u"1"_s},
                                                   {u"edtQVA42"_s, u"2"_s},
                                                   {u"edtQVA67"_s, u"9"_s},
                                                   {u"edtQVA57"_s, u"bodega sur"_s},
                                                   {u"edtQVA59"_s, u"Tlalnepantla"_s}});
        },
        .box = u"edtQVA60"_s,
        .refused = u"99"_s,
        .refusal = u"No existe 'SubAlmEdo'."_s,
        .button = single_window::TALMACENES::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.BCALMACENES WHERE SucCve = 1 AND UopCve = 2 AND AlmCve = 9"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// "Conceptos de maíz": a new concept 7 of a budget item the year's catalog
// does not hold.
ZEP_BOX_RULE(MaizeConceptItem)
{
    // The written query filters by the concept's number alone, so concept 7 would be counted
    // whatever budget item it was saved with. The 7 is the one typed into edtQVA642 in open.
    auto s = std::make_shared<Opened<single_window::TMCONCEPTOS>>();
    return {
        .name = "the maize concept's budget item",
        .covers = {u"screen: TMCONCEPTOS"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.MCONCEPTOS"_s},
        .prepare = [](BoxRuleTest&) { single_window::RegisterCatalogScreens(); },
        .open = [s](BoxRuleTest& t) {
            // Number and name are given and the item is not, which leaves edtQVA645 as the box for
            // the case to fill with 99999999.
            openScreen<single_window::TMCONCEPTOS>(*s, t,
                                                   [](single_window::TMCONCEPTOS& screen) { screen.QVObjDsp(); },
                                                   {{u"edtQVA642"_s, u"7"_s}, {u"edtQVA643"_s, u"Frijol"_s}});
        },
        .box = u"edtQVA645"_s,
        .refused = u"99999999"_s,
        .refusal = u"Para continuar, debe capturar una partida presupuestal valida..."_s,
        .button = single_window::TMCONCEPTOS::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.MCONCEPTOS WHERE mid = 7"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// "Pago de maíz y servicios": a document of contract CM-2026-001 in a
// warehouse branch 1's unit 1 does not have.
ZEP_BOX_RULE(MaizeDocumentWarehouse)
{
    // The query searches for the refused value itself, warehouse 99, and not for the contract. A
    // document saved with another warehouse would therefore go uncounted, and the 99 has to match
    // the refused text.
    auto s = std::make_shared<Opened<single_window::TMAIZ>>();
    return {
        .name = "the maize document's warehouse",
        .covers = {u"screen: TMAIZ"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.MAIZ1"_s, u"ZEP.MAIZ"_s},
        .prepare = [](BoxRuleTest&) { single_window::RegisterMaizePaymentScreens(); },
        .open = [s](BoxRuleTest& t) {
            // Branch and unit are given before the warehouse because a warehouse belongs to them:
            // 99 is refused as one that unit 1 of branch 1 lacks, so other values here could turn
            // it into a valid one.
            openScreen<single_window::TMAIZ>(*s, t, [](single_window::TMAIZ& screen) { screen.QVObjDsp(); },
                                             {{u"edtQVA288"_s, u"CM-2026-001"_s},
                                              {u"edtQVA41"_s, u"1"_s},
                                              {u"edtQVA42"_s, u"1"_s}});
        },
        .box = u"edtQVA67"_s,
        .refused = u"99"_s,
        .refusal = u"No existe 'BCAlmacenes'."_s,
        .button = single_window::TMAIZ::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.MAIZ WHERE AlmCve = 99"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// "Captura de facturas de ventanilla única" of branch 1, unit 1, to add: an
// invoice of a supplier the catalog of providers does not hold.
ZEP_BOX_RULE(TypedInvoiceSupplier)
{
    // The query looks for the refused RFC as the invoice's supplier, so it must repeat the refused
    // text; invoices of PAP900101AB1, with which the screen is opened, do not enter the count.
    auto s = std::make_shared<Opened<single_window::TVUFACTURAS>>();
    return {
        .name = "the typed invoice's supplier",
        .covers = {u"screen: TVUFACTURAS"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.FFACTURAS1"_s},
        .prepare = [](BoxRuleTest&) { single_window::RegisterInvoiceScreens(); },
        .open = [s](BoxRuleTest& t) {
            openScreen<single_window::TVUFACTURAS>(*s, t, [](single_window::TVUFACTURAS& screen) {
                // The invoice's number is passed as an empty string and its type as 0, with the
                // mode INS. The RFC passed is not the one under trial: the case types XYZ010101AA1
                // into edtQVA572 afterwards.
                short branch = 1, unit = 1, type = 0;
                QString rfc = u"PAP900101AB1"_s, number, mode = u"INS"_s;
                screen.QVObjDsp(branch, unit, rfc, number, type, mode);
            });
        },
        .box = u"edtQVA572"_s,
        .refused = u"XYZ010101AA1"_s,
        .refusal = u"No existe 'Provs'."_s,
        .button = single_window::TVUFACTURAS::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'XYZ010101AA1'"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// The providers' catalog called to add PERJ800101XY1 (a person): its mail,
// the last box, left blank, everything else given.
ZEP_BOX_RULE(NewProviderMail)
{
    // The mail is the last value missing, so open has to give all the others; a box forgotten
    // there could be refused in the mail's place. The refusal's words name no box, and would not
    // show the difference.
    auto s = std::make_shared<Opened<single_window::TCPPROVEEDORES>>();
    return {
        .name = "the new provider's mail",
        .covers = {u"screen: TCPPROVEEDORES"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CPPROVEEDORES"_s, u"ZEP.FOLIOS"_s},
        .prepare = [](BoxRuleTest&) { single_window::RegisterProviderScreens(); },
        .open = [s](BoxRuleTest& t) {
            openScreen<single_window::TCPPROVEEDORES>(*s, t, [](single_window::TCPPROVEEDORES& screen) {
                // The RFC is passed in small letters, while the written query asks for
                // PERJ800101XY1 in capitals.
                short type = 1, group = 1, branch = 1, unit = 5;
                QString rfc = u"perj800101xy1"_s, user = u"ADMIN"_s, mode = u"INS"_s;
                screen.QVObjDsp(type, rfc, group, user, branch, unit, mode);
            });
            // A borrowed pointer for the calls below; the holder keeps the ownership, and the
            // pointer is not kept past this opening.
            single_window::TCPPROVEEDORES* screen = s->screen.get();
            for (const auto& [box, text] : {std::pair{u"edtQVA368"_s, u"juan"_s}, std::pair{u"edtQVA365"_s, u"perez"_s},
                                            std::pair{u"edtQVA366"_s, u"lopez"_s}})
                zeptest::Type(screen, box, text);
            // These two lists are answered by position, counted from 0: the third item of
            // cmbQVA362 and the first of cmbQVA363. A change in the order of their items would
            // change the answer without an error here.
            zeptest::Choose(screen, u"cmbQVA362"_s, 2);
            zeptest::Choose(screen, u"cmbQVA363"_s, 0);
            for (const auto& [box, text] : {std::pair{u"edtQVA369"_s, u"Av. Juarez"_s},
                                            std::pair{u"edtQVA370"_s, u"10"_s}, std::pair{u"edtQVA372"_s, u"Centro"_s}})
                zeptest::Type(screen, box, text);
            // The state is chosen by its text, so its place in the list does not matter. findText
            // gives -1 when no item carries the text.
            QComboBox* state = zeptest::ComboBox(screen, u"dynQVA373"_s);
            zeptest::Choose(screen, u"dynQVA373"_s, state->findText(u"JALISCO"_s));
            QComboBox* towns = zeptest::ComboBox(screen, u"cmbQVA375"_s);
            // Moving the focus to the towns leaves the state's box, and the pump lets the events
            // of that move run before the towns are searched.
            towns->setFocus();
            t.Pump();
            // findText reads the items the list holds at this moment, so the search has to stay
            // after the pump: made earlier, it could miss ZAPOPAN and give -1.
            zeptest::Choose(screen, u"cmbQVA375"_s, towns->findText(u"ZAPOPAN"_s));
            t.Pump();
        },
        .box = u"edtQVA379"_s,
        .refused = u""_s,
        .refusal = u"Este campo es obligatorio"_s,
        .button = single_window::TCPPROVEEDORES::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'PERJ800101XY1'"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// "Impuestos IEPS" of PAP900101AB1's invoice A-102 (branch 1, unit 1): a new
// line at 8 % of less than one peso.
ZEP_BOX_RULE(IepsLineAmount)
{
    // The count takes in the lines of the whole invoice at branch 1, unit 1, not just the one at 8
    // %, so a new line saved with another rate or amount would still move it.
    auto s = std::make_shared<Opened<single_window::TFFACTURASIEPS>>();
    // The condition is joined to the query while the case is being built, so the lambdas have no
    // need to capture it.
    const QString key = u"VUIepsSucCve = 1 AND VUIepsUopCve = 1 AND VUIepsFactNumero = 'A-102'"_s;
    return {
        .name = "an IEPS line's amount",
        .covers = {u"screen: TFFACTURASIEPS"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.FFACTURASIEPSDET"_s, u"ZEP.FFACTURASIEPS"_s},
        .prepare = [](BoxRuleTest&) { single_window::RegisterInvoiceScreens(); },
        .open =
            [s](BoxRuleTest& t) {
                openScreen<single_window::TFFACTURASIEPS>(*s, t, [](single_window::TFFACTURASIEPS& screen) {
                    // These values and the key above name the same invoice, A-102 of branch 1,
                    // unit 1; a change here has to be made there too.
                    short branch = 1, unit = 1, type = 1;
                    QString rfc = u"PAP900101AB1"_s, number = u"A-102"_s;
                    screen.QVObjDsp(branch, unit, rfc, number, type);
                });
                // Columns are counted from 0. The amount's 2 is written out again in close, where
                // this constant is out of reach.
                constexpr int rate = 1, amount = 2;   // the grid's percentage and amount
                QTableView* grid = s->screen->GridView();
                // The new line is the grid's last row: with three rows, rowCount() - 1 gives 2.
                const int row = s->screen->GridModel()->rowCount() - 1;
                // The rate comes first so that the amount is what the line lacks. A failed
                // ASSERT_TRUE returns from this lambda alone, not from the function that called
                // it.
                ASSERT_TRUE(gridtest::Pick(grid, row, rate, u"8"_s));
                // The click makes the amount's cell current and the typed 0 opens its editor,
                // which then holds the focus. The case's own 0.5 comes later, into that editor.
                gridtest::Click(grid, row, amount);
                gridtest::Type(u"0"_s);
                // The cast gives null when nothing has the focus or when the widget that has it is
                // not a line edit, so the check below covers both.
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                // Being a line edit is not enough: another box of the screen could have kept the
                // focus. The editor must also lie inside the grid.
                ASSERT_TRUE(editor && grid->isAncestorOf(editor)) << "the amount's editor did not open";
                // The name belongs to this one editor object. If the grid closes it and opens
                // another, the new one does not carry the name and has to be given it again.
                editor->setObjectName(u"cellVUIepsImporte"_s);   // the box the case types into
                t.Pump();
            },
        .box = u"cellVUIepsImporte"_s,
        .refused = u"0.5"_s,
        .refusal = u"Es necesario ingresar un importe"_s,
        .button = single_window::TFFACTURASIEPS::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.FFACTURASIEPSDET WHERE "_s + key,
        .close =
            [s](BoxRuleTest& t) {
                // the line refused stays on its row, which the clerk drops before closing
                if (s->screen && s->screen->isOpen() && s->screen->GridModel()->rowEdited()) {
                    // The same cell as in open: last row, column 2. The tests before it keep the
                    // grid from being touched when the screen was never built, is already closed
                    // or has no line under edition.
                    gridtest::Click(s->screen->GridView(), s->screen->GridModel()->rowCount() - 1, 2);
                    gridtest::Key(Qt::Key_Escape);
                }
                s->Close(t);
            },
    };
}

// "Agregar registro nuevo" of goods and services for a person: the other two
// parts of the RFC given, `box` typed with a part of the wrong form. A
// confirm that goes through opens the providers' catalog for the RFC they
// compose (closed here at once, and counted).
zeptest::boxrules::BoxRuleCase rfcPart(const char* name, const QStringList& covers, const QString& box,
                                       const QString& refused, const QString& refusal)
{
    // Deriving from Opened lets the same object go to openScreen and Close, while the count and
    // the timer live exactly as long as the screen's holder.
    struct State : Opened<single_window::WCPINSERTAPROV> {
        int catalogs = 0;   // the providers' catalog opened for a composed RFC
        // The timer's lambda holds a shared pointer to this State, which in turn owns the timer.
        // That circle would keep both alive for good, so close has to reset the timer.
        std::unique_ptr<QTimer> watch;
    };
    auto s = std::make_shared<State>();
    QList<std::pair<QString, QString>> others;
    // The list leaves out the part under trial. With box edtQVVF it holds ABCD for edtQVVR and XY1
    // for edtQVVC, and the case alone types the date. A box that matches none of the three names
    // would leave all three in the list.
    for (const auto& [part, valid] :
         {std::pair{u"edtQVVR"_s, u"ABCD"_s}, std::pair{u"edtQVVF"_s, u"800101"_s}, std::pair{u"edtQVVC"_s, u"XY1"_s}})
        if (part != box)
            others << std::pair{part, valid};
    return {
        .name = name,
        .covers = covers,
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CPPROVEEDORES"_s},
        .open =
            [s, others](BoxRuleTest& t) {
                s->watch = std::make_unique<QTimer>();
                // An interval of 0 makes the timer fire whenever the event loop has nothing else
                // waiting, so a catalog is met as soon as events are processed after it opens.
                s->watch->setInterval(0);
                QObject::connect(s->watch.get(), &QTimer::timeout, [s, frame = t.Frame()] {
                    // findChildren hands back a list of its own, so unloading a catalog does not
                    // upset the loop. The test of isOpen keeps a catalog that is closed but still
                    // a child of the frame from being counted on a later tick.
                    for (single_window::TCPPROVEEDORES* c : frame->findChildren<single_window::TCPPROVEEDORES*>())
                        if (c->isOpen()) {
                            ++s->catalogs;
                            c->Unload();
                        }
                });
                // Started ahead of the screen, so that a catalog opened at whatever moment of the
                // screen's life is counted.
                s->watch->start();
                openScreen<single_window::WCPINSERTAPROV>(*s, t,
                                                          [](single_window::WCPINSERTAPROV& screen) {
                                                              QString user = u"ADMIN"_s;
                                                              short branch = 1, unit = 5, group = 1;
                                                              screen.QVObjDsp(user, branch, unit, group);
                                                          },
                                                          others);
            },
        .box = box,
        .refused = refused,
        .refusal = refusal,
        .button = u"Btn_enter"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.CPPROVEEDORES"_s,
        .close =
            [s](BoxRuleTest& t) {
                // The screen closes while the timer still runs, so a catalog that appears during
                // the close is counted too. Resetting the timer then stops the count before it is
                // read, and frees the State its lambda holds.
                s->Close(t);
                s->watch.reset();
                // The exchange reads the count and puts it back to 0 in one step, as the same
                // State serves the next opening: a catalog counted in one save must not fail the
                // one after it.
                EXPECT_EQ(std::exchange(s->catalogs, 0), 0) << "the providers' catalog opened for the refused RFC";
            },
    };
}

// AB1D has the right length, four characters, and fails by its digit alone; a check of the length
// would let it through.
ZEP_BOX_RULE(NewProviderRfcLetters)
{
    return rfcPart("the new provider RFC's letters",
                   {u"form: WCPINSERTAPROV.edtQVVR"_s, u"left: single_window/providers/WCPINSERTAPROV.cpp"_s},
                   u"edtQVVR"_s, u"AB1D"_s, u"Error: el primer campo debe contener 4 letras"_s);
}

// In 801301 the third and fourth positions are 13, one past the last month, while the six
// characters are all digits: the length and the digits are right, and the month is what fails.
ZEP_BOX_RULE(NewProviderRfcDate)
{
    return rfcPart("the new provider RFC's date", {u"form: WCPINSERTAPROV.edtQVVF"_s}, u"edtQVVF"_s, u"801301"_s,
                   u"Error: en el segundo campo las posiciones 3 y 4 corresponden a un mes valido"_s);
}

// X1 has two characters where three are asked. The letters and the date given with it are valid,
// so the refusal can be laid to this part.
ZEP_BOX_RULE(NewProviderRfcHomoclave)
{
    return rfcPart("the new provider RFC's homoclave", {u"form: WCPINSERTAPROV.edtQVVC"_s}, u"edtQVVC"_s, u"X1"_s,
                   u"Error: el tercer campo debe contener 3 caracteres"_s);
}

// "Imprimir contra - recibo" of PAP900101AB1's documents typed by hand
// (branch 1, unit 1): a contra-recibo number none of its invoices carries. A
// print that goes through records the contra-recibo and shows its copies
// (the output asked is answered "Pantalla"; the copies shown are counted).
ZEP_BOX_RULE(ContraReciboPrintNumber)
{
    // The timer answers the dialogs and the number counts the viewers found at the end; both stay
    // with the screen's holder, which the open and close lambdas share.
    struct State : Opened<single_window::WVUIMPOCR> {
        std::unique_ptr<QTimer> answer;
        int viewers = 0;
    };
    auto s = std::make_shared<State>();
    return {
        .name = "the contra-recibo print's number",
        .covers = {u"form: WVUIMPOCR.edtQVVRecibo"_s, u"left: single_window/contra_recibos/ContraReciboPrompt.cpp"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.FFACTURAS1"_s},
        .open =
            [s](BoxRuleTest& t) {
                s->answer = std::make_unique<QTimer>();
                // The timer looks for a dialog every 20 milliseconds. It goes on firing inside the
                // event loop of a modal dialog, so the answer can arrive while the code that
                // opened the dialog is still waiting for it.
                s->answer->setInterval(20);
                // The lambda captures nothing and finds the dialog anew at each tick, so unlike
                // the other timers of these cases it does not keep its State alive.
                QObject::connect(s->answer.get(), &QTimer::timeout, [] {
                    // With no modal window open, or with one of another class, the cast gives null
                    // and the tick does nothing. Such other windows stay open, unanswered by this
                    // timer.
                    auto* dialog = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
                    if (!dialog)
                        return;
                    // The list may be empty, and last() must not be called on an empty one, hence
                    // the test first. A list that exists but is hidden is left as it is; a visible
                    // one gets its first item.
                    if (QComboBox* output = dialog->AskCombo.isEmpty() ? nullptr : dialog->AskCombo.last();
                        output && output->isVisible())
                        zeptest::Choose(output, 0);
                    // The button is pressed for an AskDia2 with or without a list, after the
                    // choice, since the press is what accepts it.
                    QTest::mouseClick(dialog->findChild<QPushButton*>(u"AskBtn0"_s), Qt::LeftButton);
                });
                // Running before the screen is opened, so a question asked during the opening
                // itself is answered too.
                s->answer->start();
                openScreen<single_window::WVUIMPOCR>(*s, t, [](single_window::WVUIMPOCR& screen) {
                    short branch = 1, unit = 1, year = 2026, id = 1, company = 1;
                    QString rfc = u"PAP900101AB1"_s, user = u"ADMIN"_s;
                    screen.QVObjDsp(branch, unit, rfc, year, id, user, company);
                });
                zeptest::Choose(s->screen.get(), single_window::ContraReciboPrompt::kPurchase, 1);
            },
        .box = single_window::ContraReciboPrompt::kNumber,
        .refused = u"999"_s,
        .refusal = u"Capture un número valido para continuar con la generación del cotra recibo"_s,
        .button = u"Btn_enter"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'PAP900101AB1' AND CrNumCore = 999"_s,
        .close =
            [s](BoxRuleTest& t) {
                // The timer outlives the close of the screen, so that a question asked while
                // closing does not hold it up; it is dropped just after.
                s->Close(t);
                s->answer.reset();
                // Viewers are windows apart from the screen and do not go with it. They are
                // counted and deleted here, or those of one save would be found again after the
                // next.
                for (qv::report::ReportViewer* v : qv::report::ReportViewer::OpenViewers()) {
                    ++s->viewers;
                    delete v;
                }
                // As the count starts again from 0, a print that went through fails the save that
                // made it and not those that follow.
                EXPECT_EQ(std::exchange(s->viewers, 0), 0) << "the contra-recibo was printed";
            },
    };
}

// "Convertir CR Vencidos a Negociables": the demo's expired contra-recibos
// of TRA010203MN4 listed (4704 ticked), folio 33, and a new Nafin due date
// four days from today.
ZEP_BOX_RULE(NegotiableNafinDue)
{
    // Publishing changes a contra-recibo that is already there and adds no row, so a count would
    // not move: the query reads Crpublicado of number 4704 instead. The command also differs from
    // the other cases, as it goes through the menu entry "Publicar" and not QVMoveMnu(7).
    auto s = std::make_shared<Opened<single_window::WCONVERTIRNEGOCIABLES>>();
    // the server's day is the run's (the runtime's one clock)
    const auto day = [](int days) { return qv::clock::Today().addDays(days).toString(u"dd/MM/yyyy"_s); };
    return {
        .name = "the negotiables' Nafin due date",
        .covers = {u"left: single_window/nafin/WCONVERTIRNEGOCIABLES.cpp"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s},
        .open =
            [s, day](BoxRuleTest& t) {
                openScreen<single_window::WCONVERTIRNEGOCIABLES>(*s, t,
                                                                 [](single_window::WCONVERTIRNEGOCIABLES& screen) {
                                                                     short id = 2, branch = 1;
                                                                     QString user = u"ADMIN"_s;
                                                                     screen.QVObjDsp(id, user, branch);
                                                                 },
                                                                 {{u"edtQVVFecvencrini"_s, u"01/09/2026"_s},
                                                                  {u"edtQVVFecvencrfin"_s, day(365)}});
                // Return leaves the end of the period, with both dates already typed, and the pump
                // lets the list be read before the folio is given.
                QTest::keyClick(zeptest::LineEdit(s->screen.get(), u"edtQVVFecvencrfin"_s), Qt::Key_Return);
                t.Pump();
                // The folio is filled in so that the due date remains as the value to be refused.
                zeptest::Type(s->screen.get(), u"edtQVVFoliopublica"_s, u"33"_s);
                t.Pump();
            },
        .box = u"edtQVVFecvennafin"_s,
        .refused = day(4),
        .refusal = u"No es posible publicar negociables con una fecha menor"_s,
        .button = u"qvBtn21"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVDspMnu(BQVM_MOD::MenuBar(), u"Publicar"_s); },
        .written = u"SELECT Crpublicado FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = "
                   "'TRA010203MN4' AND CrNumCore = 4704"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// "Formato de solicitud de área para pago de servicios" of branch 1, unit 1:
// contra-recibo 1500 of an area the unit does not have. The form keeps what
// it is given nowhere (its accept only tells what is missing): the case
// holds that the accept tells the area's words, however it comes.
ZEP_BOX_RULE(AreaRequestArea)
{
    // The query reads the catalog of areas, which this form does not write: it counts the area 99
    // that branch 1, unit 1 must lack. Were that area added to the catalog, 99 would stop being a
    // wrong value. With nothing stored, there is no table to reset either.
    auto s = std::make_shared<Opened<single_window::WVUSOLPAGSERV>>();
    return {
        .name = "the area payment request's area",
        .covers = {u"form: WVUSOLPAGSERV.edtQVVAreacve"_s, u"left: single_window/payment/WVUSOLPAGSERV.cpp"_s},
        .program = u"UPELDORIX"_s,
        .open =
            [s](BoxRuleTest& t) {
                openScreen<single_window::WVUSOLPAGSERV>(*s, t, [](single_window::WVUSOLPAGSERV& screen) {
                    // Branch and unit 1 are the ones the query repeats; the area is looked for
                    // within them, so the three values go together.
                    screen.QVObjDsp(short(1), short(1));
                }, {{u"edtQVVCorenume"_s, u"1500"_s}});
            },
        .box = u"edtQVVAreacve"_s,
        .refused = u"99"_s,
        .refusal = u"La clave de área NO existe, para continuar capture una clave valida..."_s,
        .button = u"Btn_enter"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM CATALOGOS.AREAS WHERE SUCCVE = 1 AND UNICVE = 1 AND AREACVE = 99"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// "Selecciona Documentos del Portal de C.F.D.I." of PAP900101AB1 at branch 1:
// its term, area, concept and period given ("Confirmar" open), the demo's
// CFDI B-201 ticked, then a term of 0 days. A confirm that goes through
// opens the complement screen for the ticked CFDI (closed here at once, and
// counted).
ZEP_BOX_RULE(PortalSelectionTerm)
{
    // The count and the timer belong to the screen's holder. The timer's lambda holds that same
    // State, so the circle lasts until close resets the timer.
    struct State : Opened<single_window::WVUSELECCIONCFDI2> {
        int complements = 0;
        std::unique_ptr<QTimer> watch;
    };
    // Just two ways of saving are tried, as a term of 0 disables the button the others would
    // press. The query asks for FDiasVen = 0 together with the supplier, so invoices captured with
    // a real term are not counted.
    auto s = std::make_shared<State>();
    // The Tab goes to whichever widget has the focus after the typing, and leaves it. The pump
    // then lets that box's rule run before the next box is typed.
    const auto typeTab = [](BoxRuleTest& t, QWidget* screen, const QString& box, const QString& text) {
        zeptest::Type(screen, box, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        t.Pump();
    };
    return {
        .name = "the portal selection's term",
        .covers = {u"left: single_window/portal/WVUSELECCIONCFDI2.cpp"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.FFACTURASIEPSDET"_s, u"ZEP.FFACTURASIEPS"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.FFACTURAS"_s},
        .open =
            [s, typeTab](BoxRuleTest& t) {
                s->watch = std::make_unique<QTimer>();
                s->watch->setInterval(0);
                QObject::connect(s->watch.get(), &QTimer::timeout, [s] {
                    // The complement is searched for under the application's windows and not under
                    // one frame, so it is found whichever of them holds it. One that is not yet
                    // loaded and visible, or no longer so, is passed over: it is neither unloaded
                    // half built nor counted twice.
                    for (QWidget* w : QApplication::topLevelWidgets())
                        for (auto* c : w->findChildren<single_window::WVUCOMPLEMENTOCFDI2*>())
                            if (c->isLoaded() && c->isVisible()) {
                                ++s->complements;
                                c->Unload();
                            }
                });
                // The watch begins before the screen opens, so a complement opened by a later
                // confirm is met without further steps in the case.
                s->watch->start();
                openScreen<single_window::WVUSELECCIONCFDI2>(*s, t, [](single_window::WVUSELECCIONCFDI2& screen) {
                    short branch = 1, unit = 1, kind = 1, company = 1;
                    int supplier = 101;
                    QString rfc = u"PAP900101AB1"_s, name = u"Papeleria Arcos"_s, user = u"CAPTURA"_s,
                            branchName = u"CENTRAL"_s;
                    screen.QVObjDsp(branch, unit, rfc, supplier, name, kind, user, branchName, company);
                });
                single_window::WVUSELECCIONCFDI2* panel = s->screen.get();
                // A valid term comes first. "Confirmar" opens when the period's start is left with
                // a term given, and the case's 0 replaces this 15 only once the button is open.
                typeTab(t, panel, u"edtQVVDiasplazo"_s, u"15"_s);
                typeTab(t, panel, u"edtQVVAreares"_s, u"10"_s);
                typeTab(t, panel, u"edtQVVConcepto"_s, u"papeleria"_s);
                // The end of the period is typed before its start on purpose of the order above:
                // the start has to be the last box left, with the term, area, concept and end
                // already there.
                typeTab(t, panel, u"edtQVVFechafinal"_s, u"31/12/2026"_s);
                typeTab(t, panel, u"edtQVVFechainicial"_s, u"01/12/2026"_s);
                // The list is read for the period just typed, so this press cannot move above the
                // dates.
                zeptest::Press(panel, u"Btn_refresh"_s);
                t.Pump();
                // Row 0 is ticked next and must exist. An empty list stops the opening here with
                // its own message, instead of a tick that falls on nothing.
                ASSERT_GT(panel->Model()->rowCount(), 0) << "the demo's CFDI are not listed";
                zeptest::ClickTick(panel->Grid(), panel->Model()->index(0, single_window::WVUSELECCIONCFDI2::ColSel));
                t.Pump();
                // A button that had never opened would also save nothing, and the case would seem
                // to hold without the term's rule being tried. This check rules that out before
                // the 0 is typed.
                ASSERT_TRUE(panel->Button(u"Btn_enter"_s)->isEnabled()) << "\"Confirmar\" is not open";
            },
        .box = u"edtQVVDiasplazo"_s,
        .refused = u"0"_s,
        .refusal = u"Los Dias de Plazo son un Dato Obligatorio ..."_s,
        .button = u"Btn_enter"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .saves = {zeptest::boxrules::Save::InactiveClick, zeptest::boxrules::Save::Command},
        .savesWhy = u"the term left at 0 closes \"Confirmar\" until the period's start is left again with a term"_s,
        .written = u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'PAP900101AB1' AND FDiasVen = 0 AND "
                   "FactCR > 0"_s,
        .close =
            [s](BoxRuleTest& t) {
                // Closing comes first, with the watch still on, then the timer goes and the count
                // is read, so a complement opened late is not missed.
                s->Close(t);
                s->watch.reset();
                // The count returns to 0 as it is read, which leaves the shared State ready for
                // the other way of saving.
                EXPECT_EQ(std::exchange(s->complements, 0), 0) << "the ticked CFDI went on to its capture";
            },
    };
}

} // namespace
