#pragma once
#include <cstdint>
#include <functional>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// The game's full collections. The runtime frees an object as soon as
// nothing holds it, at its next safe point; a collection asked for inside a
// frame is carried out by the engine at the frame's safe point (objects
// that only hold each other freed as well), so that nothing up the caller's
// stack loses an object. The summary's "full collections" tells how many
// the engine has carried out.
class GarbageCollection : public System::Object {
    SR_CLASS(GarbageCollection, System::Object);

public:
    static void Collect();
    SR_STATIC_FIELD(int32_t, collections) = 0;
};

// Memory release before a memory-hungry native overlay, and the restart
// that follows it. A release blanks the screen, destroys every root object
// but its own and the first persistent root, drops every bus registration,
// unloads the unused assets and then runs the caller's continuation, after
// arming a restart for the mode: on the next return to the foreground, or
// on TimeFreezeOff. The restart tears down what is left and loads "Main"
// additively in the background. Without the device feature "MemoryRelease"
// the continuation runs at once and nothing is released.
class GameRestarter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameRestarter, OrvanEngine::ScriptBehaviour);

public:
    SR_ENUM_CLASS_NESTED(ReleaseMode, int32_t, "", RestartOnResume = 0, RestartOnEvent = 1);
    using Continuation = sr::Delegate<void()>;

    SR_NONSERIALIZED_FIELD(bool, restartPending) = false;
    SR_NONSERIALIZED_FIELD(bool, restarting) = false;
    SR_STATIC_FIELD(sr::Ref<GameRestarter>, Instance);
    SR_STATIC_FIELD(bool, HasRestarted) = false;  // set by the first restart, never cleared

    // Stops whatever the live restarter was doing (a release in progress
    // never calls its continuation) and starts the release. Without a live
    // restarter it throws NullReferenceException; a null continuation
    // throws NullReferenceException when it is due.
    static void ReleaseMemoryThen(const sr::Ref<Continuation>& continuation, ReleaseMode mode);
    static bool get_HasRestarted() { return HasRestarted; }
    static void set_HasRestarted(bool value) { HasRestarted = value; }
    // A release with a restart right after it, asked for outside an overlay:
    // on a memory warning or after the runs the setting counts. It never
    // destroys a run: asked for during one (or while the run's revive video
    // plays), it waits until the flow is back at the home menu with nothing
    // open over it; there, on a device whose memory release is on, it
    // releases and loads "Main", which boots to the home again from the
    // saved data (elsewhere the request is dropped). A second request while
    // one waits is the same request.
    static void RequestRelease();
    // Before a memory-hungry overlay (a rewarded video, the share sheet):
    // at the home menu this is ReleaseMemoryThen; during a run (or without a
    // live restarter) the overlay opens at once and the release, when the
    // device asks for one, waits for the home as RequestRelease's does.
    static void ReleaseBeforeOverlay(const sr::Ref<Continuation>& continuation, ReleaseMode mode);
    // A run has ended: after `releaseEveryRuns` of them since the launch
    // (or the last restart) a release is asked for, on a device whose
    // memory release is on; 0 or less never.
    static void NoteRunEnded();
    // Whether a release may run now: the flow at the menus, the home
    // panel the last one shown, no pop-up up.
    static bool AtHome();
    // How the releases asked for tell the home (tests may put another in).
    static inline std::function<bool()> isAtHome = &AtHome;
    SR_STATIC_FIELD(bool, releaseRequested) = false;
    SR_STATIC_FIELD(int32_t, runsSinceRestart) = 0;
    // The requests carried out since the launch (a restart keeps the count).
    SR_STATIC_FIELD(int32_t, requestedReleases) = 0;
    // How the restart loads "Main": the engine's additive background load
    // (tests may put another in).
    static void LoadInBackground(const sr::Ref<System::String>& scene);
    static inline std::function<void(const sr::Ref<System::String>&)> loadScene = &LoadInBackground;

    void ArmRestart(ReleaseMode mode);
    sr::Coro ReleaseRoutine(sr::Ref<Continuation> continuation, ReleaseMode mode);
    sr::Coro RestartRoutine();

    // Keeps the caller's own root object and the first other root object
    // that carries a T; every other root object gets the shutdown message
    // (no receiver required) and is destroyed at the end of the frame. Then
    // a full collection and every bus registration dropped, the survivors'
    // too: they register again. Answers the kept T, or null. A null caller
    // throws NullReferenceException at the first root object.
    template<class T>
    static sr::Ref<T> DestroyRootObjectsExcept(const sr::Ref<OrvanEngine::Component>& self) {
        using OrvanEngine::GameObject;
        sr::Ref<sr::Array<sr::Ref<GameObject>>> objects = OrvanEngine::Object::FindObjectsOfType<GameObject>();
        sr::Ref<T> kept;
        for (const sr::Ref<GameObject>& root : *objects) {
            if (root->get_transform()->get_parent() != nullptr) continue;
            if (self.get() == nullptr) throw sr::Error<System::NullReferenceException>();
            if (root == self->get_gameObject()) continue;
            if (kept.get() == nullptr) {
                if (sr::Ref<T> found = root->template GetComponent<T>(); found != nullptr) {
                    kept = found;
                    continue;
                }
            }
            ShutDown(root);
        }
        GarbageCollection::Collect();
        EventBus::ResetTables();
        return kept;
    }

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnTimeFreezeOff);
    void Awake();
    // Carries out a requested release once the flow is back at the home.
    void Update();
    void OnApplicationPause(bool paused);
    // The mode-1 restart event; ignored while a restart runs.
    void OnTimeFreezeOff();

private:
    // The broadcast shutdown message, then the object's destruction.
    static void ShutDown(const sr::Ref<OrvanEngine::GameObject>& root);
    // The screen black, depth cleared.
    static void Blank();
    // Unloads every loaded asset bundle, with what was loaded from it.
    static void UnloadBundles();
    // The restart's clean slate: every game static as at the launch, the
    // restarter's own kept.
    void ForgetGameState();
};

// A full collection every `interval` frames (on the frames whose count is a
// multiple of it); an interval of 0 or less never collects.
class PeriodicCollector : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PeriodicCollector, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, interval) = 60;

protected:
    SR_METHOD(Update);
    void Update();
};

}  // namespace Game
