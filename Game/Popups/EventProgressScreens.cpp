#include "Game/Popups/EventProgressScreens.h"

#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Popups/RewardServices.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

namespace R = RewardNames;

bool EventProgressScreen::ShowGroups(bool isDone) {
    if (!get_gameObject()->get_activeInHierarchy()) return false;
    MenuRows::SetActive(progressGroup, !isDone);
    MenuRows::SetActive(doneGroup, isDone);
    return true;
}

sr::Coro EventProgressScreen::ShowDelayed() {
    co_yield nullptr;
    Refresh();
}

sr::Ref<AnimatedPanel> CharacterEventScreen::Open(int32_t shownMode) {
    mode = shownMode;
    return MenuRows::OpenScreen(R::CharacterEventScreenName);
}

void CharacterEventScreen::Refresh() {
    if (!ShowGroups(mode != 0)) return;
    if (mode == 1) {
        MenuRows::SetActive(doneExtra, true);
        MenuRows::SetText(doneLabel, MenuRows::Text(R::EventDoneKey));
    }
    if (mode != 0) return;
    const int32_t collected = UnlockEventCounter::GetCollected(), goal = UnlockEventCounter::GetGoal();
    MenuRows::SetText(progressLabel, MenuRows::Format(collected == goal ? R::EventCompleteKey : R::EventProgressKey,
                                                      {sr::Box(collected)}));
}

sr::Ref<AnimatedPanel> RemainingRecordsScreen::Open(int32_t shownMode) {
    mode = shownMode;
    return MenuRows::OpenScreen(R::RemainingRecordsScreenName);
}

void RemainingRecordsScreen::Refresh() {
    if (!ShowGroups(mode != 0)) return;
    if (mode != 0) {
        MenuRows::SetText(doneLabel, MenuRows::Text(R::RecordsDoneKey));
        return;
    }
    MenuRows::SetText(progressLabel, MenuRows::Format(R::RecordsRemainingKey, {sr::Box(ProgressKeys::GetRemaining())}));
}

}  // namespace Game
