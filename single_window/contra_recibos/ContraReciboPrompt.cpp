/*
 * Runs a contra-recibo print prompt from opening to print, for two screens told apart by cfdi_. A
 * derived screen copies its parameters into the protected members and then calls QVStart, which
 * fills the boxes and proposes an elaborator. Later changes and leaves of boxes refresh the
 * elaborator, the status and the dates from the database, and print() hands these with the box
 * values to one of four print members. The queries filter on branch_ and unit_, so both must be
 * set first.
 */
#include "single_window/contra_recibos/ContraReciboPrompt.h"

#include "single_window/contra_recibos/ContraReciboPrint.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/WindowActivation.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace single_window {

// ------------------------------------------------------------------ settings

QList<CrDateEditor> LoadCrDateEditors()
{
    QList<CrDateEditor> out;
    if (QV_DISP_MOD::IniFile.isEmpty())
        return out;
    const QString text =
        QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, u"UPELDORIX"_s, u"CrDateEditors"_s);
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList bits = part.split(u':');
        CrDateEditor e;
        e.account = qv::Trim(bits.value(0));
        if (bits.size() > 1)
            e.branch = short(qv::Trim(bits.value(1)).toInt());
        // Drops an entry without an account, such as ":3", which would otherwise match a blank
        // account in MaySetCrDates.
        if (!e.account.isEmpty())
            out << e;
    }
    return out;
}

// Letter case counts in the comparison, and an entry without a branch keeps 0 and matches all of
// them. With ACCOUNT:1,ACCOUNT2 set, ACCOUNT passes on branch 1 and fails on 2, while ACCOUNT2
// passes on both. With no INI file the list is empty and no account passes.
bool MaySetCrDates(const QString& account, short branch)
{
    const QString a = qv::RTrim(account);
    for (const CrDateEditor& e : LoadCrDateEditors())
        if (e.account == a && (e.branch == 0 || e.branch == branch))
            return true;
    return false;
}

// Key 0 is the heading entry, which print() refuses as no choice; the other keys go to the print
// as the purchase type.
QList<qv::screens::FormEntry> PurchaseTypes()
{
    return {{.key = u"0"_s, .caption = u"= = Seleccione una opción = ="_s},
            {.key = u"L"_s, .caption = u"Licitación"_s},
            {.key = u"I"_s, .caption = u"Invitación"_s},
            {.key = u"D"_s, .caption = u"Adjudicación directa"_s}};
}

// ------------------------------------------------------------------ prompt

const QString ContraReciboPrompt::kNumber = u"edtQVVRecibo"_s;
const QString ContraReciboPrompt::kPurchase = u"cmbQVVTipocompra"_s;
const QString ContraReciboPrompt::kNotes = u"edtQVVObserv"_s;
const QString ContraReciboPrompt::kElaborator = u"cmbQVVElab"_s;
const QString ContraReciboPrompt::kElaboration = u"edtQVVFechaelaboracr"_s;
const QString ContraReciboPrompt::kDue = u"edtQVVFechavencecr"_s;
const QString ContraReciboPrompt::kNoDocuments =
    u"Capture un número valido para continuar con la generación del cotra recibo"_s;

ContraReciboPrompt::ContraReciboPrompt(const qv::screens::FormDecl& decl, bool cfdi)
    : RequestForm(decl), cfdi_(cfdi)
{
    OnAction(u"print"_s, [this] { print(); });
    Values().changed = [this](const QString& field) {
        if (field == kElaborator)
            elaboratorLookup();
    };
    // The CFDI number arrives with the screen and is read-only, so its documents are not looked up
    // on leaving the box.
    Values().left = [this](const QString& field) {
        if (field == kNumber && !cfdi_)
            numberCheck();
    };
}

void ContraReciboPrompt::qv_Init_all()
{
    RequestForm::qv_Init_all();
    branch_ = unit_ = 0;
    company_ = 1;
    rfc_.clear();
    user_.clear();
    status_.clear();
    number_ = 0;
    elaboratorName_.clear();
    elaboratorPost_.clear();
}

