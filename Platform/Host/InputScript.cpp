#include "Platform/Host/InputScript.h"

#include <nlohmann/json.hpp>

#include <climits>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "Platform/Host/GameController.h"
#include "Platform/Host/ParseErrors.h"

namespace host {
namespace {

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t n = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1, code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2, code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3, code = c & 0x07;
        } else {
            return false;
        }
        if (text.size() - i <= n) return false;
        for (size_t k = 1; k <= n; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const bool overlong = (n == 2 && code < 0x800) || (n == 3 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += n + 1;
    }
    return true;
}

// Splits on blanks; quotes group and are removed.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens, std::string* error) {
    tokens.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string token;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
            char c = line[i++];
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted && c == '\\') {
                if (i >= line.size()) return Fail(error, "unfinished escape in quoted text");
                char e = line[i++];
                if (e == 'n')
                    token.push_back('\n');
                else if (e == 't')
                    token.push_back('\t');
                else if (e == '"' || e == '\\')
                    token.push_back(e);
                else
                    return Fail(error, std::string("unknown escape \\") + e + " in quoted text");
            } else {
                token.push_back(c);
            }
        }
        if (quoted) return Fail(error, "missing closing quote");
        tokens.push_back(std::move(token));
    }
    return true;
}

bool ParseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* begin = s.data();
    if (*begin == '+') ++begin;
    auto [p, ec] = std::from_chars(begin, s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out == out && out - out == 0;
}

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// key=value attributes after the fixed words; each key once.
struct Attributes {
    std::vector<std::pair<std::string, std::string>> items;
    const std::string* get(const char* key) const {
        for (const auto& [k, v] : items)
            if (k == key) return &v;
        return nullptr;
    }
};

bool ReadAttributes(const std::vector<std::string>& tokens, size_t from, const std::vector<const char*>& allowed,
                    Attributes& out, std::vector<std::string>* loose, std::string* error) {
    for (size_t i = from; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        size_t eq = t.find('=');
        if (eq == std::string::npos) {
            if (loose) {
                loose->push_back(t);
                continue;
            }
            return Fail(error, "unexpected " + Quote(t) + " (expected key=value)");
        }
        std::string key = t.substr(0, eq);
        if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }) == allowed.end())
            return Fail(error, "unknown attribute " + Quote(key));
        if (out.get(key.c_str())) return Fail(error, "attribute " + Quote(key) + " given twice");
        out.items.emplace_back(key, t.substr(eq + 1));
    }
    return true;
}

bool GetId(const Attributes& a, int& id, std::string* error) {
    const std::string* v = a.get("id");
    if (!v) return Fail(error, "missing id=");
    int64_t n;
    if (!ParseInt(*v, n) || n < 0 || n > 1000000) return Fail(error, "bad id " + Quote(*v));
    id = static_cast<int>(n);
    return true;
}

bool ParseTouch(const std::vector<std::string>& t, InputEvent& e, std::string* error) {
    if (t.size() < 2) return Fail(error, "touch needs a phase (began, moved, ended, cancelled or vanish)");
    const std::string& phase = t[1];
    Attributes a;
    if (phase == "vanish") {
        e.kind = InputEventKind::TouchVanish;
        if (!ReadAttributes(t, 2, {"id"}, a, nullptr, error)) return false;
        return GetId(a, e.id, error);
    }
    e.kind = InputEventKind::Touch;
    if (phase == "began")
        e.phase = TouchPhase::Began;
    else if (phase == "moved")
        e.phase = TouchPhase::Moved;
    else if (phase == "ended")
        e.phase = TouchPhase::Ended;
    else if (phase == "cancelled")
        e.phase = TouchPhase::Cancelled;
    else
        return Fail(error, "unknown touch phase " + Quote(phase));
    if (!ReadAttributes(t, 2, {"id", "x", "y", "tap", "view"}, a, nullptr, error)) return false;
    if (!GetId(a, e.id, error)) return false;
    const std::string* x = a.get("x");
    const std::string* y = a.get("y");
    if (!x || !y) return Fail(error, "touch needs x= and y=");
    if (!ParseNumber(*x, e.x)) return Fail(error, "bad x " + Quote(*x));
    if (!ParseNumber(*y, e.y)) return Fail(error, "bad y " + Quote(*y));
    if (const std::string* tap = a.get("tap")) {
        int64_t n;
        if (!ParseInt(*tap, n) || n < 0 || n > 1000) return Fail(error, "bad tap " + Quote(*tap));
        e.tapCount = static_cast<int>(n);
    }
    if (const std::string* view = a.get("view")) {
        if (view->empty()) return Fail(error, "empty view name");
        e.view = *view;
    }
    return true;
}

