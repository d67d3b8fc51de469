#include "Game/Popups/PopupTrigger.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTriggerManager.h"
#include "Game/Popups/PopupTriggerParts.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveData.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

using PopupTriggerParts::Utf8;
using PopupTriggerParts::Split;
using PopupTriggerParts::AddToList;
using PopupTriggerParts::ConditionType;
using PopupTriggerParts::ConditionTable;

using StringRef = sr::Ref<System::String>;

namespace {

sr::Ref<PopupCondition> ConditionOf(OrvanEngine::GameObject* owner, ConditionType type) {
    return sr::Ref<PopupCondition>(dynamic_cast<PopupCondition*>(owner->GetComponent(type()).get()));
}

}  // namespace

void PopupTrigger::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    showMethodName = sr::Str(PopupNames::DefaultShowMethodName);
    checkMethodName = sr::Str(PopupNames::DefaultCheckMethodName);
}

void PopupTrigger::Awake() { conditions = ConditionList::New(); }

void PopupTrigger::Start() {
    if (const sr::Ref<PopupTriggerManager> manager = PopupTriggerManager::get_Instance(); manager != nullptr)
        manager->Register(sr::Ref<PopupTrigger>(this), entries);
    EventBus::Listen<Events::ConfigLoaded>(sr::Ref<System::Object>(this));
    CollectFlagConditions();
    ListenCustomEvent();
}

void PopupTrigger::ListenCustomEvent() {
    if (listenCustomEvent && !System::String::IsNullOrEmpty(customEventName))
        EventBus::AddListener(customEventName, sr::Ref<System::Object>(this));
}

void PopupTrigger::OnAnyEvent(StringRef name) {
    if (listenCustomEvent && !System::String::IsNullOrEmpty(customEventName) && name == customEventName) ShowAfterDelay();
}

void PopupTrigger::AnswerAccept(const StringRef& name) {
    if (const sr::Ref<PopupTriggerManager> manager = PopupTriggerManager::get_Instance(); manager != nullptr)
        manager->Answer(triggerId, name, priority, true);
}

void PopupTrigger::AnswerDecline(const StringRef& name) {
    if (const sr::Ref<PopupTriggerManager> manager = PopupTriggerManager::get_Instance(); manager != nullptr)
        manager->Answer(triggerId, name, priority, false);
}

bool PopupTrigger::HasComponent(const StringRef& typeName) {
    return get_gameObject()->GetComponent(typeName) != nullptr;
}

void PopupTrigger::AddCondition(const StringRef& name) {
    if (const auto klass = PopupConditionTypes::Find(name); klass != nullptr) get_gameObject()->AddComponent(klass());
}

void PopupTrigger::RemoveCondition(const StringRef& name) {
    const auto klass = PopupConditionTypes::Find(name);
    if (klass == nullptr) return;
    if (const auto condition = ConditionOf(get_gameObject().get(), klass); condition != nullptr)
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(condition.get()));
}

void PopupTrigger::CollectFlagConditions() {
    for (const auto& [name, klass] : ConditionTable()) {
        const auto condition = ConditionOf(get_gameObject().get(), klass);
        if (condition == nullptr || (kinds & int32_t(condition->Kind())) == 0 || ContainsKind(condition->Kind())) continue;
        conditions->Add(condition);
    }
}

bool PopupTrigger::IsActive(bool force) {
    if (disabled) return false;
    if (!allowedInPlay && TrackTutorial::get_IsInPlay()) return false;
    if (checkTarget != nullptr && !System::String::IsNullOrEmpty(checkMethodName)) {
        // A check that is not registered answers as a missing method: no.
        const PopupCallbacks::Callback* check = PopupCallbacks::Find(checkTarget.get(), checkMethodName);
        if (check == nullptr || !(*check)()) return false;
        if (force) return true;
    }
    if (force) return true;
    for (const sr::Ref<PopupCondition>& condition : *conditions)
        if (condition == nullptr || !condition->IsSatisfied()) return false;
    return true;
}

bool PopupTrigger::Check(const StringRef& name, int32_t type, bool force) {
    if (!HasEntry(name, type) && !(name == PopupNames::UnspecifiedSource)) return false;
    return IsActive(force);
}

