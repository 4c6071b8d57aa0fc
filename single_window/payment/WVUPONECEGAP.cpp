/*
 * Shows one contra-recibo in fields that stay closed and gathers the ZAVOD data to assign to it.
 * QVStart copies the parameters into the form; confirm then takes the contra-recibo's identity
 * from those parameters and not from the fields, and reads from the form the year, number, mode
 * and budget item. In mode 2 the item must first be found in the catalog, which also gives its
 * chapter and publishable mark. A failed check returns with the screen still open; otherwise the
 * assignment goes to PVUASIGNACEGAP_MOD and the screen unloads.
 */
#include "single_window/payment/WVUPONECEGAP.h"

#include "single_window/payment/BranchUnits.h"
#include "single_window/payment/PVUASIGNACEGAP_MOD.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"


using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kObject = u"WVUPONECEGAP"_s;
const QString kBranch = u"cmbQVVSucCve"_s;
const QString kUnit = u"cmbQVVUopCve"_s;
const QString kRfc = u"edtQVVCrprovrfc"_s;
const QString kSupplier = u"edtQVVFprovnum"_s;
const QString kName = u"edtQVVCPprovnombre"_s;
const QString kNumber = u"edtQVVCrNumCore"_s;
const QString kDate = u"edtQVVCrFecha"_s;
const QString kAmount = u"edtQVVCrImpNetoFact"_s;
const QString kMode = u"radQVVZavod"_s;
const QString kYear = u"edtQVVCgayo"_s;
const QString kZavod = u"edtQVVCgFolioDef"_s;
const QString kItem = u"edtQVVPartcve"_s;
const QString kChapter = u"edtQVVCapitcve"_s;
const QString kNoItem = u"Debe capturar un número de partida presupuestal valido para poder continuar..."_s;

// qobject_cast gives null when the form's parent is not this screen, so callers have to test the
// result; the unit list answers with no entries in that case.
const WVUPONECEGAP* screenOf(const DeclaredForm& f) { return qobject_cast<const WVUPONECEGAP*>(f.parent()); }

FormFieldDecl number(const QString& name, const QString& caption, int digits, const QString& picture,
                     bool newRow = true)
{
    FormFieldDecl d = CalculatorNumber(name, caption, digits, newRow);
    d.picture = picture;
    return d;
}

// Closes a field to typing whatever the mode is. Its value then comes from code: from QVStart, or
// for the chapter also from confirm and from the change of mode.
FormFieldDecl shown(FormFieldDecl d)
{
    d.enabledWhen = Never;
    return d;
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

const FormDecl& WVUPONECEGAP::Declaration()
{
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Asignación de zavod"_s,
        .helpTopic = u"HLP_WVUPoneZavod.htm"_s,
        .width = 10110,
        .height = 3960,
        .fields =
            {
                shown({.name = kBranch, .caption = u"SUCURSAL:"_s, .kind = FormFieldKind::List,
                       .source = {.cursor = u"DC53PSucCve"_s,
                                  .sql = u"SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES ORDER BY SucDesc"_s}}),
                shown({.name = kUnit, .caption = u"U.OPERATIVA:"_s, .kind = FormFieldKind::List,
                       .source = {.read = [](const DeclaredForm& f) {
                           const WVUPONECEGAP* s = screenOf(f);
                           return s ? s->UnitEntries() : QList<FormEntry>();
                       }},
                       .newRow = false}),
                shown({.name = kRfc, .caption = u"PROVEEDOR:"_s, .length = 13, .upper = true}),
                shown({.name = kSupplier, .kind = FormFieldKind::Whole, .digits = 6, .picture = u"#####0;-####0"_s,
                       .newRow = false}),
                shown({.name = kName, .chars = 40, .length = 80, .upper = true, .newRow = false}),
                shown({.name = kNumber, .caption = u"CONTRA RECIBO:"_s, .kind = FormFieldKind::Whole, .digits = 6,
                       .picture = u"#####0;-####0"_s}),
                shown({.name = kDate, .caption = u"FECHA ELABORACIÓN:"_s, .kind = FormFieldKind::Date,
                       .picture = u"dd/mm/yyyy"_s, .newRow = false}),
                shown({.name = kAmount, .caption = u"IMPORTE TOTAL :"_s, .kind = FormFieldKind::Amount, .digits = 14,
                       .picture = u"###,###,##0.00;-##,###,##0.00"_s, .newRow = false}),
                {.name = kMode, .caption = u"ZAVOD:"_s, .kind = FormFieldKind::Radio,
                 .entries = {{.key = 1, .caption = u"Automático"_s}, {.key = 2, .caption = u"Manual"_s}},
                 .initial = 1,
                 .enabledWhen = [](const DeclaredForm&) { return WVUPONECEGAP::ManualOffered(Today()); }},
                number(kYear, u"AÑO ZAVOD:"_s, 4, u"###0;-##0"_s, false),
                number(kZavod, u"NÚMERO DE ZAVOD:"_s, 6, u"#####0;-####0"_s, false),
                [] {
                    FormFieldDecl d = number(kItem, u"PARTIDA PRESUPUESTAL:"_s, 8, u"#######0;-######0"_s);
                    // The item is typed in manual mode alone. The condition is worked out again
                    // when ApplyStates runs, which is why the change of mode calls it.
                    d.enabledWhen = [](const DeclaredForm& f) { return f.KeyNumber(kMode) == 2; };
                    return d;
                }(),
                shown({.name = kChapter, .caption = u"CAPITULO:"_s, .kind = FormFieldKind::Whole, .digits = 8,
                       .picture = u"#######0;-######0"_s, .newRow = false}),
            },
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Aceptar"_s, .action = u"confirm"_s,
                     .picture = u"QV_ACEPTAR.BMP"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true, .picture = u"QV_SALIR.BMP"_s}},
        .actions = {u"confirm"_s},
        .escapeCloses = true,
    };
    return decl;
}

