#include "Game/Online/Analytics/AnalyticsParameter.h"

#include "Game/Progress/SessionState.h"

namespace Game {

int64_t SessionProbe::GetSessionValue() { return SessionState::GetBestScore(); }

}  // namespace Game
