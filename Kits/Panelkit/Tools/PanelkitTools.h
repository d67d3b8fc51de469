#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Panelkit {

class UIAnimationPlayback;

// The kit's helpers for game objects, sounds and animations.
class PanelkitTools : public System::Object {
    SR_CLASS_IN("Panelkit", PanelkitTools, System::Object);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    // true: the object and every object below it become active; false: the
    // object becomes inactive and its children keep their own state, so a
    // later activation of the object alone shows them again. Null: nothing.
    static void SetActive(const GameObjectRef& go, bool state);

    // A copy of the prefab under the parent at its origin: local position
    // zero, local rotation identity, local scale one, on the parent's layer
    // (with no parent: a root at the world's origin). Null for a null prefab.
    static GameObjectRef AddChild(const GameObjectRef& parent, const GameObjectRef& prefab);

    // The first component of class T on the object or above it, inactive
    // objects included; null when there is none.
    template <class T>
    static sr::Ref<T> FindInParents(const sr::Ref<OrvanEngine::Transform>& start) {
        for (sr::Ref<OrvanEngine::Transform> t = start; t != nullptr; t = t->get_parent())
            if (sr::Ref<T> found = t->get_gameObject()->template GetComponent<T>(); found != nullptr) return found;
        return nullptr;
    }
    template <class T>
    static sr::Ref<T> FindInParents(const GameObjectRef& go) {
        return go == nullptr ? nullptr : FindInParents<T>(go->get_transform());
    }

    // Tells the object and its active children that the object has a new
    // parent (the message "ParentHasChanged", no receiver needed).
    static void MarkParentChanged(const GameObjectRef& go);

    // Plays the clip once at the scene's audio listener, through a source of
    // the kit's own on the listener's object, with that volume and pitch.
    // Nothing (null) for a null clip or when no listener is active.
    static sr::Ref<OrvanEngine::AudioSource> PlaySound(const sr::Ref<OrvanEngine::AudioClip>& clip,
                                                       float volume = 1.0f, float pitch = 1.0f);

    // Plays the animation's default clip again from its start (forward) or
    // its end (in reverse), in real time. An inactive object is activated
    // first when enableFirst is set, and otherwise not played (null); with
    // disableAfterReverse a reverse play deactivates the object at its end.
    static sr::Ref<UIAnimationPlayback> PlayAnimation(const sr::Ref<OrvanEngine::Animation>& animation, bool forward,
                                                      bool enableFirst, bool disableAfterReverse);

private:
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::AudioListener>, listener);
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::AudioSource>, soundSource);
};

}  // namespace Panelkit
