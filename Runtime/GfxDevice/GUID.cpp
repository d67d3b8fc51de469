#include "Runtime/GfxDevice/GUID.h"

#include <uuid/uuid.h>

#include <cstring>

void GenerateGUID(EngineGUID& out) {
    uuid_t id;
    uuid_generate(id);
    static_assert(sizeof(id) == sizeof(out.data));
    std::memcpy(out.data, id, sizeof(out.data));
}

std::string GUIDToString(const EngineGUID& guid) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int word = 0; word < 4; ++word)
        for (int digit = 0; digit < 8; ++digit)
            text[size_t(word * 8 + digit)] = kDigits[(guid.data[word] >> (28 - 4 * digit)) & 0xF];
    return text;
}
