#pragma once
#include <cstdint>

#include "Game/HUD/HudElement.h"
#include "Game/HUD/HudServices.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Color.h"

namespace Game {

// A page of the HUD's info panel.
class InfoPage : public System::Object {
    SR_CLASS(InfoPage, System::Object);

public:
    virtual void Show() {}
    virtual void Update() {}
    virtual bool HasContent() { return false; }
};

// One row of the mission list: the active mission at its index.
class MissionListRow : public System::Object {
    SR_CLASS(MissionListRow, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<Mission>, mission);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIProgressBar>, progressBar);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, completeObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, flagObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, descriptionLabel);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Color, completeColour) = OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);
    // A row without a mission, or whose mission has no progress, keeps its look.
    void Refresh(int32_t index);
};

// The three active missions with their progress.
class MissionListPage : public InfoPage {
    SR_CLASS(MissionListPage, InfoPage);

public:
    using LabelArray = sr::Array<sr::Ref<Panelkit::UILabel>>;
    using BarArray = sr::Array<sr::Ref<Panelkit::UIProgressBar>>;
    using ObjectArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    static constexpr int32_t kRows = 3;

    MissionListPage() = default;
    MissionListPage(const sr::Ref<LabelArray>& labels, const sr::Ref<BarArray>& bars,
                    const sr::Ref<ObjectArray>& completeObjects, const sr::Ref<ObjectArray>& flagObjects,
                    OrvanEngine::Color colour);
    void Show() override;
    bool HasContent() override { return true; }
    sr::Ref<MissionListRow> GetRow(int32_t index) const { return (*rows)[index]; }

    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<MissionListRow>>>, rows);
};

// The day's challenges: one mark each (bright when done), how many are
// open and the time left; once all are done it offers itself again only
// every four runs, while the period lasts.
class ChallengesPage : public InfoPage {
    SR_CLASS(ChallengesPage, InfoPage);

public:
    using WidgetArray = sr::Array<sr::Ref<Panelkit::UIWidget>>;
    static constexpr int32_t kRunStat = 1;
    static constexpr int32_t kRunsBetween = 4;

    ChallengesPage() = default;
    ChallengesPage(sr::Ref<Panelkit::UILabel> timeLabel, sr::Ref<Panelkit::UILabel> countLabel,
                   sr::Ref<Panelkit::UIWidget> pendingWidget, sr::Ref<Panelkit::UIWidget> completeWidget,
                   sr::Ref<WidgetArray> ticks);
    void Show() override;
    void Update() override { RefreshTexts(); }
    bool HasContent() override;
    void ApplyMarks();
    void RefreshTexts();

private:
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, countLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, timeLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIWidget>, pendingWidget);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIWidget>, completeWidget);
    SR_NONSERIALIZED_FIELD(sr::Ref<WidgetArray>, ticks);
    SR_NONSERIALIZED_FIELD(int32_t, lastRunCount) = 0;
};

// One page on the panel, its object and its place in the turn.
class InfoPanelEntry : public System::Object {
    SR_CLASS(InfoPanelEntry, System::Object);

public:
    InfoPanelEntry() = default;
    InfoPanelEntry(sr::Ref<InfoPage> page, sr::Ref<OrvanEngine::GameObject> pageObject, int32_t priority)
        : page(std::move(page)), pageObject(std::move(pageObject)), priority(priority) {}
    SR_NONSERIALIZED_FIELD(sr::Ref<InfoPage>, page);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, pageObject);
    SR_NONSERIALIZED_FIELD(int32_t, priority) = 0;
    bool HasContent() { return page->HasContent(); }
    void Update() { page->Update(); }
    void Show();
    void Hide();
};

// Shows one page of the info panel for `showTime` at a run's reset (not
// while the first-run tutorial is in play, and only with game setting 14
// on), the pages taking turns from one showing to the next.
class InfoPanelCycler : public HudElement {
    SR_CLASS(InfoPanelCycler, HudElement);

public:
    using EntryArray = sr::Array<sr::Ref<InfoPanelEntry>>;
    struct MissionRows {
        sr::Ref<MissionListPage::LabelArray> labels;
        sr::Ref<MissionListPage::BarArray> bars;
        sr::Ref<MissionListPage::ObjectArray> completeObjects;
        sr::Ref<MissionListPage::ObjectArray> flagObjects;
        OrvanEngine::Color completeColour;
    };
    struct ChallengesWidgets {
        sr::Ref<Panelkit::UILabel> timeLabel;
        sr::Ref<Panelkit::UILabel> countLabel;
        sr::Ref<Panelkit::UIWidget> pendingWidget;
        sr::Ref<Panelkit::UIWidget> completeWidget;
        sr::Ref<ChallengesPage::WidgetArray> ticks;
    };
    static constexpr int32_t kShown = 1;

    InfoPanelCycler() = default;
    InfoPanelCycler(sr::Ref<OrvanEngine::GameObject> missionPageObject,
                    sr::Ref<OrvanEngine::GameObject> challengesPageObject, sr::Ref<OrvanEngine::AudioClip> panelClip,
                    const MissionRows& rows, float showTime, const ChallengesWidgets& challenges);

    void Step() override;
    void ResetForRun() override { RequestShow(); }
    void RequestShow();
    void Show();
    void Hide();
    bool get_Shown() const { return (state & kShown) != 0; }
    sr::Ref<InfoPanelEntry> get_CurrentEntry() const { return currentEntry; }

    static bool CanShow();
    static bool AnyContent();
    SR_STATIC_FIELD(sr::Ref<EntryArray>, Entries);

private:
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioClip>, panelClip);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0.f;
    SR_NONSERIALIZED_FIELD(float, showTime) = 3.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<InfoPanelEntry>, currentEntry);
    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
};

}  // namespace Game
