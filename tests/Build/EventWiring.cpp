// orvan-event-wiring ROOT LIST: checks the game's bus events against their
// declarations (Game/Framework/EventList.h, compiled in) over the sources of
// Game/, Kits/ and Plugins/ under ROOT, and fails on every finding that LIST
// does not name, and on every entry of LIST that finds nothing.
//
// A mention Events::X is a send inside the template arguments of a name
// that begins with "Send" (EventBus::Send<Events::X>, a helper's
// SendOnce<Events::X>), nothing inside IsSending<...>, Unlisten<...>,
// Unlisten(...) or EventName(...), and a listen anywhere else (Listen<...>,
// Listen(...), a list of EventId). A listen belongs to the class whose body
// or method holds it; one outside any class (a file's list) to every class of
// its file. Handlers are the SR_METHOD(On<Event>) of a class; a class with
// SR_METHOD(OnAnyEvent) handles every event it listens to.
//
// Findings, one a line, "kind event [class]":
//   unsent X         listened to, never sent
//   unheard X        sent, never listened to
//   unused X         declared, neither sent nor listened to
//   rooms X          the declared rooms differ from the rooms whose code sends it
//   unhandled X C    C (with its bases and derived classes) listens to X
//                    without a handler
//   unlistened X C   C has the handler OnX, and no class of its line listens
//                    to X (a native reply of that method name excepted)
// LIST has one finding a line, then its reason with the key of the issue
// that builds the sender ([RUN], [HOME], [STORE], [ONLINE], [AFTER]) or
// [NATIVE] for what only the native side sends, or [NONE] for what the
// names table says nothing sends; '#' starts a comment.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Row {
    std::string_view name;
    std::string_view rooms;
};

constexpr Row kTable[] = {
#define GAME_EVENT(name, room, payload) {#name, room},
#include "Game/Framework/EventList.h"
#undef GAME_EVENT
};

const char* const kFolders[] = {"Game", "Kits", "Plugins"};

// Comments blanked; string literals blanked too, their texts kept aside
// (newlines stay, so positions keep their lines).
std::string Blank(const std::string& text, std::vector<std::string>* literals) {
    std::string out = text;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') out[i++] = ' ';
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = std::min(text.find("*/", i + 2), text.size() - 2) + 2;
            for (; i < end; ++i)
                if (out[i] != '\n') out[i] = ' ';
        } else if (c == '"' || c == '\'') {
            const bool raw = c == '"' && i > 0 && text[i - 1] == 'R';
            size_t end = i + 1;
            if (raw) {
                const size_t open = text.find('(', i);
                const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
                end = text.find(close, open);
                end = end == std::string::npos ? text.size() : end + close.size() - 1;
            } else {
                while (end < text.size() && text[end] != c && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
            }
            end = std::min(end, text.size() - 1);
            if (c == '"' && literals) literals->push_back(text.substr(i + 1, end - i - 1));
            for (size_t k = i + 1; k < end; ++k)
                if (out[k] != '\n') out[k] = ' ';
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

bool IsWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The word that ends right before at (spaces skipped).
std::string WordBefore(const std::string& text, size_t at) {
    while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1]))) --at;
    size_t begin = at;
    while (begin > 0 && IsWord(text[begin - 1])) --begin;
    return text.substr(begin, at - begin);
}

// The innermost bracket left open before at, and the word before it.
std::pair<char, std::string> Opener(const std::string& text, size_t at) {
    int depth = 0;
    for (size_t i = at; i-- > 0;) {
        const char c = text[i];
        if (c == ')' || c == '>' || c == '}' || c == ']') {
            if (c == '>' && i > 0 && text[i - 1] == '-') continue;
            ++depth;
        } else if (c == '(' || c == '<' || c == '{' || c == '[') {
            if (depth == 0) return {c, WordBefore(text, i)};
            --depth;
        } else if (c == ';' && depth == 0) {
            return {';', ""};
        }
    }
    return {0, ""};
}

struct Source {
    std::string path;  // relative to the root
    std::string room;  // Game/<room>/..., else the top folder
    std::set<std::string> classes;  // the classes it holds or defines methods of
};

