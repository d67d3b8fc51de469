#pragma once
#include <cstdint>

#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A pop-up's trigger: the conditions beside it decide whether it may show,
// and it shows through a named callback of its show target. Main thread
// only.
class PopupTrigger : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PopupTrigger, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using EntryList = System::Collections::Generic::List<sr::Ref<PopupTriggerEntry>>;
    using ConditionList = System::Collections::Generic::List<sr::Ref<PopupCondition>>;

    SR_FIELD(StringRef, triggerId);
    SR_FIELD(StringRef, configSection);
    SR_FIELD(int32_t, priority) = 0;
    SR_FIELD(int32_t, kinds) = int32_t(PopupConditionKind::OncePerDay);
    SR_FIELD(bool, disabled) = false;
    SR_FIELD(bool, allowedInPlay) = false;
    SR_FIELD(float, showDelay) = 0;
    SR_FIELD(sr::Ref<EntryList>, entries);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, checkTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, showTarget);
    SR_FIELD(StringRef, showMethodName);
    SR_FIELD(StringRef, checkMethodName);
    SR_FIELD(bool, listenCustomEvent) = false;
    SR_FIELD(StringRef, customEventName);
    SR_NONSERIALIZED_FIELD(sr::Ref<ConditionList>, conditions);

    void Construct() override;
    bool IsActive(bool force);
    bool Check(const StringRef& name, int32_t type, bool force);
    bool HasEntry(const StringRef& name, int32_t type) const;
    bool HasCondition(const StringRef& name) const;
    bool ContainsKind(PopupConditionKind kind) const;
    void RemoveKind(PopupConditionKind kind);
    void AddConditionsFromText(const StringRef& text);
    void RemoveConditionsFromText(const StringRef& text);
    void CollectFlagConditions();
    void NotifyShown();
    void ShowNow();
    void ShowAfterDelay();
    sr::Coro ShowRoutine();
    void ReloadConfig();
    // The answers of a show target asked by the manager for an occasion.
    void AnswerAccept(const StringRef& name);
    void AnswerDecline(const StringRef& name);
    bool HasComponent(const StringRef& typeName);
    // Adds or destroys the named condition's component; the trigger's list
    // and kinds change only at the next collection or configuration pass.
    void AddCondition(const StringRef& name);
    void RemoveCondition(const StringRef& name);
    void ListenCustomEvent();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnAnyEvent);
    SR_METHOD(ShowNow);
    SR_METHOD(ShowAfterDelay);
    SR_METHOD(AnswerAccept);
    SR_METHOD(AnswerDecline);
    // The custom event starts the delayed show.
    void OnAnyEvent(StringRef name);
    void Awake();
    void Start();
    void OnConfigLoaded() { ReloadConfig(); }
    sr::Coro DelayRoutine();
};

}  // namespace Game
