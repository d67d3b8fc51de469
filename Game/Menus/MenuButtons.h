#pragma once

#include "Game/Panels/BlockableButton.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A button that sends MethodName, with its own object, to the object of
// the singleton its class names; nothing without a method or a singleton.
class SingletonMessageButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SingletonMessageButton, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, MethodName);

    SR_METHOD(OnClick);
    void OnClick();

    // Sends method, with sender, to target's object; nothing without either.
    static void SendTo(const sr::Ref<OrvanEngine::GameObject>& target, const sr::Ref<System::String>& method,
                       const sr::Ref<OrvanEngine::GameObject>& sender);

    // The object of the singleton T's instance, or null.
    template<class T>
    static sr::Ref<OrvanEngine::GameObject> SingletonObject() {
        const auto instance = T::get_Instance();
        return instance != nullptr ? instance->get_gameObject() : nullptr;
    }

protected:
    // The target singleton's object, or null.
    virtual sr::Ref<OrvanEngine::GameObject> TargetObject() const = 0;
};

class ScreenManagerButton : public SingletonMessageButton {
    SR_CLASS(ScreenManagerButton, SingletonMessageButton);

protected:
    sr::Ref<OrvanEngine::GameObject> TargetObject() const override;
};

class MenuActionsButton : public SingletonMessageButton {
    SR_CLASS(MenuActionsButton, SingletonMessageButton);

protected:
    sr::Ref<OrvanEngine::GameObject> TargetObject() const override;
};

// A menu-actions button for an action of one value: sends MethodName to
// the menu actions with Value, as a number, or as a switch (on when not 0)
// with AsSwitch.
class MenuActionsValueButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuActionsValueButton, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, MethodName);
    SR_FIELD(int32_t, Value) = 0;
    SR_FIELD(bool, AsSwitch) = false;

    SR_METHOD(OnClick);
    void OnClick();
};

// The developer buttons' targets: the session service (the device,
// session and install ids the service actions copy) and the store's offer
// prompt (whose counts a service action resets).
class ServiceButtonA : public SingletonMessageButton {
    SR_CLASS(ServiceButtonA, SingletonMessageButton);

protected:
    sr::Ref<OrvanEngine::GameObject> TargetObject() const override;
};

class ServiceButtonB : public SingletonMessageButton {
    SR_CLASS(ServiceButtonB, SingletonMessageButton);

protected:
    sr::Ref<OrvanEngine::GameObject> TargetObject() const override;
};

// Blocks its button on a click and sends "Trigger" to Target once Delay
// seconds of real time have passed, whatever the time scale.
class DelayedTriggerButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DelayedTriggerButton, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, Delay) = 1.f;
    SR_FIELD(float, Elapsed) = 0.f;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, Target);
    SR_FIELD(sr::Ref<BlockableButton>, Button);

    SR_METHOD(OnClick);
    SR_METHOD(Unblock);
    SR_METHOD(ResetTimer);
    void OnClick();
    void Unblock();
    void ResetTimer() { Elapsed = 0.f; }

private:
    sr::Coro CountDown();
};

}  // namespace Game