struct Scan {
    std::map<std::string, std::set<std::string>> sentRooms;   // event -> rooms
    std::map<std::string, std::set<std::string>> listeners;  // event -> classes ("" none)
    std::map<std::string, std::set<std::string>> handlers;   // class -> events
    std::set<std::string> catchAll;
    std::map<std::string, std::string> bases;          // class -> base
    std::map<std::string, std::set<std::string>> fileListens;  // path -> events outside classes
    std::vector<Source> sources;
    std::set<std::string> nativeMethods;
};

// The class a position belongs to: the body of a class, or a method defined
// out of line as Class::Method(...) { ... }.
class ScopeTracker {
public:
    explicit ScopeTracker(const std::string& text) : m_Text(text) {}

    // Moves to at, keeping the stack of open braces with their classes.
    void Advance(size_t at, std::set<std::string>& fileClasses) {
        for (; m_At < at; ++m_At) {
            const char c = m_Text[m_At];
            if (c == '{') {
                m_Stack.push_back(ClassOfBlock(m_At, fileClasses));
                m_StatementStart = m_At + 1;
            } else if (c == '}') {
                if (!m_Stack.empty()) m_Stack.pop_back();
                m_StatementStart = m_At + 1;
            } else if (c == ';') {
                m_StatementStart = m_At + 1;
            }
        }
    }
    std::string Current() const {
        for (auto it = m_Stack.rbegin(); it != m_Stack.rend(); ++it)
            if (!it->empty()) return *it;
        return "";
    }

private:
    std::string ClassOfBlock(size_t brace, std::set<std::string>& fileClasses) const {
        const std::string head = m_Text.substr(m_StatementStart, brace - m_StatementStart);
        static const std::string kKeys[] = {"class", "struct"};
        if (head.find('(') == std::string::npos || head.find("class") != std::string::npos) {
            for (const std::string& key : kKeys) {
                size_t at = head.find(key + " ");
                while (at != std::string::npos && at > 0 && IsWord(head[at - 1])) at = head.find(key + " ", at + 1);
                if (at == std::string::npos) continue;
                size_t begin = at + key.size();
                while (begin < head.size() && std::isspace(static_cast<unsigned char>(head[begin]))) ++begin;
                size_t end = begin;
                while (end < head.size() && IsWord(head[end])) ++end;
                if (end > begin && head.find('(') == std::string::npos) {
                    const std::string name = head.substr(begin, end - begin);
                    fileClasses.insert(name);
                    return name;
                }
            }
        }
        // Class::Method(...) at namespace scope.
        if (Current().empty()) {
            const size_t paren = head.find('(');
            if (paren != std::string::npos) {
                size_t at = paren;
                while (at > 0 && std::isspace(static_cast<unsigned char>(head[at - 1]))) --at;
                while (at > 0 && (IsWord(head[at - 1]) || head[at - 1] == '~')) --at;
                if (at >= 2 && head[at - 1] == ':' && head[at - 2] == ':') {
                    const std::string owner = WordBefore(head, at - 2);
                    if (!owner.empty() && std::isupper(static_cast<unsigned char>(owner[0]))) {
                        fileClasses.insert(owner);
                        return owner;
                    }
                }
            }
        }
        return "";
    }

    const std::string& m_Text;
    size_t m_At = 0;
    size_t m_StatementStart = 0;
    std::vector<std::string> m_Stack;
};

std::string RoomOf(const std::string& path) {
    if (path.rfind("Game/", 0) == 0) {
        const size_t slash = path.find('/', 5);
        return path.substr(5, slash == std::string::npos ? std::string::npos : slash - 5);
    }
    return path.substr(0, path.find('/'));
}

bool Declared(const std::string& name) {
    for (const Row& row : kTable)
        if (row.name == name) return true;
    return false;
}

