#include "Game/Progress/PlayTime.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

}  // namespace Game