bool ParseOrientation(const std::string& s, int& out) {
    static const char* const kNames[] = {"unknown", "portrait", "portraitUpsideDown", "landscapeLeft",
                                         "landscapeRight", "faceUp", "faceDown"};
    int64_t n;
    if (ParseInt(s, n)) {
        if (n < 0 || n > 6) return false;
        out = static_cast<int>(n);
        return true;
    }
    for (int i = 0; i < 7; ++i)
        if (EqualsIgnoringCase(s, kNames[i])) {
            out = i;
            return true;
        }
    return false;
}

bool ParseScreen(const std::vector<std::string>& t, InputEvent& e, std::string* error) {
    if (t.size() < 2) return Fail(error, "screen needs connect or disconnect");
    Attributes a;
    if (t[1] == "disconnect") {
        e.kind = InputEventKind::ScreenDisconnect;
        if (!ReadAttributes(t, 2, {"id"}, a, nullptr, error) || !GetId(a, e.id, error)) return false;
    } else if (t[1] == "connect") {
        e.kind = InputEventKind::ScreenConnect;
        std::vector<std::string> loose;
        if (!ReadAttributes(t, 2, {"id", "scale"}, a, &loose, error) || !GetId(a, e.id, error)) return false;
        if (loose.size() != 1) return Fail(error, "screen connect needs one size WxH");
        const std::string& size = loose[0];
        size_t x = size.find_first_of("xX");
        if (x == std::string::npos || !ParseNumber(size.substr(0, x), e.width) ||
            !ParseNumber(size.substr(x + 1), e.height) || e.width <= 0 || e.height <= 0)
            return Fail(error, "bad screen size " + Quote(size) + " (expected WxH)");
        e.scale = 1;
        if (const std::string* s = a.get("scale"))
            if (!ParseNumber(*s, e.scale) || e.scale <= 0) return Fail(error, "bad scale " + Quote(*s));
    } else {
        return Fail(error, "unknown screen event " + Quote(t[1]));
    }
    if (e.id == 0) return Fail(error, "screen id 0 is the main screen");
    return true;
}

bool ParsePad(const std::vector<std::string>& t, InputEvent& e, std::string* error) {
    int64_t number = 0;
    if (t.size() < 3 || !ParseInt(t[1], number) || number < 1 || number > 16)
        return Fail(error, "expected pad N (1 to 16) button|axis|pause ...");
    e.pad = int(number);
    if (t[2] == "pause") {
        if (t.size() != 3) return Fail(error, "expected pad N pause");
        e.kind = InputEventKind::PadPause;
        return true;
    }
    if (t[2] == "button") {
        if (t.size() != 5) return Fail(error, "expected pad N button NAME down|up");
        e.kind = InputEventKind::PadButton;
        e.padElement = GameController::buttonForName(t[3]);
        if (e.padElement < 0) return Fail(error, "unknown pad button " + Quote(t[3]));
        if (t[4] != "down" && t[4] != "up") return Fail(error, "expected down or up, not " + Quote(t[4]));
        e.down = t[4] == "down";
        return true;
    }
    if (t[2] == "axis") {
        if (t.size() != 5) return Fail(error, "expected pad N axis NAME V");
        e.kind = InputEventKind::PadAxis;
        e.padElement = GameController::axisForName(t[3]);
        if (e.padElement < 0) return Fail(error, "unknown pad axis " + Quote(t[3]));
        if (!ParseNumber(t[4], e.values[0]) || e.values[0] < -1 || e.values[0] > 1)
            return Fail(error, "bad axis value " + Quote(t[4]) + " (-1 to 1)");
        return true;
    }
    return Fail(error, "expected pad N button|axis|pause ...");
}

std::string Trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

Value FromJson(const nlohmann::json& j) {
    if (j.is_object()) {
        Value::Dictionary d;
        for (auto it = j.begin(); it != j.end(); ++it) d.emplace_back(it.key(), FromJson(it.value()));
        return Value::MakeDictionary(std::move(d));
    }
    if (j.is_array()) {
        Value::Array a;
        for (const auto& item : j) a.push_back(FromJson(item));
        return Value::MakeArray(std::move(a));
    }
    if (j.is_string()) return Value::String(j.get<std::string>());
    if (j.is_boolean()) return Value::Bool(j.get<bool>());
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        return v >= INT32_MIN && v <= INT32_MAX ? Value::Int32(int32_t(v)) : Value::Int64(v);
    }
    if (j.is_number()) return Value::Double(j.get<double>());
    return Value();
}

