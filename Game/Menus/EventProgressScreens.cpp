#include "Game/Menus/EventProgressScreens.h"

#include "Game/Menus/MenuRows.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/RewardNames.h"
#include "Game/Menus/RewardServices.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

namespace R = RewardNames;

namespace {

sr::Ref<AnimatedPanel> OpenScreen(std::string_view name) {
    return MenuScreenManager::get_Exists() ? MenuScreenManager::FindScreen(sr::Str(name)) : nullptr;
}

// The progress group or the done group, the other one off.
void ShowGroups(const sr::Ref<OrvanEngine::GameObject>& progress, const sr::Ref<OrvanEngine::GameObject>& done,
                bool isDone) {
    MenuRows::SetActive(progress, !isDone);
    MenuRows::SetActive(done, isDone);
}

}  // namespace

sr::Ref<AnimatedPanel> CharacterEventScreen::Open(int32_t shownMode) {
    mode = shownMode;
    return OpenScreen(R::CharacterEventScreenName);
}

sr::Coro CharacterEventScreen::ShowDelayed() {
    co_yield nullptr;
    Refresh();
}

void CharacterEventScreen::Refresh() {
    if (!get_gameObject()->get_activeInHierarchy()) return;
    ShowGroups(progressGroup, doneGroup, mode != 0);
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
    return OpenScreen(R::RemainingRecordsScreenName);
}

sr::Coro RemainingRecordsScreen::ShowDelayed() {
    co_yield nullptr;
    Refresh();
}

void RemainingRecordsScreen::Refresh() {
    if (!get_gameObject()->get_activeInHierarchy()) return;
    ShowGroups(progressGroup, doneGroup, mode != 0);
    if (mode != 0) {
        MenuRows::SetText(doneLabel, MenuRows::Text(R::RecordsDoneKey));
        return;
    }
    MenuRows::SetText(progressLabel, MenuRows::Format(R::RecordsRemainingKey, {sr::Box(ProgressKeys::GetRemaining())}));
}

}  // namespace Game
