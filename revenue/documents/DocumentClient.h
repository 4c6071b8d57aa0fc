#pragma once
// The client of a document's header, looked up by its type and number
// (PTIPCLIEN_MOD) into the header columns its table names, and a diverse
// client's collection account (PTRAEBCOCTA_MOD). A draft and a receipt look
// their client up the same way; the receipt keeps the texts in capitals and
// leaves its CFDI keys as they are:
//
//   const ClientAnswer a = LookUpClient(*this, kIssuedClientNames, {.capitals = true});
//   LookUpCollectionAccount(*this, kIssuedClientNames);

#include "revenue/lookups/PTIPCLIEN_MOD.h"
#include "revenue/lookups/PTRAEBCOCTA_MOD.h"
#include "runtime/screens/TransactionScreen.h"

#include <QString>

namespace revenue::documents {

// How a header table names the columns of its client.
struct ClientColumnNames {
    QString branch, unit, warehouse, clientType;
    QString client;        // the number typed
    QString clientFound;   // the number of the client found
    QString name, rfc, address1, address2, city, providerPostalCode;
    // The CFDI keys the client proposes.
    QString paymentForm, paymentMethod, cfdiUse, postalCode;
    // A diverse client's collection account and method.
    QString account, collection;
};

// ZEP.FACT's.
inline const ClientColumnNames kIssuedClientNames{
    .branch = QStringLiteral("emfc"),
    .unit = QStringLiteral("scfc"),
    .warehouse = QStringLiteral("alfc"),
    .clientType = QStringLiteral("tipcte"),
    .client = QStringLiteral("ncliente"),
    .clientFound = QStringLiteral("ncliente2"),
    .name = QStringLiteral("nomcliente"),
    .rfc = QStringLiteral("rfcfact"),
    .address1 = QStringLiteral("domicilio"),
    .address2 = QStringLiteral("domicilio2"),
    .city = QStringLiteral("ciudadfact"),
    .providerPostalCode = QStringLiteral("FactCodPos"),
    .paymentForm = QStringLiteral("f_CveFormaPago"),
    .paymentMethod = QStringLiteral("f_CveMetodoPago"),
    .cfdiUse = QStringLiteral("f_CveUsoCFDI"),
    .postalCode = QStringLiteral("f_CodigoPostal"),
    .account = QStringLiteral("numerctapgo"),
    .collection = QStringLiteral("factmetodopago"),
};

// ZEP.FACTTMP's.
inline const ClientColumnNames kDraftClientNames{
    .branch = QStringLiteral("emfctmp"),
    .unit = QStringLiteral("scfctmp"),
    .warehouse = QStringLiteral("alfctmp"),
    .clientType = QStringLiteral("tipctetmp"),
    .client = QStringLiteral("nclientetmp"),
    .clientFound = QStringLiteral("ncliente2tmp"),
    .name = QStringLiteral("nomclientetmp"),
    .rfc = QStringLiteral("rfcfacttmp"),
    .address1 = QStringLiteral("domiciliotmp"),
    .address2 = QStringLiteral("domicilio2tmp"),
    .city = QStringLiteral("ciudadfacttmp"),
    .providerPostalCode = QStringLiteral("FactCodPosTmp"),
    .paymentForm = QStringLiteral("c_CveFormaPago"),
    .paymentMethod = QStringLiteral("c_CveMetodoPago"),
    .cfdiUse = QStringLiteral("c_CveUsoCFDI"),
    .postalCode = QStringLiteral("c_CodigoPostalTMP"),
    .account = QStringLiteral("numerctapgotmp"),
    .collection = QStringLiteral("factmetodopagotmp"),
};

struct ClientLookupDecl {
    // The name, RFC, address and city kept in capitals, the provider's postal
    // code cut to its five characters.
    bool capitals = false;
    // The CFDI keys the client proposes written into the header.
    bool cfdiKeys = false;
    // The provider's payment method known so far (the lookup keeps it when
    // the client is not a provider).
    short providerPaymentMethod = 0;
};

struct ClientAnswer {
    bool found = false;
    short providerPaymentMethod = 0;
};

// The client of the header's type and number: what the lookup found is
// written into the header; a client that does not exist leaves what it gave.
inline ClientAnswer LookUpClient(qv::screens::TransactionScreen& s, const ClientColumnNames& n,
                                 const ClientLookupDecl& d = {})
{
    const auto text = [&s](const QString& column) { return s.Attr(1, column).toString(); };
    const auto number = [&s](const QString& column) { return short(s.Attr(1, column).toInt()); };
    int found2 = s.Attr(1, n.clientFound).toInt();
    QString name = text(n.name), rfc = text(n.rfc), a1 = text(n.address1), a2 = text(n.address2),
            city = text(n.city), postal = text(n.providerPostalCode), method = text(n.paymentMethod),
            use = text(n.cfdiUse), cp = text(n.postalCode);
    short found = 0, providerMethod = d.providerPaymentMethod, form = number(n.paymentForm);
    PTIPCLIEN_MOD::Execute(number(n.branch), number(n.unit), number(n.warehouse), number(n.clientType),
                           s.Attr(1, n.client).toInt(), found2, name, rfc, a1, a2, city, found, postal,
                           providerMethod, form, method, use, cp);
    const auto put = [&](const QString& column, const QString& value) {
        s.SetAttr(1, column, d.capitals ? value.toUpper() : value);
    };
    s.SetAttr(1, n.clientFound, found2);
    put(n.name, name);
    put(n.rfc, rfc);
    put(n.address1, a1);
    put(n.address2, a2);
    put(n.city, city);
    s.SetAttr(1, n.providerPostalCode, d.capitals ? postal.left(5) : postal);
    if (d.cfdiKeys) {
        s.SetAttr(1, n.paymentForm, int(form));
        s.SetAttr(1, n.paymentMethod, method);
        s.SetAttr(1, n.cfdiUse, use);
        s.SetAttr(1, n.postalCode, cp);
    }
    return {.found = found == 1, .providerPaymentMethod = providerMethod};
}

// A diverse client's collection account and method into the header; a client
// without them leaves the header's.
inline void LookUpCollectionAccount(qv::screens::TransactionScreen& s, const ClientColumnNames& n)
{
    QString account = s.Attr(1, n.account).toString();
    short collection = short(s.Attr(1, n.collection).toInt());
    PTRAEBCOCTA_MOD::Execute(short(s.Attr(1, n.branch).toInt()), short(s.Attr(1, n.unit).toInt()),
                             s.Attr(1, n.client).toInt(), account, collection);
    s.SetAttr(1, n.account, account);
    s.SetAttr(1, n.collection, int(collection));
}

} // namespace revenue::documents
