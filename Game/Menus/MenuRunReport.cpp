#include "Game/Menus/MenuRunReport.h"

#include <cstdio>
#include <string>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/HUD/ProgressLabels.h"
#include "Game/Menus/InfoPageScreen.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuPanelWidgets.h"
#include "Game/Menus/RotatingTips.h"
#include "Game/Progress/HighScoreList.h"
#include "Game/Progress/RunCounterLabel.h"
#include "Game/Tutorial/PlayKindLabel.h"
#include "Game/Utilities/GameUtil.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIPanel.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"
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
    // The home menu's progress: the ring balance and the best score, as
    // they show once the panel has come up.
    for (const auto& widget : *OrvanEngine::Object::FindObjectsOfType<RunCounterLabel>()) {
        if (!widget->get_isActiveAndEnabled() || widget->counter != 0) continue;
        widget->Refresh();
        OrvanEngine::RunSummary::Append(sr::Str("menu widgets"), sr::Str("RunCounterLabel: " + TextOf(widget->label)));
    }
    for (const auto& widget : *OrvanEngine::Object::FindObjectsOfType<BestScoreLabel>()) {
        if (!widget->get_isActiveAndEnabled()) continue;
        widget->Refresh();
        OrvanEngine::RunSummary::Append(sr::Str("menu widgets"), sr::Str("BestScoreLabel: " + TextOf(widget->label)));
    }
}

// The object's path from its root ("Menu UI/Home/PlayButton").
std::string ReportPathOf(sr::Ref<OrvanEngine::Transform> at) {
    std::string path;
    for (; at != nullptr; at = at->get_parent())
        path = at->get_gameObject()->get_name()->ToUtf8() + (path.empty() ? "" : "/" + path);
    return path;
}

// The roots whose labels the layout report lists: the menus, the boosts and
// the options that take the home's place, the run's panels, the results and
// the panel after the run. Not the in-run HUD (not a menu), nor the screens
// shown over the home's cover (the store, the daily screens, the pop-ups):
// the home's labels stay laid out under the cover, and the report does not
// tell covered labels from seen ones.
bool LaidOutRoot(const std::string& path) {
    for (const char* root : {"Menu UI/", "Boost Loadout/", "Options/", "Run Panels/", "Results/", "Post Run/"})
        if (path.rfind(root, 0) == 0) return true;
    return false;
}

// The menus' labels a player sees (shown, with a text, not faded out), as
// "path|text|x0 y0 x1 y1": the label's rectangle in its UI root's units
// (the screen's centre at 0, the screen 720 units high).
std::string LabelLayout() {
    std::string layout;
    for (const auto& label : *OrvanEngine::Object::FindObjectsOfType<Panelkit::UILabel>()) {
        if (!label->get_isActiveAndEnabled() || TextOf(label).empty() || label->get_alpha() <= 0.01f) continue;
        // A panel that is off draws none of its widgets.
        const sr::Ref<Panelkit::UIPanel> panel = label->get_panel();
        if (panel == nullptr || !panel->get_isActiveAndEnabled() || panel->get_finalAlpha() <= 0.01f) continue;
        const sr::Ref<OrvanEngine::Transform> transform = label->get_transform();
        const std::string path = ReportPathOf(transform);
        if (!LaidOutRoot(path)) continue;
        const OrvanEngine::Vector4 rect = label->get_drawingDimensions();
        const sr::Ref<OrvanEngine::Transform> root = transform->get_root();
        const OrvanEngine::Vector3 low = root->InverseTransformPoint(transform->TransformPoint(rect.x, rect.y, 0.f));
        const OrvanEngine::Vector3 high = root->InverseTransformPoint(transform->TransformPoint(rect.z, rect.w, 0.f));
        char corners[96];
        std::snprintf(corners, sizeof corners, "%.0f %.0f %.0f %.0f", low.x, low.y, high.x, high.y);
        layout += (layout.empty() ? "" : "\n") + path + "|" + TextOf(label) + "|" + corners;
    }
    return layout;
}

}  // namespace

void MenuRunReport::Update() {
    // The tables are looked for once, not every frame: a search visits every
    // loaded object. An inactive table (and a prefab's, which is never
    // active) is passed over below as the scene search would leave it out.
    bool found = tables.get() != nullptr;
    for (int32_t i = 0; found && i < tables->Length(); ++i) found = (*tables)[i] != nullptr;
    if (!found) tables = OrvanEngine::Resources::FindObjectsOfTypeAll<HighScoreList>();
    // Each best-score table, once per showing, as it fills: "rank score",
    // the run's own row marked with a star.
    for (const auto& table : *tables) {
        if (table == nullptr || !table->get_isActiveAndEnabled() || table->rows.get() == nullptr) continue;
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

// Every tenth frame, the menus' labels when they moved, appeared or went
// since the last time, under "label layout" ("frame N" then a line per
// label); only in a run that writes a summary.
void MenuRunReport::LateUpdate() {
    const int frame = OrvanEngine::Time::get_frameCount();
    if (frame % 10 != 0 || !OrvanEngine::RunSummary::get_isRecording()) return;
    std::string layout = LabelLayout();
    if (layout == lastLayout) return;
    lastLayout = layout;
    OrvanEngine::RunSummary::Append(sr::Str("label layout"), sr::Str("frame " + std::to_string(frame) + "\n" + layout));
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
