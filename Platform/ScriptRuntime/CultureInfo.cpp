#include "Platform/ScriptRuntime/CultureInfo.h"

#include <map>
#include <mutex>

#include "Platform/ScriptRuntime/Icu.h"

namespace System::Globalization {

namespace {

// ICU's date pattern letters into the custom format's: a one- or two-letter
// year reads with four digits, "a" is the AM/PM designator, "E" the day
// name and "L" the stand-alone month; quoted text stays as it is.
std::u16string FromIcuPattern(std::u16string_view icu) {
    std::u16string out;
    for (size_t i = 0; i < icu.size();) {
        char16_t c = icu[i];
        if (c == u'\'') {
            size_t end = icu.find(u'\'', i + 1);
            if (end == std::u16string_view::npos) end = icu.size() - 1;
            out.append(icu.substr(i, end - i + 1));
            i = end + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < icu.size() && icu[i + run] == c) ++run;
        switch (c) {
        case u'y': out += run == 2 || run == 1 ? u"yyyy" : std::u16string(run, u'y'); break;
        case u'a': out += u"tt"; break;
        case u'E': case u'c': out += run >= 4 ? u"dddd" : u"ddd"; break;
        case u'L': out += std::u16string(run, u'M'); break;
        // ICU puts narrow and plain no-break spaces before the AM/PM
        // designator; text compared with typed text reads better with a
        // plain space.
        case u'\u202F': case u'\u00A0': out += std::u16string(run, u' '); break;
        default: out += std::u16string(run, c); break;
        }
        i += run;
    }
    return out;
}

// The text between the first two fields of a pattern ("." in "dd.MM.yyyy").
std::u16string SeparatorIn(std::u16string_view pattern, std::u16string_view fallback) {
    size_t first = pattern.find_first_of(u"dMyHhms");
    if (first == std::u16string_view::npos) return std::u16string(fallback);
    size_t end = pattern.find_first_not_of(pattern[first], first);
    size_t next = end == std::u16string_view::npos ? end : pattern.find_first_of(u"dMyHhms", end);
    if (next == std::u16string_view::npos || pattern.substr(end, next - end).find(u'\'') != std::u16string_view::npos)
        return std::u16string(fallback);
    return std::u16string(pattern.substr(end, next - end));
}

}  // namespace

sr::Ref<CultureInfo> CultureInfo::Make(std::string name, std::string localeId, bool invariant) {
    sr::Ref<CultureInfo> c = sr::New<CultureInfo>();
    c->m_Name = std::move(name);
    c->m_LocaleId = std::move(localeId);
    c->m_Invariant = invariant;
    if (invariant) {
        c->m_DecimalSeparator = u".";
        c->m_GroupSeparator = u",";
        c->m_NegativeSign = u"-";
        c->m_ShortDate = u"MM/dd/yyyy";
        c->m_LongDate = u"dddd, dd MMMM yyyy";
        c->m_ShortTime = u"HH:mm";
        c->m_LongTime = u"HH:mm:ss";
        c->m_DateSeparator = u"/";
        c->m_TimeSeparator = u":";
        c->m_Months = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                       u"July",    u"August",   u"September", u"October", u"November", u"December"};
        c->m_ShortMonths = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                            u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
        c->m_Days = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
        c->m_ShortDays = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
        c->m_AM = u"AM";
        c->m_PM = u"PM";
        return c;
    }
    sr::icu::NumberSymbols symbols = sr::icu::GetNumberSymbols(c->m_LocaleId);
    c->m_DecimalSeparator = symbols.decimalSeparator;
    c->m_GroupSeparator = symbols.groupSeparator;
    c->m_NegativeSign = symbols.minusSign;
    sr::icu::DatePatterns patterns = sr::icu::GetDatePatterns(c->m_LocaleId);
    c->m_ShortDate = FromIcuPattern(patterns.shortDate);
    c->m_LongDate = FromIcuPattern(patterns.longDate);
    c->m_ShortTime = FromIcuPattern(patterns.shortTime);
    c->m_LongTime = FromIcuPattern(patterns.longTime);
    c->m_DateSeparator = SeparatorIn(c->m_ShortDate, u"/");
    c->m_TimeSeparator = SeparatorIn(c->m_LongTime, u":");
    c->m_Months = patterns.months;
    c->m_ShortMonths = patterns.shortMonths;
    c->m_Days = patterns.days;
    c->m_ShortDays = patterns.shortDays;
    c->m_AM = patterns.am;
    c->m_PM = patterns.pm;
    return c;
}

sr::Ref<CultureInfo> CultureInfo::GetCultureInfo(const String* name) {
    if (!name) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: name");
    return GetCultureInfo(name->ToUtf8());
}

sr::Ref<CultureInfo> CultureInfo::GetCultureInfo(std::string_view name) {
    if (name.empty()) return get_InvariantCulture();
    // Kept for the run: a name asked for again gets the same culture.
    static std::mutex mutex;
    static auto* cultures = new std::map<std::string, sr::Ref<CultureInfo>, std::less<>>();
    std::lock_guard lock(mutex);
    auto it = cultures->find(name);
    if (it != cultures->end()) return it->second;
    std::string localeId;
    if (!sr::icu::FindLocale(name, localeId))
        throw sr::Error<CultureNotFoundException>("No culture is known by the name \"" + std::string(name) +
                                                  "\".\nParameter name: name");
    // The name reads as a language tag whatever the spelling asked for
    // ("pt_br" is "pt-BR").
    std::string canonical = localeId.find('@') == std::string::npos ? localeId : std::string(name);
    for (char& ch : canonical)
        if (ch == '_') ch = '-';
    sr::Ref<CultureInfo> culture = Make(std::move(canonical), localeId, false);
    cultures->emplace(std::string(name), culture);
    return culture;
}

