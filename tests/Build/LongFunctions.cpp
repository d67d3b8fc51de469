// orvan-long-functions ROOT ALLOW-LIST [LIMIT [BRANCH-LIMIT]]: lists the
// function bodies of more than LIMIT lines (150 by default) or more than
// BRANCH-LIMIT decision points (40 by default) in the C++ sources of the
// engine's folders under ROOT, and fails when one is not on the allow-list,
// or when an entry of the list matches no such body.
//
// The scan matches braces: comments, string and character literals,
// preprocessor lines and the #else branches of conditionals are skipped; a block opened at file, namespace, class or
// linkage scope that is not itself a namespace, class, struct, union, enum or
// linkage block is a body (of a function, or the initialiser of a table). Its
// length runs from the line of its opening brace to that of its closing one.
//
// The allow-list has one entry a line, "path" (every body of the file) or
// "path:name" (the bodies of that name), paths relative to ROOT, for the
// length; the same after the word "branches" for the decision points; '#'
// starts a comment.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kFolders[] = {"Runtime", "Platform", "Classes", "Tools", "ScriptAPI", "UI", "Game"};

struct Body {
    std::string name;
    int firstLine;
    int lines;
    int branches;
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The decision points of a blanked body: each if, for, while, case and
// catch, each && and ||, and each ?.
int CountBranches(const std::string& text, size_t from, size_t to) {
    int count = 0;
    for (size_t i = from; i < to; ++i) {
        const char c = text[i];
        if ((c == '&' || c == '|') && i + 1 < to && text[i + 1] == c) {
            // "&&" also declares an rvalue reference ("T&& x"): counted all the same.
            ++count;
            ++i;
        } else if (c == '?') {
            ++count;
        } else if (IsWordChar(c) && (i == 0 || !IsWordChar(text[i - 1]))) {
            size_t end = i;
            while (end < to && IsWordChar(text[end])) ++end;
            const std::string word = text.substr(i, end - i);
            if (word == "if" || word == "for" || word == "while" || word == "case" || word == "catch") ++count;
            i = end - 1;
        }
    }
    return count;
}

// The source with its preprocessor lines blanked out, and with them the
// #else and #elif branches of conditionals, so that the braces of one
// branch are counted (newlines kept, so line numbers stay).
std::string BlankDirectives(const std::string& text) {
    std::string out = text;
    std::vector<bool> skipping;  // per open conditional: in a later branch
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const size_t first = text.find_first_not_of(" \t", at);
        const bool directive = first < end && text[first] == '#';
        if (directive) {
            const size_t word = text.find_first_not_of(" \t", first + 1);
            const std::string name = text.substr(word, text.find_first_of(" \t\r\n(", word) - word);
            if (name.rfind("if", 0) == 0)
                skipping.push_back(false);
            else if ((name == "else" || name == "elif") && !skipping.empty())
                skipping.back() = true;
            else if (name == "endif" && !skipping.empty())
                skipping.pop_back();
            // The directive's continuation lines belong to it.
            while (end < text.size() && end > at && text[end - 1] == '\\') {
                end = text.find('\n', end + 1);
                if (end == std::string::npos) end = text.size();
            }
        }
        const bool skipped = std::find(skipping.begin(), skipping.end(), true) != skipping.end();
        if (directive || skipped)
            for (size_t k = at; k < end; ++k)
                if (out[k] != '\n') out[k] = ' ';
        at = end + 1;
    }
    return out;
}

