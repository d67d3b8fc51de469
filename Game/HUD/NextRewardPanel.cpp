#include "Game/HUD/NextRewardPanel.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/ProgressLabels.h"
#include "Game/Map/MapMarker.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Panels/PanelText.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Track/TrackServices.h"

namespace Game {

namespace {

void SetShown(const sr::Ref<Panelkit::UIWidget>& widget, bool shown) {
    if (widget != nullptr) widget->get_gameObject()->SetActive(shown);
}

}  // namespace

void NextRewardPanel::Start() {
    EventBus::Listen<Events::StageChanged>(sr::Ref<System::Object>(this));
    ShowReward((*PlayerStats::get_Data().floats)[Stats::MapDistance]);
    ShowPortrait();
}

void NextRewardPanel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

// The panel opens on the stage the reveal starts from; the player's whole
// distance may lie stages further on, past that stage's end, where it
// would read "0 m" though a reward lies ahead. Each stage the reveal comes
// to fills it again (the tracker has taken the stage by then: it listened
// first). The distance is read whole, not cut to metres first: the
// banner below announces the same reward from the same distance, and the
// two must agree (22.5 m to go reads 22 in both, never 23 beside 22).
void NextRewardPanel::OnStageChanged(sr::Ref<System::Object>) {
    ShowReward((*PlayerStats::get_Data().floats)[Stats::MapDistance]);
}

void NextRewardPanel::ShowReward(float distance) {
    const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
    if (rewardBar != nullptr) rewardBar->set_value(tracker != nullptr ? tracker->RewardSpanProgress(distance) : 0.f);
    sr::Ref<System::String> iconId = sr::Str("");
    const sr::Ref<System::String> text = tracker != nullptr ? tracker->NextRewardTextAt(iconId, distance) : sr::Str("");
    const bool withIcon = iconId.get() != nullptr && iconId->get_Length() > 0;
    const sr::Ref<Panelkit::UILabel> shownLabel = withIcon ? iconLabel : plainLabel;
    if (shownLabel != nullptr) shownLabel->set_text(text);
    SetShown(plainLabel, !withIcon);
    SetShown(iconLabel, withIcon);
    SetShown(rewardIcon, withIcon);
    if (withIcon) MapProgressTracker::LoadRewardIcon(iconId, rewardIcon);
}

void NextRewardPanel::ShowPortrait() {
    if (defaultPortrait == nullptr) defaultPortrait = MapMarker::LoadPortraitResource();
    if (portrait == nullptr) return;
    // The first character wears the default portrait; the others their
    // store item's picture.
    const auto name = CharacterNameLabel::CurrentCharacterName(true);
    const auto firstName = NumberFormatter::ToTitleCase(PanelText::Get(CharacterSelection::NameKeyOf(0)));
    if (name->Equals(firstName.get())) {
        if (portrait->get_mainTexture().get() != defaultPortrait.get()) portrait->set_mainTexture(defaultPortrait);
        return;
    }
    const sr::Ref<StoreItem> item = CharacterSelection::GetCharacterStoreItem(CharacterSelection::get_CurrentCharacter());
    if (item == nullptr) return;
    if (const auto picture = Store::FindResourceForItem(item); picture != nullptr) portrait->set_mainTexture(picture);
}

}  // namespace Game
