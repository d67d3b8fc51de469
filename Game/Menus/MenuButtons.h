#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Panels/BlockableButton.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuScreenManager.h"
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

// The play button of a menu that knows the tournament: after a submitted
// tournament result a click triggers the offer board's target (or the
// default one) and a refresh reopens the service; in a halted tournament
// run whose match is ready a refresh starts the match; anything else is
// the menu actions' NormalMethod.
class TournamentPlayButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TournamentPlayButton, OrvanEngine::ScriptBehaviour);

public:

    SR_FIELD(sr::Ref<System::String>, TournamentMethod);
    SR_FIELD(sr::Ref<System::String>, NormalMethod);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, AlternateTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, DefaultTarget);
    SR_FIELD(bool, Enabled) = true;

    SR_METHOD(OnClick);
    SR_METHOD(Refresh);
    SR_METHOD(SetEnabled);
    void OnClick();
    void Refresh();
    void SetEnabled(bool value) { Enabled = value; }

    // The saved count of matches made ready (0 when absent).
    static int32_t get_PlayPressCount();
    static void AddPlayPress();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnProgressChanged);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnTournamentMatchReady);
    SR_METHOD(OnTournamentStatusChanged);
    void Start();
    void OnDestroy();
    void OnProgressChanged() { RefreshIfActive(); }
    void OnRunEnded() { RefreshIfActive(); }
    void OnTournamentMatchReady() {
        AddPlayPress();
        RefreshIfActive();
    }
    void OnTournamentStatusChanged() { RefreshIfActive(); }
    void RefreshIfActive();
    void SendToActions(const sr::Ref<System::String>& method);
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
