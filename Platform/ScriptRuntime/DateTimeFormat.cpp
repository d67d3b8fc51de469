// The text forms of System::DateTime: its calendar parts, ToString under a
// standard or custom format and ParseExact of the same forms.
#include <string>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/CultureInfo.h"

namespace System {

namespace {

using Globalization::CultureInfo;

constexpr int64_t kTicksPerDay = 864000000000LL;

struct Civil {
    int year, month, day;
};

// The proleptic Gregorian date of a day count from 0001-01-01.
Civil FromDays(int64_t days) {
    int64_t y400 = days / 146097, rest = days % 146097;
    int64_t y100 = rest / 36524;
    if (y100 == 4) y100 = 3;
    rest -= y100 * 36524;
    int64_t y4 = rest / 1461;
    rest -= y4 * 1461;
    int64_t y1 = rest / 365;
    if (y1 == 4) y1 = 3;
    rest -= y1 * 365;
    int year = int(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    while (true) {
        int length = kLengths[month] + (month == 1 && leap ? 1 : 0);
        if (rest < length) break;
        rest -= length;
        ++month;
    }
    return {year, month + 1, int(rest) + 1};
}

int DaysInMonth(int year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kLengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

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
    case u'o': case u'O': return u"yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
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
           c == u'F' || c == u't';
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

int32_t DateTime::get_Year() const { return FromDays(ticks / kTicksPerDay).year; }
int32_t DateTime::get_Month() const { return FromDays(ticks / kTicksPerDay).month; }
int32_t DateTime::get_Day() const { return FromDays(ticks / kTicksPerDay).day; }

sr::Ref<String> DateTime::ToString() const { return ToString(nullptr, nullptr); }

sr::Ref<String> DateTime::ToString(const String* format, const CultureInfo* culture) const {
    const CultureInfo& c = OrCurrent(culture);
    std::u16string pattern = Expand(format && format->Length() ? format->View() : u"G", c);
    const Civil date = FromDays(ticks / kTicksPerDay);
    const int dayOfWeek = int((ticks / kTicksPerDay + 1) % 7);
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
        }
    });
    return String::New(out);
}

DateTime DateTime::ParseExact(const String* text, const String* format, const CultureInfo* culture) {
    if (!text || !format) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: s");
    const CultureInfo& c = OrCurrent(culture);
    if (format->Length() == 0) BadFormat();
    std::u16string pattern = Expand(format->View(), c);
    std::u16string_view s = text->View();
    size_t i = 0;
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    int twelve = -1;  // the hour as written under "h"
    int pm = -1;
    auto number = [&](int minDigits, int maxDigits) {
        int value = 0, k = 0;
        while (k < maxDigits && i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            value = value * 10 + (s[i++] - u'0');
            ++k;
        }
        if (k < minDigits) NotADate();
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
        }
    });
    if (i != s.size()) NotADate();
    if (twelve >= 0) {
        if (twelve < 1 || twelve > 12) NotADate();
        hour = twelve % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && hour < 12) {
        hour += 12;
    }
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        NotADate();
    DateTime result(year, month, day, hour, minute, second, DateTimeKind::Unspecified);
    result.ticks += fraction;
    return result;
}

}  // namespace System
