#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Game/Framework/Singleton.h"
#include "Game/Popups/PopupTrigger.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// Gathers the triggers of an occasion and starts the best of them, or
// starts one of a list of triggers at once. Main thread only.
class PopupTriggerManager : public Singleton<PopupTriggerManager> {
    SR_CLASS(PopupTriggerManager, Singleton<PopupTriggerManager>);

public:
    using StringRef = sr::Ref<System::String>;
    using LimitList = System::Collections::Generic::List<sr::Ref<PopupLimit>>;
    using TriggerTable = System::Collections::Generic::Dictionary<StringRef, sr::Ref<PopupTrigger>>;
    using Subscription = std::pair<std::string, int32_t>;  // trigger id, occasion type
    using Candidate = std::pair<std::string, int32_t>;     // trigger id, priority
    using TextList = System::Collections::Generic::List<StringRef>;

    SR_FIELD(int32_t, defaultLimit) = 2;
    SR_FIELD(sr::Ref<LimitList>, limits);
    SR_NONSERIALIZED_FIELD(StringRef, currentName);
    SR_NONSERIALIZED_FIELD(int32_t, pendingAnswers) = 0;
    SR_NONSERIALIZED_FIELD(PopupManagerState, state) = PopupManagerState::Idle;
    SR_NONSERIALIZED_FIELD(sr::Ref<TriggerTable>, triggers);
    std::vector<Candidate> candidates;
    std::map<std::string, std::vector<Subscription>> subscriptions;

    void Register(const sr::Ref<PopupTrigger>& trigger, const sr::Ref<PopupTrigger::EntryList>& entries);
    // Starts at most count of the listed triggers whose tests pass; true
    // when one started. Without a manager, false.
    static bool ShowNext(int32_t count, const StringRef& ids, bool sort, bool force);
    static bool ShowNext(int32_t count, const StringRef& ids, int32_t) { return ShowNext(count, ids, false, false); }
    bool ShowList(int32_t count, const StringRef& ids, bool sort, bool force);
    void Answer(const StringRef& id, const StringRef& name, int32_t priority, bool accept);
    sr::Ref<PopupTrigger> FindTrigger(const StringRef& id) const;
    int32_t GetLimit(const StringRef& name) const;
    void ProcessCandidates();
    void Occasion(const StringRef& name, int32_t type);
    // Each trigger shown, as its id, and each direct ask, as "count ids",
    // for the run's report.
    SR_STATIC_FIELD(sr::Ref<TextList>, shown);
    SR_STATIC_FIELD(sr::Ref<TextList>, asked);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnPopupCheckType1);
    SR_METHOD(OnPopupCheckType0);
    SR_METHOD(OnShowPopupTriggers);
    void Awake();
    void OnEnable();
    void OnPopupCheckType1(StringRef name) { Occasion(name, 1); }
    void OnPopupCheckType0(StringRef name) { Occasion(name, 0); }
    void OnShowPopupTriggers(StringRef ids) { ShowList(1, ids, false, false); }
    sr::Coro GatherRoutine(StringRef name, int32_t type);
    sr::Coro WaitAnswers();
    sr::Coro ProcessWhenFree();
    sr::Coro WaitScreensClosed();
    void StopGathering();
    sr::Ref<OrvanEngine::Coroutine> gatherRoutine, answerRoutine, freeRoutine;
};

}  // namespace Game
