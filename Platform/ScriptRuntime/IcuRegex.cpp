#include "Platform/ScriptRuntime/IcuRegex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

namespace sr::icu {

struct RegexProgram::Impl {
    std::unique_ptr<::icu::RegexPattern> pattern;
};

RegexProgram::RegexProgram(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
RegexProgram::~RegexProgram() = default;

std::unique_ptr<RegexProgram> RegexProgram::Compile(std::u16string_view pattern, RegexFlags flags,
                                                    std::string& error) {
    uint32_t bits = UREGEX_UNIX_LINES;
    if (flags.ignoreCase) bits |= UREGEX_CASE_INSENSITIVE;
    if (flags.multiline) bits |= UREGEX_MULTILINE;
    if (flags.dotAll) bits |= UREGEX_DOTALL;
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    ::icu::UnicodeString text(pattern.data(), int32_t(pattern.size()));
    auto impl = std::make_unique<Impl>();
    impl->pattern.reset(::icu::RegexPattern::compile(text, bits, where, status));
    if (U_FAILURE(status) || !impl->pattern) {
        error = std::string(u_errorName(status)) + " at offset " + std::to_string(where.offset);
        return nullptr;
    }
    return std::unique_ptr<RegexProgram>(new RegexProgram(std::move(impl)));
}

int32_t RegexProgram::GroupCount() const {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<::icu::RegexMatcher> matcher(m_Impl->pattern->matcher(status));
    return U_SUCCESS(status) ? matcher->groupCount() : 0;
}

int32_t RegexProgram::GroupNumber(std::u16string_view name) const {
    UErrorCode status = U_ZERO_ERROR;
    ::icu::UnicodeString text(name.data(), int32_t(name.size()));
    int32_t number = m_Impl->pattern->groupNumberFromName(text, status);
    return U_SUCCESS(status) ? number : -1;
}

namespace {

// The spans of the matcher's last match.
bool ReadSpans(::icu::RegexMatcher& matcher, std::vector<RegexSpan>& spans) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t groups = matcher.groupCount();
    spans.assign(size_t(groups) + 1, RegexSpan{});
    for (int32_t g = 0; g <= groups; ++g) {
        spans[size_t(g)].start = matcher.start(g, status);
        spans[size_t(g)].end = matcher.end(g, status);
    }
    return U_SUCCESS(status);
}

}  // namespace

bool RegexProgram::Find(std::u16string_view text, int32_t start, std::vector<RegexSpan>& spans) const {
    std::vector<std::vector<RegexSpan>> found = FindAll(text, start, 1);
    if (found.empty()) return false;
    spans = std::move(found.front());
    return true;
}

std::vector<std::vector<RegexSpan>> RegexProgram::FindAll(std::u16string_view text, int32_t start,
                                                          int32_t limit) const {
    std::vector<std::vector<RegexSpan>> found;
    UErrorCode status = U_ZERO_ERROR;
    // The matcher reads the caller's text in place.
    ::icu::UnicodeString input(false, text.data(), int32_t(text.size()));
    std::unique_ptr<::icu::RegexMatcher> matcher(m_Impl->pattern->matcher(input, status));
    const int32_t length = int32_t(text.size());
    for (int32_t at = start; U_SUCCESS(status) && at >= 0 && at <= length && limit != 0; --limit) {
        if (!matcher->find(at, status) || U_FAILURE(status)) break;
        std::vector<RegexSpan> spans;
        if (!ReadSpans(*matcher, spans)) break;
        at = spans[0].end > spans[0].start ? spans[0].end : spans[0].end + 1;
        found.push_back(std::move(spans));
    }
    return found;
}

}  // namespace sr::icu
