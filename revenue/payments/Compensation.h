#pragma once
// Compensation receipts: the invoices of one client RFC that the client paid
// by compensation (DoctoB 1, with their payment date FechaPagoB) in one
// branch, unit and period become one payment receipt (a ZEP.FACT document of
// type 2, payment form 17) with one ZEP.FACTCXC payment per invoice, each for
// the invoice's whole document total worked out from its lines.
//
// RecordCompensationReceipt runs the whole of it as one unit of work: the
// receipt number from the number allocator, the invoices read under their
// row locks and taken (DoctoB 5, FactSaldoAct their total) in the same unit
// as the payments that pay them, so an invoice enters one compensation
// receipt only; the header, the payments and the receipt's own state. When
// no invoice qualifies, or anything fails, nothing is written and the number
// is not used up.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

namespace PAGREGACABEZALBON_MOD {

struct Args {
    short branch = 0, unit = 0;
    short warehouse = 0;          // alfc of the header
    QString series, number;       // the receipt; number as eight digits
    QString rfc;                  // the client whose invoices are paid
    short bank = 0;
    QString account;
    qv::Currency reference;       // whole number of up to ten digits
    qv::Date paymentDate;         // the empty date for a compensation
    int numberValue = 0;
    QString conceptText;
    short paidWith = 3;           // 3 (compensation) gives payment form 17
    short versionChoice = 2;      // 2 (CFDI 3.3) gives ReciboFiscal 1
    qv::Date from, to;            // payment dates of the invoices, both days included
};

struct Written {
    int payments = 0;             // 0: no invoice qualified, nothing written
    qv::Currency amount;          // what the receipt pays
};

// Writes the receipt inside the caller's unit of work and never commits.
// 0, or the status that stopped it (103: an invoice is held by another
// session); the caller then rolls back.
[[nodiscard]] int Execute(const Args& a, Written& written);

} // namespace PAGREGACABEZALBON_MOD

namespace revenue::payments {

enum class Compensated {
    Recorded,       // the receipt and its payments are committed
    NothingToPay,   // no invoice of the RFC qualifies: nothing written
    NoNumber,       // no receipt number could be taken
    Busy,           // an invoice is held by another session: nothing written
    NotSaved,       // a write or the commit failed: nothing written
};

struct CompensationRequest {
    short branch = 0, unit = 0;
    QString series, rfc, conceptText;
    qv::Date from, to;
};

struct CompensationReceipt {
    QString number;               // eight digits
    int numberValue = 0;
    int payments = 0;
    qv::Currency amount;
    QString cause;                // NoNumber, NotSaved: why, in the clerk's words
};

Compensated RecordCompensationReceipt(const CompensationRequest& request, CompensationReceipt& receipt);

// Stamping type of the compensation receipts of a branch: 15 for 1-19 and
// 40-52, 20 for 20-39, 0 otherwise.
[[nodiscard]] short CompensationStampingType(short branch);

} // namespace revenue::payments
