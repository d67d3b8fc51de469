#include "Game/Menus/MenuRunReport.h"

#include <string>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/InfoPageScreen.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuPanelWidgets.h"
#include "Game/Menus/RotatingTips.h"
#include "Game/Progress/HighScoreList.h"
#include "Game/Tutorial/PlayKindLabel.h"
#include "Game/Utilities/GameUtil.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

std::string TextOf(const sr::Ref<Panelkit::UILabel>& label) {
    return label != nullptr && label->get_text().get() != nullptr ? label->get_text()->ToUtf8() : std::string();
}

// The text of the first label below the object tagged so under the root.
std::string LabelText(const sr::Ref<OrvanEngine::GameObject>& root, std::string_view tag) {
    const sr::Ref<OrvanEngine::GameObject> tagged = GameUtil::FindChildByTag(root, sr::Str(tag));
    return tagged != nullptr ? TextOf(tagged->GetComponentInChildren<Panelkit::UILabel>()) : std::string();
}

// What the shown widgets of the menus read, as "widget: text".
void ReportWidgets() {
    for (const auto& widget : *OrvanEngine::Object::FindObjectsOfType<MissionProgressWidget>()) {
        if (!widget->get_isActiveAndEnabled()) continue;
        const int percent = widget->ProgressBar != nullptr ? int(widget->ProgressBar->get_value() * 100.0f + 0.5f) : 0;
        OrvanEngine::RunSummary::Append(sr::Str("menu widgets"), sr::Str("MissionProgressWidget: " +
                                                                          TextOf(widget->DescriptionLabel) + " " +
                                                                          std::to_string(percent) + "%"));
    }
    for (const auto& widget : *OrvanEngine::Object::FindObjectsOfType<RotatingTips>()) {
        if (widget->tipObject == nullptr) continue;
        OrvanEngine::RunSummary::Append(sr::Str("menu widgets"),
                                        sr::Str("RotatingTips: " + TextOf(widget->tipObject->GetComponent<Panelkit::UILabel>())));
    }
    for (const auto& widget : *OrvanEngine::Object::FindObjectsOfType<PlayKindLabel>()) {
        if (!widget->get_isActiveAndEnabled()) continue;
        OrvanEngine::RunSummary::Append(sr::Str("menu widgets"), sr::Str("PlayKindLabel: " + TextOf(widget->Label)));
    }
}

}  // namespace

void MenuRunReport::Update() {
    // Each best-score table, once per showing, as it fills: "rank score",
    // the run's own row marked with a star.
    for (const auto& table : *OrvanEngine::Object::FindObjectsOfType<HighScoreList>()) {
        if (!table->get_isActiveAndEnabled() || table->rows.get() == nullptr) continue;
        std::string shown;
        for (int32_t i = 0; i < table->rows->get_Count(); ++i) {
            const sr::Ref<OrvanEngine::GameObject>& row = (*table->rows)[i];
            if (row == nullptr || !row->get_activeSelf()) continue;
            const sr::Ref<OrvanEngine::Transform> score = row->get_transform()->Find(sr::Str(Names::ScoreRowScore));
            const sr::Ref<OrvanEngine::Transform> own = row->get_transform()->Find(sr::Str(Names::ScoreRowOwnMarker));
            shown += (shown.empty() ? "" : ", ") + std::to_string(i + 1) + " " +
                     (score != nullptr ? TextOf(score->GetComponentInChildren<Panelkit::UILabel>()) : std::string()) +
                     (own != nullptr && own->get_gameObject()->get_activeSelf() ? "*" : "");
        }
        if (shown.empty() || shown == lastScores) continue;
        lastScores = shown;
        OrvanEngine::RunSummary::Append(sr::Str("menu widgets"), sr::Str("HighScoreList: " + shown));
    }
}

void MenuRunReport::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::PanelShown>(self);
    EventBus::Listen<Events::ScreenClosing>(self);
}

void MenuRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MenuRunReport::OnPanelShown(const sr::Ref<System::Object>& key) {
    const std::string event =
        std::string(EventName(Events::PanelShown)) + "(" + (key.get() != nullptr ? key->ToString()->ToUtf8() : "") + ")";
    OrvanEngine::RunSummary::Append(sr::Str("menu events"), sr::Str(event));
    OrvanEngine::Debug::Log(sr::Str("MenuRunReport " + event + " frame=" +
                                    std::to_string(OrvanEngine::Time::get_frameCount())));
    ReportWidgets();
}

void MenuRunReport::OnScreenClosing(const sr::Ref<System::Object>& panel) {
    const sr::Ref<AnimatedPanel> screen = As<AnimatedPanel>(panel);
    if (screen == nullptr || screen->get_PanelObject() == nullptr) return;
    const sr::Ref<OrvanEngine::GameObject> content = screen->get_PanelObject();
    if (content->GetComponent<InfoPageScreen>() == nullptr) return;
    const std::string page = LabelText(content, MenuNames::InfoTitleTag) + " | " + LabelText(content, MenuNames::InfoTextTag);
    OrvanEngine::RunSummary::Append(sr::Str("menu pages"), sr::Str(page));
}

}  // namespace Game
