#include "Runtime/Player/PlayerExit.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Runtime/Core/Logging/LogMessage.h"

namespace {
PlayerExitFunction s_Exit = nullptr;
PlayerBeforeCleanupFunction s_BeforeCleanup = nullptr;
PlayerContentFailureFunction s_ContentFailure = nullptr;
}  // namespace

void SetPlayerExitFunction(PlayerExitFunction fn) { s_Exit = fn; }

void SetPlayerBeforeCleanupFunction(PlayerBeforeCleanupFunction fn) { s_BeforeCleanup = fn; }

void RunPlayerBeforeCleanupFunction() {
    if (s_BeforeCleanup) s_BeforeCleanup();
}

void PlayerExit(int status) {
    if (!s_Exit) std::exit(status);
    s_Exit(status);
    std::fprintf(stderr, "player: the exit function returned (status %d)\n", status);
    std::abort();
}

void SetPlayerContentFailureFunction(PlayerContentFailureFunction fn) { s_ContentFailure = fn; }

void ReportLevelFileFailure(const char* path, const char* why) {
    const std::string text = std::string("The content file '") + (path ? path : "") +
                             "' cannot be loaded: " + (why && *why ? why : "it cannot be read");
    ErrorString(text.c_str());
    if (s_ContentFailure) s_ContentFailure(text.c_str());
}
