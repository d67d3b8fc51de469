#pragma once
// The menus' camera: it stands the rendering rig at a pose its two focus
// targets give (the from target's child N is where the rig stands, the to
// target's child N where it looks; a target without children gives its own
// place for every N) and moves the rig from where it stands to the next
// pose over a blend. The "camera manager" of the menus is its current
// instance; it only steers the rig while the menus are up (the run's
// directors have it in a run).
#include <cstdint>

#include "Game/Cameras/MainCamera.h"
#include "Game/Menus/PanelNavigator.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class MenuCamera : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuCamera, OrvanEngine::ScriptBehaviour);

public:
    using FocusRef = sr::Ref<CameraFocusTarget>;

    static constexpr int32_t kBusyBit = 1;
    // The run summary's list of the camera's moves: the frame, the pose
    // index and the seconds, then the frame each move arrived.
    static constexpr std::string_view MovesSummaryKey = "menu camera moves";

    SR_FIELD(FocusRef, From);
    SR_FIELD(FocusRef, To);
    SR_FIELD(int32_t, state) = 0;
    SR_NONSERIALIZED_FIELD(float, blendTime) = 0.f;
    SR_NONSERIALIZED_FIELD(int32_t, markersFor) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, moves) = 0;
    SR_NONSERIALIZED_FIELD(bool, active) = false;
    // The marked pose (where the rig stands and looks), and the move to it.
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, eyeMarker);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lookMarker);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, moveEye);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, moveLook);
    SR_NONSERIALIZED_FIELD(float, moveElapsed) = 0.f;
    SR_NONSERIALIZED_FIELD(int32_t, eyeEasing) = 21;
    SR_NONSERIALIZED_FIELD(int32_t, lookEasing) = 21;

    SR_STATIC_FIELD(sr::Ref<MenuCamera>, Current);

    static sr::Ref<MenuCamera> get_Current() { return Current; }
    static bool IsBusy() { return Current != nullptr && (Current->state & kBusyBit) != 0; }
    // The menus' camera manager switching to a camera: the rig stands at
    // its marked pose at once.
    static void Activate(const sr::Ref<MenuCamera>& camera);
    void SetTargets(const FocusRef& from, const FocusRef& to) {
        From = from;
        To = to;
    }
    void StartBlend(float seconds) { blendTime = seconds; }
    // The markers at the index-th points of the targets (the rig goes there
    // with the next activation or move, never with a jump before a move).
    void PlaceMarkers(int32_t index);
    // From where the rig stands to the markers of the index over the blend,
    // the place eased by the first easing kind and the look by the second
    // (the tween engine's kinds); a blend of 0 arrives at once.
    void MoveAlong(int32_t index, int32_t first, int32_t second);
    // The index-th point of a target: its child's place, else its own.
    static bool PointOf(const FocusRef& target, int32_t index, OrvanEngine::Vector3& point);
    // The transform the run's directors drive (the rendering rig), or null.
    static sr::Ref<OrvanEngine::Transform> Rig();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    void Awake() { Current = sr::Ref<MenuCamera>(this); }
    void OnDestroy() {
        if (Current.get() == this) Current = nullptr;
    }
    void Update();
    void StandAt(const OrvanEngine::Vector3& eye, const OrvanEngine::Vector3& look);
    // The scene's MainCamera, which a move stands every frame: the one found
    // is kept while it lives and stays active in the scene, as the search
    // would find it then (the game has one rig), and searched for again
    // otherwise.
    sr::Ref<MainCamera> MovedRig();

public:
    void VisitReferences(sr::RefVisitor& visitor) const override {
        OrvanEngine::ScriptBehaviour::VisitReferences(visitor);
        visitor.Visit(m_MovedRig.get());
    }

private:
    // Kept by hand, out of the class's fields (visited above).
    sr::Ref<MainCamera> m_MovedRig;
};

}  // namespace Game
