#include "Platform/Host/HostOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "Platform/Host/ParseErrors.h"

namespace host {
namespace {

bool ParsePositive(const std::string& s, double& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out > 0 && out < 1e9;
}

template <typename Int>
bool ParseWhole(const std::string& s, Int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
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

// "N,A-B,...": frames from 1 and inclusive ranges, into sorted, merged
// ranges. False on an empty item, a frame below 1 or a range that runs back.
bool ParseFrameList(const std::string& v, std::vector<std::pair<int64_t, int64_t>>& out) {
    std::vector<std::pair<int64_t, int64_t>> ranges;
    size_t start = 0;
    while (true) {
        const size_t comma = v.find(',', start);
        const std::string item = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t dash = item.find('-');
        int64_t from = 0, to = 0;
        if (dash == std::string::npos) {
            if (!ParseWhole(item, from)) return false;
            to = from;
        } else if (!ParseWhole(item.substr(0, dash), from) || !ParseWhole(item.substr(dash + 1), to)) {
            return false;
        }
        if (from < 1 || to < from) return false;
        ranges.emplace_back(from, to);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::sort(ranges.begin(), ranges.end());
    out.clear();
    for (const auto& range : ranges) {
        if (!out.empty() && range.first <= out.back().second + 1)
            out.back().second = std::max(out.back().second, range.second);
        else
            out.push_back(range);
    }
    return true;
}

// A folder or file value: any non-empty text.
bool SetPath(std::string& field, const char* name, const std::string& value, std::string& reason) {
    if (value.empty()) {
        reason = std::string("option ") + name + " needs a non-empty value";
        return false;
    }
    field = value;
    return true;
}

// HOST:PORT with a port from 1 to 65535.
bool SetEndpoint(std::string& host, int& port, const char* name, const std::string& value, std::string& reason) {
    const size_t colon = value.rfind(':');
    int p = -1;
    if (colon == std::string::npos || colon == 0 || !ParseWhole(value.substr(colon + 1), p) || p < 1 || p > 65535) {
        reason = std::string("option ") + name + " needs HOST:PORT with a port from 1 to 65535, not " + Quote(value);
        return false;
    }
    host = value.substr(0, colon);
    port = p;
    return true;
}

bool SetLanguages(HostOptions& o, const std::string& value, std::string& reason) {
    std::vector<std::string> list;
    size_t start = 0;
    for (;;) {
        size_t comma = value.find(',', start);
        std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.empty()) {
            reason = "option --languages needs a comma-separated list, not " + Quote(value);
            return false;
        }
        list.push_back(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    o.languages = std::move(list);
    return true;
}

const HostOptionRow kOptions[] = {
    {"--help", nullptr, "print this text and exit", "", [](HostOptions& o, const std::string&, std::string&) {
         o.help = true;
         return true;
     }},
    {"--data", "DIR", "the bundle folder, the one that holds \"Data\"", "the current folder",
     [](HostOptions& o, const std::string& v, std::string& r) { return SetPath(o.dataFolder, "--data", v, r); }},
    {"--home", "DIR", "the sandbox root (Documents, Library, tmp)", "the host's home folder",
     [](HostOptions& o, const std::string& v, std::string& r) { return SetPath(o.homeFolder, "--home", v, r); }},
    {"--frames", "N", "quit after N presented frames (N >= 1)", "run until a quit",
     [](HostOptions& o, const std::string& v, std::string& r) {
         int64_t n = 0;
         if (!ParseWhole(v, n) || n < 1) {
             r = "option --frames needs a whole number of at least 1, not " + Quote(v);
             return false;
         }
         o.frames = n;
         return true;
     }},
    {"--input", "FILE", "an input script: touches, keys, life-cycle events by frame", "none",
     [](HostOptions& o, const std::string& v, std::string& r) { return SetPath(o.inputPath, "--input", v, r); }},
    {"--capture", "DIR", "write presented frame N as DIR/frame-00000N.png, from 1", "no capture",
     [](HostOptions& o, const std::string& v, std::string& r) {
         return SetPath(o.captureFolder, "--capture", v, r);
     }},
    {"--capture-frames", "LIST", "with --capture, write only these frames: numbers and ranges A-B, comma-separated",
     "every frame",
     [](HostOptions& o, const std::string& v, std::string& r) {
         if (!ParseFrameList(v, o.captureFrames)) {
             r = "option --capture-frames needs frames from 1 and ranges A-B with A <= B, comma-separated, not " +
                 Quote(v);
             return false;
         }
         return true;
     }},
    {"--draw", "WHAT", "draw every frame (all) or only the frames --capture writes (captured; none without it)",
     "ORVAN_PLAYER_DRAW, else all",
     [](HostOptions& o, const std::string& v, std::string& r) {
         if (v != "all" && v != "captured") {
             r = "option --draw needs all or captured, not " + Quote(v);
             return false;
         }
         o.draw = v;
         return true;
     }},
    {"--trace-objects", "A,B,...", "print the named game objects' positions at every presented frame", "none",
     [](HostOptions& o, const std::string& v, std::string& r) {
         std::vector<std::string> names;
         size_t start = 0;
         while (true) {
             const size_t comma = v.find(',', start);
             names.push_back(v.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
             if (comma == std::string::npos) break;
             start = comma + 1;
         }
         for (const std::string& name : names)
             if (name.empty()) {
                 r = "option --trace-objects needs game object names separated by commas, not " + Quote(v);
                 return false;
             }
         o.traceObjects = std::move(names);
         return true;
     }},
    {"--summary", "FILE",
     "write a JSON summary at exit: frames presented, input lines and their frames, traced objects, script entries",
     "no summary",
     [](HostOptions& o, const std::string& v, std::string& r) { return SetPath(o.summaryPath, "--summary", v, r); }},
    {"--audio-out", "FILE", "write the audio mix to FILE (WAV, 16-bit stereo, 44,100 Hz)", "no sound output",
     [](HostOptions& o, const std::string& v, std::string& r) { return SetPath(o.audioOut, "--audio-out", v, r); }},
    {"--gamekit", "FILE", "Game Center with the player, friends and leaderboards of FILE", "no Game Center",
     [](HostOptions& o, const std::string& v, std::string& r) { return SetPath(o.gameKitPath, "--gamekit", v, r); }},
    {"--social-network", "FILE", "the social network's SDK with the player and the login of FILE", "no one signs in",
     [](HostOptions& o, const std::string& v, std::string& r) {
         return SetPath(o.socialNetworkPath, "--social-network", v, r);
     }},
    {"--tournament", "FILE", "the tournament service supported, with the matches, replies and prizes of FILE",
     "no tournament service",
     [](HostOptions& o, const std::string& v, std::string& r) {
         return SetPath(o.tournamentPath, "--tournament", v, r);
     }},
    {"--network", "none|wifi|carrier", "the network reachability the host reports", "the host's interfaces",
     [](HostOptions& o, const std::string& v, std::string& r) {
         if (v != "none" && v != "wifi" && v != "carrier") {
             r = "option --network needs none, wifi or carrier, not " + Quote(v);
             return false;
         }
         o.network = v;
         return true;
     }},
    {"--screen", "WxH@S", "the main screen in points and its scale", "375x667@2",
     [](HostOptions& o, const std::string& v, std::string& r) {
         if (ParseScreenDesc(v, o.screen)) return true;
         r = "option --screen needs WxH@S (points and scale), not " + Quote(v);
         return false;
     }},
    {"--system-version", "V", "the system version the device reports", "9.0",
     [](HostOptions& o, const std::string& v, std::string& r) {
         if (!IsVersionText(v)) {
             r = "option --system-version needs a version such as 9.0, not " + Quote(v);
             return false;
         }
         o.systemVersion = v;
         return true;
     }},
    {"--model", "NAME", "the device model the device reports", "iPhone7,2",
     [](HostOptions& o, const std::string& v, std::string& r) {
         if (v.empty()) {
             r = "option --model needs a non-empty value";
             return false;
         }
         o.model = v;
         return true;
     }},
    {"--push-token", "HEX", "the device token a remote-notification registration answers with", "0a1b2c3d",
     [](HostOptions& o, const std::string& v, std::string& r) {
         if (v.empty() || v.size() % 2 || v.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
             r = "option --push-token needs an even number of hexadecimal digits, not " + Quote(v);
             return false;
         }
         o.pushToken = v;
         return true;
     }},
    {"--push-error", "TEXT", "the error a remote-notification registration fails with instead", "none",
     [](HostOptions& o, const std::string& v, std::string&) {
         o.pushError = v;
         return true;
     }},
    {"--languages", "A,B,...", "the preferred languages, first the most wanted", "en", &SetLanguages},
    {"--locale", "ID", "the device's region format, language and country (de_DE)", "en_US",
     [](HostOptions& o, const std::string& v, std::string& r) {
         if (v.empty() || v.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") !=
                              std::string::npos) {
             r = "option --locale needs a locale identifier such as de_DE, not " + Quote(v);
             return false;
         }
         o.locale = v;
         return true;
     }},
    {"--refresh", "HZ", "the display refresh rate (above 0, at most 1000)", "60",
     [](HostOptions& o, const std::string& v, std::string& r) {
         if (ParsePositive(v, o.refreshRate) && o.refreshRate <= 1000) return true;
         r = "option --refresh needs a rate in Hz above 0 and at most 1000, not " + Quote(v);
         return false;
     }},
    {"--net-server", "PORT", "host a networked game on PORT (0: any free port) once the first level is loaded",
     "no server",
     [](HostOptions& o, const std::string& v, std::string& r) {
         int port = -1;
         if (!ParseWhole(v, port) || port < 0 || port > 65535) {
             r = "option --net-server needs a port from 0 to 65535, not " + Quote(v);
             return false;
         }
         o.netServerPort = port;
         return true;
     }},
    {"--net-connect", "HOST:PORT", "join the networked game at HOST:PORT once the first level is loaded",
     "no connection",
     [](HostOptions& o, const std::string& v, std::string& r) {
         return SetEndpoint(o.netConnectHost, o.netConnectPort, "--net-connect", v, r);
     }},
    {"--net-master", "HOST:PORT", "the master server that --net-register and --net-query use", "none",
     [](HostOptions& o, const std::string& v, std::string& r) {
         return SetEndpoint(o.netMasterHost, o.netMasterPort, "--net-master", v, r);
     }},
    {"--net-register", "TYPE,NAME", "register the hosted game with the master server as game TYPE named NAME",
     "not registered",
     [](HostOptions& o, const std::string& v, std::string& r) {
         const size_t comma = v.find(',');
         if (comma == std::string::npos || comma == 0 || comma + 1 == v.size()) {
             r = "option --net-register needs TYPE,NAME, both non-empty, not " + Quote(v);
             return false;
         }
         o.netRegisterType = v.substr(0, comma);
         o.netRegisterName = v.substr(comma + 1);
         return true;
     }},
    {"--net-query", "TYPE", "ask the master server for the hosts of game TYPE", "no query",
     [](HostOptions& o, const std::string& v, std::string& r) { return SetPath(o.netQueryType, "--net-query", v, r); }},
    {"--net-proxy", "HOST:PORT", "host and join games through the relay proxy at HOST:PORT", "direct",
     [](HostOptions& o, const std::string& v, std::string& r) {
         return SetEndpoint(o.netProxyHost, o.netProxyPort, "--net-proxy", v, r);
     }},
    {"--net-facilitator", "HOST:PORT", "a hosted game stays reachable for NAT punch-through at HOST:PORT", "none",
     [](HostOptions& o, const std::string& v, std::string& r) {
         return SetEndpoint(o.netFacilitatorHost, o.netFacilitatorPort, "--net-facilitator", v, r);
     }},
    {"--net-tester", "HOST:PORT", "test how reachable the hosted game is with the connection tester at HOST:PORT",
     "no test",
     [](HostOptions& o, const std::string& v, std::string& r) {
         return SetEndpoint(o.netTesterHost, o.netTesterPort, "--net-tester", v, r);
     }},
    {"--real-clock", nullptr, "pace frames by the wall clock instead of the virtual clock", "the virtual clock",
     [](HostOptions& o, const std::string&, std::string&) {
         o.realClock = true;
         return true;
     }},
    {"--now", "TIME", "start the script clock at TIME (2026-01-01T12:00:00Z), then advance it with the frames",
     "the system clock",
     [](HostOptions& o, const std::string& v, std::string& r) {
         int64_t t = 0;
         if (!ParseDateTimeText(v, t)) {
             r = "option --now needs a date and time such as 2026-01-01T12:00:00Z, not " + Quote(v);
             return false;
         }
         o.now = t;
         return true;
     }},
    {"--verbose", nullptr, "also log the start-up's figures (the level-load waits' polls and sleeps)", "off",
     [](HostOptions& o, const std::string&, std::string&) {
         o.verbose = true;
         return true;
     }},
    {"--photos", "DIR", "the saved-photos album: pictures saved to it are written there", "HOME/Media/DCIM",
     [](HostOptions& o, const std::string& v, std::string& r) { return SetPath(o.photosFolder, "--photos", v, r); }},
    {"--photo-refuse", "NAME", "the photo album refuses a picture of that name, as a full album does", "none",
     [](HostOptions& o, const std::string& v, std::string&) {
         o.photoRefusedName = v;
         return true;
     }},
    {"--photo-access", "N", "the photo album's access: 0 not determined, 1 restricted, 2 denied, 3 authorised", "3",
     [](HostOptions& o, const std::string& v, std::string& r) {
         int n = 0;
         if (!ParseWhole(v, n) || n < 0 || n > 3) {
             r = "option --photo-access needs 0, 1, 2 or 3, not " + Quote(v);
             return false;
         }
         o.photoAccess = n;
         return true;
     }},
    {"--native-ad", "FILE", "the ads plug-in's native requests are answered with the fields of FILE (a JSON object)",
     "no answer",
     [](HostOptions& o, const std::string& v, std::string& r) { return SetPath(o.nativeAdPath, "--native-ad", v, r); }},
    {"--ads", "FILE",
     "the ads plug-in's mediation service answers as FILE scripts it (a JSON object: \"interstitial\" and "
     "\"video\" filled or not, \"status\" of a shown video: completed, skipped or failed CODE, \"delay\" in seconds "
     "before a shown video ends)",
     "no advert filled",
     [](HostOptions& o, const std::string& v, std::string& r) { return SetPath(o.adsPath, "--ads", v, r); }},
    {"--kill-after-event", "NAME[:N]",
     "kill the process (SIGKILL, no save on quit) once the game's event bus has sent NAME for the Nth time: at "
     "the next event it sends, or after the frame in progress; the summary and the captured frames are written first",
     "never",
     [](HostOptions& o, const std::string& v, std::string& r) {
         const size_t colon = v.find(':');
         int64_t n = 1;
         if (v.empty() || colon == 0 || (colon != std::string::npos && (!ParseWhole(v.substr(colon + 1), n) || n < 1))) {
             r = "option --kill-after-event needs an event name and a count of at least 1 (NAME or NAME:N), not " +
                 Quote(v);
             return false;
         }
         o.killAfterEvent = v.substr(0, colon);
         o.killAfterCount = n;
         return true;
     }},
    {"--video-ads", "FILE",
     "the ads plug-in's offer-wall service answers as FILE scripts it (a JSON object: \"video\", \"offer\", "
     "\"status\", \"delay\" in seconds before a shown advert ends, \"currency\")",
     "no advert available",
     [](HostOptions& o, const std::string& v, std::string& r) { return SetPath(o.videoAdsPath, "--video-ads", v, r); }},
    {"--purchase-hold", "N",
     "a store purchase paid in rings or gems waits N frames for the device's payment answer (N >= 1)", "at once",
     [](HostOptions& o, const std::string& v, std::string& r) {
         int64_t n = 0;
         if (!ParseWhole(v, n) || n < 1 || n > 100000) {
             r = "option --purchase-hold needs a whole number from 1 to 100000, not " + Quote(v);
             return false;
         }
         o.purchaseHoldFrames = static_cast<int>(n);
         return true;
     }},
    {"--seed", "N", "the seed of a script Random made without one", "the clock's millisecond",
     [](HostOptions& o, const std::string& v, std::string& r) {
         int32_t n = 0;
         if (!ParseWhole(v, n)) {
             r = "option --seed needs a whole number from -2147483648 to 2147483647, not " + Quote(v);
             return false;
         }
         o.seed = n;
         return true;
     }},
    {"--graphics-api", "N", "select rendering interface N (2, 3, 4) instead of probing", "probe",
     [](HostOptions& o, const std::string& v, std::string& r) {
         int n = 0;
         if (!ParseWhole(v, n) || n < 1 || n > 99) {
             r = "option --graphics-api needs an interface number from 1 to 99, not " + Quote(v);
             return false;
         }
         o.graphicsAPI = n;
         return true;
     }},
    {"--gfx-client", "KIND", "make the device as a device client around the real one: threaded or passthrough",
     "the real device",
     [](HostOptions& o, const std::string& v, std::string& r) {
         if (v != "threaded" && v != "passthrough") {
             r = "option --gfx-client needs threaded or passthrough, not " + Quote(v);
             return false;
         }
         o.gfxClient = v;
         return true;
     }},
    // The engine's own, left for it with what follows them.
    {"-batchmode", nullptr, "engine: batch mode (no worker thread for the graphics device)", "off", nullptr},
    {"-automated", nullptr, "engine: automated run (no worker thread for the graphics device)", "off", nullptr},
    {"-fmodprofiler", nullptr, "engine: the audio kit's profiler", "off", nullptr},
    {"-fmoddebuglevel", "N", "engine: the audio kit's debug level", "0", nullptr},
};

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

const HostOptionRow* FindOption(const std::string& name) {
    const bool engine = name.compare(0, 2, "--") != 0;
    for (const HostOptionRow& row : kOptions) {
        if ((row.apply == nullptr) != engine) continue;
        if (engine ? EqualsIgnoringCase(name, row.name) : name == row.name) return &row;
    }
    return nullptr;
}

}  // namespace

std::span<const HostOptionRow> HostOptionTable() { return kOptions; }

std::string HostOptionsUsage(const std::string& program) {
    std::string text = "usage: " + program + " [options]\n\nOptions (a host option's value may follow '='):\n";
    for (const HostOptionRow& row : kOptions) {
        std::string left = std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
        if (left.size() < 26) left.resize(26, ' ');
        else left += ' ';
        text += left + row.help;
        if (*row.byDefault) text += std::string(" (default: ") + row.byDefault + ")";
        text += '\n';
    }
    return text;
}

bool ParseScreenDesc(const std::string& text, ScreenDesc& out) {
    size_t x = text.find_first_of("xX");
    size_t at = text.find('@');
    if (x == std::string::npos || at == std::string::npos || at < x) return false;
    ScreenDesc s;
    if (!ParsePositive(text.substr(0, x), s.width) || !ParsePositive(text.substr(x + 1, at - x - 1), s.height) ||
        !ParsePositive(text.substr(at + 1), s.scale))
        return false;
    out = s;
    return true;
}

bool ParseDateTimeText(const std::string& text, int64_t& out) {
    // Fixed-width fields: the digits of [at, at + n).
    auto digits = [&](size_t at, size_t n, int& value) {
        if (at + n > text.size()) return false;
        value = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!digits(0, 4, year) || text.size() < 19 || text[4] != '-' || !digits(5, 2, month) || text[7] != '-' ||
        !digits(8, 2, day) || (text[10] != 'T' && text[10] != ' ') || !digits(11, 2, hour) || text[13] != ':' ||
        !digits(14, 2, minute) || text[16] != ':' || !digits(17, 2, second))
        return false;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return false;
    size_t at = 19;
    int64_t fraction = 0;  // 100-ns units
    if (at < text.size() && text[at] == '.') {
        size_t n = 0;
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, ++n)
            if (n < 7) fraction = fraction * 10 + (text[at] - '0');
        if (n == 0) return false;
        for (; n < 7; ++n) fraction *= 10;
    }
    int64_t offsetMinutes = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int h, m;
        if (!digits(at + 1, 2, h) || at + 3 >= text.size() || text[at + 3] != ':' || !digits(at + 4, 2, m) || h > 14 ||
            m > 59)
            return false;
        offsetMinutes = (text[at] == '-' ? -1 : 1) * (h * 60 + m);
        at += 6;
    }
    if (at != text.size()) return false;
    const int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    const int64_t seconds = ((days * 24 + hour) * 60 + minute) * 60 + second - offsetMinutes * 60;
    // Within the years 1 to 9999 after the offset too.
    const int64_t value = seconds * 10000000 + fraction;
    if (value < -621355968000000000 || value > 2534023007999999999) return false;
    out = value;
    return true;
}

bool ParseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string* error) {
    HostOptions o;
    if (argc > 0 && argv[0]) o.engineArguments.push_back(argv[0]);
    for (int i = 1; i < argc && !o.help; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        if (arg.empty() || arg[0] != '-') {
            o.engineArguments.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        const size_t eq = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        const HostOptionRow* row = FindOption(name);
        if (!row) return Fail(error, "unknown option " + name);
        if (!row->apply) {
            // The engine reads its values from the arguments that follow.
            o.engineArguments.push_back(arg);
            if (row->value && (i + 1 >= argc || !argv[i + 1] || argv[i + 1][0] == '-'))
                return Fail(error, "option " + name + " needs a value");
            continue;
        }
        if (!row->value) {
            if (hasValue) return Fail(error, "option " + name + " takes no value");
        } else if (!hasValue) {
            if (i + 1 >= argc || !argv[i + 1]) return Fail(error, "option " + name + " needs a value");
            value = argv[++i];
        }
        std::string reason;
        if (!row->apply(o, value, reason)) return Fail(error, reason);
    }
    out = std::move(o);
    return true;
}

std::string ProgramName(int argc, const char* const* argv, const char* fallback) {
    if (argc < 1 || !argv[0] || !*argv[0]) return fallback;
    const char* slash = std::strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

bool ReadCommandLine(int argc, const char* const* argv, const char* fallbackName, HostOptions& out, int& status) {
    const std::string program = ProgramName(argc, argv, fallbackName);
    std::string error;
    if (!ParseHostOptions(argc, argv, out, &error)) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), HostOptionsUsage(program).c_str());
        status = 2;
        return false;
    }
    if (out.help) {
        std::fputs(HostOptionsUsage(program).c_str(), stdout);
        std::fflush(stdout);
        status = 0;
        return false;
    }
    return true;
}

}  // namespace host
