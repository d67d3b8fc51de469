#include "Game/HUD/ProgressLabels.h"

#include <cmath>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Map/MapMarker.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Panels/PanelText.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Track/TrackServices.h"

namespace Game {

namespace {

void SetShown(const sr::Ref<Panelkit::UIWidget>& widget, bool shown) {
    if (widget != nullptr) widget->get_gameObject()->SetActive(shown);
}

}  // namespace

sr::Ref<System::String> CharacterNameLabel::CurrentCharacterName(bool titleCase) {
    const auto name = PanelText::Get(CharacterSelection::NameKeyOf(CharacterSelection::get_CurrentCharacter()));
    return titleCase ? NumberFormatter::ToTitleCase(name) : name;
}

void CharacterNameLabel::Start() {
    if (label != nullptr) label->set_text(PanelText::Format(sr::Str(SentenceKey), CurrentCharacterName(false)));
}

void EventProgressBar::Start() {
    if (const auto icon = BundleManager::GetCurrentAsset(BundleManager::kEventIconKind);
        icon != nullptr && eventIcon != nullptr)
        eventIcon->set_mainTexture(icon);
    const int32_t count = ProgressKeys::GetCounter();
    const int32_t needed = ProgressKeys::GetActiveCounter();
    if (bar != nullptr) bar->set_value(count == 0 || needed == 0 ? 0.f : float(count) / float(needed));
    if (countLabel != nullptr)
        countLabel->set_text(System::String::Format(sr::Str("{0}{1}{2}"), sr::Box(float(count)), sr::Str(Separator),
                                                    sr::Box(float(needed))));
}

void NextRewardPanel::Start() {
    ShowReward(std::trunc((*PlayerStats::get_Data().floats)[Stats::MapDistance]));
    ShowPortrait();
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
