#pragma once
// The contract check of an external employee's receipt: the maize-contract
// information service is asked for the contract; a contract that exists
// gives its company name and RFC, and must be in force on the server's date
// (from its first to its last day, both included).
//
// Answers true when the contract was accepted. Otherwise the contract number
// is cleared and the user has been told why: "El Numero de Contrato No Existe
// ... Verifique Por Favor", the contract's days in force, or that the service
// could not be asked (then the name and RFC are left as they were).

#include <QString>

namespace PRECIBOSCONTRATOS_MOD {

bool CheckContract(short emfc, short scfc, short alfc, short tipcte, QString& contract, QString& name, QString& rfc);

} // namespace PRECIBOSCONTRATOS_MOD
