// The branch configuration of the supplier's payment voucher
// (PCEGAPPAGONACIONAL_MOD.h): the request row of class 1 and paying level
// "L", the voucher under the origin branch and unit with the branch table's
// area and state, and the section texts of the branches.

#include "payables/payment_requests/PCEGAPPAGONACIONALSUCS_MOD.h"
#include "payables/payment_requests/PaymentRun.h"

#include "runtime/core/StdFunctions.h"

using namespace Qt::StringLiterals;

namespace PCEGAPPAGONACIONALSUCS_MOD {

payables::payment_requests::VoucherResult Execute(std::int32_t& provnum, short& originBranch, short& originUnit,
                                                  short& requestKind, QString& iden, qv::Date& paymentDate)
{
    (void)requestKind;
    using namespace payables::payment_requests;
    static const SupplierConfig config{
        .object = u"PCEGAPPAGONACIONALSUCS"_s,
        .branch = true,
        .headerText = u"Enviando ZAVOD "_s,
        .statusTexts = {u"Enviando ZAVOD de GASTO... "_s, u"Enviando ZAVOD IVA de GASTO... "_s,
                        u"Enviando ZAVOD IEPS... "_s, u"Enviando ZAVOD de Bonificación... "_s,
                        u"Enviando ZAVOD IVA de Bonificación... "_s, u"Enviando ZAVOD IVA de complemento... "_s},
        .expenseMessage = u"La partida no puede ser cero  GASTO->"_s,
        .vatMessage = u"La partida no puede ser cero IVA GASTO ->"_s,
    };
    SupplierRun run(config);
    return run.Run({.provcls = 1, .provnum = provnum, .originBranch = originBranch, .originUnit = originUnit,
                    .iden = qv::RTrim(iden), .paymentDate = paymentDate});
}

} // namespace PCEGAPPAGONACIONALSUCS_MOD
