#pragma once
// CFDI_Ingreso: a second family of record types for a CFDI of payments, laid
// out like CFDI_Ing (the record types of CfdiPaymentRecords.h) under its own
// type names ("CFDI_Ingreso", "CFDI_Ingreso.Emisor", ...), which are also
// their default XML element names. The issuer's regime is the fiscal
// documents' own regime record (CFD.Emisor.RegimenFiscal, one element
// "Regimen"), the addenda pair is CFDI_Ing's, and the family has one record
// of its own, CFDI_Ingreso.Conceptos: a payment with the fields of a paid
// document in another order and a date without time of day (written
// "yyyy-mm-dd", the empty date "0000-00-00").
//
// The records can be made, filled through their members, cloned (children
// and collections shared with the source), written as XML and read back (the
// items of the document's collections come from the family's own factory).
// The CFDI of payments itself is built from CFDI_Ing.

#include "common/cfd/CFD.h"
#include "revenue/payments/CFDI_Ing.h"
#include "revenue/payments/CfdiPaymentRecords.h"

namespace qv::net {
class QVObjectFactory;
}

struct CfdiIngresoFamily {
    static constexpr char kPrefix[] = "CFDI_Ingreso";
    using Regimen = CFD_Emisor_RegimenFiscal;
    using AddItem = CFDI_Ing_AddItem;
    // The items of the document's collections: "CFDI_Ingreso.Pagos" (a paid
    // document) and "CFDI_Ingreso.AddItem" (an addenda pair, as in CFDI_Ing).
    static const qv::net::QVObjectFactory& Items();
};

namespace cfdi_payment_records {
inline constexpr char kConceptosName[] = ".Conceptos";
}

// The names the revenue program's object factory creates records of this
// family for: the document, "CFDI_Ingreso.Receptor", ".Concepto",
// ".Conceptos", ".Emisor.DomicilioFiscal" and ".Emisor.ExpedidoEn" under
// their own names, a paid document under "CFDI_Ingreso.AddItem" and an
// issuer under "CFDI_Ingreso.Pago10"; neither "CFDI_Ingreso.Emisor" nor
// "CFDI_Ingreso.Pagos" ("CFDI_Ingreso.Emisor.RegimenFiscal" is the fiscal
// documents' regime, registered with them).
void RegisterCfdiIngresoTypes(qv::net::QVObjectFactory& factory);

using CFDI_Ingreso_Emisor_DomicilioFiscal = cfdi_payment_records::DomicilioFiscalRecord<CfdiIngresoFamily>;
using CFDI_Ingreso_Emisor_ExpedidoEn = cfdi_payment_records::ExpedidoEnRecord<CfdiIngresoFamily>;
using CFDI_Ingreso_Emisor = cfdi_payment_records::EmisorRecord<CfdiIngresoFamily>;
using CFDI_Ingreso_Receptor = cfdi_payment_records::ReceptorRecord<CfdiIngresoFamily>;
using CFDI_Ingreso_Concepto = cfdi_payment_records::ConceptoRecord<CfdiIngresoFamily>;
// One paid document (as CFDI_Ing.Pagos).
using CFDI_Ingreso_Pagos = cfdi_payment_records::PaymentLineRecord<CfdiIngresoFamily, cfdi_payment_records::kPagosName>;
// One payment: the payment form before the currency, and a date.
using CFDI_Ingreso_Conceptos =
    cfdi_payment_records::PaymentLineRecord<CfdiIngresoFamily, cfdi_payment_records::kConceptosName, true>;
using CFDI_Ingreso = cfdi_payment_records::DocumentRecord<CfdiIngresoFamily>;