// The loop runs while FetchFirst and FetchNext return 0, so a unit without people gives an empty
// list. The two prompts declare the cursor under different names.
QList<ContraReciboPrompt::Person> ContraReciboPrompt::readPeople() const
{
    QList<Person> people;
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cfdi_ ? u"W00682"_s : u"W00472"_s, objectName(),
        u"SELECT numero, emplea, puesemplea FROM ZEP.PERSONAS WHERE SucCve = ? AND UopCve = ? "
        "ORDER BY SucCve, UopCve, numero"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branch_).SetShort(2, unit_);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        people << Person{c.GetShort(1), c.GetText(2), c.GetText(3)};
    c.SetClosable();
    return people;
}

// Static because the form declaration is shared and holds no prompt; the prompt is found as the
// form's parent. A form with another parent gets an empty list.
QList<qv::screens::FormEntry> ContraReciboPrompt::ElaboratorsOf(const qv::screens::DeclaredForm& form)
{
    const auto* prompt = qobject_cast<const ContraReciboPrompt*>(form.parent());
    return prompt ? prompt->ElaboratorEntries() : QList<qv::screens::FormEntry>();
}

QList<qv::screens::FormEntry> ContraReciboPrompt::ElaboratorEntries() const
{
    QList<qv::screens::FormEntry> entries;
    // Branch and unit are both 0 after qv_Init_all, so a list read before the parameters arrive
    // stays empty without a query. One of them being non-zero is enough to run it.
    if (branch_ == 0 && unit_ == 0)
        return entries;
    for (const Person& p : readPeople())
        entries << qv::screens::FormEntry{.key = p.number, .caption = p.name};
    return entries;
}

void ContraReciboPrompt::QVStart()
{
    RequestForm::QVStart();
    if (!cfdi_) {
        const bool dates = MaySetCrDates(user_, branch_);
        for (const QString& name : {kElaboration, kDue}) {
            if (QWidget* w = Values().Widget(name))
                w->setVisible(dates);
            if (QLabel* l = Values().Label(name))
                l->setVisible(dates);
            Values().SetEnabled(name, dates);
        }
    }
    Values().SetWhole(kNumber, int(number_));
    Values().SetKey(kPurchase, u"0"_s);
    Values().SetKey(kElaborator, 10);
    // Takes the name and post of person 10 straight from the rows, so the print can name the
    // proposed elaborator when the clerk leaves the list alone. Without such a person this loop
    // changes neither member.
    for (const Person& p : readPeople()) {
        if (p.number == 10) {
            elaboratorName_ = p.name;
            elaboratorPost_ = p.post;
        }
    }
    Values().ShowAll();
}

// Runs when the elaborator list changes and brings name and post in step with the chosen number.
// If no row is found, the earlier name and post stay.
void ContraReciboPrompt::elaboratorLookup()
{
    const int number = Values().KeyNumber(kElaborator);
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cfdi_ ? u"W00683"_s : u"W00473"_s, objectName(),
        u"SELECT emplea, puesemplea FROM ZEP.PERSONAS WHERE SucCve = ? AND UopCve = ? AND numero = ? "
        "ORDER BY SucCve, UopCve, numero"_s);
    c.SetShort(1, branch_).SetShort(2, unit_).SetShort(3, short(number));
    if (c.FetchFirst() == 0) {
        elaboratorName_ = c.GetText(1);
        elaboratorPost_ = c.GetText(2);
    }
    c.SetClosable();
}

