// The registry of live tweens: discarding, conflicts, and the control of
// running tweens from outside (stop, pause, resume, count).
#include <string>
#include <vector>

#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenTableReads.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

namespace A = TweenArg;
using TweenTable::Cast;
using TweenTable::ObjectRef;
using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

// The value's own equality: numbers, texts, vectors and colours by value,
// arrays and engine objects by identity.
bool SameValue(const ObjectRef& a, const ObjectRef& b) {
    if (a.get() == b.get()) return true;
    return a.get() && b.get() && a->Equals(b.get());
}

std::vector<sr::Ref<TweenEngine>> TweensOn(const GameObjectRef& target) {
    std::vector<sr::Ref<TweenEngine>> tweens;
    const auto all = target->GetComponents(sr::GetSystemType<TweenEngine>());
    for (int32_t i = 0; i < all->Length(); ++i) tweens.emplace_back(dynamic_cast<TweenEngine*>((*all)[i].get()));
    return tweens;
}

// The kind and method texts joined, lower case: what prefixes select by.
std::u16string Selector(const sr::Ref<System::String>& kind, const sr::Ref<System::String>& method) {
    std::u16string text;
    if (kind.get()) text += kind->View();
    if (method.get()) text += method->View();
    return sr::ToLowerInvariant(text);
}

bool Selects(const sr::Ref<System::String>& prefix, const std::u16string& selector) {
    return selector.starts_with(sr::ToLowerInvariant(prefix->View()));
}

using Pick = bool (*)(TweenEngine&, const sr::Ref<System::String>&);
using Act = void (*)(TweenEngine&);

bool Every(TweenEngine&, const sr::Ref<System::String>&) { return true; }
bool ByPrefix(TweenEngine& tween, const sr::Ref<System::String>& prefix) {
    return Selects(prefix, Selector(tween.kindName, tween.methodName));
}
bool ByLabel(TweenEngine& tween, const sr::Ref<System::String>& label) { return SameValue(tween.label, label); }

// The action on the target's tweens that the pick takes, then, with
// children, on every descendant's, depth first.
void OnObject(const GameObjectRef& target, const sr::Ref<System::String>& text, bool children, Pick pick, Act act) {
    if (target == nullptr) sr::detail::ThrowNullReference();
    for (const sr::Ref<TweenEngine>& tween : TweensOn(target))
        if (pick(*tween, text)) act(*tween);
    if (!children) return;
    const sr::Ref<OrvanEngine::Transform> transform = target->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        OnObject(transform->GetChild(i)->get_gameObject(), text, true, pick, act);
}

// The targets of the registry's tables, front to back, one per table;
// those destroyed meanwhile are left out.
std::vector<GameObjectRef> RegisteredTargets() {
    std::vector<GameObjectRef> targets;
    for (const sr::Ref<DictionaryWrapper>& table : *TweenEngine::Tweens()) {
        GameObjectRef target = Cast<OrvanEngine::GameObject>(table->TryGet(A::Target));
        if (target != nullptr) targets.push_back(target);
    }
    return targets;
}

void OnRegistered(const sr::Ref<System::String>& text, Pick pick, Act act) {
    for (const GameObjectRef& target : RegisteredTargets()) OnObject(target, text, false, pick, act);
}

void StopOne(TweenEngine& tween) { tween.Discard(); }

// Keeps the rest of a delay for the resume when it pauses in one; a running
// tween keeps its whole delay for its later loops. A paused tween stays as
// it is.
void PauseOne(TweenEngine& tween) {
    if (tween.paused) return;
    if (!tween.running && tween.delay > 0.0f) {
        tween.delay -= TweenEngine::DelayClock(tween.useRealTime) - tween.delayStartTime;
        tween.StopCoroutine(sr::Str(TweenEngine::DelayWaitName));
    }
    tween.paused = true;
    tween.set_enabled(false);
}

void ResumeOne(TweenEngine& tween) { tween.set_enabled(true); }

}  // namespace

void TweenEngine::Discard() {
    const sr::Ref<Registry> tables = Tweens();
    for (int32_t i = 0; i < tables->get_Count(); ++i) {
        if (SameValue(Cast<System::String>((*tables)[i]->TryGet(A::Id)), id)) {
            tables->RemoveAt(i);
            break;
        }
    }
    Destroy(sr::Ref<TweenEngine>(this));
}

// However the component goes, its table goes with it.
void TweenEngine::OnDestroy() {
    const sr::Ref<Registry> tables = Tweens();
    for (int32_t i = 0; i < tables->get_Count(); ++i) {
        if ((*tables)[i].get() == args.get()) {
            tables->RemoveAt(i);
            return;
        }
    }
}