// swipe left|right|up|down [FRAMES] [from NAME]
bool ParseSwipe(const std::vector<std::string>& t, InputEvent& e, std::string* error) {
    static const std::pair<const char*, std::pair<double, double>> kDirections[] = {
        {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, -1}}, {"down", {0, 1}}};
    // The last two tokens may name the object the touch starts on.
    std::vector<std::string> words = t;
    if (words.size() >= 4 && words[words.size() - 2] == "from") {
        e.objectName = words.back();
        if (e.objectName.empty()) return Fail(error, "empty object name");
        words.resize(words.size() - 2);
    }
    if (words.size() < 2 || words.size() > 3)
        return Fail(error, "expected swipe left|right|up|down [FRAMES] [from NAME]");
    e.kind = InputEventKind::Swipe;
    const auto* direction = std::find_if(std::begin(kDirections), std::end(kDirections),
                                         [&](const auto& d) { return words[1] == d.first; });
    if (direction == std::end(kDirections)) return Fail(error, "unknown swipe direction " + Quote(words[1]));
    e.values[0] = direction->second.first;
    e.values[1] = direction->second.second;
    e.count = 4;
    if (words.size() == 3 && (!ParseInt(words[2], e.count) || e.count < 1 || e.count > 100000))
        return Fail(error, "bad swipe frame count " + Quote(words[2]));
    return true;
}

// pinch in|out [FRAMES] [at NAME]
bool ParsePinch(const std::vector<std::string>& t, InputEvent& e, std::string* error) {
    std::vector<std::string> words = t;
    if (words.size() >= 4 && words[words.size() - 2] == "at") {
        e.objectName = words.back();
        if (e.objectName.empty()) return Fail(error, "empty object name");
        words.resize(words.size() - 2);
    }
    if (words.size() < 2 || words.size() > 3) return Fail(error, "expected pinch in|out [FRAMES] [at NAME]");
    e.kind = InputEventKind::Pinch;
    if (words[1] != "in" && words[1] != "out") return Fail(error, "unknown pinch direction " + Quote(words[1]));
    e.values[0] = words[1] == "out" ? 1 : -1;
    e.count = 10;
    if (words.size() == 3 && (!ParseInt(words[2], e.count) || e.count < 1 || e.count > 1000))
        return Fail(error, "bad pinch frame count " + Quote(words[2]));
    return true;
}

bool ParseJsonValue(const std::string& text, Value& out) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return false;
    out = FromJson(j);
    return true;
}

// A wait's frame count: the word at `at` when the line has it, else 600.
bool ParseWaitCount(const std::vector<std::string>& words, size_t at, InputEvent& e, std::string* error) {
    e.count = 600;
    if (words.size() > at && (!ParseInt(words[at], e.count) || e.count < 0))
        return Fail(error, "bad wait frame count " + Quote(words[at]));
    return true;
}

// The wait lines: wait-object, wait-pressable, wait-event and wait-clock.
bool ParseWait(const std::vector<std::string>& t, InputEvent& e, std::string* error) {
    const std::string& what = t[0];
    if (what == "wait-object" || what == "wait-pressable") {
        const bool pressable = what == "wait-pressable";
        const std::string form = pressable ? "wait-pressable NAME [FRAMES] [closing NAME]" : "wait-object NAME [FRAMES]";
        // wait-pressable's last two tokens may name what it closes meanwhile.
        std::vector<std::string> words = t;
        if (pressable && words.size() >= 4 && words[words.size() - 2] == "closing") {
            e.closing = words.back();
            if (e.closing.empty()) return Fail(error, "empty object name");
            words.resize(words.size() - 2);
        }
        if (words.size() < 2 || words.size() > 3) return Fail(error, "expected " + form);
        e.kind = InputEventKind::WaitObject;
        e.pressable = pressable;
        if (words[1].empty()) return Fail(error, "empty object name");
        e.objectName = words[1];
        return ParseWaitCount(words, 2, e, error);
    }
    if (what == "wait-event") {
        if (t.size() < 2 || t.size() > 3) return Fail(error, "expected wait-event NAME [FRAMES]");
        e.kind = InputEventKind::WaitEvent;
        if (t[1].empty()) return Fail(error, "empty event name");
        e.eventName = t[1];
        return ParseWaitCount(t, 2, e, error);
    }
    if (what == "wait-clock") {
        if (t.size() > 2) return Fail(error, "expected wait-clock [FRAMES]");
        e.kind = InputEventKind::WaitClock;
        return ParseWaitCount(t, 1, e, error);
    }
    return false;
}

