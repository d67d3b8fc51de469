#pragma once

#include <optional>
#include <string>

#include "Platform/Host/Value.h"

// Hands a loaded native advert's fields to the game: "key=value|" for each
// property in the dictionary's order, sent to "NativeAdManager" as
// "OnNativeAdReceived" (the empty text when no field is left).
class NativeAdResponder {
public:
    static void SendNativeAd(const host::Value& properties);
    // The text unchanged when it starts with a letter or a digit, else
    // without its first character; none stays none.
    static std::optional<std::string> CorrectString(const std::optional<std::string>& text);
    // "key=value|..." as SendNativeAd sends it.
    static std::string Flatten(const host::Value& properties);
};

inline constexpr const char* kNativeAdManagerObject = "NativeAdManager";
