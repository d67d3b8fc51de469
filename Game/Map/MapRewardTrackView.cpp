#include "Game/Map/MapRewardTrackView.h"
#include "Game/Map/MapRewardSlot.h"

#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapRewardTracks.h"
#include "Game/Map/MapRewardTrack.h"
#include "Game/Map/MapReward.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Map/NotificationBanner.h"
#include "Game/Panels/PanelText.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreHelper.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {

constexpr float kNoticeSeconds = 3.f;

}  // namespace

void MapRewardTrackView::Awake() {
    const auto found = GetComponentsInChildren<MapRewardSlot>(true);
    slots = SlotArray::New(found->Length());
    for (int32_t i = 0; i < found->Length(); ++i) (*slots)[i] = (*found)[i];
}

void MapRewardTrackView::Start() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : {Events::StageChanged, Events::MapShown, Events::MapHidden})
        EventBus::Listen(name, self);
    ownedItemsText = StoreHelper::GetOwnedList(SaveData::get_Root());
    ownedItems = ownedItemsText.get() != nullptr ? ownedItemsText->Split(u',') : TextArray::New(1);
    if (ownedItemsText.get() == nullptr) (*ownedItems)[0] = sr::Str("");
    Show();
}

void MapRewardTrackView::Show() {
    PickStage();
    for (const sr::Ref<MapRewardSlot>& slot : *slots) slot->Reset(false);
    Populate();
}

void MapRewardTrackView::BlockNotices() {
    for (const sr::Ref<MapRewardTrackView>& view : *OrvanEngine::Object::FindObjectsOfType<MapRewardTrackView>())
        for (const sr::Ref<MapRewardSlot>& slot : *view->slots) slot->BlockNotice();
}

void MapRewardTrackView::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MapRewardTrackView::PickStage() {
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    stage = strip == nullptr ? nullptr : mode == 1 ? strip->get_NextStage() : mode == 0 ? strip->get_CurrentStage() : nullptr;
}

void MapRewardTrackView::StageChanged() {
    PickStage();
    if (mode == 0) StartCoroutine(Refresh());
}

sr::Coro MapRewardTrackView::Refresh() {
    for (float waited = 0.f; waited < 0.1f; waited += OrvanEngine::Time::get_unscaledDeltaTime()) co_yield nullptr;
    if (mode != 0) co_return;
    for (const sr::Ref<MapRewardSlot>& slot : *slots) slot->Reset(true);
    Populate(true);
}

void MapRewardTrackView::SwitchToGoalEvent() {
    EventBus::Unlisten<Events::StageChanged>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::MapGoalReached>(sr::Ref<System::Object>(this));
}

void MapRewardTrackView::HideAll() {
    for (const sr::Ref<MapRewardSlot>& slot : *slots) slot->HideAll();
}

