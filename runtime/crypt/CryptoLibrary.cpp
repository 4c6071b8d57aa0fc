/*
 * Holds the one LazyLibrary object through which libcrypto is loaded and its file changed.
 */
#include "runtime/crypt/CryptoLibrary.h"

#include "runtime/core/Error.h"
#include "runtime/core/LazyLibrary.h"

#include <QString>

namespace qv::crypt {

namespace {
LazyLibrary<CryptoApi>& library()
{
    static LazyLibrary<CryptoApi> l("de cifrado", kCryptoLibrary);
    return l;
}
} // namespace

const CryptoApi& Crypto()
{
    QString why;
    // Checked on every call, so no caller gets the function table after a failed load.
    if (!library().Load(&why))
        qv::RaiseError(1001, why);
    return library().Functions();
}

void UseCryptoLibrary(const char* file)
{
    library().Use(file);
}

} // namespace qv::crypt
