#include "Game/Daily/DailyLoginRewardsScreen.h"

#include <cmath>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Daily/DailyLoginRewards.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Daily/DailyTexts.h"
#include "Game/Daily/GameClock.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::Mathf;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

void DailyLoginRewardsScreen::Awake() {
    if (optionalObject != nullptr) optionalObject->SetActive(optionalObjectVisible);
    slots = ObjectArray::New(kSlotRoom);
    spawnedEffects = ObjectList::New();
    const sr::Ref<Transform> container = get_transform()->Find(sr::Str(DailyNames::SlotsContainerName));
    slotCount = container != nullptr ? container->get_childCount() : 0;
    for (int32_t i = 0; i < slotCount && i < kSlotRoom; ++i) {
        (*slots)[i] = container->GetChild(i)->get_gameObject();
        ShowOnSlot(i, placeholderIcon);
    }
}

void DailyLoginRewardsScreen::OnEnable() {
    if (screenButton != nullptr) screenButton->set_Blocked(true);
    spawnedEffects = ObjectList::New();
    StartCoroutine(ClaimSequence());
}

void DailyLoginRewardsScreen::OnDisable() {
    for (int32_t i = 0; slots != nullptr && i < slots->Length() - 1; ++i) ShowOnSlot(i, nullptr);
    if (finishedObject != nullptr) finishedObject->SetActive(false);
    if (spawnedEffects != nullptr) {
        for (const sr::Ref<GameObject>& effect : *spawnedEffects)
            if (effect != nullptr) OrvanEngine::Object::Destroy(effect);
        spawnedEffects->Clear();
    }
}

void DailyLoginRewardsScreen::ShowOnSlot(int32_t slot, const sr::Ref<OrvanEngine::Texture>& texture) {
    const sr::Ref<GameObject> object = slots != nullptr && slot < slots->Length() ? (*slots)[slot] : nullptr;
    const sr::Ref<Panelkit::UITexture> widget = object != nullptr ? object->GetComponent<Panelkit::UITexture>() : nullptr;
    if (widget != nullptr) widget->set_mainTexture(texture);
}

void DailyLoginRewardsScreen::SpawnEffectOn(const sr::Ref<GameObject>& slot) {
    if (specialEffectPrefab == nullptr) return;
    const sr::Ref<GameObject> effect = OrvanEngine::Object::Instantiate(specialEffectPrefab);
    effect->SetActive(false);
    const sr::Ref<Transform> transform = effect->get_transform();
    transform->set_parent(slot->get_transform());
    transform->set_localScale(Vector3(1.f, 1.f, 1.f));
    transform->set_localPosition(Vector3(0.f, 0.f, 0.f));
    effect->SetActive(true);
    spawnedEffects->Add(effect);
}

void DailyLoginRewardsScreen::RefreshSlots(bool highlightToday) {
    for (int32_t i = 0; slots != nullptr && i < slots->Length() - 1; ++i) {
        const sr::Ref<GameObject> slot = (*slots)[i];
        if (slot == nullptr) continue;
        const int32_t day = DailyLoginRewards::GetDay();
        if (i < day) {
            ShowOnSlot(i, claimedIcon);
            continue;
        }
        const bool special = DailyLoginRewards::IsEntrySpecial(i);
        if (special && slot->get_transform()->get_childCount() == 0) SpawnEffectOn(slot);
        if (DailyLoginRewards::IsEntryRevealed(i) && !(highlightToday && i == day)) {
            sr::Ref<StoreItem> item = Store::GetItem(DailyLoginRewards::GetEntry(i)->itemId);
            // An owned character stands for the day after it.
            if (item != nullptr && item->kind == StoreItemKind::Character &&
                CharacterSelection::IsCharacterUnlocked(item->character) && i + 1 < DailyLoginRewards::GetEntryCount())
                item = Store::GetItem(DailyLoginRewards::GetEntry(i + 1)->itemId);
            ShowOnSlot(i, item != nullptr ? Store::FindResourceForItem(item) : nullptr);
            continue;
        }
        ShowOnSlot(i, special ? specialIcon : placeholderIcon);
    }
}

void DailyLoginRewardsScreen::UpdateCountdown() {
    if (marker == nullptr || !marker->get_activeInHierarchy() || countdownLabel == nullptr) return;
    const System::TimeSpan left = DailyLoginRewards::GetLastClaimDate().AddDays(1) - GameClock::GetNow();
    const sr::Ref<System::String> separator = sr::Str(DailyNames::TimeSeparator);
    countdownLabel->set_text(DailyTexts::TwoDigits(left.get_Hours()) + separator + DailyTexts::TwoDigits(left.get_Minutes()) +
                             separator + DailyTexts::TwoDigits(left.get_Seconds()));
}

sr::Coro DailyLoginRewardsScreen::ClaimSequence() {
    co_yield nullptr;
    const auto labels = marker != nullptr ? marker->GetComponentsInChildren<Panelkit::UILabel>(true) : nullptr;
    countdownLabel = labels != nullptr && labels->Length() > 0 ? (*labels)[0] : nullptr;
    if (marker != nullptr) marker->SetActive(false);
    RefreshSlots(true);
    co_yield StartCoroutine(Pulse());
    RefreshSlots(false);
    const int32_t day = DailyLoginRewards::GetDay();
    if (day < slotCount && marker != nullptr && (*slots)[day] != nullptr) {
        marker->get_transform()->set_position((*slots)[day]->get_transform()->get_position());
        marker->SetActive(true);
        UpdateCountdown();
    }
    if (screenButton != nullptr) screenButton->set_Blocked(false);
    if (finishedObject != nullptr) finishedObject->SetActive(true);
}

sr::Coro DailyLoginRewardsScreen::Pulse() {
    const int32_t day = DailyLoginRewards::GetDay();
    const sr::Ref<GameObject> slot = day < slots->Length() ? (*slots)[day] : nullptr;
    float phase = 0.f, folded = 0.f, elapsed = 0.f;
    while (elapsed < pulseDuration) {
        const float t = folded < 1.f ? folded : 2.f - folded;
        if (slot != nullptr)
            slot->get_transform()->set_localScale(Vector3(Mathf::Lerp(pulseWidthMin, pulseWidthMax, t),
                                                          Mathf::Lerp(pulseHeightMin, pulseHeightMax, 1.f - t), 1.f));
        const float frame = OrvanEngine::Time::get_deltaTime();
        phase += frame * Mathf::Lerp(pulseStartSpeed, pulseEndSpeed, elapsed / pulseDuration);
        folded = std::fmod(phase, 2.f);
        elapsed += frame;
        co_yield nullptr;
    }
    if (slot != nullptr) slot->get_transform()->set_localScale(Vector3(1.f, 1.f, 1.f));
    DailyLoginRewards::ClaimReward();
}

}  // namespace Game
