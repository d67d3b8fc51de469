#include "Platform/ScriptRuntime/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Utf.h"

namespace sr {

namespace {

[[noreturn]] void BadFormat(std::string_view format) {
    throw Error<System::FormatException>("The number format \"" + std::string(format) + "\" is not supported.");
}

struct NumberFormat {
    char letter = 'G';  // upper case
    bool lower = false;
    int digits = -1;    // -1: the letter's default
};

NumberFormat ParseNumberFormat(std::string_view format) {
    NumberFormat f;
    if (format.empty()) return f;
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) || format.size() > 3) BadFormat(format);
    f.lower = c >= 'a';
    f.letter = static_cast<char>(f.lower ? c - 'a' + 'A' : c);
    if (format.size() > 1) {
        f.digits = 0;
        for (char d : format.substr(1)) {
            if (d < '0' || d > '9') BadFormat(format);
            f.digits = f.digits * 10 + (d - '0');
        }
    }
    switch (f.letter) {
    case 'G': case 'R': case 'F': case 'N': case 'E': case 'D': case 'X': return f;
    default: BadFormat(format);
    }
}

std::string Printf(const char* pattern, int digits, double value);

// A custom number format: digit placeholders "0" (a digit always) and "#"
// (a digit when there is one), one "." before the decimals, "," between
// integer placeholders for groups of three, and literal text ('quoted',
// "quoted", a character after "\\" or any other character). The literals
// come before the number when they stand before its first placeholder and
// after it otherwise. Sections (";"), percent, exponents and scaling
// commas are not taken: FormatException.
struct CustomFormat {
    std::string prefix, suffix;
    int minInteger = 0, minDecimals = 0, maxDecimals = 0;
    bool groups = false;
};

bool IsStandardFormat(std::string_view format) {
    if (format.empty() || format.size() > 3) return format.empty();
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (char d : format.substr(1))
        if (d < '0' || d > '9') return false;
    return true;
}

CustomFormat ParseCustomFormat(std::string_view format) {
    CustomFormat f;
    bool seenPlaceholder = false, seenPoint = false, pendingComma = false, seenZero = false;
    int integerPlaceholders = 0, decimalPlaceholders = 0;
    auto literal = [&](std::string_view text) { (seenPlaceholder ? f.suffix : f.prefix) += text; };
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '0' || c == '#') {
            seenPlaceholder = true;
            if (seenPoint) {
                ++decimalPlaceholders;
                if (c == '0') f.minDecimals = decimalPlaceholders;
            } else {
                if (pendingComma) f.groups = true;
                pendingComma = false;
                ++integerPlaceholders;
                if (c == '0') seenZero = true;
                if (seenZero) ++f.minInteger;
            }
        } else if (c == '.') {
            if (seenPoint || pendingComma) BadFormat(format);
            seenPoint = true;
        } else if (c == ',') {
            if (seenPoint || integerPlaceholders == 0) BadFormat(format);
            pendingComma = true;
        } else if (c == ';' || c == '%' || ((c == 'E' || c == 'e') && i + 1 < format.size() &&
                                             (format[i + 1] == '+' || format[i + 1] == '-' || format[i + 1] == '0'))) {
            BadFormat(format);
        } else if (c == '\\') {
            if (++i >= format.size()) BadFormat(format);
            literal(format.substr(i, 1));
        } else if (c == '\'' || c == '"') {
            const size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos) BadFormat(format);
            literal(format.substr(i + 1, end - i - 1));
            i = end;
        } else {
            literal(format.substr(i, 1));
        }
    }
    if (pendingComma || !seenPlaceholder) BadFormat(format);
    f.maxDecimals = decimalPlaceholders;
    return f;
}

