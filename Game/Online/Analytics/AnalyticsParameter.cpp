#include "Game/Services/AnalyticsParameter.h"

#include "Game/Character/SessionState.h"

namespace Game {

int64_t SessionProbe::GetSessionValue() { return SessionState::GetBestScore(); }

}  // namespace Game
