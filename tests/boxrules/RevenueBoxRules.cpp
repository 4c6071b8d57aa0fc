// The boxes with a rule of revenue: each case types the refused value and
// saves every way a save comes (BoxRules.h).
#include "tests/boxrules/BoxRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zeptest::boxrules::BoxRuleTest;

#include "tests/screens/GridDriver.h"
#include "tests/support/Simulator.h"
#include "tests/support/UserInput.h"

#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/clients/Clients.h"
#include "revenue/clients/TCATEMP.h"
#include "revenue/clients/TCLIENTEDIVERMASK.h"
#include "revenue/clients/WMASCARAFACT.h"
#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"
#include "revenue/concepts/ProgrammeScreens.h"
#include "revenue/drafts/Drafts.h"
#include "revenue/drafts/TFACTTMP.h"
#include "revenue/lookups/WLISTASELECCION.h"
#include "revenue/mov151/WCONSULTA151.h"
#include "revenue/pending_stamping/PendingStamping.h"
#include "revenue/pending_stamping/TPORTIMBRAR.h"
#include "revenue/receipts/Receipts.h"
#include "revenue/receipts/TFACT.h"
#include "revenue/zavod151/WSELECCIONCEGAP151.h"

#include "runtime/net/SOAPParm_mod.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

using zeptest::boxrules::Opened;

// ------------------------------------------------------------------ transaction screens

