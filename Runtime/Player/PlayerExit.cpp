#include "Runtime/Player/PlayerExit.h"

#include <cstdio>
#include <cstdlib>

namespace {
PlayerExitFunction s_Exit = nullptr;
}

void SetPlayerExitFunction(PlayerExitFunction fn) { s_Exit = fn; }

void PlayerExit(int status) {
    if (!s_Exit) std::exit(status);
    s_Exit(status);
    std::fprintf(stderr, "player: the exit function returned (status %d)\n", status);
    std::abort();
}
