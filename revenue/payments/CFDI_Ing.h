#pragma once
// CFDI_Ing: the in-memory record of one CFDI of payments (a payment receipt's
// CFDI 3.3 with its payments complement), from the moment the builder fills
// it until it has been written out and stamped. Nine record types, named by
// their full type names ("CFDI_Ing", "CFDI_Ing.Emisor", ...), which are also
// their factory names and default XML element names ("." becomes "_" in the
// C++ class name). The public members are the accessors; child records and
// collections are shared (std::shared_ptr): Clone() copies the values and
// shares the children with the source. The record types are those of
// CfdiPaymentRecords.h under this family's names, with a regime record and an
// addenda pair of the family's own.
//
// The record's own XML form (toxml / fromxml) is its serialisation; the CFDI
// sent for stamping is written by PCREAXMLING_MOD.

#include "revenue/payments/CfdiPaymentRecords.h"

#include <QString>
#include <vector>

struct CfdiIngFamily;

class CFDI_Ing_Emisor_RegimenFiscal
    : public cfdi_payment_records::Record<CfdiIngFamily, CFDI_Ing_Emisor_RegimenFiscal> {
public:
    static constexpr const char* kTypeName = "CFDI_Ing.Emisor.RegimenFiscal";
    QString IRegimen;
    static std::vector<qv::net::XmlField> DeclareFields();
};

// One addenda pair.
class CFDI_Ing_AddItem : public cfdi_payment_records::Record<CfdiIngFamily, CFDI_Ing_AddItem> {
public:
    static constexpr const char* kTypeName = "CFDI_Ing.AddItem";
    QString tagXML, valorXML;
    static std::vector<qv::net::XmlField> DeclareFields();
};

struct CfdiIngFamily {
    static constexpr char kPrefix[] = "CFDI_Ing";
    using Regimen = CFDI_Ing_Emisor_RegimenFiscal;
    using AddItem = CFDI_Ing_AddItem;
    // The items of the document's collections: "CFDI_Ing.Pagos", "CFDI_Ing.AddItem".
    static const qv::net::QVObjectFactory& Items();
};

// The nine record types under their names.
void RegisterCfdiIngTypes(qv::net::QVObjectFactory& factory);

using CFDI_Ing_Emisor_DomicilioFiscal = cfdi_payment_records::DomicilioFiscalRecord<CfdiIngFamily>;
using CFDI_Ing_Emisor_ExpedidoEn = cfdi_payment_records::ExpedidoEnRecord<CfdiIngFamily>;
using CFDI_Ing_Emisor = cfdi_payment_records::EmisorRecord<CfdiIngFamily>;
using CFDI_Ing_Receptor = cfdi_payment_records::ReceptorRecord<CfdiIngFamily>;
using CFDI_Ing_Concepto = cfdi_payment_records::ConceptoRecord<CfdiIngFamily>;
// One paid document of the payments complement.
using CFDI_Ing_Pagos = cfdi_payment_records::PaymentLineRecord<CfdiIngFamily, cfdi_payment_records::kPagosName>;
using CFDI_Ing = cfdi_payment_records::DocumentRecord<CfdiIngFamily>;