// The number laid out by a custom format from its integer and decimal digits.
std::string LayOutCustom(const CustomFormat& f, bool negative, std::string whole, std::string decimals) {
    while (static_cast<int>(decimals.size()) > f.minDecimals && decimals.back() == '0') decimals.pop_back();
    if (static_cast<int>(decimals.size()) < f.minDecimals) decimals.append(static_cast<size_t>(f.minDecimals) - decimals.size(), '0');
    size_t lead = 0;
    while (lead + 1 < whole.size() && whole[lead] == '0') ++lead;
    whole.erase(0, lead);
    if (whole == "0" && f.minInteger == 0) whole.clear();
    if (static_cast<int>(whole.size()) < f.minInteger) whole.insert(0, static_cast<size_t>(f.minInteger) - whole.size(), '0');
    if (f.groups)
        for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<size_t>(at), 1, ',');
    const bool zero = whole.find_first_not_of("0,") == std::string::npos &&
                      decimals.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + f.prefix + whole + (decimals.empty() ? "" : "." + decimals) + f.suffix;
}

std::string FormatCustomReal(double value, std::string_view format) {
    const CustomFormat f = ParseCustomFormat(format);
    const std::string fixed = Printf("%.*f", f.maxDecimals, std::fabs(value));
    const size_t point = fixed.find('.');
    return LayOutCustom(f, std::signbit(value), fixed.substr(0, point),
                        point == std::string::npos ? std::string() : fixed.substr(point + 1));
}

std::string Printf(const char* pattern, int digits, double value) {
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, pattern, digits, value);
    if (n >= 0 && n < static_cast<int>(sizeof buffer)) return std::string(buffer, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), pattern, digits, value);
    big.resize(static_cast<size_t>(n));
    return big;
}

// "d.ddde+XX" (the C library's and to_chars' scientific form) into sign,
// significant digits without trailing zeros, and the decimal exponent.
void SplitScientific(const std::string& text, bool& negative, std::string& digits, int& exponent) {
    size_t i = 0;
    negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    digits.clear();
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i)
        if (text[i] != '.') digits += text[i];
    exponent = i < text.size() ? std::atoi(text.c_str() + i + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string LayOutGeneral(bool negative, const std::string& digits, int exponent, int fixedFrom, int fixedBelow,
                          bool lower) {
    std::string out = negative ? "-" : "";
    if (exponent >= fixedFrom && exponent < fixedBelow) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            size_t whole = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole);
                out += '.';
                out += digits.substr(whole);
            }
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += lower ? 'e' : 'E';
    out += exponent < 0 ? '-' : '+';
    int e = exponent < 0 ? -exponent : exponent;
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
}

std::string GroupThousands(const std::string& fixed) {
    size_t start = fixed[0] == '-' ? 1 : 0;
    size_t dot = fixed.find('.');
    size_t end = dot == std::string::npos ? fixed.size() : dot;
    std::string out = fixed.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out += fixed[i];
        size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    out += fixed.substr(end);
    return out;
}

std::string Scientific(double value, int decimals, bool lower) {
    std::string text = Printf("%.*e", decimals, value);
    size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
    while (exp.size() < 3) exp.insert(exp.begin(), '0');
    return mantissa + (lower ? "e" : "E") + (exponent < 0 ? "-" : "+") + exp;
}

template<class F>
std::string FormatReal(F value, std::string_view format) {
    const bool custom = !IsStandardFormat(format);
    NumberFormat f = custom ? NumberFormat{} : ParseNumberFormat(format);
    if (custom) ParseCustomFormat(format);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (custom) return FormatCustomReal(static_cast<double>(value), format);
    double v = static_cast<double>(value);
    switch (f.letter) {
    case 'G':
    case 'R': {
        bool negative;
        std::string digits;
        int exponent;
        char buffer[160];
        if (f.letter == 'R') {
            auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
            SplitScientific(std::string(buffer, r.ptr), negative, digits, exponent);
            return LayOutGeneral(negative, digits, exponent, -5, 15, f.lower);
        }
        // The one general rule: round to the significant digits, drop the
        // trailing zeros, lay out fixed or scientific by the exponent.
        int significant = f.digits > 0 ? f.digits : (sizeof(F) == 4 ? 7 : 15);
        auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
        SplitScientific(std::string(buffer, r.ptr), negative, digits, exponent);
        return LayOutGeneral(negative, digits, exponent, -4, significant, f.lower);
    }
    case 'F': return Printf("%.*f", f.digits < 0 ? 2 : f.digits, v);
    case 'N': return GroupThousands(Printf("%.*f", f.digits < 0 ? 2 : f.digits, v));
    case 'E': return Scientific(v, f.digits < 0 ? 6 : f.digits, f.lower);
    default: BadFormat(format);
    }
}

