#include "Game/Menus/MenuRunReport.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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
#include "Kits/Panelkit/UIRoot.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Texture.h"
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
// the options that take the home's place, the run's panels, the results, the
// panel after the run, and the screens shown over the home's cover (the
// store, the daily screens, the menu screens and pop-ups), the in-run
// HUD (its counters, prompts, pop-ups, banners and the meter's texts), and
// the first run's hints over it ("SWIPE LEFT OR RIGHT", "WELL DONE!").
bool LaidOutRoot(const std::string& path) {
    for (const char* root : {"Menu UI/", "Boost Loadout/", "Options/", "Run Panels/", "Results/", "Post Run/",
                             "StoreScreen/", "DailyScreens/", "MenuScreens/", "DeveloperMenu/", "UI Root/Hud/",
                             "Tutorial/TutorialHints/"})
        if (path.rfind(root, 0) == 0) return true;
    return false;
}

// A widget's rectangle in its UI root's units (the roots are all 720 high
// and centred, so rectangles of two roots compare).
struct LaidOutRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The UI root a widget is laid out under: its nearest ancestor with the
// root component (the tutorial's hints sit in one under the scene's
// tutorial object), else the top of its hierarchy.
sr::Ref<OrvanEngine::Transform> UiRootOf(sr::Ref<OrvanEngine::Transform> at) {
    for (sr::Ref<OrvanEngine::Transform> up = at; up != nullptr; up = up->get_parent())
        if (up->get_gameObject()->GetComponent<Panelkit::UIRoot>() != nullptr) return up;
    return at->get_root();
}