// The source with comments and literals blanked out as well.
std::string Blank(const std::string& source) {
    const std::string text = BlankDirectives(source);
    std::string out = text;
    size_t i = 0;
    const size_t n = text.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            size_t end = text.find('\n', i);
            if (end == std::string::npos) end = n;
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            end = end == std::string::npos ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            const size_t open = text.find('(', i + 2);
            const std::string delimiter = ")" + text.substr(i + 2, open - i - 2) + "\"";
            size_t end = text.find(delimiter, open);
            end = end == std::string::npos ? n : end + delimiter.size();
            blank(i, end);
            i = end;
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
            // A quote after a hex digit is a digit separator (1'000).
            size_t end = i + 1;
            while (end < n && text[end] != c && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
            blank(i, end + 1);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The statement's text without a leading template header.
std::string WithoutTemplateHeader(std::string head) {
    head = Trim(head);
    while (head.rfind("template", 0) == 0) {
        size_t at = head.find('<');
        if (at == std::string::npos) break;
        int depth = 0;
        for (; at < head.size(); ++at) {
            if (head[at] == '<') ++depth;
            if (head[at] == '>' && --depth == 0) break;
        }
        head = Trim(head.substr(std::min(at + 1, head.size())));
    }
    return head;
}

bool StartsWithWord(const std::string& head, const char* word) {
    const size_t n = std::char_traits<char>::length(word);
    return head.compare(0, n, word) == 0 && (head.size() == n || !(std::isalnum(static_cast<unsigned char>(head[n])) || head[n] == '_'));
}

// Whether a block opened after this statement text holds declarations.
bool IsScope(const std::string& statement) {
    std::string head = WithoutTemplateHeader(statement);
    for (const char* prefix : {"typedef", "export", "inline"})
        if (StartsWithWord(head, prefix)) head = Trim(head.substr(std::char_traits<char>::length(prefix)));
    for (const char* word : {"namespace", "class", "struct", "union", "enum", "extern"})
        if (StartsWithWord(head, word)) return head.find('(') == std::string::npos || StartsWithWord(head, "extern");
    return false;
}

// The name of a body: the qualified identifier before the first parenthesis
// (a function, its operator kept), or before '=' (a table).
std::string NameOf(const std::string& statement) {
    const std::string head = WithoutTemplateHeader(statement);
    const size_t op = head.find("operator");
    if (op != std::string::npos) {
        size_t begin = op;
        while (begin > 0 && (std::isalnum(static_cast<unsigned char>(head[begin - 1])) || head[begin - 1] == '_' ||
                             head[begin - 1] == ':'))
            --begin;
        const size_t paren = head.find('(', op + 9);
        return Trim(head.substr(begin, paren == std::string::npos ? std::string::npos : paren - begin));
    }
    size_t end = head.find('(');
    const size_t equals = head.find('=');
    if (equals != std::string::npos && (end == std::string::npos || equals < end)) end = equals;
    if (end == std::string::npos) end = head.size();
    size_t stop = end;
    while (stop > 0 && std::isspace(static_cast<unsigned char>(head[stop - 1]))) --stop;
    size_t begin = stop;
    while (begin > 0) {
        const char c = head[begin - 1];
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '~' || c == '[' || c == ']')
            --begin;
        else
            break;
    }
    std::string name = head.substr(begin, stop - begin);
    const size_t bracket = name.find('[');
    if (bracket != std::string::npos) name = name.substr(0, bracket);
    return name.empty() ? Trim(head.substr(0, 40)) : name;
}

std::vector<Body> Bodies(const std::string& source) {
    const std::string text = Blank(source);
    std::vector<Body> bodies;
    // The kinds of the open blocks: true for a scope, false inside a body.
    std::vector<bool> scopes;
    int line = 1;
    int bodyDepth = -1;  // the depth of the open body's brace
    int bodyLine = 0;
    size_t bodyStart = 0;
    std::string bodyName;
    std::string statement;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n') ++line;
        if (bodyDepth >= 0) {
            if (c == '{') scopes.push_back(false);
            if (c == '}' && !scopes.empty()) {
                scopes.pop_back();
                if (int(scopes.size()) == bodyDepth) {
                    bodies.push_back({bodyName, bodyLine, line - bodyLine + 1, CountBranches(text, bodyStart, at)});
                    bodyDepth = -1;
                    statement.clear();
                }
            }
            continue;
        }
        if (c == '{') {
            if (IsScope(statement)) {
                scopes.push_back(true);
            } else {
                bodyDepth = int(scopes.size());
                bodyLine = line;
                bodyStart = at;
                bodyName = NameOf(statement);
                scopes.push_back(false);
            }
            statement.clear();
        } else if (c == '}') {
            if (!scopes.empty()) scopes.pop_back();
            statement.clear();
        } else if (c == ';') {
            statement.clear();
        } else {
            statement += c == '\n' ? ' ' : c;
            // Access labels end a statement of their own.
            if (c == ':') {
                const std::string trimmed = Trim(statement);
                if (trimmed == "public:" || trimmed == "private:" || trimmed == "protected:") statement.clear();
            }
        }
    }
    return bodies;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// An allow-list: its entries and the ones a scan used.
struct AllowList {
    std::set<std::string> entries, used;
    bool Allows(const std::string& file, const std::string& entry) {
        const bool byFile = entries.count(file) != 0, byName = entries.count(entry) != 0;
        if (byFile) used.insert(file);
        if (byName) used.insert(entry);
        return byFile || byName;
    }
};

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: orvan-long-functions ROOT ALLOW-LIST [LIMIT [BRANCH-LIMIT]]\n");
        return 2;
    }
    const fs::path root = argv[1];
    const int limit = argc > 3 ? std::atoi(argv[3]) : 150;
    const int branchLimit = argc > 4 ? std::atoi(argv[4]) : 40;
    AllowList longBodies, branchyBodies;
    {
        std::ifstream in(argv[2]);
        for (std::string entry; std::getline(in, entry);) {
            entry = Trim(entry.substr(0, entry.find('#')));
            if (entry.empty()) continue;
            if (StartsWithWord(entry, "branches"))
                branchyBodies.entries.insert(Trim(entry.substr(8)));
            else
                longBodies.entries.insert(entry);
        }
    }
    std::vector<std::string> files;
    for (const char* folder : kFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& item : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = item.path().extension().string();
            if (item.is_regular_file() && (extension == ".cpp" || extension == ".h" || extension == ".mm"))
                files.push_back(fs::relative(item.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    int failures = 0;
    for (const std::string& file : files) {
        for (const Body& body : Bodies(ReadFile(root / file))) {
            const std::string entry = file + ":" + body.name;
            if (body.lines > limit) {
                const bool allowed = longBodies.Allows(file, entry);
                std::printf("%s:%d: %s, %d lines%s\n", file.c_str(), body.firstLine, body.name.c_str(), body.lines,
                            allowed ? " (allowed)" : "");
                if (!allowed) ++failures;
            }
            if (body.branches > branchLimit) {
                const bool allowed = branchyBodies.Allows(file, entry);
                std::printf("%s:%d: %s, %d branches%s\n", file.c_str(), body.firstLine, body.name.c_str(),
                            body.branches, allowed ? " (allowed)" : "");
                if (!allowed) ++failures;
            }
        }
    }
    // An entry that matches nothing over its limit (its body split, renamed
    // or removed) fails too: the lists name only bodies that need them.
    for (const auto& [list, what, over] : {std::tuple{&longBodies, "", limit}, {&branchyBodies, "branches ", branchLimit}})
        for (const std::string& entry : list->entries)
            if (!list->used.count(entry)) {
                std::printf("allow-list entry matches no body over %d: %s%s\n", over, what, entry.c_str());
                ++failures;
            }
    if (failures)
        std::fprintf(stderr, "%d function bodies over %d lines or %d branches, or stale allow-list entries\n", failures,
                     limit, branchLimit);
    return failures ? 1 : 0;
}
