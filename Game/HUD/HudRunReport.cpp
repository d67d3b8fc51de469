#include "Game/HUD/HudRunReport.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/HUD/GesturesHUD.h"
#include "Game/HUD/HudToggle.h"
#include "Game/HUD/InRunHudPanel.h"
#include "Game/HUD/PickupPopupPool.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UIWidget.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::RunSummary;

namespace {

using ObjectRef = sr::Ref<OrvanEngine::GameObject>;

std::string LabelText(const sr::Ref<Panelkit::UILabel>& label) {
    return label != nullptr && label->get_text().get() != nullptr ? label->get_text()->ToUtf8() : std::string();
}

// Whether the HUD object is on screen: a widget of it (of its toggle's
// content, when the toggle switches one) is active and enabled.
bool ShownOnHud(const ObjectRef& target) {
    if (target == nullptr) return false;
    ObjectRef shown = target;
    if (const sr::Ref<HudToggle> toggle = target->GetComponent<HudToggle>(); toggle != nullptr && toggle->content != nullptr)
        shown = toggle->content;
    if (!shown->get_activeInHierarchy()) return false;
    for (const sr::Ref<Panelkit::UIWidget>& widget : *shown->GetComponentsInChildren<Panelkit::UIWidget>(false))
        if (widget->get_enabled()) return true;
    return false;
}

std::string ChildLabel(const ObjectRef& root, std::string_view name) {
    if (root == nullptr) return {};
    for (const sr::Ref<Panelkit::UILabel>& label : *root->GetComponentsInChildren<Panelkit::UILabel>(true))
        if (label->get_gameObject()->get_name()->ToUtf8() == name) return LabelText(label);
    return {};
}

// The HUD's labels a player sees (shown, with a text, not faded out, on a
// panel that draws), by their path under the HUD's root, in the order the
// HUD holds them.
std::string ShownHudLabels(const ObjectRef& root) {
    std::string shown;
    for (const sr::Ref<Panelkit::UILabel>& label : *root->GetComponentsInChildren<Panelkit::UILabel>(false)) {
        if (!label->get_isActiveAndEnabled() || LabelText(label).empty() || label->get_alpha() <= 0.01f) continue;
        const sr::Ref<Panelkit::UIPanel> panel = label->get_panel();
        if (panel == nullptr || !panel->get_isActiveAndEnabled() || panel->get_finalAlpha() <= 0.01f) continue;
        std::string path;
        for (sr::Ref<OrvanEngine::Transform> at = label->get_transform(); at != nullptr && at != root->get_transform();
             at = at->get_parent())
            path = at->get_gameObject()->get_name()->ToUtf8() + (path.empty() ? "" : "/") + path;
        shown += (shown.empty() ? "" : " ") + path;
    }
    return shown;
}

// The gesture prompt on screen, by its sprite's name, or "none".
std::string ShownGesturePrompt() {
    const sr::Ref<GesturesHUD> prompts = GesturesHUD::Instance;
    if (prompts == nullptr) return "none";
    for (int32_t kind = 0; kind < GesturesHUD::kNone; ++kind) {
        const ObjectRef prompt = prompts->get_Item(kind);
        if (!ShownOnHud(prompt)) continue;
        const sr::Ref<Panelkit::UISprite> sprite = prompt->GetComponentInChildren<Panelkit::UISprite>();
        return sprite != nullptr && sprite->get_spriteName().get() != nullptr ? sprite->get_spriteName()->ToUtf8()
                                                                               : "kind " + std::to_string(kind);
    }
    return "none";
}

}  // namespace

void HudRunReport::Awake() {
    seen = TextTable::New();
    EventBus::Listen<Events::HudReady>(sr::Ref<System::Object>(this));
}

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
    if (hud->get_Initialised() && GameFlowManager::get_CurrentState() == GameFlowState::Playing) ReportChanges();
}

