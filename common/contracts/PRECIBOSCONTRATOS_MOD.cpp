/*
 * One remote lookup becomes a yes or no for a contract number, with a message box for a refusal.
 * The tests go from the widest failure to the narrowest: a call that failed, an answer with branch
 * 0, then the two dates. The fields of the answer are used only after the call is known to have
 * worked.
 */
#include "common/contracts/PRECIBOSCONTRATOS_MOD.h"

#include "common/contracts/SDTwsContratosZep.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"

namespace PRECIBOSCONTRATOS_MOD {

bool CheckContract(short, short, short, short, QString& contract, QString& name, QString& rfc)
{
    // The work date: the server's day.
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    // Only the first ten characters, the date part, are converted, so the comparisons below work
    // on whole days.
    const qv::Date today = qvdtfun_mod::IsoToDate(now.left(10));

    TUVA_WSinfoContratosZep client;
    std::shared_ptr<SDTwsContratosZep> answer;
    QString failure;
    try {
        answer = client.execute(qv::RTrim(contract));
        if (client.ErrCode() != 0)
            failure = client.ErrText();
    } catch (const qv::QvError& e) {
        failure = e.text();
    }
    if (!failure.isNull() || !answer) {
        qv::ShowMessage(QStringLiteral("No fue posible consultar el contrato en el servicio de contratos; "
                                       "el contrato no se acepta.\n") + failure.trimmed(),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        contract.clear();
        return false;
    }
    if (answer->Wsccsuccve == 0) {
        qv::ShowMessage(QStringLiteral("El Numero de Contrato No Existe ... Verifique Por Favor"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        contract.clear();
        return false;
    }
    // Name and RFC are handed out before the dates are tested, so a contract out of force still
    // fills them although its number is cleared.
    name = answer->Wsccrazonsoc;
    rfc = answer->Wsccrfc;
    const QString term = QStringLiteral("El Contrato no esta Vigente .... ") + QStringLiteral("Vigencia del ")
                         + qvdtfun_mod::FormatDate(answer->Wsccfchinivigencia, QStringLiteral("dd/mm/yy"))
                         + QStringLiteral(" Al ")
                         + qvdtfun_mod::FormatDate(answer->Wsccfchfinvigencia, QStringLiteral("dd/mm/yy"));
    bool inForce = true;
    // Strict comparisons keep both end days in force: with a term ending on 31/03, that day passes
    // and 01/04 is refused.
    if (today > answer->Wsccfchfinvigencia) {
        qv::ShowMessage(term, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        inForce = false;
    }
    if (today < answer->Wsccfchinivigencia) {
        qv::ShowMessage(term, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        inForce = false;
    }
    if (!inForce)
        contract.clear();
    return inForce;
}

} // namespace PRECIBOSCONTRATOS_MOD
