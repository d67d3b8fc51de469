#include "Runtime/Player/PlayerStage.h"

namespace player_detail {
PlayerStageSink g_StageSink = nullptr;
}

void SetPlayerStageSink(PlayerStageSink sink) { player_detail::g_StageSink = sink; }
PlayerStageSink GetPlayerStageSink() { return player_detail::g_StageSink; }
