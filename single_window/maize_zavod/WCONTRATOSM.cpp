/*
 * Lets the clerk see and record the sheet of a maize contract, and hands the contract and its net
 * amount back to the caller. QVStart clears the results and proposes the caller's contract;
 * leaving that field runs lookup, which fills the form from a sheet in force or resets it for a
 * new one. save checks the entries, has PGUARDACONTRATO_MOD write them and closes only on success.
 * Both lookup and save set the results, so a contract that was merely found is handed back too.
 */
#include "single_window/maize_zavod/WCONTRATOSM.h"

#include "single_window/maize_zavod/MaizeZavod.h"
#include "single_window/maize_zavod/PGUARDACONTRATO_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kContract = u"edtQVVMaidcontrato"_s;
const QString kKey = u"edtQVVMacvehojas"_s;
const QString kKind = u"cmbQVVMahojas"_s;
const QString kDocument = u"edtQVVMafecontrato"_s;
const QString kStart = u"edtQVVMafeincontrato"_s;
const QString kEnd = u"edtQVVMafeficontrato"_s;
const QString kVolume = u"edtQVVMavolcontrato"_s;
const QString kCost = u"edtQVVMactocontrato"_s;
const QString kRate = u"edtQVVMatasaiva"_s;
const QString kRemarks = u"edtQVVMaobservaciones"_s;

FormFieldDecl DateField(const QString& name, const char* caption)
{
    return {.name = name, .caption = QString::fromUtf8(caption), .kind = FormFieldKind::Date, .calendar = true};
}

void Say(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

// The keys 1 to 3 of the kind are the values of mahojas, and lookup filters on 1 and 2, so
// renumbering an entry would misread sheets already recorded. Key 0 has to stay free, because save
// takes it for no choice.
const FormDecl& WCONTRATOSM::Declaration()
{
    static const FormDecl decl{
        .object = u"WCONTRATOSM"_s,
        .caption = u"Contratos Maiz"_s,
        .helpTopic = u"HLP_WContratosM.htm"_s,
        .dateTitle = u"ContratosM"_s,
        .left = 45, .top = 360, .width = 9600, .height = 5760,
        .fields = {
            {.name = kContract, .caption = u"Contrato :"_s, .chars = 12, .length = 12, .upper = true},
            {.name = kKey, .caption = u"Clave de Documento :"_s, .chars = 25, .length = 25},
            {.name = kKind, .caption = u"Tipo de Contrato :"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 1, .caption = u"Contrato"_s}, {.key = 2, .caption = u"Convenio"_s},
                         {.key = 3, .caption = u"Fianza"_s}}},
            DateField(kDocument, "Fecha Documento :"),
            DateField(kStart, "Fecha Inicio :"),
            DateField(kEnd, "Fecha Final :"),
            {.name = kVolume, .caption = u"Volumen :"_s, .kind = FormFieldKind::Amount, .digits = 13, .decimals = 3,
             .picture = u"##,###,##0.000;-#,###,##0.000"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep},
            {.name = kCost, .caption = u"Cantidad :"_s, .kind = FormFieldKind::Amount, .digits = 14,
             .picture = u"###,###,##0.00;-##,###,##0.00"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep},
            {.name = kRate, .caption = u"I.V.A.  :"_s, .kind = FormFieldKind::Amount, .digits = 7,
             .picture = u"##0.00;-#0.00"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep},
            {.name = kRemarks, .caption = u"Concepto :"_s, .chars = 50, .length = 200, .lines = 3},
        },
        .buttons = {{.name = u"Confirmar"_s, .text = u"Guardar Contrato"_s, .action = u"save"_s}},
        .actions = {u"save"_s},
        .escapeCloses = true,
    };
    return decl;
}

WCONTRATOSM::WCONTRATOSM() : RequestForm(Declaration())
{
    // The same four numbers stand in the declaration as left, top, width and height; a new size
    // belongs in both places.
    setDesignedPlacement(45, 360, 9600, 5760);
    OnAction(u"save"_s, [this] { save(); });
    Values().left = [this](const QString& field) {
        if (field == kContract)
            lookup();
    };
}

void WCONTRATOSM::QVStart()
{
    RequestForm::QVStart();
    // Cleared at the start, so that a form closed without a sheet found or recorded hands back no
    // contract, whatever the members held before.
    frAV16MaIdCo.clear();
    frAV18MaNeto = {};
    Values().SetText(kContract, qv::RTrim(frAV17NoCont).toUpper());
    Values().ShowAll();
}