bool PopupTrigger::HasEntry(const StringRef& name, int32_t type) const {
    if (entries.get() == nullptr) return false;
    for (const sr::Ref<PopupTriggerEntry>& entry : *entries)
        if (entry->name == name && entry->type == type) return true;
    return false;
}

bool PopupTrigger::HasCondition(const StringRef& name) const {
    const std::string wanted = PopupTriggerParts::Lower(Utf8(name));
    for (const sr::Ref<PopupCondition>& condition : *conditions)
        if (condition != nullptr && PopupTriggerParts::Lower(Utf8(sr::EnumToString(condition->Kind()))) == wanted) return true;
    return false;
}

bool PopupTrigger::ContainsKind(PopupConditionKind kind) const {
    for (const sr::Ref<PopupCondition>& condition : *conditions)
        if (condition != nullptr && condition->Kind() == kind) return true;
    return false;
}

void PopupTrigger::RemoveKind(PopupConditionKind kind) {
    for (int32_t i = conditions->get_Count() - 1; i >= 0; --i)
        if ((*conditions)[i] == nullptr || (*conditions)[i]->Kind() == kind) conditions->RemoveAt(i);
}

void PopupTrigger::AddConditionsFromText(const StringRef& text) {
    if (System::String::IsNullOrEmpty(text)) return;
    for (const std::string& name : Split(Utf8(text), PopupNames::WeightSeparator[0])) {
        const auto klass = PopupConditionTypes::Find(sr::Str(name));
        if (name.empty() || klass == nullptr || HasCondition(sr::Str(name))) continue;
        get_gameObject()->AddComponent(klass());
        const auto condition = ConditionOf(get_gameObject().get(), klass);
        if (condition == nullptr) continue;
        if (PopupConditionTypes::IsAllowed(condition)) {
            conditions->Add(condition);
            kinds |= int32_t(condition->Kind());
        } else {
            kinds &= ~int32_t(condition->Kind());
            OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(condition.get()));
        }
    }
}

void PopupTrigger::RemoveConditionsFromText(const StringRef& text) {
    if (System::String::IsNullOrEmpty(text)) return;
    for (const std::string& name : Split(Utf8(text), ',')) {
        const auto klass = PopupConditionTypes::Find(sr::Str(name));
        if (name.empty() || klass == nullptr || !HasCondition(sr::Str(name))) continue;
        const auto condition = ConditionOf(get_gameObject().get(), klass);
        if (condition == nullptr) continue;
        RemoveKind(condition->Kind());
        kinds &= ~int32_t(condition->Kind());
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(condition.get()));
    }
}

void PopupTrigger::ReloadConfig() {
    disabled = GameConfig::GetBool(disabled, configSection, sr::Str(PopupNames::TriggerDisabledKey));
    allowedInPlay = GameConfig::GetBool(allowedInPlay, configSection, sr::Str(PopupNames::TriggerInPlayKey));
    AddConditionsFromText(GameConfig::GetString(System::String::Empty(), configSection,
                                                sr::Str(PopupNames::TriggerAddConditionsKey)));
    RemoveConditionsFromText(GameConfig::GetString(System::String::Empty(), configSection,
                                                   sr::Str(PopupNames::TriggerRemoveConditionsKey)));
}

void PopupTrigger::NotifyShown() {
    for (const sr::Ref<PopupCondition>& condition : *conditions)
        if (condition != nullptr) condition->OnShown();
    AddToList(PopupTriggerManager::shown, Utf8(triggerId));
    OrvanEngine::RunSummary::Append(sr::Str(PopupNames::TriggersShownReport), triggerId);
    SaveData::Save(0);
}

void PopupTrigger::ShowNow() { StartCoroutine(ShowRoutine()); }

void PopupTrigger::ShowAfterDelay() { StartCoroutine(DelayRoutine()); }

sr::Coro PopupTrigger::ShowRoutine() {
    co_yield nullptr;
    const PopupCallbacks::Callback* show =
        showTarget != nullptr ? PopupCallbacks::Find(showTarget.get(), showMethodName) : nullptr;
    if (show != nullptr && (*show)()) NotifyShown();
}

sr::Coro PopupTrigger::DelayRoutine() {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(showDelay);
    PopupTriggerManager::ShowNext(1, triggerId, false, false);
}

}  // namespace Game
