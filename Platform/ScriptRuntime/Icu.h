#pragma once
#include <string>
#include <string_view>
#include <vector>

// The runtime's one door to ICU: case mapping, collation and the culture
// data of a locale. Only Icu.cpp includes ICU's headers. A locale is an ICU
// locale id ("en_US", "tr_TR"); the empty id is the root locale, which the
// invariant culture uses.
namespace sr::icu {

// The locale id of a culture name ("en-US", "de_DE", "fr"), or false when
// ICU has no data for it: its language (and region, when one is named) must
// be one of the locales ICU ships.
bool FindLocale(std::string_view name, std::string& localeId);

// The locale's full case mapping of the text (Turkish and Azeri dotted and
// dotless i, German sharp s to "SS").
std::u16string ToUpper(std::u16string_view text, const std::string& localeId);
std::u16string ToLower(std::u16string_view text, const std::string& localeId);
// The simple, one-to-one mapping of each code point, the same for every
// locale.
std::u16string ToUpperSimple(std::u16string_view text);
std::u16string ToLowerSimple(std::u16string_view text);

// Comparison by the locale's collation: negative, zero or positive. Ignoring
// case compares at the secondary strength (letters and accents, not case).
// What the collation ignores (a soft hyphen, a zero-width joiner) counts
// for nothing.
int Compare(const std::string& localeId, std::u16string_view a, std::u16string_view b, bool ignoreCase);
// Whether the text starts with something equal to prefix under that collation.
bool StartsWith(const std::string& localeId, std::u16string_view text, std::u16string_view prefix, bool ignoreCase);
// The index of the first match of value in text under that collation, -1
// when there is none; an empty value is found at 0.
int IndexOf(const std::string& localeId, std::u16string_view text, std::u16string_view value, bool ignoreCase);
// Whether the text ends with something equal to suffix under that collation.
bool EndsWith(const std::string& localeId, std::u16string_view text, std::u16string_view suffix, bool ignoreCase);
// The index of the last match of value in text under that collation, -1
// when there is none; an empty value is found at the text's end.
int LastIndexOf(const std::string& localeId, std::u16string_view text, std::u16string_view value, bool ignoreCase);

// The symbols of the locale's decimal numbers.
struct NumberSymbols {
    std::u16string decimalSeparator;
    std::u16string groupSeparator;
    std::u16string minusSign;
};
NumberSymbols GetNumberSymbols(const std::string& localeId);

// The locale's date and time patterns in ICU's pattern letters.
struct DatePatterns {
    std::u16string shortDate;
    std::u16string longDate;
    std::u16string shortTime;
    std::u16string longTime;
    // January first, Sunday first; the morning and afternoon designators.
    std::vector<std::u16string> months, shortMonths, days, shortDays;
    std::u16string am, pm;
};
DatePatterns GetDatePatterns(const std::string& localeId);

}  // namespace sr::icu