bool ParseEvent(const std::vector<std::string>& t, InputEvent& e, std::string* error) {
    const std::string& what = t[0];
    auto expectCount = [&](size_t n, const char* usage) {
        return t.size() == n ? true : Fail(error, std::string("expected ") + usage);
    };
    if (what == "touch") return ParseTouch(t, e, error);
    if (what == "accel") {
        if (!expectCount(4, "accel X Y Z")) return false;
        e.kind = InputEventKind::Accel;
        for (int i = 0; i < 3; ++i) {
            double v;
            if (!ParseNumber(t[1 + i], v)) return Fail(error, "bad acceleration " + Quote(t[1 + i]));
            e.accel[i] = static_cast<float>(v);
        }
        return true;
    }
    if (what == "key") {
        if (!expectCount(3, "key NAME down|up")) return false;
        e.kind = InputEventKind::Key;
        if (t[1].empty()) return Fail(error, "empty key name");
        e.key = t[1];
        if (t[2] == "down")
            e.down = true;
        else if (t[2] == "up")
            e.down = false;
        else
            return Fail(error, "expected down or up, not " + Quote(t[2]));
        return true;
    }
    if (what == "keyboard") {
        if (t.size() >= 2 && t[1] == "text") {
            if (!expectCount(3, "keyboard text \"...\"")) return false;
            e.kind = InputEventKind::KeyboardText;
            e.text = t[2];
            return true;
        }
        if (t.size() == 2 && t[1] == "done") {
            e.kind = InputEventKind::KeyboardDone;
            return true;
        }
        if (t.size() == 2 && t[1] == "cancel") {
            e.kind = InputEventKind::KeyboardCancel;
            return true;
        }
        return Fail(error, "expected keyboard text \"...\", keyboard done or keyboard cancel");
    }
    if (what == "orientation") {
        if (!expectCount(2, "orientation O")) return false;
        e.kind = InputEventKind::Orientation;
        if (!ParseOrientation(t[1], e.orientation)) return Fail(error, "unknown orientation " + Quote(t[1]));
        return true;
    }
    // "WORD N": one number from 0 to most, the event's id.
    const auto numbered = [&](InputEventKind kind, const char* usage, int64_t most, const char* name) {
        if (!expectCount(2, usage)) return false;
        e.kind = kind;
        int64_t value = -1;
        if (!ParseInt(t[1], value) || value < 0 || value > most)
            return Fail(error, std::string("bad ") + name + " " + Quote(t[1]));
        e.id = static_cast<int>(value);
        return true;
    };
    if (what == "photo-access") return numbered(InputEventKind::PhotoAccess, "photo-access 0|1|2|3", 3, "photo access");
    if (what == "alert-button") return numbered(InputEventKind::AlertButton, "alert-button N", 9, "alert button");
    if (what == "app") {
        if (!expectCount(2, "app resign|background|foreground|active|terminate|memwarn")) return false;
        e.kind = InputEventKind::App;
        static const std::pair<const char*, AppEvent> kApp[] = {
            {"resign", AppEvent::Resign},       {"background", AppEvent::Background},
            {"foreground", AppEvent::Foreground}, {"active", AppEvent::Active},
            {"terminate", AppEvent::Terminate}, {"memwarn", AppEvent::MemoryWarning},
        };
        for (const auto& [name, ev] : kApp)
            if (t[1] == name) {
                e.app = ev;
                return true;
            }
        return Fail(error, "unknown app event " + Quote(t[1]));
    }
    if (what == "screen") return ParseScreen(t, e, error);
    if (what == "pad") return ParsePad(t, e, error);
    if (what == "location" || what == "heading") {
        if (what == "location" && t.size() == 2 && t[1] == "fail") {
            e.kind = InputEventKind::LocationFail;
            return true;
        }
        if (!expectCount(6, what == "location" ? "location LAT LON ALT HACC VACC or location fail"
                                               : "heading MAGNETIC TRUE X Y Z"))
            return false;
        e.kind = what == "location" ? InputEventKind::Location : InputEventKind::Heading;
        for (int i = 0; i < 5; ++i)
            if (!ParseNumber(t[1 + size_t(i)], e.values[i])) return Fail(error, "bad number " + Quote(t[1 + size_t(i)]));
        return true;
    }
    if (what == "swipe") return ParseSwipe(t, e, error);
    if (what == "pinch") return ParsePinch(t, e, error);
    if (what == "tap") {
        if (!expectCount(3, "tap X Y")) return false;
        e.kind = InputEventKind::Tap;
        if (!ParseNumber(t[1], e.x)) return Fail(error, "bad x " + Quote(t[1]));
        if (!ParseNumber(t[2], e.y)) return Fail(error, "bad y " + Quote(t[2]));
        return true;
    }
    if (what == "tap-object") {
        if (!expectCount(2, "tap-object NAME")) return false;
        e.kind = InputEventKind::TapObject;
        if (t[1].empty()) return Fail(error, "empty object name");
        e.objectName = t[1];
        return true;
    }
    if (what == "wait-object" || what == "wait-pressable" || what == "wait-event" || what == "wait-clock")
        return ParseWait(t, e, error);
    if (what == "quit") {
        if (!expectCount(1, "nothing after quit")) return false;
        e.kind = InputEventKind::Quit;
        return true;
    }
    return Fail(error, "unknown event " + Quote(what));
}

}  // namespace

