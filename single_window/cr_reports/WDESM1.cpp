/*
 * Takes the folio typed in the form, checks its shape with IsUuid and passes it to
 * PDESMARCACRCFDI_MOD, ending in one message whatever the outcome. The enter button and the
 * panel's confirm hook both lead to Unmark, so the portal call has a single path. The folio field
 * is emptied only on success, ready for the next one.
 */
#include "single_window/cr_reports/WDESM1.h"

#include "single_window/invoices/PDESMARCACRCFDI_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/screens/FormBuilder.h"

#include <QRegularExpression>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {
const QString kFolio = u"edtQVVFfoliofiscal"_s;
}

const FormDecl& WDESM1::Declaration()
{
    static const FormDecl decl{
        .object = u"WDESM1"_s,
        .caption = u"Desm1"_s,
        .helpTopic = u"HLP_WDesm1.htm"_s,
        .left = 45,
        .top = 375,
        .width = 8445,
        .height = 3450,
        .fields = {{.name = kFolio, .caption = u"Folio Fiscal"_s, .chars = 36, .length = 36}},
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"enter"_s}},
        .actions = {u"enter"_s},
    };
    return decl;
}

WDESM1::WDESM1() : DeclaredPanel(Declaration(), {})
{
    SetHooks({.confirm = [this] { Unmark(); }});
    On(u"enter"_s, [this] { Unmark(); });
}

WDESM1::~WDESM1() = default;

bool WDESM1::IsUuid(const QString& text)
{
    // The two anchors make the pattern cover the whole text, so extra digits before or after a
    // UUID do not pass. Letters may be in either case; braces and blanks are refused.
    static const QRegularExpression uuid(
        u"^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"_s);
    return uuid.match(text).hasMatch();
}

void WDESM1::Unmark()
{
    Form()->TakeAll();
    // Trailing blanks are dropped before the check; a leading blank stays and makes the folio fail
    // it.
    const QString folio = qv::RTrim(Form()->TextOf(kFolio));
    if (!IsUuid(folio)) {
        qv::ShowMessage(u"El Folio Fiscal no es válido"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    QString failure;
    if (!PDESMARCACRCFDI_MOD::Execute(folio, &failure)) {
        qv::ShowMessage(u"El portal no desmarcó el CFDI "_s + folio + u": "_s + failure, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        return;
    }
    Form()->SetText(kFolio, QString());
    qv::ShowMessage(u"Desmarcado"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

} // namespace single_window
