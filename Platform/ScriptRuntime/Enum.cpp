#include "Platform/ScriptRuntime/Enum.h"

#include <string>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Exception.h"

namespace sr {

namespace {

// Invariant case folding: the runtime has no cultures.
char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool SameName(std::string_view name, std::u16string_view text, bool ignoreCase) {
    if (name.size() != text.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t a = char16_t(static_cast<unsigned char>(name[i])), b = text[i];
        if (ignoreCase ? Fold(a) != Fold(b) : a != b) return false;
    }
    return true;
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    return text;
}

bool ParseInteger(std::u16string_view text, int64_t& out) {
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
    if (at == text.size()) return false;
    int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < u'0' || text[at] > u'9') return false;
        value = value * 10 + (text[at] - u'0');
    }
    out = negative ? -value : value;
    return true;
}

}  // namespace

int64_t EnumParse(const Class* enumClass, std::u16string_view text, bool ignoreCase) {
    const std::u16string_view name = Trimmed(text);
    if (enumClass && enumClass->IsEnum()) {
        for (const EnumName& entry : enumClass->EnumNames())
            if (SameName(entry.name, name, ignoreCase)) return entry.value;
    }
    int64_t number = 0;
    if (ParseInteger(name, number)) return number;
    std::string utf8 = System::String::New(text)->ToUtf8();
    throw Error<System::ArgumentException>("Requested value '" + utf8 + "' was not found.");
}

Ref<System::String> EnumToString(const Class* enumClass, int64_t value) {
    if (enumClass) {
        for (const EnumName& entry : enumClass->EnumNames())
            if (entry.value == value) return System::String::FromUtf8(entry.name);
    }
    return detail::TextOfInteger(value);
}

namespace detail {
Ref<System::String> TextOfEnum(const Class* enumClass, int64_t value) { return EnumToString(enumClass, value); }
}  // namespace detail

}  // namespace sr
