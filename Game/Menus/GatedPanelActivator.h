#pragma once
// Brings in one of two menu objects whenever the player's online state may
// have changed: the primary one while the online link gate is open (and
// the watched object is hidden and the internet reachable), the secondary
// one while it is closed and the watched object shows. Objects are brought
// in by the message "Activate". The watched object's position tween is
// prepared to slide in from the left while a pack is current and not of
// status 1.
#include <string_view>

#include "Kits/Panelkit/Tweens/TweenPosition.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

namespace GatedPanelNames {
inline constexpr std::string_view Activate = "Activate";
inline constexpr std::string_view SlideRoutine = "SlideIn";
}  // namespace GatedPanelNames

class GatedPanelActivator : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GatedPanelActivator, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    SR_FIELD(GameObjectRef, watchedObject);
    SR_FIELD(GameObjectRef, primaryObject);
    SR_FIELD(GameObjectRef, secondaryObject);
    SR_FIELD(OrvanEngine::Vector3, slideFrom) = OrvanEngine::Vector3(-500, -430, 0);
    SR_FIELD(OrvanEngine::Vector3, slideTo) = OrvanEngine::Vector3(0, -430, 0);
    SR_NONSERIALIZED_FIELD(GameObjectRef, watched);
    SR_NONSERIALIZED_FIELD(bool, started) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::TweenPosition>, slide);

    void Refresh();
    // Refresh once started, else nothing.
    void RefreshIfStarted() {
        if (started) Refresh();
    }
    // Starts the slide routine again while the object is active.
    void RestartSlide();
    bool IsWatchedActive() const { return watched != nullptr && watched->get_activeInHierarchy(); }
    void ConfigureSlide();
    sr::Coro SlideIn();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnEnable);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnSessionSyncRequested);
    SR_METHOD(OnPlayerRecordSet);
    SR_METHOD(OnPlayerRecordUpdated);
    SR_METHOD(SlideIn);
    void Start();
    void OnDestroy();
    void OnEnable() { RefreshIfStarted(); }
    void OnApplicationPause(bool paused) {
        if (!paused) RefreshIfStarted();
    }
    void OnSessionSyncRequested() { Refresh(); }
    void OnPlayerRecordSet() { RestartSlide(); }
    void OnPlayerRecordUpdated() { RestartSlide(); }
    void ShowPrimary();
    void ShowSecondary();
    static void Activate(const GameObjectRef& target);
};

}  // namespace Game
