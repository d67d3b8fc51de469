#pragma once
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The buttons of the menus and the post-run screens share one guard: after
// the first click they handle, nothing more happens until they are enabled
// again, so a double tap never starts two transitions.
class OneShotButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OneShotButton, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    bool get_Clicked() const { return clicked; }
    // Takes the click without acting on it.
    SR_METHOD(Consume);
    void Consume() { clicked = true; }

protected:
    // False when a click was already handled; else marks it.
    bool TakeClick() {
        if (clicked) return false;
        clicked = true;
        return true;
    }
    // The menu actions' front-end message with the object, no receiver needed.
    static void SendFrontEnd(const GameObjectRef& target);

    SR_METHOD(OnEnable);
    virtual void OnEnable() { clicked = false; }

private:
    SR_PRIVATE_FIELD(bool, clicked) = false;
};

// A front-end button: the menu actions open what it (or one of its three
// targets) stands for.
class FrontEndButton : public OneShotButton {
    SR_CLASS(FrontEndButton, OneShotButton);

public:
    SR_FIELD(GameObjectRef, targetA);
    SR_FIELD(GameObjectRef, targetB);
    SR_FIELD(GameObjectRef, targetC);

    SR_METHOD(Open);
    SR_METHOD(OpenA);
    SR_METHOD(OpenB);
    SR_METHOD(OpenC);
    void Open() { OpenWith(get_gameObject()); }
    void OpenA() { OpenWith(targetA); }
    void OpenB() { OpenWith(targetB); }
    void OpenC() { OpenWith(targetC); }

protected:
    void OpenWith(const GameObjectRef& target) {
        if (TakeClick()) SendFrontEnd(target);
    }
};

// Marks its scene object; nothing more.
class SceneMarker : public Singleton<SceneMarker> {
    SR_CLASS(SceneMarker, Singleton<SceneMarker>);
};

}  // namespace Game
