#include "Game/HUD/UpgradeBadges.h"

#include <utility>

#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Settings/SettingIds.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Time;

namespace {

// What the player holds of a badge's row: the level of an upgrade the
// store sells (the runner's magnet), the units of a consumable.
int32_t Held(int32_t row, int32_t character) {
    return UpgradeLevelTable::IsUpgradableRow(row) ? PowerupGenerator::GetUpgradeLevelRaw(row, character)
                                                   : PowerupGenerator::GetCount(row, character);
}

}  // namespace

UpgradeBadges::UpgradeBadges(ObjectRef badge1, ObjectRef badge2, ObjectRef badge3, ObjectRef badge4)
    : badge1(std::move(badge1)), badge2(std::move(badge2)), badge3(std::move(badge3)), badge4(std::move(badge4)) {}

void UpgradeBadges::Build() {
    ApplySetting();
    Listen({Events::BadgeHideLater, Events::BadgeRefreshFirst, Events::SettingsLoaded});
}

void UpgradeBadges::ApplySetting() {
    if (HudElement::GameSetting(Setting::RowZeroItemRetired) != 0) badge1 = nullptr;
}

void UpgradeBadges::SetEnabled(bool enabled) { state = WithBit(state, kEnabled, enabled); }

int32_t UpgradeBadges::BitOf(int32_t badge) {
    constexpr int32_t bits[] = {kBadge1, kBadge2, kBadge3, kBadge4};
    return bits[badge - 1];
}

UpgradeBadges::ObjectRef& UpgradeBadges::BadgeAt(int32_t badge) {
    return badge == 1 ? badge1 : badge == 2 ? badge2 : badge == 3 ? badge3 : badge4;
}

float& UpgradeBadges::TimerAt(int32_t badge) {
    return badge == 1 ? timer1 : badge == 2 ? timer2 : badge == 3 ? timer3 : timer4;
}

void UpgradeBadges::ToggleBadge(int32_t badge) {
    const ObjectRef& object = BadgeAt(badge);
    if (object == nullptr) return;
    if (const sr::Ref<OrvanEngine::Transform> parent = object->get_transform()->get_parent(); parent != nullptr)
        parent->get_gameObject()->SetActive(true);
    Toggle(object);
    const int32_t bit = BitOf(badge);
    if ((state & bit) != 0) {
        state &= ~bit;
    } else {
        state |= bit;
        TimerAt(badge) = 0.f;
    }
}

void UpgradeBadges::Step() {
    if ((state & kEnabled) == 0) return;
    for (int32_t badge = 1; badge <= 4; ++badge) {
        if ((state & BitOf(badge)) == 0) continue;
        TimerAt(badge) += Time::get_deltaTime();
        if (TimerAt(badge) > kShowTime) ToggleBadge(badge);
    }
}

void UpgradeBadges::Apply(int32_t badge, int32_t row) {
    const bool wanted = Held(row, CharacterSelection::get_CurrentCharacter()) > 0 &&
                        !TrackTutorial::get_IsInPlay();
    if (((state & BitOf(badge)) != 0) != wanted) ToggleBadge(badge);
    TimerAt(badge) = 0.f;
}

void UpgradeBadges::Refresh() {
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    if (Held(10, character) <= 0)
        Apply(1, 0);
    else
        Apply(2, 10);
    if (Held(8, character) == 0) Apply(3, 2);
    Apply(4, 8);
}

void UpgradeBadges::HideLater(bool which) {
    if ((state & kEnabled) == 0) return;
    if (which && (state & kBadge4) != 0) ToggleBadge(4);
    if (!which && (state & kBadge3) != 0) ToggleBadge(3);
}

void UpgradeBadges::RefreshFirst(bool value) {
    if (value || (state & kEnabled) == 0) return;
    if ((state & (kBadge1 | kBadge2)) != 0)
        timer1 = timer2 = 0.f;
    else
        ToggleBadge(1);
}

}  // namespace Game
