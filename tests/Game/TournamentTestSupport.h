#pragma once
// A live tournament manager for the tests of what reads it, in a state of
// the test's choice, and the tournament service's fake back to its start.
#include <cstdint>

#include "Game/Online/Tournaments/TournamentManager.h"
#include "Platform/Services/TournamentService.h"
#include "ScriptAPI/GameObject.h"

namespace gametest {

inline sr::Ref<Game::TournamentManager> MakeTournament(const sr::Ref<OrvanEngine::GameObject>& host,
                                                       Game::TournamentState state, int32_t seed = 0) {
    const auto manager = host->AddComponent<Game::TournamentManager>();
    manager->state = state;
    manager->matchSeed = seed;
    return manager;
}

// The fake as a fresh process has it: unsupported, nothing scripted, nothing kept.
struct TournamentServiceReset {
    TournamentServiceReset() { services::TournamentService::Shared().Reset(); }
    ~TournamentServiceReset() { services::TournamentService::Shared().Reset(); }
};

}  // namespace gametest
