#include "Platform/ScriptRuntime/Icu.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/usearch.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace sr::icu {

namespace {

const std::set<std::string>& AvailableLocales() {
    static const std::set<std::string> locales = [] {
        std::set<std::string> all;
        int32_t n = uloc_countAvailable();
        for (int32_t i = 0; i < n; ++i) all.insert(uloc_getAvailable(i));
        return all;
    }();
    return locales;
}

template<class F>
std::u16string Mapped(std::u16string_view text, F map) {
    std::u16string out(text.size() + 8, u'\0');
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t n = map(out.data(), int32_t(out.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(size_t(n), u'\0');
            continue;
        }
        if (U_FAILURE(status)) return std::u16string(text);
        out.resize(size_t(n));
        return out;
    }
}

template<class F>
std::u16string EachCodePoint(std::u16string_view text, F map) {
    std::u16string out;
    out.reserve(text.size());
    int32_t i = 0;
    const int32_t length = int32_t(text.size());
    while (i < length) {
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        UChar32 m = map(c);
        if (U_IS_BMP(m)) {
            out += char16_t(m);
        } else {
            out += char16_t(U16_LEAD(m));
            out += char16_t(U16_TRAIL(m));
        }
    }
    return out;
}

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// One collator per locale and strength for the run: opening one is costly,
// comparing with a shared one is safe from any thread.
const UCollator* CollatorFor(const std::string& localeId, bool ignoreCase) {
    static std::mutex mutex;
    static auto* collators = new std::map<std::pair<std::string, bool>, std::unique_ptr<UCollator, CollatorCloser>>();
    std::lock_guard lock(mutex);
    auto& slot = (*collators)[{localeId, ignoreCase}];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open(localeId.c_str(), &status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            c = ucol_open("", &status);
        }
        ucol_setStrength(c, ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY);
        slot.reset(c);
    }
    return slot.get();
}

std::u16string DatePattern(const std::string& localeId, UDateFormatStyle time, UDateFormatStyle date) {
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* format = udat_open(time, date, localeId.c_str(), u"UTC", -1, nullptr, 0, &status);
    if (U_FAILURE(status)) return {};
    std::u16string pattern = Mapped({}, [&](UChar* buffer, int32_t size, UErrorCode* s) {
        return udat_toPattern(format, false, buffer, size, s);
    });
    udat_close(format);
    return pattern;
}

}  // namespace