LaidOutRect RootRectOf(const sr::Ref<Panelkit::UIWidget>& widget) {
    const OrvanEngine::Vector4 rect = widget->get_drawingDimensions();
    const sr::Ref<OrvanEngine::Transform> transform = widget->get_transform();
    const sr::Ref<OrvanEngine::Transform> root = UiRootOf(transform);
    const OrvanEngine::Vector3 low = root->InverseTransformPoint(transform->TransformPoint(rect.x, rect.y, 0.f));
    const OrvanEngine::Vector3 high = root->InverseTransformPoint(transform->TransformPoint(rect.z, rect.w, 0.f));
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

// The part of the rectangle its panel draws: all of it, or for a panel that
// clips (a scrolled list) what lies inside the panel's clip region; false
// when none does.
bool ClipToPanel(LaidOutRect& rect, const sr::Ref<Panelkit::UIPanel>& panel) {
    if (panel->get_clipping() == 0) return true;
    const OrvanEngine::Vector4 clip = panel->get_clipRegion();
    const sr::Ref<OrvanEngine::Transform> transform = panel->get_transform();
    const sr::Ref<OrvanEngine::Transform> root = UiRootOf(transform);
    const OrvanEngine::Vector3 low =
        root->InverseTransformPoint(transform->TransformPoint(clip.x - clip.z / 2, clip.y - clip.w / 2, 0.f));
    const OrvanEngine::Vector3 high =
        root->InverseTransformPoint(transform->TransformPoint(clip.x + clip.z / 2, clip.y + clip.w / 2, 0.f));
    rect = {std::max(rect.x0, std::min(low.x, high.x)), std::max(rect.y0, std::min(low.y, high.y)),
            std::min(rect.x1, std::max(low.x, high.x)), std::min(rect.y1, std::max(low.y, high.y))};
    return rect.x1 > rect.x0 && rect.y1 > rect.y0;
}

// Where a widget is drawn among all the others: its panel's place in the
// draw order, then its depth in the panel.
struct DrawPlace {
    int32_t queue = 0, depth = 0;
    bool Above(const DrawPlace& other) const {
        return queue != other.queue ? queue > other.queue : depth > other.depth;
    }
};

// A pane a player cannot see through: a shown picture, opaque (its colour,
// its panel's alpha, and its texture at the centre and each corner), that
// hides whatever is drawn before it under its rectangle.
struct Cover {
    LaidOutRect rect;
    DrawPlace place;
};

bool OpaqueTexture(const sr::Ref<OrvanEngine::Texture>& texture) {
    const sr::Ref<OrvanEngine::Texture2D> picture = OrvanEngine::Object::As<OrvanEngine::Texture2D>(texture);
    if (picture == nullptr) return false;
    static constexpr float kSamples[][2] = {{0.5f, 0.5f}, {0.02f, 0.02f}, {0.98f, 0.02f}, {0.02f, 0.98f}, {0.98f, 0.98f}};
    for (const auto& uv : kSamples)
        if (picture->GetPixelBilinear(uv[0], uv[1]).a < 0.95f) return false;
    return true;
}

std::vector<Cover> Covers() {
    std::vector<Cover> covers;
    for (const auto& pane : *OrvanEngine::Object::FindObjectsOfType<Panelkit::UITexture>()) {
        if (!pane->get_isActiveAndEnabled() || pane->get_alpha() < 0.95f) continue;
        const sr::Ref<Panelkit::UIPanel> panel = pane->get_panel();
        if (panel == nullptr || !panel->get_isActiveAndEnabled() || panel->get_finalAlpha() < 0.95f) continue;
        if (!OpaqueTexture(pane->get_mainTexture())) continue;
        LaidOutRect rect = RootRectOf(sr::Ref<Panelkit::UIWidget>(pane));
        if (ClipToPanel(rect, panel)) covers.push_back({rect, {panel->get_startingRenderQueue(), pane->get_depth()}});
    }
    return covers;
}

// Whether a pane drawn after the label hides it whole.
bool Covered(const LaidOutRect& label, const DrawPlace& place, const std::vector<Cover>& covers) {
    for (const Cover& cover : covers)
        if (cover.place.Above(place) && cover.rect.x0 <= label.x0 && cover.rect.y0 <= label.y0 &&
            cover.rect.x1 >= label.x1 && cover.rect.y1 >= label.y1)
            return true;
    return false;
}

// The menus' labels drawn (shown, with a text, not faded out), as
// "path|text|x0 y0 x1 y1": the label's rectangle in its UI root's units
// (the screen's centre at 0, the screen 720 units high; its text on one
// line; only the part its panel's clip region shows); a label hidden
// whole under a pane drawn after it (the home's, under the cover of a
// screen opened over it) ends in "|covered".
std::string LabelLayout() {
    std::string layout;
    const std::vector<Cover> covers = Covers();
    for (const auto& label : *OrvanEngine::Object::FindObjectsOfType<Panelkit::UILabel>()) {
        if (!label->get_isActiveAndEnabled() || TextOf(label).empty() || label->get_alpha() <= 0.01f) continue;
        // A panel that is off draws none of its widgets.
        const sr::Ref<Panelkit::UIPanel> panel = label->get_panel();
        if (panel == nullptr || !panel->get_isActiveAndEnabled() || panel->get_finalAlpha() <= 0.01f) continue;
        const std::string path = ReportPathOf(label->get_transform());
        if (!LaidOutRoot(path)) continue;
        // What a clipping panel (a scrolled list) hides is not shown.
        LaidOutRect rect = RootRectOf(sr::Ref<Panelkit::UIWidget>(label));
        if (!ClipToPanel(rect, panel)) continue;
        std::string text = TextOf(label);
        std::replace(text.begin(), text.end(), '\n', ' ');
        char corners[96];
        std::snprintf(corners, sizeof corners, "%.0f %.0f %.0f %.0f", rect.x0, rect.y0, rect.x1, rect.y1);
        layout += (layout.empty() ? "" : "\n") + path + "|" + text + "|" + corners;
        if (Covered(rect, {panel->get_startingRenderQueue(), label->get_depth()}, covers)) layout += "|covered";
    }
    return layout;
}

// The touch area a widget belongs to: the path of its nearest object,
// itself or above, that takes touches (a button's label and plate share
// their button's), or "" for one outside every button.
std::string TouchAreaOf(sr::Ref<OrvanEngine::Transform> at) {
    for (; at != nullptr; at = at->get_parent())
        if (at->get_gameObject()->GetComponent<OrvanEngine::Collider>() != nullptr) return ReportPathOf(at);
    return std::string();
}

// Every widget of the menus drawn (shown, not faded out, with a text or a
// picture), labels and pictures alike, as "path|what|x0 y0 x1 y1|queue
// depth|touch area": what it is ("label", "sprite NAME", "texture NAME"),
// its rectangle as LabelLayout gives it, its place in the draw order (its
// panel's render queue and its depth) and the button it belongs to
// (TouchAreaOf); one hidden whole under a pane drawn after it ends in
// "|covered".
std::string WidgetLayout() {
    std::string layout;
    const std::vector<Cover> covers = Covers();
    for (const auto& widget : *OrvanEngine::Object::FindObjectsOfType<Panelkit::UIWidget>()) {
        if (!widget->get_isActiveAndEnabled() || widget->get_alpha() <= 0.01f) continue;
        std::string what;
        if (const sr::Ref<Panelkit::UILabel> label = OrvanEngine::Object::As<Panelkit::UILabel>(widget)) {
            if (TextOf(label).empty()) continue;
            what = "label";
        } else if (const sr::Ref<Panelkit::UISprite> sprite = OrvanEngine::Object::As<Panelkit::UISprite>(widget)) {
            if (sprite->GetAtlasSprite() == nullptr || (sprite->get_type() == Panelkit::UISprite::kFilled && sprite->get_fillAmount() <= 0.f))
                continue;
            what = "sprite " + sprite->get_spriteName()->ToUtf8();
        } else if (const sr::Ref<Panelkit::UITexture> texture = OrvanEngine::Object::As<Panelkit::UITexture>(widget)) {
            const sr::Ref<OrvanEngine::Texture> picture = texture->get_mainTexture();
            if (picture == nullptr) continue;
            what = "texture " + picture->get_name()->ToUtf8();
        } else {
            continue;  // a bare widget draws nothing
        }
        const sr::Ref<Panelkit::UIPanel> panel = widget->get_panel();
        if (panel == nullptr || !panel->get_isActiveAndEnabled() || panel->get_finalAlpha() <= 0.01f) continue;
        const std::string path = ReportPathOf(widget->get_transform());
        if (!LaidOutRoot(path)) continue;
        LaidOutRect rect = RootRectOf(sr::Ref<Panelkit::UIWidget>(widget));
        if (!ClipToPanel(rect, panel) || rect.x1 - rect.x0 < 1 || rect.y1 - rect.y0 < 1) continue;
        const DrawPlace place{panel->get_startingRenderQueue(), widget->get_depth()};
        char corners[128];
        std::snprintf(corners, sizeof corners, "%.0f %.0f %.0f %.0f|%d %d", rect.x0, rect.y0, rect.x1, rect.y1,
                      int(place.queue), int(place.depth));
        layout += (layout.empty() ? "" : "\n") + path + "|" + what + "|" + corners + "|" + TouchAreaOf(widget->get_transform());
        if (Covered(rect, place, covers)) layout += "|covered";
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
    // The rows are read for the summary's entries alone (the tables are held
    // as in a run that writes one).
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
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
// label), and likewise all their widgets drawn under "widget layout"; only
// in a run that writes a summary.
void MenuRunReport::LateUpdate() {
    const int frame = OrvanEngine::Time::get_frameCount();
    if (frame % 10 != 0 || !OrvanEngine::RunSummary::get_isRecording()) return;
    std::string layout = LabelLayout();
    if (layout != lastLayout) {
        lastLayout = layout;
        OrvanEngine::RunSummary::Append(sr::Str("label layout"), sr::Str("frame " + std::to_string(frame) + "\n" + layout));
    }
    std::string widgets = WidgetLayout();
    if (widgets == lastWidgets) return;
    lastWidgets = widgets;
    OrvanEngine::RunSummary::Append(sr::Str("widget layout"), sr::Str("frame " + std::to_string(frame) + "\n" + widgets));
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
