/*
 * Lets the clerk complete a CFDI's amounts and record it as a supplier document together with its
 * IEPS lines. QVStart fills the fields from frDoc and the XML's taxes, and fieldLeft and recompute
 * keep the totals in step. The first press of "I.E.P.S." or "Confirmar" opens a unit of work,
 * `pending_`, and writes the CFDI's lines in it. accept() adds the document and commits both; a
 * refusal, a failure or closing the panel drops the unit of work with its lines.
 */
#include "single_window/portal/WVUCOMPLEMENTOCFDI2.h"

#include "single_window/invoices/InvoiceKey.h"
#include "single_window/invoices/TFFACTURASIEPS.h"
#include "single_window/portal/PBUSCAFOLIODUPLI_MOD.h"
#include "single_window/portal/PCAPFOLIOCFD_MOD.h"
#include "single_window/portal/PortalIeps.h"

#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/ShellAccess.h"

#include <QPushButton>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kNumber = u"edtQVVFactnumero"_s;
const QString kConcept = u"edtQVVConceptof"_s;
const QString kSubtotal = u"edtQVVSubt"_s;
const QString kRate = u"cmbQVVIvap"_s;
const QString kVat = u"edtQVVIvat"_s;
const QString kIeps = u"edtQVVIepstotal"_s;
const QString kTua = u"edtQVVImpuestotua"_s;
const QString kYr = u"edtQVVYr"_s;
const QString kOther = u"edtQVVRetenhotel"_s;
const QString kRetVat = u"edtQVVReteniva"_s;
const QString kRetIsr = u"edtQVVRetenisr"_s;
const QString kRetTotal = u"edtQVVRetentot"_s;
const QString kTotal = u"edtQVVTott"_s;
const QString kCfdiTotal = u"edtQVVTotalcfdi"_s;
const QString kPicA = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kPicB = u"#,###,##0.00;-####,##0.00"_s;
const QString kIepsMenu = u"PromptIeps"_s;

// Makes a field display only; it wraps the plain declarations as well as those built by amount().
FormFieldDecl shown(FormFieldDecl f)
{
    f.readOnly = true;
    f.enabledWhen = Never;
    return f;
}

FormFieldDecl amount(const QString& name, const QString& caption, bool wide = true)
{
    return {.name = name, .caption = caption, .kind = FormFieldKind::Amount, .digits = wide ? 14 : 12,
            .picture = wide ? kPicA : kPicB, .calculator = true, .tooLong = TooLong::ClampWithBeep};
}

// The list's key of a rate ("" none: the rate is kept all the same).
QString rateKey(const qv::Currency& rate)
{
    // Only 0 and 0.16 have an entry in the list. A rate such as 0.08 gives an empty key, while the
    // rate itself stays in taxes_.vatRate.
    if (rate.isZero())
        return u"0"_s;
    return rate == qv::Currency::fromText(u"0.16") ? u"0.16"_s : QString();
}

// The CFDI's IEPS lines another program held, and `notDone`, what the press
// did not do; behind the database's upgrade, whose words name no lines,
// `undone` says it.
QString iepsHeld(const QString& number, const QString& notDone, const QString& undone)
{
    return qv::data::HeldMessage(
        u"Otro usuario está modificando las líneas de I.E.P.S. del documento %1; %2, intente de nuevo."_s.arg(number,
                                                                                                             notDone),
        undone + u", intente de nuevo"_s);
}

} // namespace

