/*
 * Makes a new document key and hands it back only in enciphered form, or empty when there is no
 * master key.
 */
#include "revenue/fiscal_print/PGETDOCKEYENC_MOD.h"

#include "revenue/fiscal_print/DocumentMasterKey.h"
#include "runtime/crypt/QVCryptS.h"

namespace PGETDOCKEYENC_MOD {

void Execute(QString& encipheredKey)
{
    encipheredKey.clear();
    const QString master = revenue::fiscal_print::MasterKey();
    if (master.isEmpty())
        return;
    encipheredKey = qv::crypt::QVCryptS::EncryptWithKey(qv::crypt::QVCryptS::NewKey(), master);
}

} // namespace PGETDOCKEYENC_MOD
