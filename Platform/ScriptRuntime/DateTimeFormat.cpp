// The text forms of System::DateTime: ToString under a standard or custom
// format, ParseExact of the same forms and Parse of the usual ones.
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/DateTime.h"

namespace System {

namespace {

using Globalization::CultureInfo;

const CultureInfo& OrCurrent(const CultureInfo* culture) {
    return culture ? *culture : *CultureInfo::get_CurrentCulture();
}

[[noreturn]] void BadFormat() {
    throw sr::Error<FormatException>("Input string was not in a correct format.");
}

[[noreturn]] void NotADate() {
    throw sr::Error<FormatException>("String was not recognized as a valid DateTime.");
}

// A standard format letter as the custom pattern it stands for; a longer
// format is custom already.
std::u16string Expand(std::u16string_view format, const CultureInfo& c) {
    if (format.size() != 1) return std::u16string(format);
    switch (format[0]) {
    case u'd': return c.ShortDatePattern();
    case u'D': return c.LongDatePattern();
    case u't': return c.ShortTimePattern();
    case u'T': return c.LongTimePattern();
    case u'g': return c.ShortDatePattern() + u" " + c.ShortTimePattern();
    case u'G': return c.ShortDatePattern() + u" " + c.LongTimePattern();
    case u'f': return c.LongDatePattern() + u" " + c.ShortTimePattern();
    case u'F': return c.LongDatePattern() + u" " + c.LongTimePattern();
    case u's': return u"yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case u'u': return u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case u'o': case u'O': return u"yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    default: BadFormat();
    }
}

// One element of a custom pattern: a field letter repeated count times, or
// literal text.
struct Token {
    char16_t letter = 0;  // 0: literal
    int count = 0;
    std::u16string literal;
};

bool IsField(char16_t c) {
    return c == u'd' || c == u'M' || c == u'y' || c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u'f' ||
           c == u'F' || c == u't' || c == u'K';
}

template<class Visit>
void Tokens(std::u16string_view p, const CultureInfo& c, Visit visit) {
    for (size_t i = 0; i < p.size();) {
        char16_t ch = p[i];
        Token t;
        if (ch == u'\'' || ch == u'"') {
            size_t end = p.find(ch, i + 1);
            if (end == std::u16string_view::npos) BadFormat();
            t.literal = p.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (ch == u'\\') {
            if (i + 1 >= p.size()) BadFormat();
            t.literal = p.substr(i + 1, 1);
            i += 2;
        } else if (ch == u'%') {
            ++i;  // the next letter alone, as a field
            continue;
        } else if (ch == u'/') {
            t.literal = c.DateSeparator();
            ++i;
        } else if (ch == u':') {
            t.literal = c.TimeSeparator();
            ++i;
        } else if (IsField(ch)) {
            size_t run = 1;
            while (i + run < p.size() && p[i + run] == ch) ++run;
            if ((ch == u'f' || ch == u'F') && run > 7) BadFormat();
            t.letter = ch;
            t.count = int(run);
            i += run;
        } else {
            t.literal = p.substr(i, 1);
            ++i;
        }
        visit(t);
    }
}

std::u16string Digits(int64_t value, int width) {
    std::string s = std::to_string(value);
    if (int(s.size()) < width) s.insert(0, size_t(width) - s.size(), '0');
    return std::u16string(s.begin(), s.end());
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return sr::ToLowerInvariant(a) == sr::ToLowerInvariant(b);
}

}  // namespace

sr::Ref<String> DateTime::ToString() const { return ToString(nullptr, nullptr); }

sr::Ref<String> DateTime::ToString(const String* format, const CultureInfo* culture) const {
    const CultureInfo& c = OrCurrent(culture);
    std::u16string pattern = Expand(format && format->Length() ? format->View() : u"G", c);
    struct {
        int year, month, day;
    } const date{get_Year(), get_Month(), get_Day()};
    const int dayOfWeek = int(get_DayOfWeek());
    const int hour = get_Hour();
    std::u16string out;
    Tokens(pattern, c, [&](const Token& t) {
        const int n = t.count;
        switch (t.letter) {
        case 0: out += t.literal; break;
        case u'd':
            out += n <= 2 ? Digits(date.day, n) : n == 3 ? c.AbbreviatedDayName(dayOfWeek) : c.DayName(dayOfWeek);
            break;
        case u'M':
            out += n <= 2 ? Digits(date.month, n)
                   : n == 3 ? c.AbbreviatedMonthName(date.month) : c.MonthName(date.month);
            break;
        case u'y': out += n == 1 ? Digits(date.year % 100, 1) : n == 2 ? Digits(date.year % 100, 2) : Digits(date.year, n); break;
        case u'h': out += Digits(hour % 12 == 0 ? 12 : hour % 12, n > 2 ? 2 : n); break;
        case u'H': out += Digits(hour, n > 2 ? 2 : n); break;
        case u'm': out += Digits(get_Minute(), n > 2 ? 2 : n); break;
        case u's': out += Digits(get_Second(), n > 2 ? 2 : n); break;
        case u'f':
        case u'F': {
            std::u16string fraction = Digits(ticks % 10000000, 7).substr(0, size_t(n));
            if (t.letter == u'F')
                while (!fraction.empty() && fraction.back() == u'0') fraction.pop_back();
            out += fraction;
            break;
        }
        case u't': {
            const std::u16string& designator = hour < 12 ? c.AMDesignator() : c.PMDesignator();
            out += n == 1 ? designator.substr(0, 1) : designator;
            break;
        }
        case u'K':
            // The local zone is UTC.
            out += kind == DateTimeKind::Utc ? u"Z" : kind == DateTimeKind::Local ? u"+00:00" : u"";
            break;
        }
    });
    return String::New(out);
}

namespace {

// The date and time that s writes under the custom pattern; loose reads a
// one-digit number where the pattern has two ("3/4/2026" under
// "MM/dd/yyyy"). FormatException for text that does not fit.
DateTime Read(std::u16string_view s, std::u16string_view pattern, const CultureInfo& c, bool loose) {
    size_t i = 0;
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    int twelve = -1;  // the hour as written under "h"
    int pm = -1;
    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetMinutes = 0;  // east of UTC, as "K" read it
    auto number = [&](int minDigits, int maxDigits) {
        int value = 0, k = 0;
        while (k < maxDigits && i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            value = value * 10 + (s[i++] - u'0');
            ++k;
        }
        if (k < (loose && maxDigits == 2 ? 1 : minDigits)) NotADate();
        return value;
    };
    // The index of the longest name the text continues with.
    auto name = [&](const std::u16string& (CultureInfo::*get)(int) const, int from, int count) {
        int found = -1;
        size_t best = 0;
        for (int k = from; k < from + count; ++k) {
            const std::u16string& candidate = (c.*get)(k);
            if (candidate.size() > best && i + candidate.size() <= s.size() &&
                SameIgnoringCase(s.substr(i, candidate.size()), candidate)) {
                found = k;
                best = candidate.size();
            }
        }
        if (found < 0) NotADate();
        i += best;
        return found;
    };
    Tokens(pattern, c, [&](const Token& t) {
        const int n = t.count;
        switch (t.letter) {
        case 0:
            if (s.substr(i, t.literal.size()) != t.literal) NotADate();
            i += t.literal.size();
            break;
        case u'd':
            if (n <= 2) day = number(n, 2);
            else name(n == 3 ? &CultureInfo::AbbreviatedDayName : &CultureInfo::DayName, 0, 7);
            break;
        case u'M':
            if (n <= 2) month = number(n, 2);
            else month = name(n == 3 ? &CultureInfo::AbbreviatedMonthName : &CultureInfo::MonthName, 1, 12);
            break;
        case u'y':
            if (n <= 2) {
                int y = number(n, 2);
                year = y < 50 ? 2000 + y : 1900 + y;
            } else {
                year = number(n, n > 4 ? n : 4);
            }
            break;
        case u'h': twelve = number(n > 2 ? 2 : n, 2); break;
        case u'H': hour = number(n > 2 ? 2 : n, 2); break;
        case u'm': minute = number(n > 2 ? 2 : n, 2); break;
        case u's': second = number(n > 2 ? 2 : n, 2); break;
        case u'f':
        case u'F': {
            size_t start = i;
            int value = number(t.letter == u'f' ? n : 0, n);
            int written = int(i - start);
            fraction = value;
            for (int k = written; k < 7; ++k) fraction *= 10;
            break;
        }
        case u't': {
            std::u16string am = n == 1 ? c.AMDesignator().substr(0, 1) : c.AMDesignator();
            std::u16string pmText = n == 1 ? c.PMDesignator().substr(0, 1) : c.PMDesignator();
            if (!am.empty() && i + am.size() <= s.size() && SameIgnoringCase(s.substr(i, am.size()), am)) {
                pm = 0;
                i += am.size();
            } else if (!pmText.empty() && i + pmText.size() <= s.size() &&
                       SameIgnoringCase(s.substr(i, pmText.size()), pmText)) {
                pm = 1;
                i += pmText.size();
            } else {
                NotADate();
            }
            break;
        }
        case u'K':
            // "Z", an offset "+hh:mm" or nothing; a time with a zone is local.
            if (i < s.size() && s[i] == u'Z') {
                ++i;
                kind = DateTimeKind::Local;
            } else if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
                const int sign = s[i++] == u'-' ? -1 : 1;
                const int hours = number(2, 2);
                if (i >= s.size() || s[i++] != u':') NotADate();
                const int minutes = number(2, 2);
                if (hours > 14 || minutes > 59) NotADate();
                offsetMinutes = sign * (hours * 60 + minutes);
                kind = DateTimeKind::Local;
            }
            break;
        }
    });
    if (i != s.size()) NotADate();
    if (twelve >= 0) {
        if (twelve < 1 || twelve > 12) NotADate();
        hour = twelve % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && hour < 12) {
        hour += 12;
    }
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        NotADate();
    const int64_t ticks = DateTime(year, month, day, hour, minute, second).ticks + fraction -
                          offsetMinutes * TimeSpan::kTicksPerMinute;
    if (ticks < 0 || ticks > DateTime::kMaxTicks) NotADate();
    return DateTime(ticks, kind);
}

// A custom pattern in the culture's standard forms and the sortable and
// round-trip ones, in the order Parse tries them.
std::vector<std::u16string> ParseForms(const CultureInfo& c) {
    std::vector<std::u16string> forms;
    for (const std::u16string& date : {c.ShortDatePattern(), c.LongDatePattern()}) {
        forms.push_back(date + u" " + c.LongTimePattern());
        forms.push_back(date + u" " + c.ShortTimePattern());
        forms.push_back(date);
    }
    for (const char16_t* separator : {u"'T'", u" "}) {
        const std::u16string time = u"yyyy'-'MM'-'dd" + std::u16string(separator) + u"HH':'mm':'ss";
        forms.push_back(time + u"K");
        forms.push_back(time + u"'.'FFFFFFFK");
    }
    forms.push_back(u"yyyy'-'MM'-'dd");
    return forms;
}

std::u16string_view Trimmed(std::u16string_view s) {
    auto space = [](char16_t ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r') || ch == u'\u00A0'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

sr::Ref<String> DateTime::ToString(std::string_view format, const CultureInfo* culture) const {
    return ToString(String::FromUtf8(format).get(), culture);
}

DateTime DateTime::ParseExact(const String* text, const String* format, const CultureInfo* culture) {
    if (!text || !format) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: s");
    const CultureInfo& c = OrCurrent(culture);
    if (format->Length() == 0) BadFormat();
    return Read(text->View(), Expand(format->View(), c), c, false);
}

DateTime DateTime::Parse(const String* text, const CultureInfo* culture) {
    if (!text) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: s");
    DateTime result;
    if (!TryParse(text, culture, result)) NotADate();
    return result;
}

bool DateTime::TryParse(const String* text, const CultureInfo* culture, DateTime& result) {
    result = DateTime();
    if (!text) return false;
    const CultureInfo& c = OrCurrent(culture);
    const std::u16string_view s = Trimmed(text->View());
    for (const std::u16string& form : ParseForms(c)) {
        try {
            result = Read(s, form, c, true);
            return true;
        } catch (const sr::Error<FormatException>&) {
        }
    }
    return false;
}

}  // namespace System
