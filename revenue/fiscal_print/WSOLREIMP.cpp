/*
 * Drives the reprint request form: the constructor ties the "accept" action to confirm, which
 * reads the fields, requires a type and a number, and passes them to PCODIGOPRUEBAFISCAL2_MOD with
 * the caller's branch and unit. The form closes only when that call returns true.
 */
#include "revenue/fiscal_print/WSOLREIMP.h"

#include "revenue/fiscal_print/PCODIGOPRUEBAFISCAL2_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"

namespace revenue {

using namespace qv::screens;

namespace {
// Each name serves both the declaration and the reads through Values(), so the two cannot drift
// apart.
const QString kType = QStringLiteral("cmbQVVTipodoc");
const QString kNumber = QStringLiteral("edtQVVNumdoc");
const QString kAccount = QStringLiteral("edtQVVUsuario");
const QString kPassword = QStringLiteral("edtQVVPassword");
} // namespace

const FormDecl& WSOLREIMP::Declaration()
{
    static const FormDecl decl{
        .object = QStringLiteral("WSOLREIMP"),
        .caption = QStringLiteral("Solicitud de Reimpresión"),
        .helpTopic = QStringLiteral("HLP_Wsolreimp.htm"),
        .top = 510,
        .width = 5175,
        .height = 2925,
        .fields = {{.name = kType, .caption = QStringLiteral("Tipo de Documento"), .kind = FormFieldKind::List,
                    .entries = {{.key = 1, .caption = QStringLiteral("Facturas")},
                                {.key = 3, .caption = QStringLiteral("Notas de Crédito")},
                                {.key = 4, .caption = QStringLiteral("Notas de Cargo")}}},
                   {.name = kNumber, .caption = QStringLiteral("Número de Documento"), .kind = FormFieldKind::Whole,
                    .digits = 8},
                   {.name = kAccount, .caption = QStringLiteral("Usuario"), .length = 20, .upper = true},
                   {.name = kPassword, .caption = QStringLiteral("Password"), .length = 20, .password = true}},
        .acceptExit = true,
        .actions = {QStringLiteral("accept")},
    };
    return decl;
}

WSOLREIMP::WSOLREIMP() : RequestForm(Declaration())
{
    // "accept" must also stand in the declaration's list of actions.
    OnAction(QStringLiteral("accept"), [this] { confirm(); });
}

WSOLREIMP::~WSOLREIMP() = default;

void WSOLREIMP::readFields()
{
    // The list's keys are 1, 3 and 4, so 0 is free to mean that no type was chosen; confirm relies
    // on that.
    tipdoc_ = short(Values().KeyNumber(kType));
    number_ = Values().WholeOf(kNumber);
    account_ = Values().TextOf(kAccount).toUpper();
}

void WSOLREIMP::showFields() { Values().ShowAll(); }

void WSOLREIMP::confirm()
{
    // Fields are read anew on each attempt, so corrections made after a failed request are the
    // ones sent.
    readFields();
    if (tipdoc_ == 0 || number_ == 0) {
        qv::ShowMessage(QStringLiteral("Faltan Datos por Capturar!"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    // Only trailing blanks go; leading ones and the letter case are kept, unlike the account,
    // which is upper-cased.
    const QString password = qv::RTrim(Values().TextOf(kPassword));
    const bool sent = PCODIGOPRUEBAFISCAL2_MOD::Execute(frAV1Emp, frAV2Suc, number_, tipdoc_, account_, password);
    if (!sent) {
        showFields();
        return;
    }
    // Blanked before the message, so the field is already empty while the notice is up.
    Values().SetText(kPassword, QString());
    qv::ShowMessage(QStringLiteral("La solicitud ha sido enviada"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    RequestClose();
}

} // namespace revenue
