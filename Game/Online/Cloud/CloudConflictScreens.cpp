#include "Game/Online/Cloud/CloudConflictScreens.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/SystemInfo.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// The conflict screen.

// The confirmation.

}  // namespace Game
