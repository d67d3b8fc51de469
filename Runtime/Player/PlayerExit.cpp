#include "Runtime/Player/PlayerExit.h"

#include <cstdio>
#include <cstdlib>

namespace {
PlayerExitFunction s_Exit = nullptr;
PlayerBeforeCleanupFunction s_BeforeCleanup = nullptr;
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
