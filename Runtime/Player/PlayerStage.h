#pragma once

// Markers at the steps of the player's frame. They cost one pointer test
// unless a sink is installed; tests install one to see the order in which
// the steps run.
//
// A step of the frame is marked with its number (1 to 49); the steps inside
// one fixed step with 1700 + their place (1701 to 1708), those of the
// rendering block with 3900 + their place (3901 to 3904).
enum : int {
    kPlayerStageFixedStepBase = 1700,
    kPlayerStageRenderBlockBase = 3900,
};

using PlayerStageSink = void (*)(int stage);

// Null removes the sink. Main thread.
void SetPlayerStageSink(PlayerStageSink sink);
PlayerStageSink GetPlayerStageSink();

namespace player_detail {
extern PlayerStageSink g_StageSink;
}

#define PLAYER_STAGE(id)                                                              \
    do {                                                                              \
        if (PlayerStageSink playerStageSink_ = player_detail::g_StageSink) playerStageSink_(id); \
    } while (0)
