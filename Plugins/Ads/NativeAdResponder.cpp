#include "Plugins/Ads/NativeAdResponder.h"

#include <cctype>
#include <charconv>

#include "Runtime/Player/PluginMessageQueue.h"

namespace {

// A value as its description reads: texts as they are, numbers in their
// shortest form (4.5 stays 4.5); other kinds have none here.
std::string Description(const host::Value& value) {
    if (value.isString()) return value.stringValue();
    if (!value.isNumber()) return "";
    char buffer[64];
    if (!value.isRealNumber()) return std::to_string(value.int64Value());
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.doubleValue());
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// The first character's length in bytes and whether it is a letter or a
// digit. Outside ASCII only blanks and general punctuation count as neither.
std::pair<size_t, bool> FirstCharacter(const std::string& text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {1, std::isalnum(lead) != 0};
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length > text.size()) length = text.size();
    uint32_t code = lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    const bool blankOrPunctuation = code == 0xA0 || (code >= 0x2000 && code <= 0x206F) || code == 0x3000 ||
                                    (code >= 0x3001 && code <= 0x3003) || code == 0xFEFF;
    return {length, !blankOrPunctuation};
}

}  // namespace

std::optional<std::string> NativeAdResponder::CorrectString(const std::optional<std::string>& text) {
    if (!text || text->empty()) return text;
    auto [length, keeps] = FirstCharacter(*text);
    return keeps ? *text : text->substr(length);
}

std::string NativeAdResponder::Flatten(const host::Value& properties) {
    std::string fields;
    if (!properties.isDictionary()) return fields;
    for (const auto& [key, value] : properties.dictionaryValue()) {
        if (value.isNull()) continue;
        const std::string text = Description(value);
        if (text.empty()) continue;
        std::optional<std::string> corrected = CorrectString(text);
        if (!corrected || corrected->empty()) continue;
        fields += key + "=" + *corrected + "|";
    }
    return fields;
}

void NativeAdResponder::SendNativeAd(const host::Value& properties) {
    PluginSendMessage(kNativeAdManagerObject, "OnNativeAdReceived", Flatten(properties).c_str());
}
