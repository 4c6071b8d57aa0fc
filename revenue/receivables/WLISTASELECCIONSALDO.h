#pragma once
// WLISTASELECCIONSALDO, "Seleccion de Clientes Diversos": the diverse clients
// of one branch and operative unit (ZEP.CATEMP) with their opening receivables
// balance. The user narrows the list by RFC, number and name and picks one;
// the list returns its RFC (trimmed), number and name, and the opening
// balance of its RFC: the sum over every client number of the branch and unit
// with that RFC, case and blanks around it ignored. Closed without a choice
// (Escape, the close box) it returns "", 0, "" and 0.00.
//
//   WLISTASELECCIONSALDO list;
//   list.QVObjDsp(rfc, number, name, branch, unit, balance);

#include "revenue/lookups/PartyList.h"
#include "runtime/core/Currency.h"

namespace revenue {

class WLISTASELECCIONSALDO : public PartyList {
    Q_OBJECT
public:
    WLISTASELECCIONSALDO();
    static const qv::screens::ListDecl& Declaration();

    qv::Currency AV14SaldoI;   // result: opening balance of the chosen RFC
    QV_SCREEN_PARAMS(AV8V2028, AV9vprovnu, AV10vrazon, AV11SucCve, AV12UniCve, AV14SaldoI)

    bool Qv_Enter_exec() override;

    // The opening balances of every client of the branch and unit whose RFC,
    // trimmed and in upper case, is the given one's.
    static qv::Currency RfcBalance(short branch, short unit, const QString& rfc);

protected:
    void QVPrepare() override;
};

} // namespace revenue
