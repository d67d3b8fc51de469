#include "Runtime/Core/Web/Sha1Hex.h"

#include <openssl/evp.h>

EngineString Sha1Hex(const void* bytes, size_t length) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes, length, digest, &size, EVP_sha1(), nullptr) != 1) size = 0;
    static const char kHex[] = "0123456789abcdef";
    EngineString text;
    text.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}