std::string FormatWhole(bool negative, uint64_t magnitude, std::string_view format, uint64_t twosComplement) {
    if (!IsStandardFormat(format)) return LayOutCustom(ParseCustomFormat(format), negative, std::to_string(magnitude), "");
    NumberFormat f = ParseNumberFormat(format);
    std::string digits = std::to_string(magnitude);
    std::string sign = negative ? "-" : "";
    switch (f.letter) {
    case 'G':
    case 'R':
        if (f.letter == 'G' && f.digits > 0 && static_cast<int>(digits.size()) > f.digits) {
            double v = static_cast<double>(magnitude) * (negative ? -1.0 : 1.0);
            return FormatReal(v, format);
        }
        return sign + digits;
    case 'D':
        if (f.digits > static_cast<int>(digits.size())) digits.insert(0, static_cast<size_t>(f.digits) - digits.size(), '0');
        return sign + digits;
    case 'X': {
        char buffer[32];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, twosComplement, 16);
        std::string hex(buffer, r.ptr);
        if (!f.lower)
            for (char& c : hex)
                if (c >= 'a') c = static_cast<char>(c - 'a' + 'A');
        if (f.digits > static_cast<int>(hex.size())) hex.insert(0, static_cast<size_t>(f.digits) - hex.size(), '0');
        return hex;
    }
    case 'F':
    case 'N': {
        int decimals = f.digits < 0 ? 2 : f.digits;
        std::string text = sign + digits;
        if (decimals > 0) text += "." + std::string(static_cast<size_t>(decimals), '0');
        return f.letter == 'N' ? GroupThousands(text) : text;
    }
    case 'E': {
        double v = static_cast<double>(magnitude) * (negative ? -1.0 : 1.0);
        return Scientific(v, f.digits < 0 ? 6 : f.digits, f.lower);
    }
    default: BadFormat(format);
    }
}

[[noreturn]] void Malformed() {
    throw Error<System::FormatException>("The composite format is malformed.");
}

}  // namespace

std::string FormatDouble(double value, std::string_view format) { return FormatReal(value, format); }

std::string FormatFloat(float value, std::string_view format) { return FormatReal(value, format); }

std::string FormatInteger(int64_t value, std::string_view format, int byteSize) {
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    uint64_t bits = static_cast<uint64_t>(value);
    if (byteSize < 8) bits &= (uint64_t{1} << (8 * byteSize)) - 1;
    return FormatWhole(value < 0, magnitude, format, bits);
}

std::string FormatUnsigned(uint64_t value, std::string_view format) { return FormatWhole(false, value, format, value); }

Ref<System::String> FormatObject(System::Object* object, std::string_view format) {
    if (!object) return System::String::Empty();
    const Class* klass = object->GetClass();
    const Class* numeric = klass->IsEnum() ? klass->EnumBaseType()->GetClass() : klass;
    const void* v = Unbox(object);
    std::string text;
    switch (numeric->IsValueType() ? numeric->GetType()->TypeEnum() : ElementType::kEnd) {
    case ElementType::kI1: text = FormatInteger(*static_cast<const int8_t*>(v), format, 1); break;
    case ElementType::kU1: text = FormatUnsigned(*static_cast<const uint8_t*>(v), format); break;
    case ElementType::kI2: text = FormatInteger(*static_cast<const int16_t*>(v), format, 2); break;
    case ElementType::kU2: text = FormatUnsigned(*static_cast<const uint16_t*>(v), format); break;
    case ElementType::kI4: text = FormatInteger(*static_cast<const int32_t*>(v), format, 4); break;
    case ElementType::kU4: text = FormatUnsigned(*static_cast<const uint32_t*>(v), format); break;
    case ElementType::kI8: text = FormatInteger(*static_cast<const int64_t*>(v), format, 8); break;
    case ElementType::kU8: text = FormatUnsigned(*static_cast<const uint64_t*>(v), format); break;
    case ElementType::kR4: text = FormatFloat(*static_cast<const float*>(v), format); break;
    case ElementType::kR8: text = FormatDouble(*static_cast<const double*>(v), format); break;
    default: {
        Ref<System::String> own = object->ToString();
        return own ? own : System::String::Empty();
    }
    }
    return System::String::FromUtf8(text);
}

