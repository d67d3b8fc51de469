#include "Game/AfterRun/ReviveTokenPrompt.h"

#include "Game/Hero/CharacterServices.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Panels/PanelText.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

int32_t ReviveTokenPrompt::TokensHeld() {
    return PowerupGenerator::GetCount(kTokenRow, CharacterSelection::get_CurrentCharacter());
}

void ReviveTokenPrompt::Awake() {
    EventBus::Listen<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this), EventBusPriority::Last);
}

void ReviveTokenPrompt::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void ReviveTokenPrompt::Start() {
    if (refreshOnStart) RefreshLabel();
}

void ReviveTokenPrompt::OnEnable() {
    AnalyticsManager::set_ContextCode(kAnalyticsContext);
    RefreshLabel();
}

void ReviveTokenPrompt::RefreshLabel() {
    const std::string_view key = TokensNeeded < 2 ? SingularKey : PluralKey;
    const auto text = PanelText::Format(sr::Str(key), sr::Box(TokensNeeded));
    if (needLabel != nullptr) needLabel->set_text(text);
}

void ReviveTokenPrompt::Decline() { EventBus::Send<Events::ReviveDeclined>(); }

// Whatever the purchase's result: what counts is the tokens it left.
void ReviveTokenPrompt::OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object>) {
    if (item.get() == nullptr || !get_isActiveAndEnabled() || TokensHeld() < TokensNeeded) return;
    EventBus::Send<Events::ReviveOfferToggle>(false);
}

}  // namespace Game