bool FindLocale(std::string_view name, std::string& localeId) {
    std::string tag(name);
    for (char& c : tag)
        if (c == '_') c = '-';
    char buffer[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    int32_t parsed = 0;
    int32_t n = uloc_forLanguageTag(tag.c_str(), buffer, sizeof buffer, &parsed, &status);
    if (U_FAILURE(status) || n <= 0 || parsed != int32_t(tag.size())) return false;
    std::string id(buffer, size_t(n));
    const std::set<std::string>& available = AvailableLocales();
    if (!available.count(id)) {
        // A language ICU knows with a region it has no data of its own for
        // ("en_NL") still names a culture when the region is a real one.
        char language[ULOC_LANG_CAPACITY] = {};
        char country[ULOC_COUNTRY_CAPACITY] = {};
        status = U_ZERO_ERROR;
        uloc_getLanguage(id.c_str(), language, sizeof language, &status);
        uloc_getCountry(id.c_str(), country, sizeof country, &status);
        if (U_FAILURE(status) || !available.count(language)) return false;
        if (country[0] && std::string(uloc_getISO3Country(id.c_str())).empty()) return false;
    }
    localeId = std::move(id);
    return true;
}

std::u16string ToUpper(std::u16string_view text, const std::string& localeId) {
    return Mapped(text, [&](UChar* buffer, int32_t size, UErrorCode* status) {
        return u_strToUpper(buffer, size, text.data(), int32_t(text.size()), localeId.c_str(), status);
    });
}

std::u16string ToLower(std::u16string_view text, const std::string& localeId) {
    return Mapped(text, [&](UChar* buffer, int32_t size, UErrorCode* status) {
        return u_strToLower(buffer, size, text.data(), int32_t(text.size()), localeId.c_str(), status);
    });
}

std::u16string ToUpperSimple(std::u16string_view text) { return EachCodePoint(text, [](UChar32 c) { return u_toupper(c); }); }

std::u16string ToLowerSimple(std::u16string_view text) { return EachCodePoint(text, [](UChar32 c) { return u_tolower(c); }); }

int Compare(const std::string& localeId, std::u16string_view a, std::u16string_view b, bool ignoreCase) {
    UCollationResult r = ucol_strcoll(CollatorFor(localeId, ignoreCase), a.data(), int32_t(a.size()), b.data(),
                                      int32_t(b.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

bool StartsWith(const std::string& localeId, std::u16string_view text, std::u16string_view prefix, bool ignoreCase) {
    const UCollator* collator = CollatorFor(localeId, ignoreCase);
    // The shortest head of the text that collates equal to the prefix; a
    // longer head may only add what the collation ignores.
    for (size_t k = 0; k <= text.size(); ++k) {
        if (k > 0 && k < text.size() && U16_IS_TRAIL(text[k])) continue;
        if (ucol_strcoll(collator, text.data(), int32_t(k), prefix.data(), int32_t(prefix.size())) == UCOL_EQUAL)
            return true;
    }
    return false;
}

bool EndsWith(const std::string& localeId, std::u16string_view text, std::u16string_view suffix, bool ignoreCase) {
    const UCollator* collator = CollatorFor(localeId, ignoreCase);
    // The shortest tail of the text that collates equal to the suffix.
    for (size_t k = 0; k <= text.size(); ++k) {
        const size_t start = text.size() - k;
        if (start > 0 && start < text.size() && U16_IS_TRAIL(text[start])) continue;
        if (ucol_strcoll(collator, text.data() + start, int32_t(k), suffix.data(), int32_t(suffix.size())) ==
            UCOL_EQUAL)
            return true;
    }
    return false;
}

namespace {

// The first or last match of value in text under the locale's collation.
int Search(const std::string& localeId, std::u16string_view text, std::u16string_view value, bool ignoreCase,
           bool last) {
    UErrorCode status = U_ZERO_ERROR;
    UStringSearch* search = usearch_openFromCollator(value.data(), int32_t(value.size()), text.data(),
                                                     int32_t(text.size()),
                                                     const_cast<UCollator*>(CollatorFor(localeId, ignoreCase)),
                                                     nullptr, &status);
    if (U_FAILURE(status)) return -1;
    int32_t at = last ? usearch_last(search, &status) : usearch_first(search, &status);
    usearch_close(search);
    return U_FAILURE(status) || at == USEARCH_DONE ? -1 : int(at);
}

}  // namespace

int IndexOf(const std::string& localeId, std::u16string_view text, std::u16string_view value, bool ignoreCase) {
    if (value.empty()) return 0;
    if (text.empty()) return -1;
    return Search(localeId, text, value, ignoreCase, false);
}

int LastIndexOf(const std::string& localeId, std::u16string_view text, std::u16string_view value, bool ignoreCase) {
    if (value.empty()) return int(text.size());
    if (text.empty()) return -1;
    return Search(localeId, text, value, ignoreCase, true);
}

NumberSymbols GetNumberSymbols(const std::string& localeId) {
    NumberSymbols symbols{u".", u",", u"-"};
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat* format = unum_open(UNUM_DECIMAL, nullptr, 0, localeId.c_str(), nullptr, &status);
    if (U_FAILURE(status)) return symbols;
    auto symbol = [&](UNumberFormatSymbol which, std::u16string& into) {
        std::u16string text = Mapped({}, [&](UChar* buffer, int32_t size, UErrorCode* s) {
            return unum_getSymbol(format, which, buffer, size, s);
        });
        if (!text.empty()) into = text;
    };
    symbol(UNUM_DECIMAL_SEPARATOR_SYMBOL, symbols.decimalSeparator);
    symbol(UNUM_GROUPING_SEPARATOR_SYMBOL, symbols.groupSeparator);
    symbol(UNUM_MINUS_SIGN_SYMBOL, symbols.minusSign);
    unum_close(format);
    return symbols;
}

DatePatterns GetDatePatterns(const std::string& localeId) {
    DatePatterns p;
    p.shortDate = DatePattern(localeId, UDAT_NONE, UDAT_SHORT);
    p.longDate = DatePattern(localeId, UDAT_NONE, UDAT_LONG);
    p.shortTime = DatePattern(localeId, UDAT_SHORT, UDAT_NONE);
    p.longTime = DatePattern(localeId, UDAT_MEDIUM, UDAT_NONE);
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* format = udat_open(UDAT_SHORT, UDAT_SHORT, localeId.c_str(), u"UTC", -1, nullptr, 0, &status);
    if (U_FAILURE(status)) return p;
    auto symbols = [&](UDateFormatSymbolType type, int32_t from, int32_t count) {
        std::vector<std::u16string> names;
        for (int32_t i = from; i < from + count; ++i)
            names.push_back(Mapped({}, [&](UChar* buffer, int32_t size, UErrorCode* s) {
                return udat_getSymbols(format, type, i, buffer, size, s);
            }));
        return names;
    };
    // ICU counts weekdays from 1 (Sunday).
    p.months = symbols(UDAT_MONTHS, 0, 12);
    p.shortMonths = symbols(UDAT_SHORT_MONTHS, 0, 12);
    p.days = symbols(UDAT_WEEKDAYS, 1, 7);
    p.shortDays = symbols(UDAT_SHORT_WEEKDAYS, 1, 7);
    std::vector<std::u16string> ampm = symbols(UDAT_AM_PMS, 0, 2);
    p.am = ampm[0];
    p.pm = ampm[1];
    udat_close(format);
    return p;
}

}  // namespace sr::icu
