#pragma once
// libcrypto, loaded the first time a text is enciphered, a key is made or a
// password is hashed: the login window is painted before (the site key is
// only read then), so a program's start does not pay for it.
//
//   qv::crypt::Crypto().RAND_bytes(...);   // error 1001 when it cannot be loaded

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace qv::crypt {

// The functions of libcrypto the programs call.
struct CryptoApi {
    decltype(&::CRYPTO_memcmp) CRYPTO_memcmp = nullptr;
    decltype(&::EVP_CIPHER_CTX_free) EVP_CIPHER_CTX_free = nullptr;
    decltype(&::EVP_CIPHER_CTX_new) EVP_CIPHER_CTX_new = nullptr;
    decltype(&::EVP_EncryptFinal_ex) EVP_EncryptFinal_ex = nullptr;
    decltype(&::EVP_EncryptInit_ex) EVP_EncryptInit_ex = nullptr;
    decltype(&::EVP_EncryptUpdate) EVP_EncryptUpdate = nullptr;
    decltype(&::EVP_aes_128_ctr) EVP_aes_128_ctr = nullptr;
    decltype(&::EVP_sha256) EVP_sha256 = nullptr;
    decltype(&::HMAC) HMAC = nullptr;
    decltype(&::PKCS5_PBKDF2_HMAC) PKCS5_PBKDF2_HMAC = nullptr;
    decltype(&::RAND_bytes) RAND_bytes = nullptr;

    template <class F> void Each(F&& take)
    {
        take(CRYPTO_memcmp, "CRYPTO_memcmp");
        take(EVP_CIPHER_CTX_free, "EVP_CIPHER_CTX_free");
        take(EVP_CIPHER_CTX_new, "EVP_CIPHER_CTX_new");
        take(EVP_EncryptFinal_ex, "EVP_EncryptFinal_ex");
        take(EVP_EncryptInit_ex, "EVP_EncryptInit_ex");
        take(EVP_EncryptUpdate, "EVP_EncryptUpdate");
        take(EVP_aes_128_ctr, "EVP_aes_128_ctr");
        take(EVP_sha256, "EVP_sha256");
        take(HMAC, "HMAC");
        take(PKCS5_PBKDF2_HMAC, "PKCS5_PBKDF2_HMAC");
        take(RAND_bytes, "RAND_bytes");
    }
};

// The library's file, as the dynamic loader finds it.
inline constexpr const char* kCryptoLibrary = "libcrypto.so.3";

// The loaded library's functions; raises error 1001, naming the file, when
// it cannot be loaded.
const CryptoApi& Crypto();
// The tests' way to a machine without the library: the next calls use `file`
// instead (kCryptoLibrary puts the real one back).
void UseCryptoLibrary(const char* file);

} // namespace qv::crypt
