#pragma once
#include <cstdint>

#include "Game/HUD/ChallengesPage.h"
#include "Game/HUD/HudElement.h"
#include "Game/HUD/HudServices.h"
#include "Game/HUD/InfoPanel.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Color.h"

namespace Game {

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
