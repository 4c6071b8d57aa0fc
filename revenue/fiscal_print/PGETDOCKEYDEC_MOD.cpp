/*
 * Deciphers a stored document key with the master key, giving an empty key when there is no master
 * key or the stored text is blank.
 */
#include "revenue/fiscal_print/PGETDOCKEYDEC_MOD.h"

#include "revenue/fiscal_print/DocumentMasterKey.h"
#include "runtime/crypt/QVCryptS.h"

namespace PGETDOCKEYDEC_MOD {

void Execute(const QString& encipheredKey, QString& key)
{
    key.clear();
    const QString master = revenue::fiscal_print::MasterKey();
    if (master.isEmpty() || encipheredKey.trimmed().isEmpty())
        return;
    key = qv::crypt::QVCryptS::DecryptWithKey(encipheredKey.trimmed(), master);
}

} // namespace PGETDOCKEYDEC_MOD
