#include "Game/HUD/HudRunReport.h"

#include "Game/Framework/EventBus.h"
#include "Game/HUD/InRunHudPanel.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using OrvanEngine::RunSummary;

void HudRunReport::Awake() { EventBus::Listen<Events::HudReady>(sr::Ref<System::Object>(this)); }

void HudRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void HudRunReport::Update() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    if (hud == nullptr) return;
    int32_t built = 0;
    for (int32_t i = 0; i < InRunHud::kElementCount; ++i) built += hud->GetElement(i).get() != nullptr ? 1 : 0;
    RunSummary::Set(sr::Str("hud elements"), static_cast<double>(built));
    const sr::Ref<AnimatedPanel> panel = hud->GetComponent<AnimatedPanel>();
    RunSummary::Set(sr::Str("hud panel"), sr::Str(panel != nullptr && panel->get_IsShown() ? "shown" : "hidden"));
    RunSummary::Set(sr::Str("hud switch"), sr::Str(InRunHudPanel::get_HudEnabled() ? "on" : "off"));
    const sr::Ref<Panelkit::UILabel> score = hud->scoreLabel;
    RunSummary::Set(sr::Str("hud score"), score != nullptr && score->get_text().get() != nullptr ? score->get_text()
                                                                                                : sr::Str(""));
}

}  // namespace Game