ContraReciboPrompt::NumberDocuments ContraReciboPrompt::DocumentsOf(std::int32_t number) const
{
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"W00474"_s, objectName(),
        u"SELECT FechaFact, FVencimiento, Fstatus FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND "
        "RTRIM(LTRIM(FProvrfc)) = RTRIM(LTRIM(?)) AND FactCR = ? "
        "ORDER BY SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branch_).SetShort(2, unit_).SetText(3, rfc_).SetLong(4, number);
    NumberDocuments out;
    // Each row overwrites the one before, so the ORDER BY decides the result: of two documents,
    // due on the 10th and then on the 15th, the 15th is kept, along with that row's elaboration
    // date and status.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        out.any = true;
        out.elaboration = c.GetDateValue(1).datePart();
        out.due = c.GetDateValue(2).datePart();
        out.status = qv::RTrim(c.GetText(3));
    }
    c.SetClosable();
    return out;
}

// An empty refusal accepts the number. The tests run left to right, so neither a missing prompt
// nor 0 reaches the query.
qv::screens::BoxRefusal ContraReciboPrompt::NumberRule(const qv::screens::DeclaredForm& form)
{
    const auto* prompt = qobject_cast<const ContraReciboPrompt*>(form.parent());
    const std::int32_t number = form.WholeOf(kNumber);
    // 0 is the print's own check ("Para continuar..."); told as it is left
    if (!prompt || number == 0 || prompt->DocumentsOf(number).any)
        return {};
    return {.text = kNoDocuments};
}

// The documents of the number left give the dates and the status; the last
// one read decides. A number its rule refused never comes here; 0 without
// documents is told, the keyboard put back once the leave is over.
void ContraReciboPrompt::numberCheck()
{
    const NumberDocuments d = DocumentsOf(Values().WholeOf(kNumber));
    if (d.any) {
        Values().SetDate(kElaboration, d.elaboration);
        Values().SetDate(kDue, d.due);
        status_ = d.status;
        return;
    }
    qv::ShowMessage(kNoDocuments, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    // (its entry selects its text)
    if (auto* box = qobject_cast<QLineEdit*>(Values().Widget(kNumber)))
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

void ContraReciboPrompt::print()
{
    // The hand prompt reads the number from its box, the CFDI prompt uses the one it was opened
    // with. A 0 or the heading purchase type ends the method before anything is printed.
    const std::int32_t number = cfdi_ ? number_ : Values().WholeOf(kNumber);
    const QString purchase = qv::RTrim(Values().KeyOf(kPurchase).toString());
    if (number == 0 || purchase.isEmpty() || purchase == u"0"_s) {
        qv::ShowMessage(u"Para continuar debe capturar los datos que se solicitan en pantalla..."_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    if (qv::RTrim(status_) != u"C"_s)
        qv::ShowMessage(u"No se puede modificar los valores de este contra recibo, ya que actualmente se encuentra "
                        "pagado..."_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    const QString notes = qv::RTrim(Values().TextOf(kNotes).toUpper());
    const bool parent = company_ == 2;
    if (cfdi_) {
        PrintContraRecibo(parent ? CfdiParentAgencyMember() : CfdiOrganisationMember(),
                          {.branch = branch_, .unit = unit_, .supplierRfc = rfc_, .number = number,
                           .observations = notes, .signatoryName = elaboratorName_,
                           .signatoryPost = elaboratorPost_, .purchaseType = purchase, .company = company_,
                           .user = user_});
    } else {
        // Only this print takes the two dates. numberCheck fills them without asking whether the
        // boxes are visible, so an account that may not edit dates still goes through the
        // documents' own.
        PrintContraRecibo(parent ? ManualParentAgencyMember() : ManualOrganisationMember(),
                          {.branch = branch_, .unit = unit_, .supplierRfc = rfc_, .number = number,
                           .observations = notes, .signatoryName = elaboratorName_,
                           .signatoryPost = elaboratorPost_, .purchaseType = purchase, .company = company_,
                           .elaboration = Values().DateOf(kElaboration), .due = Values().DateOf(kDue)});
    }
    if (isEnabled())
        qv::ActivateWindow(this);
    Values().ShowAll();
}

} // namespace single_window