const FormDecl& WVUCOMPLEMENTOCFDI2::Declaration()
{
    static const FormDecl decl{
        .object = u"WVUCOMPLEMENTOCFDI2"_s,
        .caption = u"Complemento de datos para el Contra Recibo"_s,
        .helpTopic = u"HLP_WVUComplementoCFDI2.htm"_s,
        .top = 375,
        .width = 10665,
        .height = 8970,
        .fields = {
            shown({.name = u"edtQVVSuccve"_s, .caption = u"Sucursal :"_s, .kind = FormFieldKind::Whole, .digits = 2,
                   .picture = u"#0;-0"_s}),
            shown({.name = u"edtQVVSucnom"_s, .caption = QString(), .kind = FormFieldKind::Display, .length = 50,
                   .newRow = false}),
            shown({.name = u"edtQVVUopcve"_s, .caption = u"Unidad Operativa :"_s, .kind = FormFieldKind::Whole,
                   .digits = 2, .picture = u"#0;-0"_s}),
            shown({.name = u"edtQVVUninom"_s, .caption = QString(), .kind = FormFieldKind::Display, .length = 50,
                   .newRow = false}),
            shown({.name = u"edtQVVAreares"_s, .caption = u"Area Responsable :"_s, .kind = FormFieldKind::Whole,
                   .digits = 5, .picture = u"####0;-###0"_s}),
            shown({.name = u"edtQVVCfdiclaveproveedor"_s, .caption = u"Proveedor :"_s, .kind = FormFieldKind::Whole,
                   .digits = 6, .picture = u"#####0;-####0"_s}),
            shown({.name = u"edtQVVCfdirfc"_s, .caption = QString(), .kind = FormFieldKind::Display, .length = 13,
                   .newRow = false}),
            shown({.name = u"edtQVVFprovnombre"_s, .caption = QString(), .kind = FormFieldKind::Display, .length = 80,
                   .newRow = false}),
            shown({.name = u"edtQVVCfdiuuid"_s, .caption = u"Folio Fiscal :"_s, .kind = FormFieldKind::Display,
                   .length = 36}),
            shown({.name = u"edtQVVRfcseleccionado"_s, .caption = QString(), .kind = FormFieldKind::Display,
                   .length = 13, .newRow = false}),
            shown({.name = kNumber, .caption = u"Documento :"_s, .kind = FormFieldKind::Display, .length = 20}),
            shown({.name = u"edtQVVCfdiversion"_s, .caption = u"Ver.:"_s, .kind = FormFieldKind::Display,
                   .length = 20, .newRow = false}),
            {.name = kConcept, .caption = u"Concepto :"_s, .length = 50, .upper = true},
            amount(kSubtotal, u"Subtotal "_s),
            {.name = kRate, .caption = u"I.V.A. "_s, .kind = FormFieldKind::List,
             .entries = {{.key = u"0"_s, .caption = u"0 %&"_s}, {.key = u"0.16"_s, .caption = u"16 %"_s}}},
            amount(kVat, QString()),
            shown(amount(kIeps, u"I.E.P.S."_s)),
            amount(kTua, u"T.U.A."_s, false),
            amount(kYr, u"YR"_s, false),
            amount(kOther, u"Otras Retensiones"_s),
            amount(kRetVat, u"I.V.A. "_s),
            amount(kRetIsr, u"I.S.R."_s),
            shown(amount(kRetTotal, u"Total Retenido "_s)),
            shown(amount(kTotal, u"Importe Total"_s)),
            shown(amount(kCfdiTotal, u"Total Docto. CFDI"_s)),
        },
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"accept"_s},
                    {.name = u"Promptieps"_s, .text = u"I.E.P.S."_s, .action = u"ieps"_s},
                    {.name = u"Btn_cancel"_s, .text = u"Cerrar"_s, .closes = true}},
        .actions = {u"accept"_s, u"ieps"_s},
        .escapeCloses = true,
    };
    return decl;
}

WVUCOMPLEMENTOCFDI2::WVUCOMPLEMENTOCFDI2() : RequestForm(Declaration())
{
    // The frame's standard menu, with "I.E.P.S." among its actions.
    setMenuMode(MenuMode::DefaultMenu);
    OnAction(u"accept"_s, [this] { accept(); });
    OnAction(u"ieps"_s, [this] { openIeps(); });
    Values().left = [this](const QString& field) { fieldLeft(field); };
    // A rate picked from the list recalculates at once, without waiting for the clerk to leave the
    // field.
    Values().changed = [this](const QString& field) {
        if (field == kRate)
            fieldLeft(field);
    };
}

WVUCOMPLEMENTOCFDI2::~WVUCOMPLEMENTOCFDI2()
{
    dropPending();
}

void WVUCOMPLEMENTOCFDI2::qv_Init_all()
{
    RequestForm::qv_Init_all();
    // Work left from an earlier document is dropped before the number and taxes it was written
    // under are cleared.
    dropPending();
    taxes_ = {};
    number_.clear();
    refusal_.clear();
    accepted_ = false;
}