void ScanFile(const fs::path& file, const std::string& relative, Scan& scan) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<std::string> literals;
    const std::string text = Blank(buffer.str(), &literals);
    Source source{relative, RoomOf(relative), {}};
    if (relative.rfind("Plugins/", 0) == 0)
        for (const std::string& literal : literals)
            if (literal.size() > 2 && literal.rfind("On", 0) == 0 &&
                std::all_of(literal.begin(), literal.end(), IsWord))
                scan.nativeMethods.insert(literal);
    ScopeTracker scope(text);
    // Mentions of the events, handlers, bases.
    for (size_t at = 0; at < text.size(); ++at) {
        if (!IsWord(text[at]) || (at > 0 && IsWord(text[at - 1]))) continue;
        size_t end = at;
        while (end < text.size() && IsWord(text[end])) ++end;
        const std::string_view word(text.data() + at, end - at);
        if (word == "Events" && text.compare(end, 2, "::") == 0 &&
            !(at >= 2 && text.compare(at - 2, 2, "::") == 0 && WordBefore(text, at - 2) != "Game")) {
            size_t nameEnd = end + 2;
            while (nameEnd < text.size() && IsWord(text[nameEnd])) ++nameEnd;
            const std::string name = text.substr(end + 2, nameEnd - end - 2);
            scope.Advance(at, source.classes);
            if (Declared(name)) {
                const auto [bracket, owner] = Opener(text, at);
                const bool send = bracket == '<' && owner.rfind("Send", 0) == 0;
                const bool ignored = owner == "IsSending" || owner == "Unlisten" || owner == "EventName";
                if (send)
                    scan.sentRooms[name].insert(source.room);
                else if (!ignored) {
                    const std::string owning = scope.Current();
                    scan.listeners[name].insert(owning);
                    if (owning.empty()) scan.fileListens[relative].insert(name);
                }
            }
            at = nameEnd;
            continue;
        }
        if (word == "SR_METHOD" || word == "SR_CLASS") {
            const size_t open = text.find('(', end);
            const size_t close = text.find(')', open);
            if (open == std::string::npos || close == std::string::npos) continue;
            scope.Advance(at, source.classes);
            std::string args = text.substr(open + 1, close - open - 1);
            args.erase(std::remove_if(args.begin(), args.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                       args.end());
            const std::string owning = scope.Current();
            if (word == "SR_METHOD") {
                if (args == "OnAnyEvent") scan.catchAll.insert(owning);
                else if (args.rfind("On", 0) == 0 && Declared(args.substr(2))) scan.handlers[owning].insert(args.substr(2));
            } else {
                const size_t comma = args.find(',');
                if (comma != std::string::npos) {
                    std::string base = args.substr(comma + 1);
                    base = base.substr(0, base.find('<'));
                    const size_t colon = base.rfind("::");
                    if (colon != std::string::npos) base = base.substr(colon + 2);
                    scan.bases[args.substr(0, comma)] = base;
                }
            }
            at = close;
        }
    }
    scope.Advance(text.size(), source.classes);
    scan.sources.push_back(std::move(source));
}

// A class with its bases and the classes derived from it.
std::set<std::string> LineOf(const Scan& scan, const std::string& klass) {
    std::set<std::string> line{klass};
    for (std::string at = klass; scan.bases.count(at) != 0;) {
        at = scan.bases.at(at);
        if (!line.insert(at).second) break;
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [derived, base] : scan.bases)
            if (line.count(base) != 0 && line.insert(derived).second) grew = true;
    }
    return line;
}

