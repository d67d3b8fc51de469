#pragma once
// A scripted fly-through: the camera travels one tween path while its look
// target travels a second over the same time, each carried by an object of
// its own that the tween engine moves; the camera stands on the one and
// looks at the other. The HUD's code sets the paths and the time, places
// the shot, asks the run director for it, plays it and waits while it plays.
#include <cstdint>
#include <string_view>

#include "Game/Cameras/GameCamera.h"
#include "Game/Tween/TweenTypes.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

class TweenPath;

namespace CameraNames {
inline constexpr std::string_view Spline = "SplineCamera";
}  // namespace CameraNames

SR_FLAGS_CLASS(SplineCameraFlags, int32_t, "", None = 0, Playing = 0x1);

class SplineCamera : public GameCamera {
    SR_CLASS(SplineCamera, GameCamera);

public:
    static constexpr std::string_view LookTargetPrefix = "SplineCameraLook_";
    static constexpr std::string_view MoverPrefix = "SplineCameraMover_";
    // The message the position tween sends its camera's object at its end.
    static constexpr std::string_view FinishedMessage = "OnSplineFlightFinished";

    SR_FIELD(sr::Ref<TweenPath>, positionPath);
    SR_FIELD(sr::Ref<TweenPath>, lookPath);
    SR_FIELD(float, duration) = 30.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, lookTarget);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, mover);
    SR_NONSERIALIZED_FIELD(SplineCameraFlags, flags) = SplineCameraFlags::None;

    sr::Ref<TweenPath> get_PositionPath() const { return positionPath; }
    void set_PositionPath(const sr::Ref<TweenPath>& value) { positionPath = value; }
    sr::Ref<TweenPath> get_LookPath() const { return lookPath; }
    void set_LookPath(const sr::Ref<TweenPath>& value) { lookPath = value; }
    float get_Duration() const { return duration; }
    void set_Duration(float value) { duration = value; }
    bool get_IsPlaying() const { return (flags & SplineCameraFlags::Playing) != SplineCameraFlags::None; }

    // The carriers on the paths' first nodes (the position path from its
    // end when reverse is 1), the camera looking at its target.
    void Place(int32_t reverse);
    // Both carriers along their paths over the duration.
    void Play(int32_t reverse, EasingKind moveEase, EasingKind lookEase);

protected:
    SR_METHOD(Awake);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnSplineFlightFinished);
    void Awake();
    void LateUpdate();
    void OnSplineFlightFinished(sr::Ref<System::Object>) { flags = flags & ~SplineCameraFlags::Playing; }
    // A copy of the path's nodes, reversed when asked; a missing path is a
    // null-reference error (and an empty one an index error where its first
    // node is read).
    static sr::Ref<sr::Array<OrvanEngine::Vector3>> Nodes(const sr::Ref<TweenPath>& path, bool reversed);
};

}  // namespace Game
