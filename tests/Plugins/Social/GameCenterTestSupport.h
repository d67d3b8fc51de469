#pragma once

#include <string>

#include "Platform/Services/GameCenterService.h"

namespace gctest {

// A score on the "best" leaderboard.
inline services::GcScore Score(const std::string& player, int64_t value) {
    services::GcScore s;
    s.category = "best";
    s.playerID = player;
    s.value = value;
    return s;
}

}  // namespace gctest