sr::Ref<CultureInfo> CultureInfo::get_InvariantCulture() {
    static auto* invariant = new sr::Ref<CultureInfo>(Make("", "", true));
    return *invariant;
}

namespace {
sr::Ref<CultureInfo>& Current() {
    static auto* current = new sr::Ref<CultureInfo>(CultureInfo::GetCultureInfo(std::string_view("en-US")));
    return *current;
}
}  // namespace

sr::Ref<CultureInfo> CultureInfo::get_CurrentCulture() { return Current(); }

void CultureInfo::set_CurrentCulture(CultureInfo* culture) {
    if (!culture) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: value");
    Current() = sr::Ref<CultureInfo>(culture);
}

sr::Ref<String> CultureInfo::get_Name() const { return String::FromUtf8(m_Name); }

}  // namespace System::Globalization

namespace sr {

namespace {

const CultureInfo* OrCurrent(const CultureInfo* culture) {
    return culture ? culture : CultureInfo::get_CurrentCulture().get();
}

// The culture's mapping when it keeps every character one character (it
// does but for the few letters that map to two, like "ß" to "SS"); those
// keep the simple mapping.
template<class Full, class Simple>
std::u16string OneForOne(std::u16string_view text, const CultureInfo* culture, Full full, Simple simple) {
    culture = OrCurrent(culture);
    if (culture->IsInvariant()) return simple(text);
    std::u16string mapped = full(text, culture->LocaleId());
    if (mapped.size() == text.size()) return mapped;
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = (i + 1 < text.size() && (text[i] & 0xFC00) == 0xD800 && (text[i + 1] & 0xFC00) == 0xDC00) ? 2 : 1;
        std::u16string_view one = text.substr(i, n);
        std::u16string m = full(one, culture->LocaleId());
        out += m.size() == n ? m : simple(one);
        i += n;
    }
    return out;
}

Ref<System::String> Checked(const System::String* text, std::u16string (*map)(std::u16string_view)) {
    if (!text) throw Error<System::ArgumentNullException>("Value cannot be null.\nParameter name: text");
    return System::String::New(map(text->View()));
}

}  // namespace

std::u16string ToUpper(std::u16string_view text, const CultureInfo* culture) {
    return OneForOne(text, culture, icu::ToUpper, icu::ToUpperSimple);
}

std::u16string ToLower(std::u16string_view text, const CultureInfo* culture) {
    return OneForOne(text, culture, icu::ToLower, icu::ToLowerSimple);
}

std::u16string ToUpperInvariant(std::u16string_view text) { return icu::ToUpperSimple(text); }

std::u16string ToLowerInvariant(std::u16string_view text) { return icu::ToLowerSimple(text); }

Ref<System::String> ToUpper(const System::String* text, const CultureInfo* culture) {
    if (!text) throw Error<System::ArgumentNullException>("Value cannot be null.\nParameter name: text");
    return System::String::New(ToUpper(text->View(), culture));
}

Ref<System::String> ToLower(const System::String* text, const CultureInfo* culture) {
    if (!text) throw Error<System::ArgumentNullException>("Value cannot be null.\nParameter name: text");
    return System::String::New(ToLower(text->View(), culture));
}

Ref<System::String> ToUpperInvariant(const System::String* text) { return Checked(text, icu::ToUpperSimple); }

Ref<System::String> ToLowerInvariant(const System::String* text) { return Checked(text, icu::ToLowerSimple); }

int CultureCompare(const CultureInfo* culture, std::u16string_view a, std::u16string_view b, bool ignoreCase) {
    return icu::Compare(OrCurrent(culture)->LocaleId(), a, b, ignoreCase);
}

bool CultureStartsWith(const CultureInfo* culture, std::u16string_view text, std::u16string_view prefix,
                       bool ignoreCase) {
    return icu::StartsWith(OrCurrent(culture)->LocaleId(), text, prefix, ignoreCase);
}

int CultureIndexOf(const CultureInfo* culture, std::u16string_view text, std::u16string_view value, bool ignoreCase) {
    return icu::IndexOf(OrCurrent(culture)->LocaleId(), text, value, ignoreCase);
}

int32_t CultureStringOperation(CultureOperation operation, std::u16string_view text, std::u16string_view value,
                               System::StringComparison comparison) {
    using System::StringComparison;
    const bool invariant =
        comparison == StringComparison::InvariantCulture || comparison == StringComparison::InvariantCultureIgnoreCase;
    const bool ignoreCase = comparison == StringComparison::CurrentCultureIgnoreCase ||
                            comparison == StringComparison::InvariantCultureIgnoreCase;
    const sr::Ref<CultureInfo> culture =
        invariant ? CultureInfo::get_InvariantCulture() : CultureInfo::get_CurrentCulture();
    const std::string& locale = culture->LocaleId();
    switch (operation) {
    case CultureOperation::kCompare: return icu::Compare(locale, text, value, ignoreCase);
    case CultureOperation::kStartsWith: return icu::StartsWith(locale, text, value, ignoreCase) ? 1 : 0;
    case CultureOperation::kEndsWith: return icu::EndsWith(locale, text, value, ignoreCase) ? 1 : 0;
    case CultureOperation::kIndexOf: return icu::IndexOf(locale, text, value, ignoreCase);
    case CultureOperation::kLastIndexOf: return icu::LastIndexOf(locale, text, value, ignoreCase);
    }
    return OrdinalCultureCompare(operation, text, value, comparison);
}

}  // namespace sr