bool MapRewardTrackView::Populate(bool animated) {
    if (stage.get() == nullptr || !stage->get_HasPath()) {
        HideSlotsFrom(0);
        return false;
    }
    if (stage->rewardTrack.get() == nullptr) stage->rewardTrack = sr::New<MapRewardTrack>();
    const auto& rewards = *stage->rewardTrack->rewards;
    for (int32_t i = 0; i < rewards.Count() && i < slots->Length(); ++i) {
        const sr::Ref<MapReward>& reward = rewards[i];
        // An owned one-time item is given as the fallback item instead.
        if (reward->itemId.get() != nullptr && reward->itemId->Length() > 0) {
            const sr::Ref<StoreItem> entry = Store::GetItemEntry(reward->itemId, true);
            if (entry.get() != nullptr && entry->Has(StoreItemFlags::OwnedListed) && ownedItems.get() != nullptr)
                for (const auto& owned : *ownedItems)
                    if (owned.get() != nullptr && owned->View() == entry->id->View()) {
                        reward->itemId = MapRewardTracks::get_FallbackItemId();
                        break;
                    }
        }
        const sr::Ref<MapRewardSlot>& slot = (*slots)[i];
        sr::Ref<OrvanEngine::Texture> image = defaultIcon;
        switch (reward->kind) {
            case MapRewardKind::Empty:
                slot->MarkCollected();
                break;
            case MapRewardKind::Item:
                if (reward->itemId.get() != nullptr && reward->itemId->Length() > 0) {
                    const sr::Ref<StoreItem> entry = Store::GetItemEntry(reward->itemId, true);
                    // An item the store has no picture for keeps the default icon.
                    if (entry.get() != nullptr)
                        if (const auto picture = Store::FindResourceForItem(entry); picture != nullptr) image = picture;
                }
                break;
            case MapRewardKind::Goal:
                image = goalIcon;
                slot->MarkGoal();
                break;
            case MapRewardKind::Figure:
                break;
        }
        if (image.get() != slot->GetIcon().get()) slot->SetIcon(image);
        // A slot hidden before (a stage with fewer rewards, or none) was made
        // transparent, and a reset does not reach an inactive slot's widgets.
        const bool shown = reward->kind != MapRewardKind::Figure;
        const bool wasHidden = !slot->get_gameObject()->get_activeSelf();
        slot->get_gameObject()->SetActive(shown);
        if (shown && wasHidden) slot->Reappear(animated);
    }
    return true;
}

void MapRewardTrackView::UpdateSlots() {
    if (slots.get() == nullptr) return;
    if (stage.get() == nullptr || !stage->get_HasPath()) {
        HideSlotsFrom(0);
        return;
    }
    if (stage->rewardTrack.get() == nullptr && !Populate()) return;
    const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
    const float progress = stage->Progress(tracker != nullptr ? tracker->currentDistance : 0.f);
    const auto& rewards = *stage->rewardTrack->rewards;
    bool lookingAhead = true;
    for (int32_t i = 0; i < rewards.Count() && i < slots->Length(); ++i) {
        const sr::Ref<MapReward>& reward = rewards[i];
        const sr::Ref<MapRewardSlot>& slot = (*slots)[i];
        const Vector3 at = stage->path->HudPointAt(reward->position);
        slot->PlaceAt(at.x, at.y, at.z);
        if (slot->noticeRequested) {
            ShowRewardNotice(*reward);
            slot->BlockNotice();
        }
        // The first item still to come is highlighted: one passed already
        // (collected, its icon no longer the default one) is no candidate.
        if (lookingAhead) {
            if (reward->kind == MapRewardKind::Figure) {
                lookingAhead = false;
            } else if (reward->kind == MapRewardKind::Item && progress < reward->position &&
                       slot->GetIcon().get() != defaultIcon.get()) {
                slot->Highlight();
                lookingAhead = false;
            }
        }
        if (mode == 0 && progress >= reward->position) {
            slot->SetIcon(collectedIcon);
            slot->MarkCollected();
        }
    }
    HideSlotsFrom(rewards.Count());
}

void MapRewardTrackView::HideSlotsFrom(int32_t first) {
    if (slots.get() == nullptr) return;
    for (int32_t i = first; i < slots->Length(); ++i) {
        (*slots)[i]->HideAll();
        (*slots)[i]->get_gameObject()->SetActive(false);
    }
}

void MapRewardTrackView::ShowRewardNotice(const MapReward& reward) {
    const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
    if (tracker == nullptr || tracker->currentStage.get() == nullptr) return;
    const int32_t ahead = static_cast<int32_t>(tracker->currentStage->DistanceAt(reward.position) - tracker->currentDistance);
    if (ahead <= 0) return;
    const auto text = PanelText::Format(sr::Str(MapNames::RewardDistanceNoticeKey), sr::Box(ahead));
    const auto tag = reward.kind == MapRewardKind::Goal     ? sr::Str(MapNames::GoalNoticeTag)
                     : reward.kind == MapRewardKind::Figure ? sr::Str(MapNames::FigureNoticeTag)
                                                            : reward.itemId;
    NotificationBanner::Show(text, tag, true, kNoticeSeconds);
}

}  // namespace Game