void HudRunReport::Note(const std::string& list, const std::string& slot, const std::string& text) {
    const sr::Ref<System::String> key = sr::Str(list + "/" + slot);
    sr::Ref<System::String> last;
    if (seen->TryGetValue(key.get(), last) && last->ToUtf8() == text) return;
    seen->set_Item(key, sr::Str(text));
    if (text.empty()) return;
    RunSummary::Append(sr::Str(list), sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) + " " + text));
}

void HudRunReport::ReportChanges() {
    // A popup is reported when it opens or its amount grows.
    if (const sr::Ref<PickupPopupPool> popups = hud->get_PickupPopups(); popups != nullptr) {
        for (int32_t i = 0; i < popups->get_Count(); ++i) {
            const sr::Ref<PickupPopup> popup = popups->GetPopup(i);
            const bool showing = popup != nullptr && !popup->free && popup->gameObject != nullptr &&
                                 popup->gameObject->get_activeInHierarchy();
            Note("hud popups", std::to_string(i), showing ? LabelText(popup->label) : std::string());
        }
    }
    Note("hud multiplier", "score", "score " + LabelText(hud->scoreMultiplierLabel));
    Note("hud multiplier", "tally", "tally " + LabelText(hud->tallyMultiplierLabel));
    // The tally's count and multiplier as a player sees them: "shown 12 x2",
    // or "hidden" between tallies.
    const auto shownLabel = [](const sr::Ref<Panelkit::UILabel>& label) {
        return label != nullptr && ShownOnHud(label->get_gameObject());
    };
    Note("hud tally", "labels",
         shownLabel(hud->tallyLabel) || shownLabel(hud->tallyMultiplierLabel)
             ? "shown " + LabelText(hud->tallyLabel) + " " + LabelText(hud->tallyMultiplierLabel)
             : "hidden");
    if (const auto& markers = hud->zoneMarkers; markers.get() != nullptr) {
        for (int32_t i = 0; i < markers->Length(); ++i) {
            const ObjectRef marker = (*markers)[i];
            if (marker == nullptr) continue;
            const std::string name = marker->get_name()->ToUtf8();
            Note("hud zone markers", name, name + (ShownOnHud(marker) ? " shown" : " hidden"));
        }
    }
    const ObjectRef rival = hud->rivalRootObject;
    Note("hud rival", "prompt",
         ShownOnHud(hud->rivalPromptObject)
             ? "shown " + ChildLabel(rival, Names::RivalNameChild) + " gap " + ChildLabel(rival, Names::RivalGapChild) +
                   " rank " + ChildLabel(rival, Names::RivalRankChild)
             : "hidden");
    Note("hud unlock prompts", "unlock", ShownOnHud(hud->unlockPromptObject) ? "unlock shown" : "unlock hidden");
    Note("hud unlock prompts", "tokens",
         ShownOnHud(hud->tokenPromptObject) ? "tokens shown " + ChildLabel(hud->tokenRootObject, Names::TokenCountLabelName)
                                            : "tokens hidden");
    Note("hud meter", "panel", ShownOnHud(hud->meterPanelObject) ? "panel shown" : "panel hidden");
    const bool full = hud->meterFullGraphic != nullptr && ShownOnHud(hud->meterFullGraphic->get_gameObject());
    Note("hud meter", "full", full ? "full" : "filling");
    Note("hud meter", "flash", ShownOnHud(hud->meterFullTarget) ? "full flash shown" : "full flash hidden");
    Note("hud meter", "notify", ShownOnHud(hud->meterNotifyTarget) ? "ready shown" : "ready hidden");
    Note("hud gesture prompts", "shown", ShownGesturePrompt());
    if (const sr::Ref<OrvanEngine::Transform> root = hud->get_transform()->get_parent(); root != nullptr)
        Note("hud labels", "shown", ShownHudLabels(root->get_gameObject()));
}

}  // namespace Game