void WVUCOMPLEMENTOCFDI2::QVStart()
{
    RequestForm::QVStart();
    DeclaredForm& v = Values();
    // The caller must fill frDoc before the panel starts, and it has to stay unchanged while the
    // panel is open: key() and accept() read it again.
    const PortalDocument& d = frDoc;
    v.SetWhole(u"edtQVVSuccve"_s, d.branch);
    v.SetText(u"edtQVVSucnom"_s, d.branchName);
    v.SetWhole(u"edtQVVUopcve"_s, d.unit);
    v.SetText(u"edtQVVUninom"_s, d.unitName);
    v.SetWhole(u"edtQVVAreares"_s, d.area);
    v.SetWhole(u"edtQVVCfdiclaveproveedor"_s, d.supplier);
    v.SetText(u"edtQVVCfdirfc"_s, d.rfc);
    v.SetText(u"edtQVVFprovnombre"_s, d.supplierName.toUpper());
    v.SetText(u"edtQVVCfdiuuid"_s, qv::RTrim(d.uuid));
    v.SetText(u"edtQVVRfcseleccionado"_s, d.issuerRfc);
    v.SetText(u"edtQVVCfdiversion"_s, qv::RTrim(d.version));
    v.SetText(kConcept, d.concepto.toUpper());

    // The number the folio takes (its own, or the next free prefix).
    qv::screens::Trapped([&] {
        short used = 0;
        QString next;
        refusal_ = PBUSCAFOLIODUPLI_MOD::Execute(d.branch, d.unit, d.rfc, d.folio, d.type, used, next);
        // `next` replaces the folio only when the search reports it as used (1); otherwise the
        // CFDI's own folio is taken, trimmed and in capitals. From here on number_, not the folio,
        // identifies the document.
        number_ = used == 1 ? next : qv::Trim(d.folio).toUpper();
    });
    v.SetText(kNumber, number_);

    v.SetKey(kRate, u"0"_s);
    // Type 2 is shown with its signs turned, a total of 1160.00 as -1160.00. Its XML taxes are not
    // read, so taxes_ stays empty and pending() has no IEPS lines to write.
    if (d.cfdiType == 2) {
        v.SetAmount(kCfdiTotal, -d.total);
        v.SetAmount(kSubtotal, -d.subtotal);
        v.SetAmount(kTotal, -d.total);
    } else {
        v.SetAmount(kCfdiTotal, d.total);
        v.SetAmount(kSubtotal, d.subtotal);
        taxes_ = ReadCfdiTaxes(d.xml);
        // A refusal from the folio search comes first and is not overwritten; the clerk sees one
        // reason.
        if (!taxes_.notANumber.isEmpty() && refusal_.isEmpty())
            refusal_ = u"El C.F.D.I. %1 trae un valor que no es un número (%2); no se captura."_s.arg(
                qv::Trim(d.uuid), taxes_.notANumber);
        v.SetAmount(kVat, taxes_.vat);
        v.SetKey(kRate, rateKey(taxes_.vatRate));
        v.SetAmount(kRetVat, taxes_.retainedVat);
        v.SetAmount(kRetIsr, taxes_.retainedIsr);
        // Other retentions are not part of this figure. recompute() subtracts them separately, and
        // works from the two retained taxes, not from this field.
        v.SetAmount(kRetTotal, taxes_.retainedVat + taxes_.retainedIsr);
        v.SetAmount(kIeps, taxes_.IepsTotal());
        // The total starts as the CFDI states it. Once recompute() runs it becomes the sum of the
        // fields, while kCfdiTotal keeps the CFDI's figure for comparison.
        v.SetAmount(kTotal, d.total);
    }
    v.ShowAll();
    if (!refusal_.isEmpty()) {
        // A refused CFDI can still be looked at but not confirmed. accept() and openIeps() test
        // refusal_ again for themselves.
        Button(u"Btn_enter"_s)->setEnabled(false);
        qv::ShowMessage(refusal_, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
}

void WVUCOMPLEMENTOCFDI2::QVActivated()
{
    BQVM_MOD::SetScreenActions({{u"I.E.P.S."_s, kIepsMenu}});
}

bool WVUCOMPLEMENTOCFDI2::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    // The menu entry runs the same action as the panel's button, so both pass through the checks
    // in openIeps().
    if (id == kIepsMenu) {
        runAction(u"ieps"_s, true);
        return true;
    }
    return RequestForm::QVDspMnu(menuBar, id);
}

void WVUCOMPLEMENTOCFDI2::QVRelease()
{
    // Leaving without accepting: the IEPS lines written meanwhile go too.
    dropPending();
    RequestForm::QVRelease();
}

// Releasing the unit of work without a commit is what undoes the lines written in it. Calling this
// with nothing pending does nothing, so the release, the restart and the destructor can all do so.
void WVUCOMPLEMENTOCFDI2::dropPending()
{
    pending_.reset();
}

// Built from number_, so the IEPS lines are stored under the number that accept() gives the
// document.
InvoiceKey WVUCOMPLEMENTOCFDI2::key() const
{
    return {frDoc.branch, frDoc.unit, qv::Trim(frDoc.rfc), number_, frDoc.type};
}

bool WVUCOMPLEMENTOCFDI2::pending(const QString& notDone, const QString& undone)
{
    // Work already open is left as it is: writing the CFDI's lines again would overwrite what the
    // clerk changed on the IEPS screen.
    if (pending_)
        return true;
    pending_ = std::make_unique<qv::data::UnitOfWork>();
    int failed = 0;
    const bool ran = qv::screens::Trapped([&] {
        // Lines are numbered from 1 in the XML's order. With two lines they become 1 and 2, and
        // the header's count ends at 2. Without lines the unit of work is still opened, ready for
        // the document.
        short line = 0;
        for (const CfdiIepsLine& l : taxes_.ieps)
            if ((failed = PGUARDA_IEPS_MOD::Execute(key(), l.rate, l.amount, ++line)) != 0)
                return;
    });
    if (ran && failed == 0)
        return true;
    // The CFDI's lines go in all together or none does.
    undoPending(!ran ? QString()
                : failed == 103
                    ? iepsHeld(number_, notDone, undone.isEmpty() ? notDone : undone)
                    : u"Las líneas de I.E.P.S. del documento %1 no se guardaron: %2; %3, intente de nuevo."_s.arg(
                          number_, qv::data::RefusalCause(failed), notDone));
    return false;
}

// Returns the panel to the CFDI's own figures. The IEPS total must be reset because the clerk's
// edited lines go with the unit of work, and the next press writes the XML's lines again. The
// message comes last, so nothing is held while it is being read.
void WVUCOMPLEMENTOCFDI2::undoPending(const QString& told)
{
    dropPending();
    DeclaredForm& v = Values();
    v.SetAmount(kIeps, taxes_.IepsTotal());
    recompute();
    v.ShowAll();
    if (!told.isEmpty())
        qv::ShowMessage(told, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

// A wait given up matters only while work is pending; without it the answer is false.
bool WVUCOMPLEMENTOCFDI2::givenUp() const
{
    return pending_ && qv::data::WaitGivenUp();
}

void WVUCOMPLEMENTOCFDI2::openIeps()
{
    if (!refusal_.isEmpty()) {
        qv::ShowMessage(refusal_, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    const QString noneStored = u"no se guardó ninguna"_s;
    const QString noLineStored = u"no se guardó ninguna línea de I.E.P.S. del documento %1"_s.arg(number_);
    // The CFDI's lines are written before the IEPS screen opens, so the clerk finds them there to
    // edit.
    if (!pending(noneStored, noLineStored))
        return;
    short branch = frDoc.branch, unit = frDoc.unit, type = frDoc.type;
    QString rfc = qv::Trim(frDoc.rfc), number = number_;
    {
        TFFACTURASIEPS ieps;
        ieps.QVObjDsp(branch, unit, rfc, number, type);
    }
    // The panel may have been closed while the IEPS screen was up; its fields are then no longer
    // touched.
    if (!isLoaded())
        return;
    // A wait given up on the IEPS screen ends the pending work with this
    // press: its statements would wait for nothing until the screen closes.
    if (givenUp()) {
        undoPending(iepsHeld(number_, noneStored, noLineStored));
        return;
    }
    // The sum comes from the stored lines, not from taxes_, because the clerk may have changed,
    // added or removed some. It is read before any commit, with the unit of work still open.
    qv::Currency total;
    int read = 0;
    if (!qv::screens::Trapped([&] { read = PIEPSTOTAL_MOD::Execute(key(), total); }))
        return;
    if (read != 0) {
        undoPending(u"No se leyó el total de I.E.P.S. del documento %1: %2; no se guardó ninguna de sus líneas, "
                    "intente de nuevo."_s.arg(number_, qv::data::RefusalCause(read)));
        return;
    }
    DeclaredForm& v = Values();
    v.SetAmount(kIeps, total);
    recompute();
    v.ShowAll();
}

bool WVUCOMPLEMENTOCFDI2::ManualTaxes(const QString& rfc)
{
    // The setting holds one RFC, compared without outer blanks or letter case. When it is empty no
    // supplier matches, not even one whose RFC is empty.
    const QString manual = qv::Trim(qv::GetSetting(u"VentanillaUnica"_s, u"ManualTaxSupplierRfc"_s)).toUpper();
    return !manual.isEmpty() && manual == qv::Trim(rfc).toUpper();
}

void WVUCOMPLEMENTOCFDI2::fieldLeft(const QString& field)
{
    DeclaredForm& v = Values();
    // The supplier whose taxes are typed by hand keeps its VAT and retained total.
    const bool manual = ManualTaxes(frDoc.rfc);
    if (field == kRetVat || field == kRetIsr) {
        // Only the derived field is left alone for the manual supplier; the grand total below is
        // still recalculated.
        if (!manual)
            v.SetAmount(kRetTotal, v.AmountOf(kRetVat) + v.AmountOf(kRetIsr));
    } else if (field == kRate) {
        taxes_.vatRate = qv::Currency::fromText(v.KeyOf(kRate).toString());
        // With a subtotal of 250.55 and a rate of 0.16 the product 40.088 is stored as 40.09.
        // Leaving the subtotal field does not come through here, so a changed subtotal alone keeps
        // the VAT shown.
        if (!manual)
            v.SetAmount(kVat, qv_stdfu_mod::Round(taxes_.vatRate * v.AmountOf(kSubtotal), 2));
    } else if (field != kSubtotal && field != kVat && field != kTua && field != kYr && field != kOther) {
        // Fields that carry no amount, such as the concept, leave the total untouched.
        return;
    }
    recompute();
}

void WVUCOMPLEMENTOCFDI2::recompute()
{
    DeclaredForm& v = Values();
    // Example: subtotal 1000.00, VAT 160.00 and IEPS 80.00, less retained VAT 106.67 and ISR
    // 100.00, give 1033.33.
    v.SetAmount(kTotal, v.AmountOf(kSubtotal) + v.AmountOf(kVat) + v.AmountOf(kIeps) + v.AmountOf(kTua)
                            + v.AmountOf(kYr) - (v.AmountOf(kRetVat) + v.AmountOf(kOther) + v.AmountOf(kRetIsr)));
}

void WVUCOMPLEMENTOCFDI2::accept()
{
    if (!refusal_.isEmpty()) {
        qv::ShowMessage(refusal_, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    DeclaredForm& v = Values();
    // The fields are taken in before the total is recalculated, so the document carries a total
    // that agrees with the amounts stored beside it.
    v.TakeAll();
    recompute();
    const PortalDocument& d = frDoc;
    PCAPFOLIOCFD_MOD::Document doc;
    doc.branch = d.branch;
    doc.unit = d.unit;
    doc.rfc = d.rfc;
    doc.uuid = d.uuid;
    doc.number = number_;
    doc.concepto = v.TextOf(kConcept);
    doc.type = d.type;
    doc.area = d.area;
    doc.total = v.AmountOf(kTotal);
    doc.subtotal = v.AmountOf(kSubtotal);
    doc.vat = v.AmountOf(kVat);
    doc.ieps = v.AmountOf(kIeps);
    doc.retainedVat = v.AmountOf(kRetVat);
    doc.retainedIsr = v.AmountOf(kRetIsr);
    doc.tua = v.AmountOf(kTua);
    doc.vatRate = taxes_.vatRate;   // a rate of the XML the list lacks is kept
    doc.otherRetentions = v.AmountOf(kOther);
    doc.yr = v.AmountOf(kYr);
    doc.deposit = d.deposit;
    doc.depositAmount = d.depositAmount;
    doc.user = d.user;
    doc.due = d.due;
    doc.workingDays = d.workingDays;
    doc.nextFriday = d.nextFriday;
    doc.company = d.company;
    // When the clerk never opened the IEPS screen, this call writes the CFDI's lines. If they were
    // already written it changes nothing, and edits made there are kept.
    if (!pending(u"no se capturó el C.F.D.I. %1 ni sus líneas de I.E.P.S."_s.arg(qv::Trim(d.uuid))))
        return;
    QString refused;
    // The value -1 means that no commit gave an answer, as when an error was trapped on the way. A
    // positive value is the commit's own status, and the message names its cause.
    int committed = -1;
    qv::screens::Trapped([&] {
        // The document goes in with the IEPS lines of the pending work, or
        // neither does.
        refused = PCAPFOLIOCFD_MOD::Execute(doc);
        if (!refused.isEmpty())
            return;
        committed = pending_->Commit();
    });
    if (!refused.isEmpty()) {
        // The pending work ends with the refused press: nothing of it is held
        // while the clerk reads why; the next "Confirmar" writes the CFDI's
        // lines again.
        undoPending(refused + u"\nNo se guardaron sus líneas de I.E.P.S."_s);
        return;
    }
    if (committed != 0) {
        // Undone on the way (a failure of the database): nothing stays, the
        // clerk starts the document again, told why when the commit said it.
        undoPending(committed > 0 ? u"El documento no se registró: %1; no se guardó nada. Intente de nuevo."_s.arg(
                                        qv::data::RefusalCause(committed))
                                  : u"El documento no se registró; no se guardó nada. Intente de nuevo."_s);
        return;
    }
    // Reached only after a successful commit. The finished unit of work is released first, and
    // accepted_ is set before the panel unloads, so it stays false when the panel closes any other
    // way.
    pending_.reset();
    accepted_ = true;
    Unload();
}

} // namespace single_window
