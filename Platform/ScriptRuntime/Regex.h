#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/IcuRegex.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::Text::RegularExpressions {

// IgnoreCase folds case the same way for every culture, so CultureInvariant
// changes nothing; Compiled is accepted and changes nothing either.
SR_FLAGS_CLASS(RegexOptions, int32_t, "System.Text.RegularExpressions", None = 0, IgnoreCase = 1, Multiline = 2,
               Compiled = 8, Singleline = 16, CultureInvariant = 512);

class Regex;
class Match;
using MatchRef = sr::Ref<Match>;
using MatchEvaluator = sr::Delegate<sr::Ref<String>(MatchRef)>;

// One capture group of a match.
class Group : public Object {
    SR_CLASS_IN("System.Text.RegularExpressions", Group, Object);

public:
    bool get_Success() const { return m_Index >= 0; }
    // 0 and 0 for a group that took no part.
    int32_t get_Index() const { return m_Index < 0 ? 0 : m_Index; }
    int32_t get_Length() const { return m_Length; }
    // The matched text; "" for a group that took no part.
    sr::Ref<String> get_Value() const;
    // The group's name, or its number as text.
    sr::Ref<String> get_Name() const { return name; }
    sr::Ref<String> ToString() const override { return get_Value(); }

    static sr::Ref<Group> Make(const sr::Ref<String>& input, const sr::Ref<String>& name, int32_t index,
                               int32_t length);

protected:
    void Set(const sr::Ref<String>& input, const sr::Ref<String>& groupName, int32_t index, int32_t length);
    const String* Input() const { return text.get(); }

private:
    SR_PRIVATE_FIELD(sr::Ref<String>, text);
    SR_PRIVATE_FIELD(sr::Ref<String>, name);
    int32_t m_Index = -1;
    int32_t m_Length = 0;
};

// The groups of a match by number (0 is the whole match) and by name; a
// number or name the pattern lacks gives a group that did not succeed.
class GroupCollection final : public Object {
    SR_CLASS_IN("System.Text.RegularExpressions", GroupCollection, Object);

public:
    int32_t get_Count() const { return int32_t(m_Groups.size()); }
    sr::Ref<Group> get_Item(int32_t number) const;
    sr::Ref<Group> get_Item(const String* name) const;
    sr::Ref<Group> operator[](int32_t number) const { return get_Item(number); }
    auto begin() const { return m_Groups.begin(); }
    auto end() const { return m_Groups.end(); }

    void VisitReferences(sr::RefVisitor& visitor) const override;

private:
    friend class Regex;
    SR_PRIVATE_FIELD(sr::Ref<Regex>, regex);
    std::vector<sr::Ref<Group>> m_Groups;
};

// A match: the whole match as a group, its groups, and the next match.
class Match final : public Group {
    SR_CLASS_IN("System.Text.RegularExpressions", Match, Group);

public:
    // The failed match.
    static MatchRef Empty();
    sr::Ref<GroupCollection> get_Groups() const { return groups; }
    // The next match in the same text: from where this one ended, one
    // further when it was empty.
    MatchRef NextMatch() const;

private:
    friend class Regex;
    SR_PRIVATE_FIELD(sr::Ref<Regex>, regex);
    SR_PRIVATE_FIELD(sr::Ref<GroupCollection>, groups);
};

// Every match of a text, in order.
class MatchCollection final : public Object {
    SR_CLASS_IN("System.Text.RegularExpressions", MatchCollection, Object);

public:
    int32_t get_Count() const { return int32_t(m_Matches.size()); }
    // ArgumentOutOfRangeException outside 0 to Count - 1.
    MatchRef get_Item(int32_t index) const;
    MatchRef operator[](int32_t index) const { return get_Item(index); }
    auto begin() const { return m_Matches.begin(); }
    auto end() const { return m_Matches.end(); }

    void VisitReferences(sr::RefVisitor& visitor) const override;

private:
    friend class Regex;
    std::vector<MatchRef> m_Matches;
};

// A regular expression. Groups are numbered the unnamed ones first, from 1
// in the order they open, then the named ones (not as ICU numbers them). A
// replacement text may name groups as "$1", "${name}" or "${1}", the whole
// match as "$0" or "$&", the text before and after it as "$`" and "$'",
// the last group as "$+", the whole input as "$_", and a dollar sign as
// "$$"; anything else stays as written. A null input, pattern, replacement
// or evaluator throws ArgumentNullException.
class Regex final : public Object {
    SR_CLASS_IN("System.Text.RegularExpressions", Regex, Object);

public:
    using StringArray = sr::Ref<sr::Array<sr::Ref<String>>>;

    // ArgumentException for a malformed pattern, ArgumentOutOfRange-
    // Exception for options outside RegexOptions.
    static sr::Ref<Regex> New(const String* pattern, RegexOptions options = RegexOptions::None);
    ~Regex() override;

    bool IsMatch(const String* input) const;
    MatchRef Match(const String* input) const;
    // The first match at or after startat (0 to the input's length).
    MatchRef Match(const String* input, int32_t startat) const;
    sr::Ref<MatchCollection> Matches(const String* input) const;
    sr::Ref<String> Replace(const String* input, const String* replacement) const;
    sr::Ref<String> Replace(const String* input, MatchEvaluator* evaluator) const;
    // The texts between the matches, each followed by the texts of the
    // match's groups that succeeded, in number order; no match gives the
    // input itself.
    StringArray Split(const String* input) const;

    static bool IsMatch(const String* input, const String* pattern, RegexOptions options = RegexOptions::None);
    static MatchRef Match(const String* input, const String* pattern, RegexOptions options = RegexOptions::None);
    static sr::Ref<MatchCollection> Matches(const String* input, const String* pattern,
                                            RegexOptions options = RegexOptions::None);
    static sr::Ref<String> Replace(const String* input, const String* pattern, const String* replacement,
                                   RegexOptions options = RegexOptions::None);
    static sr::Ref<String> Replace(const String* input, const String* pattern, MatchEvaluator* evaluator,
                                   RegexOptions options = RegexOptions::None);
    static StringArray Split(const String* input, const String* pattern, RegexOptions options = RegexOptions::None);

    RegexOptions get_Options() const { return m_Options; }
    // The pattern.
    sr::Ref<String> ToString() const override { return pattern; }

    // Group numbers, 0 to the last; -1 for a name the pattern lacks.
    int32_t GroupCount() const { return int32_t(m_Groups.size()); }
    int32_t GroupNumberFromName(std::u16string_view name) const;

private:
    friend class Match;
    using Spans = std::vector<sr::icu::RegexSpan>;
    struct GroupInfo {
        int32_t program = 0;  // the group's number in the compiled program
        std::u16string name;  // its number as text when it has none
    };
    MatchRef MakeMatch(const String* input, const Spans& spans) const;
    std::vector<Spans> FindAll(const String* input, int32_t start, int32_t limit) const;
    template<class Append>
    sr::Ref<String> ReplaceEach(const String* input, Append append) const;

    SR_PRIVATE_FIELD(sr::Ref<String>, pattern);
    RegexOptions m_Options = RegexOptions::None;
    std::unique_ptr<sr::icu::RegexProgram> m_Program;
    std::vector<GroupInfo> m_Groups;
};

}  // namespace System::Text::RegularExpressions
