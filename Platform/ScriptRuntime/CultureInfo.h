#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/StringComparison.h"

namespace System::Globalization {

// A culture name ICU has no data for.
class CultureNotFoundException : public ArgumentException {
    SR_CLASS_IN("System.Globalization", CultureNotFoundException, ArgumentException);
};

// A culture: its name, the symbols of its numbers, its date and time
// patterns, and (through the functions below) its case mapping and
// collation. Cultures are shared and read-only. The invariant culture has
// the empty name, a point for decimals, "," between groups and the
// "MM/dd/yyyy HH:mm:ss" general date pattern; the current culture of a run
// starts as "en-US".
class CultureInfo final : public Object {
    SR_CLASS_IN("System.Globalization", CultureInfo, Object);

public:
    // Any name ICU knows ("tr-TR", "de", "pt_BR"); the empty name is the
    // invariant culture. CultureNotFoundException for any other name,
    // ArgumentNullException for null.
    static sr::Ref<CultureInfo> GetCultureInfo(const String* name);
    static sr::Ref<CultureInfo> GetCultureInfo(std::string_view name);
    static sr::Ref<CultureInfo> get_InvariantCulture();
    static sr::Ref<CultureInfo> get_CurrentCulture();
    // ArgumentNullException for null.
    static void set_CurrentCulture(CultureInfo* culture);

    // The name as a language tag ("en-US", also when asked for as "en_us"),
    // the empty text for the invariant culture.
    sr::Ref<String> get_Name() const;
    sr::Ref<String> ToString() const override { return get_Name(); }
    bool IsInvariant() const { return m_Invariant; }

    // The ICU locale id ("en_US"; "" for the invariant culture).
    const std::string& LocaleId() const { return m_LocaleId; }
    const std::u16string& DecimalSeparator() const { return m_DecimalSeparator; }
    const std::u16string& GroupSeparator() const { return m_GroupSeparator; }
    const std::u16string& NegativeSign() const { return m_NegativeSign; }
    // In the custom date format letters ("M/d/yyyy", "h:mm:ss tt").
    const std::u16string& ShortDatePattern() const { return m_ShortDate; }
    const std::u16string& LongDatePattern() const { return m_LongDate; }
    const std::u16string& ShortTimePattern() const { return m_ShortTime; }
    const std::u16string& LongTimePattern() const { return m_LongTime; }
    // "/" and ":" in a custom date format stand for these.
    const std::u16string& DateSeparator() const { return m_DateSeparator; }
    const std::u16string& TimeSeparator() const { return m_TimeSeparator; }
    // January first; Sunday first.
    const std::u16string& MonthName(int month) const { return m_Months[size_t(month - 1)]; }
    const std::u16string& AbbreviatedMonthName(int month) const { return m_ShortMonths[size_t(month - 1)]; }
    const std::u16string& DayName(int dayOfWeek) const { return m_Days[size_t(dayOfWeek)]; }
    const std::u16string& AbbreviatedDayName(int dayOfWeek) const { return m_ShortDays[size_t(dayOfWeek)]; }
    const std::u16string& AMDesignator() const { return m_AM; }
    const std::u16string& PMDesignator() const { return m_PM; }

private:
    static sr::Ref<CultureInfo> Make(std::string name, std::string localeId, bool invariant);

    std::string m_Name;
    std::string m_LocaleId;
    bool m_Invariant = false;
    std::u16string m_DecimalSeparator, m_GroupSeparator, m_NegativeSign;
    std::u16string m_ShortDate, m_LongDate, m_ShortTime, m_LongTime;
    std::u16string m_DateSeparator, m_TimeSeparator, m_AM, m_PM;
    std::vector<std::u16string> m_Months, m_ShortMonths, m_Days, m_ShortDays;
};

}  // namespace System::Globalization

namespace sr {

using System::Globalization::CultureInfo;

// Case mapping. By culture (null: the current culture): each character
// maps to one, with the culture's rules ("tr-TR" maps "i" to "İ" and "I" to
// "ı"). Invariant: the simple Unicode mapping of each code point, whatever
// the current culture.
std::u16string ToUpper(std::u16string_view text, const CultureInfo* culture = nullptr);
std::u16string ToLower(std::u16string_view text, const CultureInfo* culture = nullptr);
std::u16string ToUpperInvariant(std::u16string_view text);
std::u16string ToLowerInvariant(std::u16string_view text);
// The same for script strings; a null string throws ArgumentNullException.
Ref<System::String> ToUpper(const System::String* text, const CultureInfo* culture = nullptr);
Ref<System::String> ToLower(const System::String* text, const CultureInfo* culture = nullptr);
Ref<System::String> ToUpperInvariant(const System::String* text);
Ref<System::String> ToLowerInvariant(const System::String* text);

// Comparison by a culture's collation (null: the current culture):
// negative, zero or positive; what the collation ignores counts for
// nothing, and ignoring case leaves letters and accents.
int CultureCompare(const CultureInfo* culture, std::u16string_view a, std::u16string_view b, bool ignoreCase);
bool CultureStartsWith(const CultureInfo* culture, std::u16string_view text, std::u16string_view prefix,
                       bool ignoreCase);
// -1 when value is not in text; an empty value is found at 0.
int CultureIndexOf(const CultureInfo* culture, std::u16string_view text, std::u16string_view value, bool ignoreCase);

// The culture side of String's operations under the four culture
// comparison values: the current culture for CurrentCulture*, the invariant
// one for InvariantCulture*; installed as CultureCompareHook when the core
// library registers (StringComparison.h).
int32_t CultureStringOperation(CultureOperation operation, std::u16string_view text, std::u16string_view value,
                               System::StringComparison comparison);

}  // namespace sr