void WCONTRATOSM::lookup()
{
    DeclaredForm& v = Values();
    const QString contract = v.TextOf(kContract);
    qvcsgral_MOD::ConnectOnce();
    // The column is compared through UPPER(TRIM()) and the value through ContractKey, so a
    // contract stored as " ab-7 " is found by AB-7. Kind 3 (Fianza) is left out, so a bond does
    // not fill the form.
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"W01152"_s, u"WCONTRATOSM"_s,
        u"SELECT mahojas, macvehojas, mafecontrato, mafeincontrato, mafeficontrato, mavolcontrato, mactocontrato, "
        "matasaiva, maobservaciones FROM ZEP.CONTRATOS1 WHERE UPPER(TRIM(maidcontrato)) = ? AND mavigente = 1 "
        "AND mahojas IN (1, 2) ORDER BY maidcontrato, macvehojas"_s);
    c.SetFetchSize(10).SetText(1, maize_zavod::ContractKey(contract));
    bool found = false;
    // Each row overwrites the one before: with sheets A1 and A2 in force the form ends up showing
    // A2, the last by macvehojas.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        found = true;
        v.SetKey(kKind, int(c.GetShort(1)));
        v.SetText(kKey, c.GetText(2));
        v.SetDate(kDocument, c.GetDateValue(3));
        v.SetDate(kStart, c.GetDateValue(4));
        v.SetDate(kEnd, c.GetDateValue(5));
        v.SetAmount(kVolume, c.GetCurrency(6));
        v.SetAmount(kCost, c.GetCurrency(7));
        v.SetAmount(kRate, c.GetCurrency(8));
        v.SetText(kRemarks, c.GetText(9));
        frAV16MaIdCo = contract;
        // Taken from the row just shown, not from the form: volume 100.000 at cost 5.00 with rate
        // 0 gives 500.00.
        frAV18MaNeto = qv::Currency::taxedTotal(c.GetCurrency(6), c.GetCurrency(7), c.GetCurrency(8), {});
    }
    c.SetClosable();
    // The fields are reset rather than left alone, so that the key and figures of a contract
    // looked up before are not saved under this one. The dates start at the server's day.
    if (!found) {
        const qv::Date today =
            qvdtfun_mod::DateOnly(qvdtfun_mod::IsoToDateTime(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault)));
        v.SetText(kKey, QString());
        // An empty key leaves the kind unchosen, so the clerk has to pick one before save goes on.
        v.SetKey(kKind, QVariant());
        v.SetDate(kDocument, today);
        v.SetDate(kStart, today);
        v.SetDate(kEnd, today);
        v.SetAmount(kVolume, {});
        v.SetAmount(kCost, {});
        v.SetAmount(kRate, {});
        v.SetText(kRemarks, QString());
        frAV16MaIdCo.clear();
    }
    v.ShowAll();
}

void WCONTRATOSM::save()
{
    DeclaredForm& v = Values();
    // Takes over the entries of the controls before the checks and the write read them from the
    // form.
    v.TakeAll();
    const QString contract = v.TextOf(kContract);
    const short kind = short(v.KeyNumber(kKind));
    // Together with the check of the key below, this covers the cases in which PGUARDACONTRATO_MOD
    // would answer 2 and write nothing, so the clerk is told what to fill in.
    if (qv::Trim(contract).isEmpty() || kind == 0) {
        Say(u"Teclea los datos que se te piden en Pantalla"_s);
        v.ShowAll();
        return;
    }
    // A sheet is kept under its key (ZEP.CONTRATOS1): without one there is
    // nothing to record, and the clerk is told that the key is missing.
    if (qv::Trim(v.TextOf(kKey)).isEmpty()) {
        Say(u"Teclea la Clave de Documento: la hoja del contrato se guarda con ella."_s);
        v.ShowAll();
        if (QWidget* key = Control(kKey))
            key->setFocus();
        return;
    }
    // Read once and used twice, for the record and for the net amount, so the caller gets the net
    // of exactly what was sent to be written.
    const qv::Currency volume = v.AmountOf(kVolume), cost = v.AmountOf(kCost), rate = v.AmountOf(kRate);
    const int st = PGUARDACONTRATO_MOD::Execute(contract, v.TextOf(kKey), kind, v.DateOf(kDocument), v.DateOf(kStart),
                                                v.DateOf(kEnd), volume, cost, rate, v.TextOf(kRemarks));
    // Here and on a failed write the form stays open with its entries and the results are left as
    // they were, so the clerk can correct and save again.
    if (st == 1) {
        Say(u"Ya existe el registro"_s);
        return;
    }
    if (st != 0) {
        Say(u"El Contrato no fue guardado: %1"_s.arg(qv::data::RefusalCause(st)));
        return;
    }
    // Set only once the write has succeeded, and in the form ContractKey gives, the one lookup
    // compares with.
    frAV16MaIdCo = maize_zavod::ContractKey(contract);
    frAV18MaNeto = qv::Currency::taxedTotal(volume, cost, rate, {});
    v.ShowAll();
    Say(u"El Contrato fue guardado Exitosamente"_s);
    RequestClose();
}

} // namespace single_window
