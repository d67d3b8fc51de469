#pragma once
#include <cstdint>

#include "Game/HUD/HudElement.h"
#include "Game/HUD/HudServices.h"
#include "Game/HUD/InfoPanel.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Color.h"

namespace Game {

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

}  // namespace Game
