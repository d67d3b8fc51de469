#include "Game/Framework/BootProbes.h"

#include <string_view>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::RunSummary;

}  // namespace Game
