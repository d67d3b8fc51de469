#include "Platform/ScriptRuntime/Number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <type_traits>

#include "Platform/ScriptRuntime/Format.h"

namespace System {

namespace {

// The invariant text with the culture's symbols: the invariant forms write
// "." only between the whole part and the decimals, "," only between groups
// and "-" only as the sign.
sr::Ref<String> Localized(const std::string& invariant, const CultureInfo* culture) {
    if (!culture) culture = CultureInfo::get_CurrentCulture().get();
    std::u16string out;
    out.reserve(invariant.size());
    for (char c : invariant) {
        if (c == '.' && !culture->IsInvariant()) out += culture->DecimalSeparator();
        else if (c == ',' && !culture->IsInvariant()) out += culture->GroupSeparator();
        else if (c == '-' && !culture->IsInvariant()) out += culture->NegativeSign();
        else out += char16_t(c);
    }
    return String::New(out);
}

enum class Outcome { kOk, kFormat, kOverflow };

bool Has(NumberStyles style, NumberStyles flag) { return (int32_t(style) & int32_t(flag)) != 0; }
bool IsWhite(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); }
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// A decimal number read from text: its sign, its digits and where the
// point stands among them (digits.size() - pointAt decimals; pointAt may
// lie beyond the digits after an exponent).
struct Scanned {
    bool negative = false;
    std::string digits;
    int64_t pointAt = 0;
    int64_t exponent = 0;  // as written, the decimals not yet taken off
};

bool Scan(std::u16string_view s, NumberStyles style, const CultureInfo& culture, Scanned& out) {
    std::u16string_view decimal = culture.DecimalSeparator(), group = culture.GroupSeparator(),
                        minus = culture.NegativeSign();
    size_t i = 0;
    const size_t n = s.size();
    auto at = [&](std::u16string_view symbol) { return !symbol.empty() && s.substr(i, symbol.size()) == symbol; };
    auto sign = [&]() {
        if (at(minus)) {
            i += minus.size();
            return -1;
        }
        if (i < n && s[i] == u'-') return ++i, -1;
        if (i < n && s[i] == u'+') return ++i, 1;
        return 0;
    };
    if (Has(style, NumberStyles::AllowLeadingWhite))
        while (i < n && IsWhite(s[i])) ++i;
    bool parens = false, signed_ = false;
    if (Has(style, NumberStyles::AllowParentheses) && i < n && s[i] == u'(') {
        parens = true;
        out.negative = true;
        ++i;
    } else if (Has(style, NumberStyles::AllowLeadingSign)) {
        int k = sign();
        signed_ = k != 0;
        out.negative = k < 0;
    }
    bool any = false;
    for (;;) {
        if (i < n && s[i] >= u'0' && s[i] <= u'9') {
            out.digits += char(s[i++]);
            any = true;
        } else if (any && Has(style, NumberStyles::AllowThousands) && at(group) && group != decimal) {
            i += group.size();
        } else {
            break;
        }
    }
    out.pointAt = int64_t(out.digits.size());
    if (Has(style, NumberStyles::AllowDecimalPoint) && at(decimal)) {
        i += decimal.size();
        while (i < n && s[i] >= u'0' && s[i] <= u'9') {
            out.digits += char(s[i++]);
            any = true;
        }
    }
    if (!any) return false;
    if (Has(style, NumberStyles::AllowExponent) && i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (s[i] == u'-' || s[i] == u'+')) negativeExponent = s[i++] == u'-';
        else if (at(minus)) i += minus.size(), negativeExponent = true;
        if (i >= n || s[i] < u'0' || s[i] > u'9') return false;
        int64_t e = 0;
        while (i < n && s[i] >= u'0' && s[i] <= u'9') {
            if (e < 1000000) e = e * 10 + (s[i] - u'0');
            ++i;
        }
        out.exponent = negativeExponent ? -e : e;
        out.pointAt += out.exponent;
    }
    if (parens) {
        if (i >= n || s[i] != u')') return false;
        ++i;
    } else if (!signed_ && Has(style, NumberStyles::AllowTrailingSign)) {
        out.negative = sign() < 0;
    }
    if (Has(style, NumberStyles::AllowTrailingWhite))
        while (i < n && IsWhite(s[i])) ++i;
    return i == n;
}

