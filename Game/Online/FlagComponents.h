#pragma once
// Small flag and switch components beside the platform services.
#include <cstdint>

#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Which of six one-time occurrences this component has seen; three of them
// go to analytics the first time. Reached by send-message; not saved.
class OnceEventFlags : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OnceEventFlags, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;

    void MarkFirst() { Mark(1, Names::OnceEventFirst); }
    void MarkSecond() { Mark(2, Names::OnceEventSecond); }
    void MarkThird() { Mark(16, Names::OnceEventThird); }
    void MarkFourth() { Mark(32, {}); }
    void MarkFifth() { Mark(4, {}); }
    void MarkSixth() { Mark(8, {}); }

private:
    SR_METHOD(MarkFirst);
    SR_METHOD(MarkSecond);
    SR_METHOD(MarkThird);
    SR_METHOD(MarkFourth);
    SR_METHOD(MarkFifth);
    SR_METHOD(MarkSixth);
    // Sets the bit; the first time, logs the event when it has one.
    void Mark(int32_t bit, std::string_view event);
};

// One switch, on at creation.
class EnabledSwitch : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnabledSwitch, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, isOn) = true;
};

// One switch, on at creation, with a class-wide instance that nothing sets:
// IsOn answers true while there is no live one.
class GlobalSwitch : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GlobalSwitch, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, isOn) = true;

    static sr::Ref<GlobalSwitch> get_Instance() { return instance; }
    static void set_Instance(const sr::Ref<GlobalSwitch>& value) { instance = value; }
    static bool IsOn() { return instance == nullptr || instance->isOn; }

    SR_STATIC_FIELD(sr::Ref<GlobalSwitch>, instance);
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::GameObject>, layerObject);  // set by the screen set-up
};

// What a panel that switches off the behaviours under one of its objects
// uses: Behaviour is the kind it switches off, Companion a component beside
// one that hears of it through Reset with 0.
template<class Behaviour, class Companion, void (Companion::*Reset)(int32_t)>
struct ChildBehaviourPanel {
    // Disables every Behaviour in the object and its children, inactive ones
    // included, in the order found; an absent object is an error.
    static void HideChildBehaviours(const sr::Ref<OrvanEngine::GameObject>& target) {
        if (target == nullptr) sr::detail::ThrowNullReference();
        for (const sr::Ref<Behaviour>& behaviour : *target->template GetComponentsInChildren<Behaviour>(true)) {
            behaviour->set_enabled(false);
            if (const sr::Ref<Companion> companion = behaviour->template GetComponent<Companion>(); companion != nullptr)
                ((*companion).*Reset)(0);
        }
    }
    // The same one second later, run on the owning panel, which must be
    // present.
    static sr::Coro HideChildBehavioursLater(sr::Ref<OrvanEngine::ScriptBehaviour> panel,
                                             sr::Ref<OrvanEngine::GameObject> target) {
        if (panel == nullptr) sr::detail::ThrowNullReference();
        co_yield sr::New<OrvanEngine::WaitForSeconds>(1.f);
        HideChildBehaviours(target);
    }
};

}  // namespace Game
