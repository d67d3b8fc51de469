#include "Platform/Host/HostOptions.h"

#include <cctype>
#include <charconv>

namespace host {
namespace {

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

bool ParsePositive(const std::string& s, double& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out > 0 && out < 1e9;
}

bool IsVersionText(const std::string& s) {
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front())) ||
        !std::isdigit(static_cast<unsigned char>(s.back())))
        return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '.') {
            if (s[i + 1] == '.') return false;
        } else if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseScreenSpec(const std::string& text, ScreenSpec& out) {
    size_t x = text.find_first_of("xX");
    size_t at = text.find('@');
    if (x == std::string::npos || at == std::string::npos || at < x) return false;
    ScreenSpec s;
    if (!ParsePositive(text.substr(0, x), s.width) || !ParsePositive(text.substr(x + 1, at - x - 1), s.height) ||
        !ParsePositive(text.substr(at + 1), s.scale))
        return false;
    out = s;
    return true;
}

bool ParseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string* error) {
    HostOptions o;
    if (argc > 0 && argv[0]) o.engineArguments.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            o.engineArguments.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        size_t eq = arg.find('=');
        if (eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        if (name == "--real-clock") {
            if (hasValue) return Fail(error, "option --real-clock takes no value");
            o.realClock = true;
            continue;
        }
        static const char* const kValued[] = {"--data",     "--home",           "--frames", "--input",
                                              "--capture",  "--screen",         "--model",  "--languages",
                                              "--refresh",  "--system-version", "--graphics-api"};
        bool known = false;
        for (const char* k : kValued) known = known || name == k;
        if (!known) return Fail(error, "unknown option " + name);
        if (!hasValue) {
            if (i + 1 >= argc || !argv[i + 1]) return Fail(error, "option " + name + " needs a value");
            value = argv[++i];
        }
        if (name == "--data" || name == "--home" || name == "--input" || name == "--capture") {
            if (value.empty()) return Fail(error, "option " + name + " needs a non-empty value");
            if (name == "--data") o.dataFolder = value;
            if (name == "--home") o.homeFolder = value;
            if (name == "--input") o.inputPath = value;
            if (name == "--capture") o.captureFolder = value;
        } else if (name == "--frames") {
            int64_t n = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (value.empty() || ec != std::errc() || p != value.data() + value.size() || n < 1)
                return Fail(error, "option --frames needs a whole number of at least 1, not " + Quote(value));
            o.frames = n;
        } else if (name == "--screen") {
            if (!ParseScreenSpec(value, o.screen))
                return Fail(error, "option --screen needs WxH@S (points and scale), not " + Quote(value));
        } else if (name == "--system-version") {
            if (!IsVersionText(value))
                return Fail(error, "option --system-version needs a version such as 9.0, not " + Quote(value));
            o.systemVersion = value;
        } else if (name == "--model") {
            if (value.empty()) return Fail(error, "option --model needs a non-empty value");
            o.model = value;
        } else if (name == "--languages") {
            std::vector<std::string> list;
            size_t start = 0;
            for (;;) {
                size_t comma = value.find(',', start);
                std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (item.empty())
                    return Fail(error, "option --languages needs a comma-separated list, not " + Quote(value));
                list.push_back(item);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            o.languages = std::move(list);
        } else if (name == "--graphics-api") {
            int n = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (value.empty() || ec != std::errc() || p != value.data() + value.size() || n < 1 || n > 99)
                return Fail(error, "option --graphics-api needs an interface number from 1 to 99, not " + Quote(value));
            o.graphicsAPI = n;
        } else if (name == "--refresh") {
            if (!ParsePositive(value, o.refreshRate) || o.refreshRate > 1000)
                return Fail(error, "option --refresh needs a rate in Hz above 0 and at most 1000, not " + Quote(value));
        }
    }
    out = std::move(o);
    return true;
}

}  // namespace host
