#include "Runtime/Player/PlayerPrefs.h"

#include <string>

#include "Runtime/Player/PlayerPlatform.h"

namespace {

std::string StoredKey(const char* key) {
    std::string mapped = key ? key : "";
    for (char& c : mapped)
        if (c == '@') c = '_';
    return mapped;
}

}  // namespace

namespace PlayerPrefs {

int GetInt(const char* key, int defaultValue) {
    int64_t value = 0;
    bool isInteger = false;
    if (!GetPlayerPlatform().GetUserDefaultNumber(StoredKey(key), value, isInteger) || !isInteger)
        return defaultValue;
    return int(value);
}

void SetInt(const char* key, int value) { GetPlayerPlatform().SetUserDefaultInteger(StoredKey(key), value); }

}  // namespace PlayerPrefs
