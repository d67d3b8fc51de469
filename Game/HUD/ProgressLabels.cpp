#include "Game/HUD/ProgressLabels.h"

#include <cmath>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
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

sr::Ref<System::String> CharacterNameLabel::CurrentCharacterName(bool titleCase) {
    const auto name = PanelText::Get(CharacterSelection::NameKeyOf(CharacterSelection::get_CurrentCharacter()));
    return titleCase ? NumberFormatter::ToTitleCase(name) : name;
}

void BestScoreLabel::Refresh() {
    if (label != nullptr) label->set_text(NumberFormatter::Format(SessionState::GetBestScore()));
}

void CharacterNameLabel::Start() {
    EventBus::Listen<Events::CharacterConfirmed>(sr::Ref<System::Object>(this));
    Refresh();
}

void CharacterNameLabel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void CharacterNameLabel::Refresh() {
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

}  // namespace Game
