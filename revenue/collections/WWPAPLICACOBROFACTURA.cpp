/*
 * Shows the dialog that asks for the data of a collection and hands them back through its fields.
 * The declaration describes the boxes, lists and buttons; the constructor ties the accept action
 * to confirm and the bank to the account list. On opening the answers are emptied first, then the
 * branches and units that limit the account query are worked out. confirm checks the values in
 * turn and fills the answers once none is refused, so a caller can tell from the form of
 * collection whether the rest means anything.
 */
#include "revenue/collections/WWPAPLICACOBROFACTURA.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"

#include <QWidget>

namespace revenue {

using namespace qv::screens;

namespace {
const QString kDate = QStringLiteral("edtQVVfechacobro");
const QString kForm = QStringLiteral("cmbQVVformacobro");
const QString kNumber = QStringLiteral("edtQVVreferenciacobro");
const QString kBank = QStringLiteral("cmbQVVbancoabono");
const QString kAccount = QStringLiteral("cmbQVVcuentaabono");
} // namespace

const FormDecl& WWPAPLICACOBROFACTURA::Declaration()
{
    static const FormDecl decl{
        .object = QStringLiteral("WWPAPLICACOBROFACTURA"),
        .caption = QStringLiteral("Aplicación de cobro"),
        .helpTopic = QStringLiteral("HLP_WwpAplicaCobroFactura.htm"),
        .dateTitle = QStringLiteral("wpAplicaCobroFactura"),
        .top = 510,
        .width = 4680,
        .height = 3375,
        .fields =
            {// an impossible date stays in the box for the clerk to correct
             {.name = kDate, .caption = QStringLiteral("Fecha de cobro:"), .kind = FormFieldKind::Date,
              .emptyInvalidDate = false},
             {.name = kForm, .caption = QStringLiteral("Forma de cobro:"), .kind = FormFieldKind::List,
              .entries = {{.key = 1, .caption = QStringLiteral("Cheque")},
                          {.key = 2, .caption = QStringLiteral("Transferencia")},
                          {.key = 3, .caption = QStringLiteral("Efectivo")}},
              .initial = 1},
             // a cash collection has no number
             {.name = kNumber, .caption = QStringLiteral("No. cheque:"), .kind = FormFieldKind::Amount, .digits = 10,
              .decimals = 0, .picture = QStringLiteral("#########0"),
              .visibleWhen = [](const DeclaredForm& f) { return f.KeyNumber(kForm) != 3; },
              .captionWhen =
                  [](const DeclaredForm& f) {
                      // Testing for key 1 is enough: with 3, cash, the field is hidden, so the
                      // other caption is seen for key 2, a transfer.
                      return f.KeyNumber(kForm) == 1 ? QStringLiteral("No. cheque:") : QStringLiteral("No. transf.:");
                  }},
             {.name = kBank, .caption = QStringLiteral("Banco abono:"), .kind = FormFieldKind::List,
              .source = {.cursor = QStringLiteral("W05952"),
                         .sql = QStringLiteral("SELECT bnumban, bnomban FROM ZEP.BCBANCO WHERE RTRIM(bnomban) IS NOT "
                                               "NULL ORDER BY bnomban")}},
             // the accounts of the bank chosen, of the caller's branch and unit
             {.name = kAccount, .caption = QStringLiteral("Cuenta abono:"), .kind = FormFieldKind::List,
              .source = {.cursor = QStringLiteral("W05953"),
                         .sql = QStringLiteral("SELECT numecta, numecta FROM ZEP.BKCUENTABANCARIA WHERE bnumban = ? "
                                               "AND RTRIM(numecta) IS NOT NULL AND LENGTH(RTRIM(numecta)) > 4 "
                                               "AND SucCve >= ? AND SucCve <= ? AND UopCve >= ? AND UopCve <= ? "
                                               "ORDER BY numecta"),
                         .textKeys = true,
                         .bind =
                             [](qv::data::Cursor& c, const DeclaredForm& f) {
                                 // The declaration is static and shared by the dialogs of this
                                 // class, so the query reaches the ranges through the form's
                                 // parent, which must be the dialog itself for this cast to hold.
                                 const auto* s = static_cast<const WWPAPLICACOBROFACTURA*>(f.parent());
                                 // The order follows the question marks of the statement: bank,
                                 // branch from and to, unit from and to.
                                 c.SetShort(1, short(f.KeyNumber(kBank)))
                                     .SetShort(2, s->branchFrom_)
                                     .SetShort(3, s->branchTo_)
                                     .SetShort(4, s->unitFrom_)
                                     .SetShort(5, s->unitTo_);
                             }}}},
        .buttons = {{.name = QStringLiteral("Btn_enter"), .text = QStringLiteral("Aceptar"),
                     .action = QStringLiteral("accept")},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cancelar"), .closes = true}},
        .actions = {QStringLiteral("accept")},
        .escapeCloses = true,
    };
    return decl;
}

WWPAPLICACOBROFACTURA::WWPAPLICACOBROFACTURA() : RequestForm(Declaration())
{
    OnAction(QStringLiteral("accept"), [this] { confirm(); });
    // An account belongs to its bank. When the bank changes, the account chosen is dropped before
    // the list is read again, so that an account of the previous bank cannot be returned with the
    // new one.
    Values().changed = [this](const QString& field) {
        if (field == kBank) {
            Values().SetKey(kAccount, QVariant());
            Values().FillList(kAccount);
        }
    };
}

void WWPAPLICACOBROFACTURA::qv_Init_all()
{
    RequestForm::qv_Init_all();
    frAV11vCuent = QStringLiteral(" ");
    frAV12vFecha = qv::Date();
    frAV13vForma = 0;
    frAV14vRefer = 0;
    frAV10vBanco = 0;
}

void WWPAPLICACOBROFACTURA::QVStart()
{
    // Either value other than 0 pins both: branch 3 with unit 0 gives branches 3 to 3 and units 0
    // to 0. With both at 0 the ranges run from 0 to 99.
    if (frAV16pSucCv != 0 || frAV21pUopCv != 0) {
        branchFrom_ = branchTo_ = frAV16pSucCv;
        unitFrom_ = unitTo_ = frAV21pUopCv;
    } else {
        branchFrom_ = unitFrom_ = 0;
        branchTo_ = unitTo_ = 99;
    }
    RequestForm::QVStart();
    // Read once per opening: it is the date proposed and also the latest one confirm accepts.
    today_ = qv::Date::Today().datePart();
    Values().SetDate(kDate, today_);
}

// Tells what is wrong, then puts the focus on the field to correct. The dialog stays open and the
// answers keep their empty values.
void WWPAPLICACOBROFACTURA::fail(const QString& text, const QString& field)
{
    qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    if (QWidget* w = Values().Widget(field))
        w->setFocus();
}

void WWPAPLICACOBROFACTURA::confirm()
{
    const DeclaredForm& v = Values();
    const qv::Date date = v.DateOf(kDate).datePart();
    const short form = short(v.KeyNumber(kForm));
    // The box takes 10 digits without decimals, which a double holds exactly, so the cast loses
    // nothing.
    const qint64 number = qint64(v.AmountOf(kNumber).toDouble());
    const short bank = short(v.KeyNumber(kBank));
    const QString account = v.KeyOf(kAccount).isValid() ? v.KeyOf(kAccount).toString() : QString();
    // A collection needs its day: a blank date is no date of collection.
    if (date.isEmpty() || date > today_)
        return fail(QStringLiteral("Fecha de cobro inválida"), kDate);
    if (form <= 0)
        return fail(QStringLiteral("Seleccione una forma de cobro"), kForm);
    if ((form == 1 || form == 2) && number <= 0)
        return fail(QStringLiteral("Especifique el número de cheque o transferencia"), kNumber);
    if (bank <= 0)
        return fail(QStringLiteral("Seleccione el banco."), kBank);
    if (account.trimmed().isEmpty())
        return fail(QStringLiteral("Especifique el número de cuenta."), kAccount);
    frAV10vBanco = bank;
    // A number typed for a cheque stays in its box when the clerk then changes to cash; it is not
    // returned.
    frAV14vRefer = form == 3 ? 0 : number;
    frAV11vCuent = account;
    frAV12vFecha = date;
    frAV13vForma = form;
    RequestClose();
}

bool WWPAPLICACOBROFACTURA::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    // Leaving by the menu puts the form back to 0, the value that tells the caller nothing was
    // confirmed.
    if (id == QLatin1String("Cancelar")) {
        frAV13vForma = 0;
        Unload();
        return true;
    }
    return RequestForm::QVDspMnu(menuBar, id);
}

} // namespace revenue