std::set<std::string> Check(const Scan& scan) {
    std::set<std::string> findings;
    for (const Row& row : kTable) {
        const std::string name(row.name);
        const bool sent = scan.sentRooms.count(name) != 0;
        const bool heard = scan.listeners.count(name) != 0;
        if (!sent && !heard) findings.insert("unused " + name);
        else if (!sent) findings.insert("unsent " + name);
        else if (!heard) findings.insert("unheard " + name);
        std::set<std::string> declared;
        std::istringstream words{std::string(row.rooms)};
        for (std::string room; words >> room;) declared.insert(room);
        const std::set<std::string> none;
        if (declared != (sent ? scan.sentRooms.at(name) : none)) findings.insert("rooms " + name);
    }
    // The classes each file's own lists belong to.
    std::map<std::string, std::set<std::string>> fileClasses;
    for (const Source& source : scan.sources) fileClasses[source.path] = source.classes;
    auto handles = [&](const std::string& klass, const std::string& event) {
        for (const std::string& member : LineOf(scan, klass)) {
            if (scan.catchAll.count(member) != 0) return true;
            if (auto it = scan.handlers.find(member); it != scan.handlers.end() && it->second.count(event) != 0) return true;
        }
        return false;
    };
    for (const auto& [event, classes] : scan.listeners)
        for (const std::string& klass : classes)
            if (!klass.empty() && !handles(klass, event)) findings.insert("unhandled " + event + " " + klass);
    for (const auto& [path, events] : scan.fileListens)
        for (const std::string& event : events) {
            bool handled = fileClasses[path].empty();
            for (const std::string& klass : fileClasses[path]) handled = handled || handles(klass, event);
            if (!handled) findings.insert("unhandled " + event + " " + path);
        }
    for (const auto& [klass, events] : scan.handlers)
        for (const std::string& event : events) {
            if (scan.nativeMethods.count("On" + event) != 0) continue;
            const std::set<std::string> line = LineOf(scan, klass);
            bool listened = false;
            if (auto it = scan.listeners.find(event); it != scan.listeners.end())
                for (const std::string& member : line) listened = listened || it->second.count(member) != 0;
            for (const Source& source : scan.sources)
                if (!listened && scan.fileListens.count(source.path) != 0 && scan.fileListens.at(source.path).count(event) != 0)
                    for (const std::string& member : line) listened = listened || source.classes.count(member) != 0;
            if (!listened) findings.insert("unlistened " + event + " " + klass);
        }
    return findings;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvan-event-wiring ROOT LIST\n");
        return 2;
    }
    const fs::path root = argv[1];
    Scan scan;
    for (const char* folder : kFolders) {
        if (!fs::exists(root / folder)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string relative = fs::relative(file, root).generic_string();
            if (relative == "Game/Framework/EventList.h" || relative == "Game/Framework/Events.h" ||
                relative == "Game/Framework/EventBus.h")
                continue;
            ScanFile(file, relative, scan);
        }
    }
    std::set<std::string> allowed;
    int failures = 0;
    std::ifstream list(argv[2]);
    for (std::string line; std::getline(list, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string kind, event, extra;
        if (!(words >> kind >> event)) continue;
        if (line.find("[RUN]") == std::string::npos && line.find("[HOME]") == std::string::npos &&
            line.find("[STORE]") == std::string::npos && line.find("[ONLINE]") == std::string::npos &&
            line.find("[AFTER]") == std::string::npos && line.find("[NATIVE]") == std::string::npos &&
            line.find("[NONE]") == std::string::npos) {
            std::printf("KEYLESS %s %s (an entry names the issue key that builds the missing side, [NATIVE] or [NONE])\n",
                        kind.c_str(), event.c_str());
            ++failures;
        }
        std::string entry = kind + " " + event;
        if ((kind == "unhandled" || kind == "unlistened") && (words >> extra)) entry += " " + extra;
        allowed.insert(entry);
    }
    if (std::getenv("ORVAN_EVENT_WIRING_DUMP") != nullptr) {
        for (const auto& [event, classes] : scan.listeners)
            for (const std::string& klass : classes) std::printf("listen %s %s\n", event.c_str(), klass.c_str());
        for (const auto& [klass, events] : scan.handlers)
            for (const std::string& event : events) std::printf("handler %s %s\n", klass.c_str(), event.c_str());
        for (const auto& [klass, base] : scan.bases) std::printf("base %s %s\n", klass.c_str(), base.c_str());
    }
    const std::set<std::string> findings = Check(scan);
    for (const std::string& finding : findings) {
        const bool listed = allowed.count(finding) != 0;
        std::printf("%s %s\n", listed ? "listed " : "NEW    ", finding.c_str());
        if (!listed) ++failures;
    }
    for (const std::string& entry : allowed)
        if (findings.count(entry) == 0) {
            std::printf("STALE  %s (listed, found no more)\n", entry.c_str());
            ++failures;
        }
    std::printf("%zu events declared, %zu findings, %d not on the list\n", std::size(kTable), findings.size(), failures);
    return failures == 0 ? 0 : 1;
}
