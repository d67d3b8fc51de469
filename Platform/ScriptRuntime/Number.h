#pragma once
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::Globalization {

// What a number's text may hold besides its digits.
enum class NumberStyles : int32_t {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowHexSpecifier = 512,
    Integer = 7,
    HexNumber = 515,
    Number = 111,
    Float = 167,
};
constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) { return NumberStyles(int32_t(a) | int32_t(b)); }

}  // namespace System::Globalization

// The text of numbers under a culture and numbers from text.
//
// ToString takes the formats of sr::FormatDouble and sr::FormatInteger and
// writes them with the culture's decimal separator, group separator and
// minus sign (null: the current culture); the invariant culture writes a
// point, "," and "-". Parse reads the text under the style (white space and
// a leading sign by default, and a decimal point and an exponent for
// floating point) with the culture's symbols: a null text throws
// ArgumentNullException, a malformed one FormatException, one outside the
// type's range OverflowException (an integer with nonzero decimals too).
// TryParse never throws: it answers false and leaves zero.
namespace System {

using Globalization::CultureInfo;
using Globalization::NumberStyles;

// Floating point text without a style: white space, a sign, a decimal
// point, an exponent and group separators.
inline constexpr NumberStyles kFloatStyle = NumberStyles::Float | NumberStyles::AllowThousands;

struct Int32 {
    static sr::Ref<String> ToString(int32_t value, std::string_view format = {}, const CultureInfo* culture = nullptr);
    static int32_t Parse(const String* text, NumberStyles style = NumberStyles::Integer,
                         const CultureInfo* culture = nullptr);
    static int32_t Parse(const String* text, const CultureInfo* culture) {
        return Parse(text, NumberStyles::Integer, culture);
    }
    static bool TryParse(const String* text, int32_t& result);
    static bool TryParse(const String* text, NumberStyles style, const CultureInfo* culture, int32_t& result);
};

struct Int64 {
    static sr::Ref<String> ToString(int64_t value, std::string_view format = {}, const CultureInfo* culture = nullptr);
    static int64_t Parse(const String* text, NumberStyles style = NumberStyles::Integer,
                         const CultureInfo* culture = nullptr);
    static int64_t Parse(const String* text, const CultureInfo* culture) {
        return Parse(text, NumberStyles::Integer, culture);
    }
    static bool TryParse(const String* text, int64_t& result);
    static bool TryParse(const String* text, NumberStyles style, const CultureInfo* culture, int64_t& result);
};

struct Single {
    static sr::Ref<String> ToString(float value, std::string_view format = {}, const CultureInfo* culture = nullptr);
    static float Parse(const String* text, NumberStyles style = kFloatStyle, const CultureInfo* culture = nullptr);
    static float Parse(const String* text, const CultureInfo* culture) { return Parse(text, kFloatStyle, culture); }
    static bool TryParse(const String* text, float& result);
    static bool TryParse(const String* text, NumberStyles style, const CultureInfo* culture, float& result);
};

struct Double {
    static sr::Ref<String> ToString(double value, std::string_view format = {}, const CultureInfo* culture = nullptr);
    static double Parse(const String* text, NumberStyles style = kFloatStyle, const CultureInfo* culture = nullptr);
    static double Parse(const String* text, const CultureInfo* culture) { return Parse(text, kFloatStyle, culture); }
    static bool TryParse(const String* text, double& result);
    static bool TryParse(const String* text, NumberStyles style, const CultureInfo* culture, double& result);
};

struct Boolean {
    // "True" or "False" under every culture.
    static sr::Ref<String> ToString(bool value);
};

}  // namespace System
