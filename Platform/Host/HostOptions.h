#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace host {

// The main screen as --screen gives it: points and scale.
struct ScreenDesc {
    double width = 375;
    double height = 667;
    double scale = 2;
};

// The host's command line. Host options have two minus signs and take their
// value as the next argument or after '='. The engine's options have one
// minus sign (letter case does not count, as the engine compares them so);
// they, their values and every argument that is no option are left, in
// order, for the engine.
struct HostOptions {
    std::string dataFolder;     // --data: the bundle (holding "Data"); empty: the current folder
    std::string homeFolder;     // --home: the sandbox root; empty: the host default
    int64_t frames = -1;        // --frames N (>= 1): N presented frames; -1: until a quit
    std::string inputPath;      // --input FILE
    std::string captureFolder;  // --capture DIR
    // --capture-frames LIST: the frames --capture writes, as inclusive
    // ranges (a lone frame N is N-N), sorted and merged; empty: every frame.
    std::vector<std::pair<int64_t, int64_t>> captureFrames;
    // --draw all|captured: captured draws only the frames --capture writes
    // (none without it); the game's updates, layout and every other GL call
    // stay as they are. Empty: the player takes ORVAN_PLAYER_DRAW's value
    // (the tests' runs set it), else all.
    std::string draw;
    std::vector<std::string> traceObjects;  // --trace-objects A,B: names whose positions are printed per frame
    std::string summaryPath;    // --summary FILE: the run's JSON summary, written at exit
    std::string audioOut;       // --audio-out FILE: the audio mix as a WAV file
    std::string gameKitPath;    // --gamekit FILE: the Game Center service's player, friends and leaderboards
    std::string socialNetworkPath;  // --social-network FILE: the social network's player and what its login grants
    std::string tournamentPath;  // --tournament FILE: the tournament service's switch, matches and replies
    // --network none|wifi|carrier: the reachability the host reports;
    // empty: its interfaces'.
    std::string network;
    ScreenDesc screen;          // --screen WxH@S
    std::string systemVersion = "9.0";  // --system-version
    std::string model = "iPhone7,2";    // --model
    std::vector<std::string> languages;  // --languages a,b,c; empty: {"en"}
    std::string locale = "en_US";        // --locale ID: the device's region format
    double refreshRate = 60;    // --refresh HZ
    bool realClock = false;     // --real-clock
    bool verbose = false;       // --verbose: the start-up log adds its figures
    // --now TIME: the date and time the run starts at, in 100-nanosecond
    // units since 1970-01-01 00:00 UTC; none: the system clock.
    std::optional<int64_t> now;
    std::optional<int32_t> seed;  // --seed N: the seed of a script Random made without one
    // --graphics-api N: the rendering interface the shell selects instead
    // of probing (2, 3, 4; others select one no device exists for); 0 probes.
    int graphicsAPI = 0;
    bool help = false;          // --help: print the usage and do nothing else
    // --gfx-client threaded|passthrough: the device is made as a device
    // client around the real one; empty: the real device as usual.
    std::string gfxClient;
    // --net-server PORT: host a game on PORT (0: any free port) once the first
    // level is loaded; -1: no server.
    int netServerPort = -1;
    // --net-connect HOST:PORT: connect to that server once the first level is loaded.
    std::string netConnectHost;
    int netConnectPort = -1;
    // --net-master HOST:PORT, --net-register TYPE,NAME, --net-query TYPE:
    // the master server, the row a hosted game registers, the hosts asked for.
    std::string netMasterHost;
    int netMasterPort = -1;
    std::string netRegisterType, netRegisterName, netQueryType;
    // --net-proxy, --net-facilitator, --net-tester HOST:PORT: the relay
    // proxy games go through, the NAT facilitator a hosted game keeps a
    // connection to, the connection tester a hosted game is tested with.
    std::string netProxyHost, netFacilitatorHost, netTesterHost;
    int netProxyPort = -1, netFacilitatorPort = -1, netTesterPort = -1;
    // --push-token HEX: the device token a remote registration answers with;
    // --push-error TEXT: the error it fails with instead.
    std::string pushToken = "0a1b2c3d";
    std::string pushError;
    // --photos DIR: the saved-photos album's folder; empty: HOME/Media/DCIM.
    // --photo-access N: its access (0 not determined to 3 authorised).
    // --photo-refuse NAME: a picture of that name it refuses.
    std::string photosFolder;
    int photoAccess = 3;
    std::string photoRefusedName;
    // --native-ad FILE: the native advert (a JSON object of its fields) the
    // ads plug-in's mediation fake answers every native request with.
    std::string nativeAdPath;
    // --video-ads FILE: how the offer-wall and rewarded-video fake answers
    // (which kinds have an advert, the video's closing status, the currency
    // reports it holds for the updates asked).
    std::string videoAdsPath;
    std::string adsPath;
    // --purchase-hold N: a store purchase paid in rings or gems waits N
    // frames for the device's payment answer before it is charged and
    // granted; 0: at once.
    int purchaseHoldFrames = 0;
    // --kill-after-event NAME[:N]: the process is killed once the game's
    // event bus has sent NAME for the Nth time (N from 1); empty: never.
    std::string killAfterEvent;
    int64_t killAfterCount = 1;

    // argv[0] first, then every argument that is not a host option.
    std::vector<std::string> engineArguments;
};

// One option of the command line. Adding an option is adding a row to the
// table in HostOptions.cpp (and, for a host option, its field above).
struct HostOptionRow {
    const char* name;       // as typed: "--data", "-batchmode"
    const char* value;      // what the value is called ("DIR"); null: the option takes none
    const char* help;       // one line
    const char* byDefault;  // what holds without the option
    // Stores a host option's value (the empty text for one without); false
    // with the reason. Null for the engine's options, which are left for it.
    bool (*apply)(HostOptions& out, const std::string& value, std::string& reason);
};

std::span<const HostOptionRow> HostOptionTable();

// The usage text: a line per option with its explanation and default.
std::string HostOptionsUsage(const std::string& program);

// False with a reason ("unknown option --fast", "option --data needs a
// value", ...) on a bad option. --help stops the reading: what follows is
// not looked at.
[[nodiscard]] bool ParseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string* error);
[[nodiscard]] bool ParseScreenDesc(const std::string& text, ScreenDesc& out);
// "2026-01-01T12:00:00Z": a date, "T" (or a space), a time with seconds and
// an optional fraction, then "Z", an offset "+01:00" or nothing (UTC); in
// 100-nanosecond units since 1970-01-01 00:00 UTC.
[[nodiscard]] bool ParseDateTimeText(const std::string& text, int64_t& out);

// The last part of argv[0], or `fallback` when there is none.
std::string ProgramName(int argc, const char* const* argv, const char* fallback);

// A program's reading of its command line: with --help the usage goes to
// standard output (status 0); a bad option prints "<program>: <reason>" and
// then the usage on standard error (status 2). True when the program goes on.
[[nodiscard]] bool ReadCommandLine(int argc, const char* const* argv, const char* fallbackName, HostOptions& out, int& status);

}  // namespace host