// An integer within [-negativeLimit, positiveLimit].
Outcome ParseWhole(const String* text, NumberStyles style, const CultureInfo* culture, uint64_t positiveLimit,
                   uint64_t negativeLimit, int bits, int64_t& result) {
    result = 0;
    if (!text) return Outcome::kFormat;
    if (!culture) culture = CultureInfo::get_CurrentCulture().get();
    std::u16string_view s = text->View();
    if (Has(style, NumberStyles::AllowHexSpecifier)) {
        size_t i = 0, end = s.size();
        if (Has(style, NumberStyles::AllowLeadingWhite))
            while (i < end && IsWhite(s[i])) ++i;
        if (Has(style, NumberStyles::AllowTrailingWhite))
            while (end > i && IsWhite(s[end - 1])) --end;
        if (i == end) return Outcome::kFormat;
        uint64_t v = 0;
        for (; i < end; ++i) {
            int d = HexDigit(s[i]);
            if (d < 0) return Outcome::kFormat;
            if (v >> (bits - 4)) return Outcome::kOverflow;
            v = v << 4 | uint64_t(d);
        }
        result = bits == 32 ? int64_t(int32_t(uint32_t(v))) : int64_t(v);
        return Outcome::kOk;
    }
    Scanned scanned;
    if (!Scan(s, style, *culture, scanned)) return Outcome::kFormat;
    const uint64_t limit = scanned.negative ? negativeLimit : positiveLimit;
    uint64_t magnitude = 0;
    bool overflow = false;
    const int64_t digitCount = int64_t(scanned.digits.size());
    for (int64_t k = 0; k < scanned.pointAt && !overflow; ++k) {
        unsigned d = k < digitCount ? unsigned(scanned.digits[size_t(k)] - '0') : 0;
        if (magnitude == 0 && d == 0) {
            if (k >= digitCount) break;  // only zeros remain
            continue;
        }
        if (magnitude > (limit - d) / 10) overflow = true;
        else magnitude = magnitude * 10 + d;
    }
    for (int64_t k = std::max<int64_t>(scanned.pointAt, 0); k < digitCount; ++k)
        if (scanned.digits[size_t(k)] != '0') overflow = true;  // decimals an integer cannot hold
    if (overflow) return Outcome::kOverflow;
    result = scanned.negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return Outcome::kOk;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i] >= u'A' && a[i] <= u'Z' ? char16_t(a[i] + 32) : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] + 32) : b[i];
        if (x != char16_t(y)) return false;
    }
    return true;
}

template<class F>
Outcome ParseReal(const String* text, NumberStyles style, const CultureInfo* culture, F& result) {
    result = 0;
    if (!text) return Outcome::kFormat;
    if (!culture) culture = CultureInfo::get_CurrentCulture().get();
    std::u16string_view s = text->View();
    std::u16string_view trimmed = s;
    while (!trimmed.empty() && IsWhite(trimmed.front()) && Has(style, NumberStyles::AllowLeadingWhite))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && IsWhite(trimmed.back()) && Has(style, NumberStyles::AllowTrailingWhite))
        trimmed.remove_suffix(1);
    if (EqualsIgnoringAsciiCase(trimmed, "nan")) return result = std::numeric_limits<F>::quiet_NaN(), Outcome::kOk;
    if (EqualsIgnoringAsciiCase(trimmed, "infinity") || EqualsIgnoringAsciiCase(trimmed, "+infinity"))
        return result = std::numeric_limits<F>::infinity(), Outcome::kOk;
    if (EqualsIgnoringAsciiCase(trimmed, "-infinity")) return result = -std::numeric_limits<F>::infinity(), Outcome::kOk;
    Scanned scanned;
    if (Has(style, NumberStyles::AllowHexSpecifier) || !Scan(s, style, *culture, scanned)) return Outcome::kFormat;
    int64_t decimals = int64_t(scanned.digits.size()) - (scanned.pointAt - scanned.exponent);
    std::string c = (scanned.negative ? "-" : "") + scanned.digits + "e" + std::to_string(scanned.exponent - decimals);
    static locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
    errno = 0;
    F value;
    if constexpr (sizeof(F) == 4) value = strtof_l(c.c_str(), nullptr, classic);
    else value = strtod_l(c.c_str(), nullptr, classic);
    if (errno == ERANGE && std::isinf(value)) return Outcome::kOverflow;
    result = value;
    return Outcome::kOk;
}

