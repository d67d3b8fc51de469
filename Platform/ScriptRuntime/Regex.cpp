#include "Platform/ScriptRuntime/Regex.h"

#include <algorithm>
#include <string_view>

#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Utf.h"

namespace System::Text::RegularExpressions {

namespace {

constexpr int32_t kKnownOptions = int32_t(RegexOptions::IgnoreCase | RegexOptions::Multiline |
                                          RegexOptions::Compiled | RegexOptions::Singleline |
                                          RegexOptions::CultureInvariant);

const String* Required(const String* value, const char* name) {
    if (!value) sr::ThrowNullArgument(name);
    return value;
}

// The capture groups of a pattern in the order they open: the name of
// each, empty for an unnamed one. Escapes, character classes, quoted runs
// and comments hold no groups.
std::vector<std::u16string> CaptureGroups(std::u16string_view p) {
    std::vector<std::u16string> groups;
    for (size_t i = 0; i < p.size(); ++i) {
        char16_t c = p[i];
        if (c == u'\\') {
            if (i + 1 < p.size() && p[i + 1] == u'Q') {
                size_t end = p.find(u"\\E", i + 2);
                i = end == std::u16string_view::npos ? p.size() : end + 1;
            } else {
                ++i;
            }
        } else if (c == u'[') {
            int depth = 1;
            size_t j = i + 1;
            if (j < p.size() && p[j] == u'^') ++j;
            if (j < p.size() && p[j] == u']') ++j;
            for (; j < p.size() && depth > 0; ++j) {
                if (p[j] == u'\\') ++j;
                else if (p[j] == u'[') ++depth;
                else if (p[j] == u']') --depth;
            }
            i = j - 1;
        } else if (c == u'(') {
            if (i + 1 >= p.size() || p[i + 1] != u'?') {
                groups.emplace_back();
            } else if (i + 2 < p.size() && p[i + 2] == u'#') {
                size_t end = p.find(u')', i);
                i = end == std::u16string_view::npos ? p.size() : end;
            } else if (i + 3 < p.size() && p[i + 2] == u'<' && p[i + 3] != u'=' && p[i + 3] != u'!') {
                size_t end = p.find(u'>', i + 3);
                groups.emplace_back(p.substr(i + 3, end == std::u16string_view::npos ? 0 : end - i - 3));
            }
        }
    }
    return groups;
}

// One token of a replacement text: literal text, or a reference.
struct Token {
    enum Kind { kText, kGroup, kBefore, kAfter, kLastGroup, kInput } kind = kText;
    std::u16string text;
    int32_t group = 0;
};

bool AllDigits(std::u16string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

int32_t Number(std::u16string_view digits) {
    int64_t n = 0;
    for (char16_t c : digits) n = std::min<int64_t>(n * 10 + (c - u'0'), INT32_MAX);
    return int32_t(n);
}

std::vector<Token> ParseReplacement(std::u16string_view r, const Regex& regex) {
    std::vector<Token> tokens;
    auto literal = [&](std::u16string_view text) {
        if (tokens.empty() || tokens.back().kind != Token::kText) tokens.push_back({});
        tokens.back().text += text;
    };
    auto reference = [&](Token::Kind kind, int32_t group = 0) { tokens.push_back({kind, {}, group}); };
    for (size_t i = 0; i < r.size(); ++i) {
        if (r[i] != u'$' || i + 1 >= r.size()) {
            literal(r.substr(i, 1));
            continue;
        }
        const char16_t next = r[i + 1];
        if (next == u'{') {
            size_t close = r.find(u'}', i + 2);
            if (close != std::u16string_view::npos) {
                std::u16string_view name = r.substr(i + 2, close - i - 2);
                int32_t group = AllDigits(name) ? Number(name) : regex.GroupNumberFromName(name);
                if (group >= 0 && group < regex.GroupCount()) {
                    reference(Token::kGroup, group);
                    i = close;
                    continue;
                }
            }
        } else if (next >= u'0' && next <= u'9') {
            size_t end = i + 1;
            while (end < r.size() && r[end] >= u'0' && r[end] <= u'9') ++end;
            int32_t group = Number(r.substr(i + 1, end - i - 1));
            if (group < regex.GroupCount()) {
                reference(Token::kGroup, group);
                i = end - 1;
                continue;
            }
        } else {
            const std::u16string_view kinds = u"$&`'+_";
            size_t k = kinds.find(next);
            if (k != std::u16string_view::npos) {
                static constexpr Token::Kind kKinds[] = {Token::kText,  Token::kGroup,     Token::kBefore,
                                                         Token::kAfter, Token::kLastGroup, Token::kInput};
                if (k == 0) literal(u"$");
                else reference(kKinds[k]);
                ++i;
                continue;
            }
        }
        literal(u"$");
    }
    return tokens;
}

void AppendSpan(std::u16string& out, std::u16string_view text, const sr::icu::RegexSpan& span) {
    if (span.Matched()) out += text.substr(size_t(span.start), size_t(span.end - span.start));
}

}  // namespace

// ---- groups and matches

sr::Ref<String> Group::get_Value() const {
    if (m_Index < 0 || !text) return String::Empty();
    return String::New(text->View().substr(size_t(m_Index), size_t(m_Length)));
}

void Group::Set(const sr::Ref<String>& input, const sr::Ref<String>& groupName, int32_t index, int32_t length) {
    text = input;
    name = groupName;
    m_Index = index;
    m_Length = index < 0 ? 0 : length;
}

sr::Ref<Group> Group::Make(const sr::Ref<String>& input, const sr::Ref<String>& name, int32_t index,
                           int32_t length) {
    sr::Ref<Group> group = sr::New<Group>();
    group->Set(input, name, index, length);
    return group;
}

sr::Ref<Group> GroupCollection::get_Item(int32_t number) const {
    if (number >= 0 && number < get_Count()) return m_Groups[size_t(number)];
    return Group::Make(nullptr, String::Empty(), -1, 0);
}

sr::Ref<Group> GroupCollection::get_Item(const String* name) const {
    int32_t number = regex ? regex->GroupNumberFromName(Required(name, "groupname")->View()) : -1;
    return get_Item(number < 0 ? get_Count() : number);
}

void GroupCollection::VisitReferences(sr::RefVisitor& visitor) const {
    Object::VisitReferences(visitor);
    for (const sr::Ref<Group>& group : m_Groups) visitor.Visit(group.get());
}

MatchRef Match::Empty() {
    MatchRef match = sr::New<Match>();
    match->Set(String::Empty(), sr::Str("0"), -1, 0);
    match->groups = sr::New<GroupCollection>();
    return match;
}

MatchRef Match::NextMatch() const {
    if (!get_Success() || !regex) return Empty();
    int32_t next = get_Index() + get_Length() + (get_Length() == 0 ? 1 : 0);
    if (next > Input()->Length()) return Empty();
    return regex->Match(Input(), next);
}

MatchRef MatchCollection::get_Item(int32_t index) const {
    if (index < 0 || index >= get_Count())
        throw sr::Error<ArgumentOutOfRangeException>("Index was out of range.\nParameter name: i");
    return m_Matches[size_t(index)];
}

void MatchCollection::VisitReferences(sr::RefVisitor& visitor) const {
    Object::VisitReferences(visitor);
    for (const MatchRef& match : m_Matches) visitor.Visit(match.get());
}

// ---- the expression

Regex::~Regex() = default;

sr::Ref<Regex> Regex::New(const String* pattern, RegexOptions options) {
    Required(pattern, "pattern");
    if ((int32_t(options) & ~kKnownOptions) != 0)
        throw sr::Error<ArgumentOutOfRangeException>("Unsupported regular expression options.\nParameter name: options");
    sr::icu::RegexFlags flags;
    flags.ignoreCase = (options & RegexOptions::IgnoreCase) != RegexOptions::None;
    flags.multiline = (options & RegexOptions::Multiline) != RegexOptions::None;
    flags.dotAll = (options & RegexOptions::Singleline) != RegexOptions::None;
    std::string error;
    std::unique_ptr<sr::icu::RegexProgram> program = sr::icu::RegexProgram::Compile(pattern->View(), flags, error);
    if (!program) throw sr::Error<ArgumentException>("parsing \"" + pattern->ToUtf8() + "\" - " + error);

    sr::Ref<Regex> regex = sr::New<Regex>();
    regex->pattern = sr::Ref<String>(const_cast<String*>(pattern));
    regex->m_Options = options;
    // Script numbering: the whole match, the unnamed groups, then the named
    // ones (each name once), each pointing at ICU's number of the group.
    // A pattern the scan reads otherwise than ICU keeps ICU's numbers.
    std::vector<std::u16string> opened = CaptureGroups(pattern->View());
    if (int32_t(opened.size()) != program->GroupCount() ||
        std::any_of(opened.begin(), opened.end(),
                    [&](const std::u16string& name) { return !name.empty() && program->GroupNumber(name) < 1; }))
        opened.assign(size_t(program->GroupCount()), {});
    regex->m_Groups.push_back({0, u"0"});
    for (size_t i = 0; i < opened.size(); ++i)
        if (opened[i].empty()) regex->m_Groups.push_back({int32_t(i + 1), {}});
    for (size_t i = 0; i < opened.size(); ++i)
        if (!opened[i].empty() && regex->GroupNumberFromName(opened[i]) < 0)
            regex->m_Groups.push_back({program->GroupNumber(opened[i]), opened[i]});
    for (size_t g = 0; g < regex->m_Groups.size(); ++g)
        if (regex->m_Groups[g].name.empty()) regex->m_Groups[g].name = sr::Utf8ToUtf16(std::to_string(g));
    regex->m_Program = std::move(program);
    return regex;
}

int32_t Regex::GroupNumberFromName(std::u16string_view name) const {
    for (size_t g = 0; g < m_Groups.size(); ++g)
        if (m_Groups[g].name == name) return int32_t(g);
    return -1;
}

std::vector<Regex::Spans> Regex::FindAll(const String* input, int32_t start, int32_t limit) const {
    return m_Program->FindAll(Required(input, "input")->View(), start, limit);
}

MatchRef Regex::MakeMatch(const String* input, const Spans& spans) const {
    sr::Ref<String> text(const_cast<String*>(input));
    MatchRef match = sr::New<RegularExpressions::Match>();
    const sr::icu::RegexSpan& whole = spans[0];
    match->Set(text, sr::Str("0"), whole.start, whole.end - whole.start);
    match->regex = sr::Ref<Regex>(const_cast<Regex*>(this));
    match->groups = sr::New<GroupCollection>();
    match->groups->regex = match->regex;
    for (const GroupInfo& info : m_Groups) {
        const sr::icu::RegexSpan& span = spans[size_t(info.program)];
        match->groups->m_Groups.push_back(Group::Make(text, String::New(info.name), span.start, span.end - span.start));
    }
    return match;
}

bool Regex::IsMatch(const String* input) const { return !FindAll(input, 0, 1).empty(); }

MatchRef Regex::Match(const String* input) const { return Match(input, 0); }

MatchRef Regex::Match(const String* input, int32_t startat) const {
    if (startat < 0 || startat > Required(input, "input")->Length())
        throw sr::Error<ArgumentOutOfRangeException>("Start index cannot be less than 0 or greater than input length.");
    std::vector<Spans> found = FindAll(input, startat, 1);
    return found.empty() ? RegularExpressions::Match::Empty() : MakeMatch(input, found[0]);
}

sr::Ref<MatchCollection> Regex::Matches(const String* input) const {
    sr::Ref<MatchCollection> matches = sr::New<MatchCollection>();
    for (const Spans& spans : FindAll(input, 0, -1)) matches->m_Matches.push_back(MakeMatch(input, spans));
    return matches;
}

template<class Append>
sr::Ref<String> Regex::ReplaceEach(const String* input, Append append) const {
    std::vector<Spans> found = FindAll(input, 0, -1);
    if (found.empty()) return sr::Ref<String>(const_cast<String*>(input));
    std::u16string_view text = input->View();
    std::u16string out;
    int32_t last = 0;
    for (const Spans& spans : found) {
        out += text.substr(size_t(last), size_t(spans[0].start - last));
        append(out, spans);
        last = spans[0].end;
    }
    out += text.substr(size_t(last));
    return String::New(out);
}

sr::Ref<String> Regex::Replace(const String* input, const String* replacement) const {
    std::vector<Token> tokens = ParseReplacement(Required(replacement, "replacement")->View(), *this);
    std::u16string_view text = Required(input, "input")->View();
    return ReplaceEach(input, [&](std::u16string& out, const Spans& spans) {
        for (const Token& token : tokens) {
            switch (token.kind) {
            case Token::kText: out += token.text; break;
            case Token::kGroup: AppendSpan(out, text, spans[size_t(m_Groups[size_t(token.group)].program)]); break;
            case Token::kBefore: out += text.substr(0, size_t(spans[0].start)); break;
            case Token::kAfter: out += text.substr(size_t(spans[0].end)); break;
            case Token::kLastGroup:
                AppendSpan(out, text, spans[size_t(m_Groups.back().program)]);
                break;
            case Token::kInput: out += text; break;
            }
        }
    });
}

sr::Ref<String> Regex::Replace(const String* input, MatchEvaluator* evaluator) const {
    if (!evaluator) sr::ThrowNullArgument("evaluator");
    return ReplaceEach(input, [&](std::u16string& out, const Spans& spans) {
        sr::Ref<String> text = evaluator->Invoke(MakeMatch(input, spans));
        if (text) out += text->View();
    });
}

Regex::StringArray Regex::Split(const String* input) const {
    std::vector<Spans> found = FindAll(input, 0, -1);
    std::u16string_view text = input->View();
    std::vector<sr::Ref<String>> parts;
    int32_t last = 0;
    for (const Spans& spans : found) {
        parts.push_back(String::New(text.substr(size_t(last), size_t(spans[0].start - last))));
        for (size_t g = 1; g < m_Groups.size(); ++g) {
            const sr::icu::RegexSpan& span = spans[size_t(m_Groups[g].program)];
            if (span.Matched()) parts.push_back(String::New(text.substr(size_t(span.start), size_t(span.end - span.start))));
        }
        last = spans[0].end;
    }
    parts.push_back(String::New(text.substr(size_t(last))));
    auto array = sr::Array<sr::Ref<String>>::New(int32_t(parts.size()));
    std::copy(parts.begin(), parts.end(), array->begin());
    return array;
}

bool Regex::IsMatch(const String* input, const String* pattern, RegexOptions options) {
    return New(pattern, options)->IsMatch(input);
}

MatchRef Regex::Match(const String* input, const String* pattern, RegexOptions options) {
    return New(pattern, options)->Match(input);
}

sr::Ref<MatchCollection> Regex::Matches(const String* input, const String* pattern, RegexOptions options) {
    return New(pattern, options)->Matches(input);
}

sr::Ref<String> Regex::Replace(const String* input, const String* pattern, const String* replacement,
                               RegexOptions options) {
    return New(pattern, options)->Replace(input, replacement);
}

sr::Ref<String> Regex::Replace(const String* input, const String* pattern, MatchEvaluator* evaluator,
                               RegexOptions options) {
    return New(pattern, options)->Replace(input, evaluator);
}

Regex::StringArray Regex::Split(const String* input, const String* pattern, RegexOptions options) {
    return New(pattern, options)->Split(input);
}

}  // namespace System::Text::RegularExpressions
