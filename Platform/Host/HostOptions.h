#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The main screen as --screen gives it: points and scale.
struct ScreenSpec {
    double width = 375;
    double height = 667;
    double scale = 2;
};

// The host's command line. Host options have two minus signs and take their
// value as the next argument or after '='; everything else (the engine's
// one-minus options such as "-batchmode" and their values) is left, in
// order, for the engine.
struct HostOptions {
    std::string dataFolder;     // --data: the bundle (holding "Data"); empty: the current folder
    std::string homeFolder;     // --home: the sandbox root; empty: the host default
    int64_t frames = -1;        // --frames N (>= 1); -1: until a quit
    std::string inputPath;      // --input FILE
    std::string captureFolder;  // --capture DIR
    ScreenSpec screen;          // --screen WxH@S
    std::string systemVersion = "9.0";  // --system-version
    std::string model = "iPhone7,2";    // --model
    std::vector<std::string> languages;  // --languages a,b,c; empty: {"en"}
    double refreshRate = 60;    // --refresh HZ
    bool realClock = false;     // --real-clock
    // --graphics-api N: the rendering interface the shell selects instead
    // of probing (2, 3, 4; others select one no device exists for); 0 probes.
    int graphicsAPI = 0;

    // argv[0] first, then every argument that is not a host option.
    std::vector<std::string> engineArguments;
};

// False with a reason (e.g. "unknown option --fast") on a bad host option.
bool ParseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string* error);
bool ParseScreenSpec(const std::string& text, ScreenSpec& out);

}  // namespace host
