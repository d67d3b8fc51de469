#include "Game/Menus/MenuRunReport.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Menus/MenuNames.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

void MenuRunReport::Awake() { EventBus::AddListener(MenuNames::PanelShown, sr::Ref<System::Object>(this)); }

void MenuRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MenuRunReport::OnPanelShown(const sr::Ref<System::Object>& key) {
    const std::string event =
        std::string(MenuNames::PanelShown) + "(" + (key.get() != nullptr ? key->ToString()->ToUtf8() : "") + ")";
    OrvanEngine::RunSummary::Append(sr::Str("menu events"), sr::Str(event));
    OrvanEngine::Debug::Log(sr::Str("MenuRunReport " + event + " frame=" +
                                    std::to_string(OrvanEngine::Time::get_frameCount())));
}

}  // namespace Game
