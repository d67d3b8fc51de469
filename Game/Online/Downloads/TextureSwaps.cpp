#include "Game/Online/Downloads/TextureSwaps.h"

#include <algorithm>

#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Framework/EventBus.h"
#include "Game/Online/Downloads/LoadedBundleRegistry.h"
#include "Game/Settings/DeviceSettings.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/SystemInfo.h"

namespace Game {

// --- The reduced-resolution camera ------------------------------------------------

// --- The texture swap --------------------------------------------------------------

}  // namespace Game
