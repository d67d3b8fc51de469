#include "Game/Popups/PopupTriggerManager.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTrigger.h"
#include "Game/Popups/PopupTriggerParts.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveData.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/Time.h"

namespace Game {

using PopupTriggerParts::Utf8;
using PopupTriggerParts::Split;
using PopupTriggerParts::AddToList;

using StringRef = sr::Ref<System::String>;

void PopupTriggerManager::Awake() {
    Singleton<PopupTriggerManager>::Awake();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::PopupCheckType1>(self, EventBusPriority::First);
    EventBus::Listen<Events::PopupCheckType0>(self, EventBusPriority::First);
    EventBus::Listen<Events::ShowPopupTriggers>(self);
}

void PopupTriggerManager::OnEnable() {
    triggers = TriggerTable::New();
    candidates.clear();
    subscriptions.clear();
}

void PopupTriggerManager::Register(const sr::Ref<PopupTrigger>& trigger, const sr::Ref<PopupTrigger::EntryList>& entries) {
    if (trigger == nullptr || triggers.get() == nullptr || triggers->ContainsKey(trigger->triggerId)) return;
    const std::string id = Utf8(trigger->triggerId);
    const auto subscribe = [this, &id](const std::string& name, int32_t type) {
        auto& list = subscriptions[name];
        const Subscription subscription{id, type};
        if (std::find(list.begin(), list.end(), subscription) == list.end()) list.push_back(subscription);
    };
    if (entries.get() != nullptr) {
        for (const sr::Ref<PopupTriggerEntry>& entry : *entries) subscribe(Utf8(entry->name), entry->type);
    } else {
        subscribe(std::string(PopupNames::UnspecifiedSource), 0);
    }
    triggers->Add(trigger->triggerId, trigger);
}

sr::Ref<PopupTrigger> PopupTriggerManager::FindTrigger(const StringRef& id) const {
    sr::Ref<PopupTrigger> trigger;
    if (triggers.get() != nullptr && id.get() != nullptr) triggers->TryGetValue(id, trigger);
    return trigger != nullptr ? trigger : nullptr;
}

int32_t PopupTriggerManager::GetLimit(const StringRef& name) const {
    const std::string wanted = PopupTriggerParts::Lower(Utf8(name));
    if (limits.get() != nullptr)
        for (const sr::Ref<PopupLimit>& limit : *limits)
            if (PopupTriggerParts::Lower(Utf8(limit->name)) == wanted) return limit->limit;
    return defaultLimit;
}

bool PopupTriggerManager::ShowNext(int32_t count, const StringRef& ids, bool sort, bool force) {
    AddToList(asked, std::to_string(count) + " " + Utf8(ids));
    const sr::Ref<PopupTriggerManager> manager = get_Instance();
    return manager != nullptr && manager->ShowList(count, ids, sort, force);
}

bool PopupTriggerManager::ShowList(int32_t count, const StringRef& ids, bool sort, bool force) {
    state = PopupManagerState::Showing;
    std::vector<Candidate> listed;
    for (const std::string& id : Split(Utf8(ids), ','))
        if (!id.empty())
            if (const sr::Ref<PopupTrigger> trigger = FindTrigger(sr::Str(id)); trigger != nullptr)
                listed.emplace_back(id, trigger->priority);
    if (sort) std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    int32_t started = 0;
    for (const Candidate& candidate : listed) {
        if (started >= count) break;
        const sr::Ref<PopupTrigger> trigger = FindTrigger(sr::Str(candidate.first));
        if (trigger == nullptr || !trigger->Check(sr::Str(PopupNames::UnspecifiedSource), 0, force)) continue;
        trigger->ShowNow();
        ++started;
    }
    if (started > 0) {
        StartCoroutine(WaitScreensClosed());
        return true;
    }
    state = PopupManagerState::Idle;
    return false;
}

void PopupTriggerManager::Answer(const StringRef& id, const StringRef& name, int32_t priority, bool accept) {
    if (!(name == currentName)) return;
    if (accept) candidates.emplace_back(Utf8(id), priority);
    --pendingAnswers;
}

void PopupTriggerManager::StopGathering() {
    for (sr::Ref<OrvanEngine::Coroutine>* routine : {&gatherRoutine, &answerRoutine, &freeRoutine}) {
        if (*routine != nullptr) StopCoroutine(*routine);
        *routine = nullptr;
    }
}

void PopupTriggerManager::Occasion(const StringRef& name, int32_t type) {
    // A running wait for the screens goes on, so the manager comes back to idle.
    StopGathering();
    gatherRoutine = StartCoroutine(GatherRoutine(name, type));
}

sr::Coro PopupTriggerManager::GatherRoutine(StringRef name, int32_t type) {
    const float start = OrvanEngine::Time::get_realtimeSinceStartup();
    while (state != PopupManagerState::Idle) {
        if (OrvanEngine::Time::get_realtimeSinceStartup() - start > PopupNames::GatherWaitSeconds) co_return;
        co_yield nullptr;
    }
    state = PopupManagerState::Gathering;
    currentName = name;
    co_yield nullptr;
    if (const auto found = subscriptions.find(Utf8(name)); found != subscriptions.end()) {
        pendingAnswers = int32_t(found->second.size());
        for (const Subscription& subscription : found->second) {
            if (subscription.second != type) continue;
            const sr::Ref<PopupTrigger> trigger = FindTrigger(sr::Str(subscription.first));
            if (trigger != nullptr && trigger->Check(name, type, false))
                candidates.emplace_back(subscription.first, trigger->priority);
        }
    }
    co_yield nullptr;
    if (state == PopupManagerState::Gathering) ProcessCandidates();
    else freeRoutine = StartCoroutine(ProcessWhenFree());
}

sr::Coro PopupTriggerManager::WaitAnswers() {
    for (int32_t frame = 0; frame < 4 && pendingAnswers > 0; ++frame) co_yield nullptr;
    co_yield nullptr;
    ProcessCandidates();
}

sr::Coro PopupTriggerManager::ProcessWhenFree() {
    const float start = OrvanEngine::Time::get_realtimeSinceStartup();
    while (state == PopupManagerState::Showing) co_yield nullptr;
    if (OrvanEngine::Time::get_realtimeSinceStartup() - start < PopupNames::ProcessWaitSeconds) ProcessCandidates();
    candidates.clear();
    currentName = System::String::Empty();
    pendingAnswers = 0;
}

sr::Coro PopupTriggerManager::WaitScreensClosed() {
    co_yield nullptr;
    while (MenuScreenManager::get_IsScreenOpen()) co_yield nullptr;
    state = PopupManagerState::Idle;
}

void PopupTriggerManager::ProcessCandidates() {
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    int32_t limit = candidates.empty() ? 0 : GetLimit(currentName);
    for (auto it = candidates.rbegin(); it != candidates.rend() && limit > 0; ++it)
        if (const sr::Ref<PopupTrigger> trigger = FindTrigger(sr::Str(it->first)); trigger != nullptr) {
            trigger->ShowNow();
            --limit;
        }
    state = PopupManagerState::Idle;
    candidates.clear();
    currentName = System::String::Empty();
    pendingAnswers = 0;
}

}  // namespace Game