[[noreturn]] void Throw(Outcome outcome, const String* text, const char* typeName) {
    if (!text) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: s");
    if (outcome == Outcome::kOverflow)
        throw sr::Error<OverflowException>(std::string("Value was either too large or too small for ") + typeName + ".");
    throw sr::Error<FormatException>("Input string was not in a correct format.");
}

// A number of type T read from text: a whole one within T's range, or a
// real one; the outcome says why not.
template<class T>
Outcome ParseNumber(const String* text, NumberStyles style, const CultureInfo* culture, T& result) {
    if constexpr (std::is_floating_point_v<T>) {
        return ParseReal(text, style, culture, result);
    } else {
        constexpr uint64_t max = uint64_t(std::numeric_limits<T>::max());
        int64_t v;
        const Outcome o = ParseWhole(text, style, culture, max, max + 1, int(sizeof(T) * 8), v);
        result = T(v);
        return o;
    }
}

template<class T>
T ParseOrThrow(const String* text, NumberStyles style, const CultureInfo* culture, const char* typeName) {
    T v{};
    const Outcome o = ParseNumber(text, style, culture, v);
    if (o != Outcome::kOk) Throw(o, text, typeName);
    return v;
}

template<class T>
bool TryParseNumber(const String* text, NumberStyles style, const CultureInfo* culture, T& result) {
    T v{};
    const bool ok = ParseNumber(text, style, culture, v) == Outcome::kOk;
    result = ok ? v : T(0);
    return ok;
}

}  // namespace

sr::Ref<String> Int32::ToString(int32_t value, std::string_view format, const CultureInfo* culture) {
    return Localized(sr::FormatInteger(value, format, 4), culture);
}

int32_t Int32::Parse(const String* text, NumberStyles style, const CultureInfo* culture) {
    return ParseOrThrow<int32_t>(text, style, culture, "an Int32");
}

bool Int32::TryParse(const String* text, int32_t& result) {
    return TryParse(text, NumberStyles::Integer, nullptr, result);
}

bool Int32::TryParse(const String* text, NumberStyles style, const CultureInfo* culture, int32_t& result) {
    return TryParseNumber(text, style, culture, result);
}

sr::Ref<String> Int64::ToString(int64_t value, std::string_view format, const CultureInfo* culture) {
    return Localized(sr::FormatInteger(value, format, 8), culture);
}

int64_t Int64::Parse(const String* text, NumberStyles style, const CultureInfo* culture) {
    return ParseOrThrow<int64_t>(text, style, culture, "an Int64");
}

bool Int64::TryParse(const String* text, int64_t& result) {
    return TryParse(text, NumberStyles::Integer, nullptr, result);
}

bool Int64::TryParse(const String* text, NumberStyles style, const CultureInfo* culture, int64_t& result) {
    return TryParseNumber(text, style, culture, result);
}

sr::Ref<String> Single::ToString(float value, std::string_view format, const CultureInfo* culture) {
    return Localized(sr::FormatFloat(value, format), culture);
}

float Single::Parse(const String* text, NumberStyles style, const CultureInfo* culture) {
    return ParseOrThrow<float>(text, style, culture, "a Single");
}

bool Single::TryParse(const String* text, float& result) {
    return TryParse(text, kFloatStyle, nullptr, result);
}

bool Single::TryParse(const String* text, NumberStyles style, const CultureInfo* culture, float& result) {
    return TryParseNumber(text, style, culture, result);
}

sr::Ref<String> Double::ToString(double value, std::string_view format, const CultureInfo* culture) {
    return Localized(sr::FormatDouble(value, format), culture);
}

double Double::Parse(const String* text, NumberStyles style, const CultureInfo* culture) {
    return ParseOrThrow<double>(text, style, culture, "a Double");
}

bool Double::TryParse(const String* text, double& result) {
    return TryParse(text, kFloatStyle, nullptr, result);
}

bool Double::TryParse(const String* text, NumberStyles style, const CultureInfo* culture, double& result) {
    return TryParseNumber(text, style, culture, result);
}

sr::Ref<String> Boolean::ToString(bool value) { return String::FromUtf8(value ? "True" : "False"); }

}  // namespace System