Ref<System::String> FormatComposite(const System::String* format, const Array<Ref<System::Object>>* args) {
    if (!format) throw Error<System::ArgumentNullException>("The composite format is null.");
    std::u16string_view f = format->View();
    int32_t count = args ? args->Length() : 0;
    std::u16string out;
    out.reserve(f.size() + 16);
    size_t i = 0;
    while (i < f.size()) {
        char16_t c = f[i];
        if (c == u'}') {
            if (i + 1 < f.size() && f[i + 1] == u'}') {
                out += u'}';
                i += 2;
                continue;
            }
            Malformed();
        }
        if (c != u'{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == u'{') {
            out += u'{';
            i += 2;
            continue;
        }
        ++i;
        auto isDigit = [&](size_t at) { return at < f.size() && f[at] >= u'0' && f[at] <= u'9'; };
        auto skipBlanks = [&] {
            while (i < f.size() && f[i] == u' ') ++i;
        };
        if (!isDigit(i)) Malformed();
        int64_t index = 0;
        while (isDigit(i)) {
            index = index * 10 + (f[i++] - u'0');
            if (index > 1000000) Malformed();
        }
        skipBlanks();
        int64_t alignment = 0;
        if (i < f.size() && f[i] == u',') {
            ++i;
            skipBlanks();
            bool left = i < f.size() && f[i] == u'-';
            if (left) ++i;
            if (!isDigit(i)) Malformed();
            while (isDigit(i)) {
                alignment = alignment * 10 + (f[i++] - u'0');
                if (alignment > 1000000) Malformed();
            }
            if (left) alignment = -alignment;
            skipBlanks();
        }
        std::u16string itemFormat;
        if (i < f.size() && f[i] == u':') {
            ++i;
            while (i < f.size() && f[i] != u'}') {
                if (f[i] == u'{') Malformed();
                itemFormat += f[i++];
            }
        }
        if (i >= f.size() || f[i] != u'}') Malformed();
        ++i;
        if (index >= count)
            throw Error<System::FormatException>("The format item {" + std::to_string(index) +
                                                 "} has no argument.");
        Ref<System::String> text = FormatObject((*args)[static_cast<int32_t>(index)].get(), Utf16ToUtf8(itemFormat));
        std::u16string_view t = text->View();
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (alignment > 0 && t.size() < width) out.append(width - t.size(), u' ');
        out += t;
        if (alignment < 0 && t.size() < width) out.append(width - t.size(), u' ');
    }
    return System::String::New(out);
}

Ref<System::String> FormatComposite(std::string_view format, std::initializer_list<Ref<System::Object>> args) {
    Ref<Array<Ref<System::Object>>> array = NewArray<Ref<System::Object>>(static_cast<int32_t>(args.size()));
    int32_t k = 0;
    for (const Ref<System::Object>& a : args) (*array)[k++] = a;
    return FormatComposite(System::String::FromUtf8(format).get(), array.get());
}

namespace detail {

Ref<System::String> TextOfReal(double value, bool single) {
    return System::String::FromUtf8(single ? FormatFloat(static_cast<float>(value)) : FormatDouble(value));
}
Ref<System::String> TextOfInteger(int64_t value) { return System::String::FromUtf8(std::to_string(value)); }
Ref<System::String> TextOfUnsigned(uint64_t value) { return System::String::FromUtf8(std::to_string(value)); }
Ref<System::String> TextOfBool(bool value) { return System::String::FromUtf8(value ? "True" : "False"); }
Ref<System::String> TextOfChar(char16_t value) { return System::String::New(std::u16string_view(&value, 1)); }
Ref<System::String> TextOfClass(const Class* klass) {
    return System::String::FromUtf8(klass ? klass->FullName() : std::string());
}
int32_t HashOfBytes(const void* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) {
        h ^= static_cast<const unsigned char*>(data)[i];
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

}  // namespace detail

}  // namespace sr
