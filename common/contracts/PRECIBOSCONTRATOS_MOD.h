#pragma once
// Contracts, as two programs ask for them.
//
// CheckContract: the contract check of an external employee's receipt: the
// maize-contract information service is asked for the contract; a contract
// that exists gives its company name and RFC, and must be in force on the
// server's date (from its first to its last day, both included).
// Answers true when the contract was accepted. Otherwise the contract number
// is cleared and the user has been told why: "El Numero de Contrato No Existe
// ... Verifique Por Favor", the contract's days in force, or that the service
// could not be asked (then the name and RFC are left as they were).
//
// Execute: the spreadsheet "RELACION DE CONTRA RECIBOS PAGADOS Y RELACION DE
// CONTRATOS" of the single window: every paid invoice of ZEP.FFACTURAS1 of the
// company in the branch and unit ranges, with a ZAVOD and an RFC, paid within
// the dates, one HTML table per invoice with the budget item of its
// contra-recibo and the contract behind its ZAVOD (ZAVOD -> its movements ->
// the first budget commitment (CECOPRE) named -> the contract number, whose
// commitments of the same branch, unit and year give the contract's total).
//
//   const QString path = qv::report::PrepareOutputFile(u"VU_RecCon_311225.XLS"_s);
//   if (!path.isEmpty() && PRECIBOSCONTRATOS_MOD::Execute(1, 59, 1, 99, 1, from, to, u"C"_s, 0, path, 1)) ...
//
// The date kind, status and contra-recibo type are taken and not used. The
// lookups run per invoice row; each starts from its empty result, so a record
// that is not found leaves 0 or empty in its columns and nothing of an earlier
// row is carried over.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>

namespace PRECIBOSCONTRATOS_MOD {

[[nodiscard]] bool CheckContract(short emfc, short scfc, short alfc, short tipcte, QString& contract, QString& name, QString& rfc);

// The branch and unit ranges of a report run.
struct Ranges {
    short branchFrom = 0;
    short branchTo = 0;
    short unitFrom = 0;
    short unitTo = 0;
};

struct BudgetItem {
    std::int32_t item = 0;
    QString description;
};

// What the ZAVOD of an invoice leads to.
struct ContractData {
    std::int32_t zavodFolio = 0;
    std::int32_t cecopreFolio = 0;
    QString contract;        // the commitment's contract number, right-trimmed
    QString event;           // its description (Evento)
    QString justification;   // its concept (JusCecopre)
    qv::Currency total;      // monthly amounts and VAT of every commitment of the contract
};

struct CommitmentSums {
    qv::Currency monthly;
    qv::Currency vat;
};

// The budget item of the invoice's contra-recibo in ZEP.CONTRAR1 (branch,
// unit, RFC compared trimmed, number, within the report's ranges) and its
// description in CATALOGOS.PARTIDA for the payment year.
BudgetItem FindBudgetItem(short branch, short unit, const QString& rfc, std::int32_t contraRecibo, short year,
                          const Ranges& ranges);
// The ZAVOD of the branch, unit and payment year whose definitive folio is
// `zavod`, the first of its movements that names a commitment, and, when one
// does, that commitment's contract (FindContract).
ContractData FindCecopreFolio(short branch, short unit, short year, std::int32_t zavod);
// The contract of the commitment and the total of every commitment of the
// same branch, unit and year whose contract number matches it, blanks on
// either side aside. An empty contract number has no total.
void FindContract(short branch, short unit, short year, std::int32_t cecopre, ContractData& data);
// The sums of the monthly lines of one commitment.
CommitmentSums CommitmentTotals(short branch, short unit, short year, std::int32_t folio);

// Writes the spreadsheet into `fileName` (the full path, used unchanged).
// False when the file was not written (nothing to open).
[[nodiscard]] bool Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, short dateKind, const qv::Date& from,
             const qv::Date& to, const QString& status, short crType, const QString& fileName, short company);

} // namespace PRECIBOSCONTRATOS_MOD