// Looks at the month and not at the year: 31 December and 1 January give true, 1 February gives
// false. When it is false the mode field is closed, and the form keeps the mode 1 that QVStart
// sets.
bool WVUPONECEGAP::ManualOffered(const QDate& day) { return day.month() == 12 || day.month() == 1; }
QDate WVUPONECEGAP::Today() { return qv::clock::Today(); }

WVUPONECEGAP::WVUPONECEGAP() : RequestForm(Declaration())
{
    OnAction(u"confirm"_s, [this] { confirm(); });
    Values().changed = [this](const QString& field) {
        if (field != kMode)
            return;
        // Another mode starts from no budget item.
        Values().SetWhole(kItem, 0);
        Values().SetWhole(kChapter, 0);
        Values().ApplyStates();
        Values().ShowAll();
    };
}

QList<FormEntry> WVUPONECEGAP::UnitEntries() const { return BranchUnitEntries(frAV5SucCve); }

void WVUPONECEGAP::QVStart()
{
    RequestForm::QVStart();
    // The time of day is dropped once, here, so the field shown and the assignment built in
    // confirm carry the same plain date.
    frAV11CrFech = frAV11CrFech.datePart();
    DeclaredForm& f = Values();
    // The units are filled before the unit key is set, so the key finds its entry. UnitEntries
    // goes by the parameter frAV5SucCve and not by the branch field, which cannot be changed on
    // this screen.
    f.SetKey(kBranch, int(frAV5SucCve));
    f.FillList(kUnit);
    f.SetKey(kUnit, int(frAV6UopCve));
    f.SetText(kRfc, frAV9Crprovr.toUpper());
    f.SetWhole(kSupplier, frAV8Fprovnu);
    f.SetText(kName, frAV7Nombre.toUpper());
    f.SetWhole(kNumber, frAV10CrNumC);
    f.SetDate(kDate, frAV11CrFech);
    f.SetAmount(kAmount, frAV24CrImpN);
    f.SetKey(kMode, 1);
    // The server's date and time comes as text that begins with the year: from "2031-01-05" the
    // four leading characters give 2031. It is a proposal, since the year field stays open.
    f.SetWhole(kYear, qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(4).toInt());
    f.SetWhole(kZavod, 0);
    f.SetWhole(kItem, 0);
    f.SetWhole(kChapter, 0);
    f.ApplyStates();
    f.ShowAll();
}

void WVUPONECEGAP::confirm()
{
    DeclaredForm& f = Values();
    f.ShowAll();
    // Zero stands for nothing typed, as QVStart leaves it. The test comes before the mode is
    // looked at, so both modes need a number.
    const int zavod = f.WholeOf(kZavod);
    if (zavod == 0) {
        info(u"Debe capturar un número de Zavod para poder continuar..."_s);
        return;
    }
    // Starts as an automatic assignment. Item, chapter and publishable mark are left at their
    // defaults here and filled in further down, once the catalog has confirmed the item.
    PVUASIGNACEGAP_MOD::Assignment a{.branch = frAV5SucCve, .unit = frAV6UopCve, .rfc = frAV9Crprovr,
                                     .supplier = frAV8Fprovnu, .contraRecibo = frAV10CrNumC,
                                     .date = frAV11CrFech, .zavod = zavod, .mode = 1,
                                     .year = short(f.WholeOf(kYear)), .amount = frAV24CrImpN,
                                     .user = frAV25Usuari};
    if (f.KeyNumber(kMode) == 2) {
        const int item = f.WholeOf(kItem);
        if (item == 0) {
            info(kNoItem);
            return;
        }
        // The item must stand in the catalog for the year of the contra-recibo.
        qvcsgral_MOD::ConnectOnce();
        auto& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnCATALOGOS), u"W00538"_s, kObject,
            u"SELECT ConcptCve, Partcve, PartAyo, CapitCve, PartPub FROM CATALOGOS.PARTIDA WHERE PartAyo = ? AND "
            "Partcve = ? ORDER BY PartAyo, Partcve"_s);
        // The catalog year is that of the contra-recibo's date, not the ZAVOD year typed. With a
        // date of 28/12/2030 and a ZAVOD year of 2031, the item is looked for under PartAyo 2030.
        c.SetFetchSize(10).SetShort(1, short(frAV11CrFech.year())).SetLong(2, item);
        const bool found = c.FetchFirst() == 0;
        if (found) {
            a.chapter = c.GetLong(4);
            a.publishable = c.GetShort(5);
        }
        // The row's values are already copied, so the cursor is released here, ahead of the early
        // return for an item not found.
        c.SetClosable();
        if (!found) {
            info(kNoItem);
            return;
        }
        f.SetWhole(kChapter, a.chapter);
        f.ShowAll();
        // The mode turns to 2 together with the item, after the lookup has succeeded, so a manual
        // assignment does not leave here without its chapter.
        a.mode = 2;
        a.item = item;
    }
    PVUASIGNACEGAP_MOD::Execute(a);
    Unload();
}

void RegisterZavodAssignmentScreens()
{
    static const bool once = [] {
        registry::Add(&WVUPONECEGAP::Declaration, [] { return new WVUPONECEGAP; });
        return true;
    }();
    (void)once;
}

} // namespace single_window