// A running tween of this kind and method on the object is replaced when
// this one differs from it in anything but its id, and kept (this one
// dropped) when they agree. A value tween on the object ends the check.
void TweenEngine::ResolveConflicts() {
    for (const sr::Ref<TweenEngine>& other : TweensOn(get_gameObject())) {
        if (TweenText::Kind(TweenKind::Value) == (other->kindName.get() ? other->kindName->ToUtf8() : "")) return;
        if (!other->running || !SameValue(other->kindName, kindName)) continue;
        if (!SameValue(other->methodName, methodName)) return;
        if (other->args->get_Count() != args->get_Count()) {
            other->Discard();
            return;
        }
        for (const DictionaryWrapper::Entry& entry : *args) {
            if (!other->args->ContainsKey(entry.first)) {
                other->Discard();
                return;
            }
            if (SameValue(other->args->TryGet(entry.first), entry.second)) continue;
            if (Cast<System::String>(entry.first)->ToUtf8() == A::Id) continue;
            other->Discard();
            return;
        }
        Discard();
    }
}

void TweenEngine::Stop(const GameObjectRef& target) { OnObject(target, nullptr, false, Every, StopOne); }
void TweenEngine::Stop(const GameObjectRef& target, bool children) {
    OnObject(target, nullptr, children, Every, StopOne);
}
void TweenEngine::Stop(const GameObjectRef& target, const StringRef& prefix) {
    OnObject(target, prefix, false, ByPrefix, StopOne);
}
void TweenEngine::Stop(const GameObjectRef& target, const StringRef& prefix, bool children) {
    OnObject(target, prefix, children, ByPrefix, StopOne);
}
void TweenEngine::Stop() {
    OnRegistered(nullptr, Every, StopOne);
    Tweens()->Clear();
}
void TweenEngine::Stop(const StringRef& prefix) { OnRegistered(prefix, ByPrefix, StopOne); }

void TweenEngine::Pause(const GameObjectRef& target) { OnObject(target, nullptr, false, Every, PauseOne); }
void TweenEngine::Pause(const GameObjectRef& target, bool children) {
    OnObject(target, nullptr, children, Every, PauseOne);
}
void TweenEngine::Pause(const GameObjectRef& target, const StringRef& prefix) {
    OnObject(target, prefix, false, ByPrefix, PauseOne);
}
void TweenEngine::Pause(const GameObjectRef& target, const StringRef& prefix, bool children) {
    OnObject(target, prefix, children, ByPrefix, PauseOne);
}
void TweenEngine::Pause() { OnRegistered(nullptr, Every, PauseOne); }
void TweenEngine::Pause(const StringRef& prefix) { OnRegistered(prefix, ByPrefix, PauseOne); }

void TweenEngine::Resume(const GameObjectRef& target) { OnObject(target, nullptr, false, Every, ResumeOne); }
void TweenEngine::Resume(const GameObjectRef& target, bool children) {
    OnObject(target, nullptr, children, Every, ResumeOne);
}
void TweenEngine::Resume(const GameObjectRef& target, const StringRef& prefix) {
    OnObject(target, prefix, false, ByPrefix, ResumeOne);
}
void TweenEngine::Resume(const GameObjectRef& target, const StringRef& prefix, bool children) {
    OnObject(target, prefix, children, ByPrefix, ResumeOne);
}
void TweenEngine::Resume() { OnRegistered(nullptr, Every, ResumeOne); }
void TweenEngine::Resume(const StringRef& prefix) { OnRegistered(prefix, ByPrefix, ResumeOne); }

void TweenEngine::StopTweensByLabel(const GameObjectRef& target, const StringRef& label) {
    OnObject(target, label, false, ByLabel, StopOne);
}
void TweenEngine::StopTweensByLabel(const GameObjectRef& target, const StringRef& label, bool children) {
    OnObject(target, label, children, ByLabel, StopOne);
}
void TweenEngine::StopTweensByLabel(const StringRef& label) { OnRegistered(label, ByLabel, StopOne); }

int32_t TweenEngine::CountTweens() { return Tweens()->get_Count(); }

int32_t TweenEngine::CountTweens(const StringRef& prefix) {
    int32_t count = 0;
    for (const sr::Ref<DictionaryWrapper>& table : *Tweens())
        if (Selects(prefix, Selector(Cast<System::String>(table->TryGet(A::Kind)),
                                     Cast<System::String>(table->TryGet(A::Method)))))
            ++count;
    return count;
}

int32_t TweenEngine::CountTweens(const GameObjectRef& target) {
    return static_cast<int32_t>(TweensOn(target).size());
}

int32_t TweenEngine::CountTweens(const GameObjectRef& target, const StringRef& prefix) {
    int32_t count = 0;
    for (const sr::Ref<TweenEngine>& tween : TweensOn(target))
        if (ByPrefix(*tween, prefix)) ++count;
    return count;
}

}  // namespace Game