InputLineResult ParseInputLine(const std::string& line, InputEvent& out, std::string* error) {
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') return InputLineResult::Blank;
    // "frame N notify local|remote {json}": the JSON is the rest of the line, untokenised.
    if (size_t notify = line.find(" notify "); notify != std::string::npos && line.find('{') > notify) {
        std::istringstream head(line.substr(0, notify));
        std::string word, number, extra;
        head >> word >> number;
        InputEvent e;
        if (word == "frame" && !(head >> extra) && ParseInt(number, e.frame) && e.frame >= 0) {
            std::string rest = line.substr(notify + 8);
            const size_t brace = rest.find('{');
            const std::string which = Trimmed(rest.substr(0, brace == std::string::npos ? rest.size() : brace));
            if (which != "local" && which != "remote") {
                Fail(error, "expected notify local {...} or notify remote {...}");
                return InputLineResult::Error;
            }
            if (brace == std::string::npos || !ParseJsonValue(rest.substr(brace), e.payload) || !e.payload.isDictionary()) {
                Fail(error, "notify " + which + " needs a JSON object");
                return InputLineResult::Error;
            }
            e.kind = which == "local" ? InputEventKind::NotifyLocal : InputEventKind::NotifyRemote;
            out = std::move(e);
            return InputLineResult::Event;
        }
    }
    std::vector<std::string> t;
    if (!Tokenize(line, t, error)) return InputLineResult::Error;
    if (t[0] != "frame") {
        Fail(error, "expected \"frame N EVENT\", not " + Quote(t[0]));
        return InputLineResult::Error;
    }
    InputEvent e;
    if (t.size() < 2 || !ParseInt(t[1], e.frame) || e.frame < 0) {
        Fail(error, t.size() < 2 ? "missing frame number" : "bad frame number " + Quote(t[1]));
        return InputLineResult::Error;
    }
    if (t.size() < 3) {
        Fail(error, "missing event after the frame number");
        return InputLineResult::Error;
    }
    std::vector<std::string> rest(t.begin() + 2, t.end());
    if (!ParseEvent(rest, e, error)) return InputLineResult::Error;
    out = std::move(e);
    return InputLineResult::Event;
}

bool ParseInputScript(const std::string& text, InputScript& out, std::string* error, const std::string& sourceName) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    int segment = 0;
    while (std::getline(in, line)) {
        ++number;
        InputEvent e;
        std::string why;
        const InputLineResult result =
            IsUtf8(line) ? ParseInputLine(line, e, &why) : (why = "the line is not UTF-8 text", InputLineResult::Error);
        switch (result) {
            case InputLineResult::Blank: continue;
            case InputLineResult::Error:
                return Fail(error, (sourceName.empty() ? "line " + std::to_string(number)
                                                       : sourceName + ":" + std::to_string(number)) +
                                       ": " + why);
            case InputLineResult::Event:
                e.line = number;
                e.segment = segment;
                e.source = Trimmed(line);
                if (e.kind == InputEventKind::WaitObject || e.kind == InputEventKind::WaitEvent ||
                    e.kind == InputEventKind::WaitClock)
                    ++segment;
                script.events.push_back(std::move(e));
                break;
        }
    }
    // A wait line starts a segment of its own for the lines below it.
    std::stable_sort(script.events.begin(), script.events.end(), [](const InputEvent& a, const InputEvent& b) {
        return a.segment != b.segment ? a.segment < b.segment : a.frame < b.frame;
    });
    out = std::move(script);
    return true;
}

bool LoadInputScript(const std::string& path, InputScript& out, std::string* error) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return Fail(error, "the input script " + path + " is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot read input script " + path);
    std::stringstream buf;
    buf << in.rdbuf();
    return ParseInputScript(buf.str(), out, error, path);
}

}  // namespace host