// "Prestadores de Servicios" opened by the clients panel for a new client of
// head office: its identity and CFDI keys typed, then a bank key the
// external banks' catalog does not have (the list offered is declined).
ZEP_BOX_RULE(ClientBank)
{
    // The state is shared because the case outlives this function: open, command and close each
    // hold a copy of the pointer and so work on one screen. The screen itself is made in open and
    // not here, since EveryBoxRule.HasItsCase also calls this function, just to read covers.
    auto s = std::make_shared<Opened<revenue::TCATEMP>>();
    // The members are designated initializers and must keep the order BoxRuleCase declares them
    // in. Those left out take its defaults: here the program is UTERVAL and the saves are all four
    // ways.
    return {
        .name = "the diverse client's bank",
        .covers = {u"screen: TCATEMP"_s},
        .resetTables = {u"ZEP.CLIENTEDIVERMASK"_s, u"ZEP.CATEMP"_s},
        .prepare =
            [](BoxRuleTest& t) {
                revenue::RegisterClientScreens();
                // An unknown bank key brings an offer to show the banks' list. Answered with yes,
                // the case would go into that list instead of staying in the box with 999 in it.
                t.AnswerYes(false);
            },
        .open =
            [s](BoxRuleTest& t) {
                // A new screen is made on each opening, because open runs once for each way to the
                // save and Opened::Close has destroyed the one before.
                s->screen = std::make_unique<revenue::TCATEMP>();
                // This has to come before QVObjDsp: the entry then returns while the screen is
                // still shown, and the typing below can go on.
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                // Branch 1 and unit 1 are also in the written query, which finds the client by
                // name and not by the number 50. A change of branch or unit here needs the same
                // change there, or the query would look where no save writes.
                int client = 50;
                QString mode = u"INS"_s;
                s->screen->QVObjDsp(branch, unit, client, mode);
                t.Pump();
                // The other boxes get acceptable values so that the bank is what stops the save;
                // with one of them missing, nothing written would say little about the bank's
                // rule. The name goes in as "proveedor nuevo" while the written query looks for
                // 'PROVEEDOR NUEVO', so the two texts have to be changed together.
                for (const auto& [box, text] :
                     {std::pair{"edtQVA117", u"proveedor nuevo"_s}, std::pair{"edtQVA121", u"pnu"_s},
                      std::pair{"edtQVA118", u"calle uno"_s}, std::pair{"edtQVA120", u"toluca"_s}})
                    zeptest::Type(s->screen.get(), QString::fromLatin1(box), text);
                // The lists are chosen by their captions, so these texts must match the entries
                // the screen loads. A control that is no combo box gives a null pointer from the
                // cast.
                for (const auto& [combo, caption] :
                     {std::pair{"dynQVA3205", u"Pago en una sola exhibición"_s}, std::pair{"dynQVA3201", u"Efectivo"_s},
                      std::pair{"dynQVA3218", u"Adquisición de mercancias"_s}})
                    zeptest::Choose(qobject_cast<QComboBox*>(s->screen->Control(QString::fromLatin1(combo))), caption);
            },
        .box = u"edtQVA114"_s,
        .refused = u"999"_s,
        .refusal = u"No existe 'Catálogo de Bancos Externos'."_s,
        .button = u"Btn_enter"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.CATEMP WHERE SucCve = 1 AND UopCve = 1 AND descemp = 'PROVEEDOR NUEVO'"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// A draft invoice of the diverse client 10 with a 10 % discount, opened to
// change it: a negative discount.
ZEP_BOX_RULE(DraftDiscount)
{
    // The draft exists before the screen opens, so written reads its discount and not a count of
    // rows: a save let through would turn the 10 into -5, while a count would stay at 1.
    auto s = std::make_shared<Opened<revenue::TFACTTMP>>();
    return {
        .name = "the draft's discount",
        .covers = {u"screen: TFACTTMP"_s},
        .resetTables = {u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.CATEMP"_s},
        .prepare =
            [](BoxRuleTest& t) {
                revenue::RegisterDraftScreens();
                // The client goes in before the draft that names it. The draft's type 1, client
                // type 2, client 10, series FC and consecutive 123 are the values open hands to
                // the screen; with one of them changed here alone, the screen would not be opened
                // on this draft.
                t.Exec({u"INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, "
                        "NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) "
                        "VALUES (1, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'AV. REVOLUCION 10', "
                        "'SAN ANGEL', 'CIUDAD DE MEXICO', '012180001234567890', 3, 3, 'PUE', 'G03', '01000')"_s,
                        u"INSERT INTO ZEP.FACTTMP (tipdoctmp, tipctetmp, ncliente2tmp, emfctmp, scfctmp, alfctmp, "
                        "consecfactmp, numsertmp, numfacttmp, fecfacttmp, condictmp, cvecantmp, nclientetmp, "
                        "nomclientetmp, rfcfacttmp, comentfacttmp, factretentmp, retbantmp, DesctoTmp, ultconsetmp, "
                        "c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, fecfacttmp2, fecflujotmp) VALUES (1, 2, 10, 1, "
                        "1, 1, 123, 'FC', '00000123', '2025-03-10 00:00:00', 1, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', "
                        "'DSA900101AB1', 'PRIMER BORRADOR', 0, 0, 10, 0, 3, 'PUE', 'G03', '0001-01-01 00:00:00', "
                        "'0001-01-01 00:00:00')"_s});
            },
        .open =
            [s](BoxRuleTest& t) {
                s->screen = std::make_unique<revenue::TFACTTMP>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short tipdoc = 1, tipcte = 2, emfc = 1, scfc = 1, alfc = 1, person = 2;
                int client = 10, consec = 123;
                // The number is handed over as 123, though the row holds it as 00000123, which is
                // the form the written query uses. The variables without a value (serx, folx,
                // uuid, relation) go in as empty strings.
                QString num = u"123"_s, mode = u"UPD"_s, series = u"FC"_s, serx, folx, uuid,
                        branchName = u"OFICINAS CENTRALES"_s, unitName = u"UNIDAD CENTRAL"_s, relation,
                        user = u"CAPTURISTA"_s;
                // Eighteen arguments go by position, and several neighbours share a type (emfc,
                // scfc and alfc, or serx, folx and uuid), so a swapped pair would still compile.
                s->screen->QVObjDsp(tipdoc, tipcte, client, num, emfc, scfc, alfc, mode, consec, series, person, serx,
                                    folx, uuid, branchName, unitName, relation, user);
                t.Pump();
                // the draft read: every field before the comments checked
                s->screen->Control(u"edtComent"_s)->setFocus();
                // The events set off by the move to the comments are worked off here, so that the
                // reading and its checks are over before the discount is typed.
                t.Pump();
            },
        .box = u"edtDescto"_s,
        .refused = u"-5"_s,
        .refusal = u"El Porcentaje de Descuento no puede ser negativo"_s,
        .button = u"qvBtn51"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT DesctoTmp FROM ZEP.FACTTMP WHERE numsertmp = 'FC' AND numfacttmp = '00000123'"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// A new receipt of an external employee: the contract number left blank.
ZEP_BOX_RULE(ReceiptContract)
{
    auto s = std::make_shared<Opened<revenue::TFACT>>();
    // The written query counts receipts of series RT and client type 4, the two values open passes
    // as series and type. Changed in one place alone, the count would stay the same whatever the
    // save did.
    return {
        .name = "the receipt's contract",
        .covers = {u"screen: TFACT"_s},
        .resetTables = {u"ZEP.FACTCXC"_s, u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare = [](BoxRuleTest&) { revenue::RegisterReceiptScreens(); },
        .open =
            [s](BoxRuleTest& t) {
                s->screen = std::make_unique<revenue::TFACT>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short tipdoc = 2, type = 4, emfc = 1, scfc = 1, alfc = 1;
                int client = 20, consec = 124;
                QString num = u"00000124"_s, mode = u"INS"_s, series = u"RT"_s, branch = u"OFICINAS CENTRALES"_s,
                        unit = u"UNIDAD CENTRAL"_s;
                s->screen->QVObjDsp(tipdoc, type, client, num, emfc, scfc, alfc, mode, consec, series, branch, unit);
                t.Pump();
                // The name is typed and the keyboard stays in its box, so the contract number has
                // not been entered yet when the case comes to it, as BoxRuleCase::open asks.
                zeptest::Type(s->screen.get(), u"edtQVA552"_s, u"nombre previo"_s);
            },
        .box = u"edtQVA2981"_s,
        .refused = u""_s,
        .refusal = u"El Numero de Contrato es un dato Obligatorio"_s,
        .button = u"qvBtn56"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'RT' AND tipcte = 4"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// The correction of the demo's document PT 00000001 pending stamping: a
// negative discount.
ZEP_BOX_RULE(PendingDocumentDiscount)
{
    auto s = std::make_shared<Opened<revenue::TPORTIMBRAR>>();
    // No row is inserted: the case relies on the demo database holding PT 00000001. The written
    // query reads that document's discount, since a correction changes a row and adds none.
    return {
        .name = "the pending document's discount",
        .covers = {u"screen: TPORTIMBRAR"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare = [](BoxRuleTest&) { revenue::RegisterPendingStampingScreens(); },
        .open =
            [s](BoxRuleTest& t) {
                s->screen = std::make_unique<revenue::TPORTIMBRAR>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short tipdoc = 1, tipcte = 2, emfc = 1, scfc = 1, alfc = 0;
                int client = 10, consec = 0;
                // Unlike the draft's number, this one is handed over with its leading zeros, as
                // the written query has it. Mode UPD opens the existing document, and relation
                // goes in empty.
                QString num = u"00000001"_s, mode = u"UPD"_s, series = u"PT"_s, branch = u"OFICINAS CENTRALES"_s,
                        unit = u"UNIDAD CENTRAL"_s, relation;
                s->screen->QVObjDsp(tipdoc, tipcte, client, num, emfc, scfc, alfc, mode, consec, series, branch, unit,
                                    relation);
                t.Pump();
                // the document read: every field before the comments checked
                s->screen->Control(u"edtQVA2723"_s)->setFocus();
                t.Pump();
            },
        .box = u"edtQVA2989"_s,
        .refused = u"-5"_s,
        .refusal = u"El Porcentaje de Descuento no puede ser negativo"_s,
        .button = u"qvBtn32"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT DesctoFact FROM ZEP.FACT WHERE numser = 'PT' AND numfact = '00000001' AND tipdoc = 1"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// A grid's cell is typed in the editor the first key opens over it: that
// editor, named so that the case finds it as a box.
void openCell(qv::screens::TransactionGridView* grid, int row, int column, const QString& name)
{
    // The click makes the cell current, so that the key that follows reaches the grid and opens
    // the editor over this cell and no other.
    gridtest::Click(grid, row, column);
    // The 0 is there to open the editor; the value under test is typed afterwards by the case.
    gridtest::Type(u"0"_s);
    // The opened editor takes the keyboard, so the focus widget is the way to reach it. If the
    // grid still has the focus the cast gives null and the assertion ends this helper, though not
    // the lambda that called it.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << "no editor opened on the cell";
    // The name belongs to this one widget and not to the cell, so it has to be given again
    // whenever the cell is opened.
    editor->setObjectName(name);
}

// "Catálogo de Subprogramas KELD": a new subprogramme of a programme that
// does not exist (the programmes' list offered is declined).
ZEP_BOX_RULE(SubprogrammeProgramme)
{
    auto s = std::make_shared<Opened<revenue::TCATPROGSKELD>>();
    // Programme 7 must be absent from CATALOGOS.PROGRAMA, or the key would be accepted. The
    // written query looks for subprogrammes under 7, which a save let through would add.
    return {
        .name = "the subprogramme's programme",
        .covers = {u"screen: TCATPROGSKELD"_s},
        .resetTables = {u"CATALOGOS.CANAL"_s, u"CATALOGOS.SUBPROGRAMA"_s, u"CATALOGOS.PROGRAMA"_s},
        .prepare =
            [](BoxRuleTest& t) {
                revenue::RegisterProgrammeScreens();
                // The refusal is itself a question ("DESEA VISUALIZAR?"), so it needs an answer.
                // No keeps the case out of the programmes' list, with the 7 still in the cell.
                t.AnswerYes(false);
            },
        .open =
            [s](BoxRuleTest& t) {
                s->screen = std::make_unique<revenue::TCATPROGSKELD>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                s->screen->QVObjDsp();
                t.Pump();
                // The grid's last row is the one that takes a new line: with 5 rows, row 4. The
                // name given to the editor has to equal the case's box, or the case would not find
                // it.
                openCell(s->screen->GridView(), s->screen->GridModel()->rowCount() - 1, 2, u"ProgCve"_s);
            },
        .box = u"ProgCve"_s,
        .refused = u"7"_s,
        .refusal = u"No existe 'PrograKELD'.. DESEA VISUALIZAR?"_s,
        .button = u"Btn_enter1"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM CATALOGOS.SUBPROGRAMA WHERE ProgCve = 7"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// A new print mask of the diverse client 2: its line of 3 x 10.00 at 16 %
// with a VAT adjustment of a whole peso. The lines are committed as they are
// left: the mask screen closed, nothing of the line is there.
ZEP_BOX_RULE(MaskLineAdjustment)
{
    auto s = std::make_shared<Opened<revenue::TCLIENTEDIVERMASK>>();
    // The lines go before the mask they belong to. The same statements run at each opening and
    // again as back, so the case neither meets nor leaves a mask of client 2.
    const QStringList masks{u"DELETE FROM ZEP.CLIENTEDIVERMASK1 WHERE CteNEmp = 2"_s,
                            u"DELETE FROM ZEP.CLIENTEDIVERMASK WHERE CteNEmp = 2"_s};
    // This one query serves twice: as written, right after the save, and once more in close, when
    // the lines have been left.
    const QString lines = u"SELECT COUNT(*) FROM ZEP.CLIENTEDIVERMASK1 WHERE CteNEmp = 2"_s;
    // These are column positions in the mask's grid, counted from 0; the gaps are columns the case
    // does not type in. Being constants, they can be used inside the lambda without a capture.
    enum { ColConc = 1, ColCant = 2, ColPuni = 3, ColTasaIva = 5, ColAjIva = 7, ColTasaIeps = 8 };
    return {
        .name = "the mask line's VAT adjustment",
        .covers = {u"screen: TCLIENTEDIVERMASK"_s},
        .resetTables = {u"ZEP.CLIENTEDIVERMASK1"_s, u"ZEP.CLIENTEDIVERMASK"_s},
        .prepare = [](BoxRuleTest&) { revenue::RegisterClientScreens(); },
        .open =
            [s, masks](BoxRuleTest& t) {
                // This stands in open and not in prepare because going into the lines writes the
                // mask, even though the line is refused later. Without it, the second way to the
                // save would ask for a new mask 1 while the first one's is still there.
                t.Exec(masks);
                s->screen = std::make_unique<revenue::TCLIENTEDIVERMASK>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1, mask = 1;
                int client = 2;
                QString branchName = u"Oficinas Centrales"_s, unitName = u"Unidad Central"_s, mode = u"INS"_s;
                s->screen->QVObjDsp(branch, unit, client, mask, branchName, unitName, mode);
                t.Pump();
                qv::screens::TransactionGridView* grid = s->screen->GridView();
                grid->setFocus();   // into the lines: the mask is written
                t.Pump();
                // Level 2 means that the screen has reached the lines. If the mask itself was
                // refused the case stops here and shows the recorded messages, instead of typing
                // into a grid that is not ready.
                ASSERT_EQ(s->screen->Level(), 2) << t.Messages().join(u'|').toStdString();
                // The line is complete but for the adjustment: 3 x 10.00 gives 30.00, and 16 % of
                // that is 4.80 of VAT. The 1.00 typed later is a whole peso, and the rule accepts
                // decimals only.
                gridtest::TypeIn(grid, 0, ColConc, u"linea"_s);
                gridtest::TypeIn(grid, 0, ColCant, u"3"_s);
                gridtest::TypeIn(grid, 0, ColPuni, u"10"_s);
                ASSERT_TRUE(gridtest::Pick(grid, 0, ColTasaIva, u"16 %"_s));
                // This column stands to the right of the adjustment but is filled before it, so
                // that the adjustment's editor is the last thing opened and still has the keyboard
                // when the save comes.
                ASSERT_TRUE(gridtest::Pick(grid, 0, ColTasaIeps, u"0"_s));
                openCell(grid, 0, ColAjIva, u"AjusteIvaMas"_s);
            },
        .box = u"AjusteIvaMas"_s,
        .refused = u"1.00"_s,
        .refusal = u"El ajuste no es correcto, solo se permiten decimales"_s,
        .button = u"Btn_enter"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = lines,
        .close =
            [s, lines](BoxRuleTest& t) {
                // The screen can be missing or closed already, for instance when open stopped at
                // an assertion; then there is no line to drop.
                if (s->screen && s->screen->isOpen()) {
                    // the line dropped (Esc), then the lines left: what they hold is committed
                    s->screen->GridView()->setFocus();
                    // Esc has to come before the cancel button: leaving the lines commits what
                    // they hold, and the refused line must not be among it.
                    gridtest::Key(Qt::Key_Escape);
                    zeptest::Press(s->screen.get(), u"Btn_cancel"_s);
                    t.Pump();
                }
                s->Close(t);
                // The count is taken again after closing because this screen commits its lines as
                // they are left. A refused line could pass the check made right after the save and
                // still be written on the way out. The result is trimmed because it is compared as
                // text.
                EXPECT_EQ(t.Peek(lines).trimmed(), u"0"_s) << "the refused line was committed with the lines";
            },
        .back = masks,
    };
}

// ------------------------------------------------------------------ panels

// What a save that went through would reach besides the database: the
// stamping and lookup services answered by the simulator, the CFD folder of
// the case, the print pages the desktop would open kept.
struct Services {
    // The members are built in the order they are declared, so the simulator and the folder exist
    // before the constructor's body uses them.
    zeptest::Simulator sim;
    QTemporaryDir folder;
    QStringList opened;
    // The opener that was in force before, kept so that the destructor can put it back.
    qv::DesktopOpener previous;

    // All of this has to be in place before a panel is used, which is why the cases build it in
    // prepare and their screens in open.
    Services()
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function with a value
        // and does not compile in a constructor.
        EXPECT_TRUE(sim.Ok()) << sim.Error().toStdString();
        revenue::cfdi::Settings settings;
        // The other settings keep their defaults. The folder lies under the temporary directory,
        // which is removed together with this object.
        settings.CfdFolder = folder.path() + u"/CFDs"_s;
        revenue::cfdi::SetCurrent(settings);
        // The three print roles are pointed at names under the reserved "test" domain, which
        // public DNS does not resolve, so a request that missed the simulator would not reach a
        // real host by these names.
        for (const auto& [role, host] : {std::pair{"cfdi_print", "print.zep.test"},
                                         std::pair{"cfdi_print_qa", "printqa.zep.test"},
                                         std::pair{"zavod_print", "zavod.zep.test"}})
            qv::net::SOAPParm_mod::SetHost(QString::fromLatin1(role), QString::fromLatin1(host));
        // Returning true tells the caller that the page was opened, so the code under test goes on
        // as on a desktop while the target is merely recorded.
        previous = qv::SetDesktopOpener([this](const QString& target) {
            opened << target;
            return true;
        });
    }
    // The opener set above holds a pointer to this object, so it has to be replaced before the
    // object goes; a later call would otherwise write into a destroyed list.
    ~Services() { qv::SetDesktopOpener(previous); }
    // A copy would leave the opener pointing at the first object and would put the previous one
    // back a second time, hence no copying.
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
};

// Opened::Close destroys the screen and leaves the services alone, so those made once in prepare
// serve the panel at each of its openings.
template <class Panel>
struct OpenedPanel : Opened<Panel> {
    std::unique_ptr<Services> services;
};

// Typed into a panel's box and left with Tab.
void typeAndLeave(QLineEdit* e, const QString& text)
{
    // For a box that was not found the helper ends here; the failure is recorded, but the caller
    // goes on with its next step.
    ASSERT_TRUE(e);
    e->setFocus();
    // With the old text selected the first key replaces it; otherwise the new text would be added
    // to what the box already shows, such as a date.
    e->selectAll();
    // Real key events are sent because QLineEdit::setText neither emits textEdited nor marks the
    // text as modified, and a leave that looks for an edit could then pass the box over.
    QTest::keyClicks(e, text);
    // Tab moves the keyboard on, which runs the box's leave: there the panel takes the value or
    // refuses it.
    QTest::keyClick(e, Qt::Key_Tab);
}

// The voucher tables that both area cases reset, with the movements ahead of the vouchers, as
// resetTables wants children first. Each case appends the invoice tables it needs.
const QStringList kVoucherTables = {u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s,
                                    u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, u"ZOZIDIZER3.FOLIO"_s};

// "Seleccion de Facturas para Zavod Mov. 151" of branch 1, unit 1 on
// December's invoices: area 20 entered ("Confirmar" available), invoice
// FM-00000151 ticked, then an area that does not exist.
ZEP_BOX_RULE(Zavod151Area)
{
    auto s = std::make_shared<OpenedPanel<revenue::WSELECCIONCEGAP151>>();
    // One case covers three names of the listing: the area of both forms and the leave in this
    // panel's source. Without one of them, EveryBoxRule.HasItsCase would report that member as
    // having no case.
    return {
        .name = "the movement-151 ZAVOD's responsible area",
        // the services invoices' panel declares its area from the same declaration
        .covers = {u"form: WSELECCIONCEGAP151.Area"_s, u"form: WSELECCIONFACTURASERVICIO.Area"_s,
                   u"left: revenue/zavod151/WSELECCIONCEGAP151.cpp"_s},
        .resetTables = kVoucherTables + QStringList{u"ZEP.FACT1"_s, u"ZEP.FACT2"_s, u"ZEP.FACT"_s},
        .prepare = [s](BoxRuleTest&) { s->services = std::make_unique<Services>(); },
        .open =
            [s](BoxRuleTest& t) {
                s->screen = std::make_unique<revenue::WSELECCIONCEGAP151>();
                revenue::WSELECCIONCEGAP151& p = *s->screen;
                p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                QString environment = u"Produccion"_s;
                p.QVObjDsp(branch, unit, environment);
                t.Pump();
                // Dates are typed day first: 01/12/2026 is the first of December, and with
                // 31/12/2026 the period is that whole month.
                typeAndLeave(p.Field(u"Fechainicial"_s), u"01/12/2026"_s);
                typeAndLeave(p.Field(u"Fechafinal"_s), u"31/12/2026"_s);
                // A valid area comes first because "Confirmar" is unavailable without one. Had 999
                // been the first area typed, the save button would be disabled and the rule at the
                // save would not be reached.
                typeAndLeave(p.Field(u"Area"_s), u"20"_s);
                QTest::mouseClick(p.Button(u"Btn_refres"_s), Qt::LeftButton);
                t.Pump();
                // The invoice is looked for by its number and not by a fixed row, so other
                // invoices of the month do not matter. The text is trimmed, so padding does not
                // matter either.
                for (int r = 0; r < p.Model()->rowCount(); ++r)
                    if (p.Model()->cellText(r, revenue::WSELECCIONCEGAP151::ColNumfact).trimmed() == u"00000151") {
                        // The click makes the tick's cell current, and the space bar then sets the
                        // tick as a clerk does from the keyboard.
                        zeptest::ClickCell(p.Grid(), p.Model()->index(r, revenue::WSELECCIONCEGAP151::ColSeleccionado));
                        QTest::keyClick(p.Grid(), Qt::Key_Space);
                        t.Pump();
                        // This makes sure that a save is possible before the refused area is
                        // typed; with the button disabled, nothing would be written whether the
                        // rule worked or not.
                        ASSERT_TRUE(p.Button(u"Confirmar"_s)->isEnabled());
                        return;
                    }
                // Reached when no row matched, since the loop returns once the invoice is ticked.
                FAIL() << "invoice FM-00000151 not listed";
            },
        .box = u"Area"_s,
        .refused = u"999"_s,
        .refusal = u"El Area Responsable es un Dato Obligatorio ... "_s,
        .button = u"Confirmar"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVDspMnu(BQVM_MOD::MenuBar(), u"Confirmar"_s); },
        .saves = {zeptest::boxrules::Save::InactiveClick, zeptest::boxrules::Save::Command},
        .savesWhy = u"the area left refused makes \"Confirmar\", button and menu entry, unavailable: its click "
                    "after the leave presses nothing"_s,
        .written = u"SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
        .back = {u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s},
    };
}

// "Selección de Facturas para la Generación de CFDI de Pagos" of branch 1,
// unit 1: client TNO900101AB3 taken from its prompt, the period, the amount,
// area 10, the bank, its account and the reference, invoice FPC-00000202
// ticked for its whole balance ("Confirmar" available), then an area that
// does not exist.
ZEP_BOX_RULE(CollectedInvoicesArea)
{
    auto s = std::make_shared<OpenedPanel<revenue::WCONSULTA_FACT>>();
    // A list is set with keys, so that the panel sees the same events as from a clerk. The
    // assertions inside end this lambda alone; the open that calls it goes on.
    const auto choose = [](revenue::WCONSULTA_FACT& p, const char* combo, const QString& entry) {
        auto* c = p.findChild<QComboBox*>(QString::fromLatin1(combo));
        ASSERT_NE(c, nullptr) << combo;
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        // From the first entry, Down is pressed until the wanted one shows: an entry at index 2
        // takes two presses. The limit of count() presses ends the loop when the entry is missing,
        // and the assertion after it then fails.
        for (int i = 0; i < c->count() && c->currentText() != entry; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentText(), entry);
    };
    // A payment receipt let through would be a row of series RC for client TNO900101AB3, which is
    // what written counts. The back statements remove such a receipt with its movements, voucher
    // and links, and set the invoice's balance to 0.
    return {
        .name = "the payment receipt's responsible area",
        // the spreadsheet twin declares its area from the same declaration
        .covers = {u"form: WCONSULTA_FACT.edtQVVArearesp"_s, u"form: WCON_FAC_EXC.edtQVVArearesp"_s,
                   u"left: revenue/collected_invoice_selection/WCONSULTA_FACT.cpp"_s},
        .resetTables = kVoucherTables + QStringList{u"ZEP.PASECFDIPAGO"_s, u"ZEP.FACTCXC"_s, u"ZEP.FACT1"_s,
                                                    u"ZEP.FACT2"_s, u"ZEP.FACT"_s},
        .prepare =
            [s](BoxRuleTest& t) {
                s->services = std::make_unique<Services>();
                // Questions are answered with yes, so that a save that got past the rule would run
                // on and show in the count. With no, it could stop at a question and look as if
                // the rule had refused it.
                t.AnswerYes(true);
            },
        .open =
            [s, choose](BoxRuleTest& t) {
                s->screen = std::make_unique<revenue::WCONSULTA_FACT>();
                revenue::WCONSULTA_FACT& p = *s->screen;
                p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                QString environment = u"Produccion"_s;
                p.QVObjDsp(branch, unit, environment);
                t.Pump();
                // The prompt is served by a timer because the click that opens it does not come
                // back until the list is closed. The timer is set up and started before that click
                // and picks the client from inside it.
                QTimer prompt;
                QObject::connect(&prompt, &QTimer::timeout, &prompt, [&prompt] {
                    revenue::WLISTASELECCION* list = nullptr;
                    // The list is a window of its own and not a child found through the panel, so
                    // it is sought among all widgets. Until it is open the tick does nothing, and
                    // the next one looks again.
                    for (QWidget* w : QApplication::allWidgets())
                        if (auto* l = qobject_cast<revenue::WLISTASELECCION*>(w); l && l->isOpen())
                            list = l;
                    if (!list)
                        return;
                    // All cells are compared, so the case does not depend on which column holds
                    // the client's tax key.
                    for (int r = 0; r < list->Model()->rowCount(); ++r)
                        for (int c = 0; c < list->Model()->columnCount(); ++c)
                            if (list->Model()->index(r, c).data().toString().trimmed() == u"TNO900101AB3") {
                                // The timer stops before the clicks: they run events of their own,
                                // and another tick could otherwise find the same list still open
                                // and choose again.
                                prompt.stop();
                                zeptest::ClickCell(list->Grid(), list->Model()->index(r, c));
                                QTest::mouseClick(list->Button(u"Btn_enter"_s), Qt::LeftButton);
                                return;
                            }
                });
                prompt.start(50);
                QTest::mouseClick(p.Button(u"Btn_prompt"_s), Qt::LeftButton);
                // Stops the timer also when the click came back without a choice, so that it does
                // not fire during the steps below.
                prompt.stop();
                t.Pump();
                typeAndLeave(p.Field(u"Fechainicial"_s), u"01/01/2020"_s);
                // The 2320 is the whole balance of invoice FPC-00000202, so ticking that invoice
                // uses up the collected amount and "Confirmar" becomes available.
                typeAndLeave(p.Field(u"Imp_cobrado"_s), u"2320"_s);
                typeAndLeave(p.Field(u"Arearesp"_s), u"10"_s);
                choose(p, "dynQVVBnumban", u"BANAMEX"_s);
                // The account is chosen after the bank because it is one of that bank's accounts.
                choose(p, "cmbQVVBnumcta", u"01234567890"_s);
                typeAndLeave(p.Field(u"Referdepago"_s), u"4455667788"_s);
                QTest::mouseClick(p.Button(u"Btn_refresh"_s), Qt::LeftButton);
                t.Pump();
                for (int r = 0; r < p.Model()->rowCount(); ++r)
                    if (p.Model()->cellText(r, revenue::WCONSULTA_FACT::ColNumfact) == u"00000202") {
                        zeptest::ClickCell(p.Grid(), p.Model()->index(r, revenue::WCONSULTA_FACT::ColSeleccionado));
                        QTest::keyClick(p.Grid(), Qt::Key_Space);
                        t.Pump();
                        // With the receipt shown to be ready here, the refused area typed next is
                        // what stands between the clerk and the save.
                        ASSERT_TRUE(p.Button(u"Confirmar"_s)->isEnabled());
                        return;
                    }
                FAIL() << "invoice FPC-00000202 not listed";
            },
        .box = u"edtQVVArearesp"_s,
        .refused = u"999"_s,
        .refusal = u"El Area Responsable es un Dato Obligatorio ... "_s,
        .button = u"Confirmar"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVDspMnu(BQVM_MOD::MenuBar(), u"Confirmar"_s); },
        .saves = {zeptest::boxrules::Save::InactiveClick, zeptest::boxrules::Save::Command},
        .savesWhy = u"the area left refused makes the button \"Confirmar\" unavailable: its click after the leave "
                    "presses nothing (the menu entry, which runs whatever the button's state, is the save from the "
                    "keyboard)"_s,
        .written = u"SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'RC' AND tipdoc = 2 AND rfcfact = 'TNO900101AB3'"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
        .back = {u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMFACTFOLIO LIKE 'FPC%'"_s,
                 u"DELETE FROM ZOZIDIZER3.ZAVOD WHERE CgRecSerie = 'RC'"_s,
                 u"DELETE FROM ZEP.FACT2 WHERE numser = 'RC' AND NumFolioFact = '00000202'"_s,
                 u"DELETE FROM ZEP.FACTCXC WHERE CxcNumSer = 'FPC'"_s,
                 u"DELETE FROM ZEP.FACT WHERE numser = 'RC' AND tipdoc = 2 AND rfcfact = 'TNO900101AB3'"_s,
                 u"UPDATE ZEP.FACT SET FactSaldoAct = 0 WHERE numser = 'FPC' AND numfact = '00000202'"_s},
    };
}

// The remission goes in before its one line. Its date, 10 November 2026, lies within the period
// the case types (01/11/2026 to 30/11/2026), and its movement is 151; outside that period it would
// not be listed.
const QStringList kRemission9001 = {
    u"INSERT INTO KELD2015.REMISION_FACTZEP (RegCve, UniCve, AlmCve, DocOrd, CanCve, MovCve, DocFec, DocNumDoc, "
    "DocAsignado, DocBasBon, DocImpIva, DocImpIeps, DocPagar) VALUES (1, 1, 300, 9001, 10, 151, '2026-11-10 00:00:00', "
    "109001, NULL, 100, 0, 0, 100)"_s,
    u"INSERT INTO KELD2015.REMISION_FACTZEP1 (RegCve, UniCve, AlmCve, DocOrd, DocRen, ArtCve, ArtDes, UniMedCve, "
    "ArtGramaje, AlmCnt, PrecioUni, DocPiezas, ArtIeps, DocImpIva, ArtIva, PartCve, DocBasBon, DocPagar) VALUES (1, 1, "
    "300, 9001, 1, 1001, 'LECHE', 'GR', 500, 30, 12.50, 2, 0, 4.00, 16, 41010001, 0, 0)"_s};

// "Documentos Seleccionables del Movimineto 151" of branch 1, unit 1 on
// November's remissions: client 20 found ("Confirmar" available) and
// remission 9001 ticked, then a client that does not exist.
ZEP_BOX_RULE(Mov151Client)
{
    auto s = std::make_shared<Opened<revenue::WCONSULTA151>>();
    // Whatever the FC series holds is cleared before the case and again after it, lines ahead of
    // their drafts. The written query counts FC drafts, so the count starts from 0.
    const QStringList drafts{u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'FC'"_s,
                             u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'FC'"_s,
                             u"DELETE FROM ZEP.FACT2 WHERE numser = 'FC'"_s, u"DELETE FROM ZEP.REMISIONFACTURADA"_s,
                             u"DELETE FROM ZEP.FACTTMPCONSEC WHERE numsertmp = 'FC'"_s};
    // The member's name contains the statement itself, as the listing gives it. When that
    // statement changes in WCONSULTA151.cpp this text must follow, or EveryBoxRule.HasItsCase
    // reports the old name as stale and the new one as missing.
    return {
        .name = "the movement-151 invoice's client",
        .covers = {u"leave: revenue/mov151/WCONSULTA151.cpp: qv::OnLeaveEdited(Field(kClient), this, [this] {"_s},
        .resetTables = {u"ZEP.FACT2"_s, u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FACTTMPCONSEC"_s,
                        u"ZEP.REMISIONFACTURADA"_s, u"KELD2015.REMISION_FACTZEP1"_s, u"KELD2015.REMISION_FACTZEP"_s},
        .prepare =
            [drafts](BoxRuleTest& t) {
                t.Exec(drafts);
                t.Exec(kRemission9001);
            },
        .open =
            [s](BoxRuleTest& t) {
                s->screen = std::make_unique<revenue::WCONSULTA151>();
                revenue::WCONSULTA151& p = *s->screen;
                p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                p.QVObjDsp(short(1), short(1));
                t.Pump();
                typeAndLeave(p.Field(u"Fechainicial"_s), u"01/11/2026"_s);
                typeAndLeave(p.Field(u"Fechafinal"_s), u"30/11/2026"_s);
                QTest::mouseClick(p.Button(u"Btn_refres"_s), Qt::LeftButton);
                t.Pump();
                // Client 20 is typed after the list has been filled, and it is what makes
                // "Confirmar" available; the refused 999 later replaces it in the same box.
                typeAndLeave(p.Field(u"Ncliente"_s), u"20"_s);
                t.Pump();
                for (int r = 0; r < p.Model()->rowCount(); ++r)
                    if (p.Model()->cellText(r, revenue::WCONSULTA151::ColOrdenDocto).toInt() == 9001) {
                        zeptest::ClickCell(p.Grid(), p.Model()->index(r, revenue::WCONSULTA151::ColSeleccionado));
                        QTest::keyClick(p.Grid(), Qt::Key_Space);
                        t.Pump();
                        ASSERT_TRUE(p.Button(u"Confirmar"_s)->isEnabled());
                        return;
                    }
                FAIL() << "remission 9001 not listed";
            },
        .box = u"Ncliente"_s,
        .refused = u"999"_s,
        .refusal = u"El Numero de Cliente proporcionado NO EXISTE !!"_s,
        .button = u"Confirmar"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVDspMnu(BQVM_MOD::MenuBar(), u"Confirmar"_s); },
        .saves = {zeptest::boxrules::Save::InactiveClick, zeptest::boxrules::Save::Command},
        .savesWhy = u"the client left refused makes \"Confirmar\", button and menu entry, unavailable: its click "
                    "after the leave presses nothing"_s,
        .written = u"SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'FC'"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
        .back = drafts,
    };
}

// "Mascaras en la Impresion de Facturas" of branch 1, unit 1: client 1
// found ("Añadir" available), then a client that does not exist. A mask
// screen that opens takes its lines (the mask written) and is left.
ZEP_BOX_RULE(MasksClient)
{
    // The timer is kept next to the screen because it has to live on after open returns: its work
    // comes during the save.
    struct State : Opened<revenue::WMASCARAFACT> {
        std::unique_ptr<QTimer> masks;
    };
    auto s = std::make_shared<State>();
    return {
        .name = "the print masks' client",
        .covers = {u"form: WMASCARAFACT.edtQVVCtenemp"_s, u"left: revenue/clients/WMASCARAFACT.cpp"_s},
        .resetTables = {u"ZEP.CLIENTEDIVERMASK1"_s, u"ZEP.CLIENTEDIVERMASK"_s},
        .prepare = [](BoxRuleTest&) { revenue::RegisterClientScreens(); },
        .open =
            [s](BoxRuleTest& t) {
                s->masks = std::make_unique<QTimer>();
                // The timer acts as the clerk would if the rule let a save through and a mask
                // screen opened. The first tick that finds it ready moves into the lines, which
                // writes the mask, and a later tick leaves the screen. The row then shows in the
                // written count, and the save does not hang on an open screen.
                QObject::connect(s->masks.get(), &QTimer::timeout, s->masks.get(), [&t] {
                    auto* m = qobject_cast<revenue::TCLIENTEDIVERMASK*>(t.Frame()->ActiveScreen());
                    // A screen still being set up is left alone until a later tick, since focus or
                    // clicks sent too early would meet unfinished controls.
                    if (!m || !m->isOpen() || m->isInitialising())
                        return;
                    // Below level 2 the mask has not been written yet. Cancelling at that point
                    // would leave no row, and a save that got through would go unnoticed.
                    if (m->Level() < 2) {
                        m->GridView()->setFocus();
                        return;
                    }
                    QTest::mouseClick(m->Button(u"Btn_cancel"_s), Qt::LeftButton);
                });
                // Started before the panel is shown, so it is already running whichever way the
                // mask screen is reached.
                s->masks->start(20);
                s->screen = std::make_unique<revenue::WMASCARAFACT>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                s->screen->QVObjDsp(branch, unit);
                t.Pump();
                typeAndLeave(zeptest::LineEdit(s->screen.get(), u"edtQVVCtenemp"_s), u"1"_s);
                t.Pump();
                // Client 1 has to open the way to "Añadir" first; otherwise the button would be
                // disabled for another reason than the refused client.
                ASSERT_TRUE(zeptest::Button(s->screen.get(), u"Agrega"_s)->isEnabled());
            },
        .box = u"edtQVVCtenemp"_s,
        .refused = u"999"_s,
        .refusal = u"El Numero de Cliente No Existe !!"_s,
        .button = u"Agrega"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVDspMnu(BQVM_MOD::MenuBar(), u"Añadir"_s); },
        .saves = {zeptest::boxrules::Save::InactiveClick, zeptest::boxrules::Save::Command},
        .savesWhy = u"the client left refused makes the button \"Añadir\" unavailable: its click after the leave "
                    "presses nothing (the menu entry, which runs whatever the button's state, is the save from the "
                    "keyboard)"_s,
        .written = u"SELECT COUNT(*) FROM ZEP.CLIENTEDIVERMASK"_s,
        .close =
            [s](BoxRuleTest& t) {
                s->Close(t);
                // The timer goes after the screen, so a mask screen still open while the panel
                // closes is dealt with. It must not outlive the case, as its function refers to
                // the test.
                s->masks.reset();
            },
        .back = {u"DELETE FROM ZEP.CLIENTEDIVERMASK1 WHERE CteNEmp IN (1, 999)"_s,
                 u"DELETE FROM ZEP.CLIENTEDIVERMASK WHERE CteNEmp IN (1, 999)"_s},
    };
}

// ------------------------------------------------------------------ leaves that refuse nothing

ZEP_NO_BOX_RULE(ReceivablesYear, "left: revenue/receivables/WRES_CXC_RFC.cpp",
                "the year left is taken for the next reading (an empty one keeps the year shown); it refuses nothing");
// The reason is more than a remark: EveryBoxRule.HasItsCase fails for a blank one, and also when
// the member named is no longer in the listing.
ZEP_NO_BOX_RULE(ReceiptsFilters, "left: revenue/receipts/WABCRECIBOS.cpp",
                "every box left is taken, a changed year or client making a reading pending; it refuses nothing");
ZEP_NO_BOX_RULE(VatChargeNotesFilters, "left: revenue/penalty/WABCNNOTACARGOIVA.cpp",
                "every box left is taken, a changed year or filter making a reading pending; it refuses nothing");
ZEP_NO_BOX_RULE(PendingStampingFilters, "left: revenue/pending_stamping/WABCPORTIMBRAR.cpp",
                "a box left takes the filters and lists again when they changed; it refuses nothing");
ZEP_NO_BOX_RULE(FiscalDocumentsRelatedFolio, "left: revenue/issue/WABCFACTURAS.cpp",
                "the related folio left looks its document up and shows its fiscal folio; the add looks it up again "
                "and tells there what it refuses; the leave refuses nothing");
ZEP_NO_BOX_RULE(KeldInvoicesFilters, "left: revenue/collections/WFACKELD.cpp",
                "the year, branch and unit left are taken for the next reading, the branch's or unit's name shown; "
                "it refuses nothing");
// This file has two entries because the listing names its leave function and its leave statements
// as separate members, and each must be accounted for.
ZEP_NO_BOX_RULE(CollectionsFilters, "left: revenue/collections/WWPCONTROLCOBRANZAVW.cpp",
                "a filter box left is taken for the next reading; it refuses nothing");
// The member's text is split over two literals that the compiler joins; the result must equal the
// listed statement to the character, spaces included.
ZEP_NO_BOX_RULE(CollectionsListFilters,
                "leave: revenue/collections/WWPCONTROLCOBRANZAVW.cpp: qv::OnLeave(form->Widget(f.name), this, [this, "
                "name = f.name] {",
                "a list left takes what it shows as a filter for the next reading; it refuses nothing");
// This names one leave statement of WCONSULTA151.cpp. The client's leave in the same file does
// refuse, and has its case in Mov151Client.
ZEP_NO_BOX_RULE(Mov151CostVat,
                "leave: revenue/mov151/WCONSULTA151.cpp: qv::OnLeave(Form()->Widget(kCostVat), this, [this] {",
                "the VAT list left works the cost's VAT and total out and shows them; it refuses nothing");

} // namespace
