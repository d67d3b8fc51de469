#include "Platform/ScriptRuntime/Enum.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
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

namespace {

bool ParseOne(const Class* enumClass, std::u16string_view name, bool ignoreCase, int64_t& out) {
    if (enumClass && enumClass->IsEnum()) {
        for (const EnumName& entry : enumClass->EnumNames())
            if (SameName(entry.name, name, ignoreCase)) {
                out = entry.value;
                return true;
            }
    }
    return ParseInteger(name, out);
}

}  // namespace

int64_t EnumParse(const Class* enumClass, std::u16string_view text, bool ignoreCase) {
    int64_t result = 0;
    bool parsed = !text.empty();
    for (std::u16string_view rest = text; parsed;) {
        const size_t comma = rest.find(u',');
        int64_t value = 0;
        parsed = ParseOne(enumClass, Trimmed(rest.substr(0, comma)), ignoreCase, value);
        result |= value;
        if (comma == std::u16string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parsed) return result;
    std::string utf8 = System::String::New(text)->ToUtf8();
    throw Error<System::ArgumentException>("Requested value '" + utf8 + "' was not found.");
}

Ref<System::String> EnumToString(const Class* enumClass, int64_t value) {
    if (!enumClass) return detail::TextOfInteger(value);
    for (const EnumName& entry : enumClass->EnumNames())
        if (entry.value == value) return System::String::FromUtf8(entry.name);
    if (!IsFlagsEnum(enumClass) || value == 0) return detail::TextOfInteger(value);
    // The bits by their names, lowest value first; each name once, the
    // first declared of equal values.
    std::vector<const EnumName*> bits;
    for (const EnumName& entry : enumClass->EnumNames()) {
        if (entry.value == 0 || (entry.value & value) != entry.value) continue;
        bool seen = false;
        for (const EnumName* b : bits) seen = seen || b->value == entry.value;
        if (!seen) bits.push_back(&entry);
    }
    std::sort(bits.begin(), bits.end(), [](const EnumName* a, const EnumName* b) {
        return static_cast<uint64_t>(a->value) < static_cast<uint64_t>(b->value);
    });
    // Larger members first take the bits they cover, as the names are read.
    int64_t left = value;
    std::vector<const EnumName*> taken;
    for (size_t i = bits.size(); i-- > 0;)
        if ((left & bits[i]->value) == bits[i]->value) {
            left &= ~bits[i]->value;
            taken.push_back(bits[i]);
        }
    if (left != 0) return detail::TextOfInteger(value);
    std::string text;
    for (size_t i = taken.size(); i-- > 0;) text += (text.empty() ? "" : ", ") + taken[i]->name;
    return System::String::FromUtf8(text);
}

Ref<Array<Ref<System::String>>> EnumGetNames(const Class* enumClass) {
    Ref<Array<Ref<System::String>>> names = Array<Ref<System::String>>::New(EnumCount(enumClass));
    int32_t at = 0;
    if (enumClass)
        for (const EnumName& entry : enumClass->EnumNames()) (*names)[at++] = System::String::FromUtf8(entry.name);
    return names;
}

int32_t EnumCount(const Class* enumClass) {
    return enumClass ? static_cast<int32_t>(enumClass->EnumNames().size()) : 0;
}

bool EnumIsDefined(const Class* enumClass, int64_t value) {
    if (!enumClass) return false;
    for (const EnumName& entry : enumClass->EnumNames())
        if (entry.value == value) return true;
    return false;
}

bool EnumIsDefined(const Class* enumClass, std::u16string_view name) {
    if (!enumClass) return false;
    for (const EnumName& entry : enumClass->EnumNames())
        if (SameName(entry.name, name, false)) return true;
    return false;
}

namespace {

struct FlagsEnums {
    std::mutex mutex;
    std::set<const Class*> classes;
};

FlagsEnums& Flags() {
    static FlagsEnums* flags = new FlagsEnums;  // lives for the run
    return *flags;
}

}  // namespace

bool IsFlagsEnum(const Class* enumClass) {
    FlagsEnums& flags = Flags();
    std::lock_guard<std::mutex> lock(flags.mutex);
    return flags.classes.count(enumClass) != 0;
}

namespace detail {

void MarkFlagsEnum(const Class* enumClass) {
    FlagsEnums& flags = Flags();
    std::lock_guard<std::mutex> lock(flags.mutex);
    flags.classes.insert(enumClass);
}

EnumName EnumEntry(std::string_view declaration, int64_t value) {
    size_t end = 0;
    while (end < declaration.size() && declaration[end] != '=' && declaration[end] != ' ' && declaration[end] != '\t')
        ++end;
    return EnumName{std::string(declaration.substr(0, end)), value};
}

Ref<System::String> TextOfEnum(const Class* enumClass, int64_t value) { return EnumToString(enumClass, value); }
}  // namespace detail

}  // namespace sr
