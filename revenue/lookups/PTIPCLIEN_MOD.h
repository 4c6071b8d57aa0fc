#pragma once
// The client of a revenue document by client type and number, for a branch
// and operative unit:
//   1 employee: the human-resources employees of the branch and unit; for the
//     branches 20 to 39 the consolidated employees of company 3 decide;
//   2 diverse client: ZEP.CATEMP of the branch and unit;
//   3 provider: ZEP.PROV, class 1.
// found is set on every call (1 or 0); every other output is written only
// when a row of that type is found, and only the outputs of that type; the
// others keep what the caller passed. Texts come right-trimmed.

#include <QString>

namespace PTIPCLIEN_MOD {

void Execute(short branch, short unit, short warehouse, short clientType, int client,
             int& number, QString& name, QString& rfc, QString& address1, QString& address2, QString& city,
             short& found, QString& providerPostalCode, short& providerPaymentMethod,
             short& paymentForm, QString& paymentMethodKey, QString& cfdiUse, QString& postalCode);

} // namespace PTIPCLIEN_MOD
