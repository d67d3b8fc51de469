#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The runtime's one door to ICU's regular expressions. Only IcuRegex.cpp
// includes their headers. Patterns and texts are UTF-16, as script strings
// are; positions are UTF-16 indexes. Groups are numbered as ICU numbers
// them: by their opening parentheses, from 1.
namespace sr::icu {

struct RegexFlags {
    bool ignoreCase = false;
    bool multiline = false;  // "^" and "$" at every line
    bool dotAll = false;     // "." matches "\n" too
};

// One group of a match: start and end, both -1 when it took no part.
struct RegexSpan {
    int32_t start = -1;
    int32_t end = -1;
    bool Matched() const { return start >= 0; }
};

class RegexProgram {
public:
    ~RegexProgram();
    RegexProgram(const RegexProgram&) = delete;
    RegexProgram& operator=(const RegexProgram&) = delete;

    // Null and a reason (with the offset of the fault) for a malformed
    // pattern. "\n" is the only line end for ".", "^" and "$".
    static std::unique_ptr<RegexProgram> Compile(std::u16string_view pattern, RegexFlags flags, std::string& error);

    int32_t GroupCount() const;
    // The number of a named group, -1 when there is none of that name.
    int32_t GroupNumber(std::u16string_view name) const;
    // The first match starting at or after start: groups 0 to GroupCount
    // in spans; false when there is none. Safe from any thread.
    bool Find(std::u16string_view text, int32_t start, std::vector<RegexSpan>& spans) const;
    // Up to limit matches (all for a negative limit) from start on: each
    // search begins where the last match ended, one further after an empty
    // match.
    std::vector<std::vector<RegexSpan>> FindAll(std::u16string_view text, int32_t start, int32_t limit) const;

private:
    struct Impl;
    explicit RegexProgram(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace sr::icu
