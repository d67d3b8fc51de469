#include "Game/Online/ContentPacks/CharacterTokens.h"
#include "Game/Online/ContentPacks/CharacterTokenTracker.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/PurchaseFlow.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// --- The tracker.

// --- The token.

// --- The label.

void CharacterTokenLabel::Start() {
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    if (Label == nullptr || table == nullptr) return;
    const sr::Ref<System::String> format = Localization::ShownText(sr::Str(Names::CharacterTokenTextKey), nullptr);
    if (format.get() == nullptr) return;
    Label->set_text(System::String::Format(format, sr::Box(CharacterTokenTracker::GetShownCount()),
                                           sr::Box(CharacterTokenTracker::GetShownTarget())));
}

}  // namespace Game
