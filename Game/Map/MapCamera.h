#pragma once
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class DriftingDecorations;
class MapStage;
class ScrollingPlane;

// The post-run map's orthographic camera. While the map is shown it follows
// the point of the current stage's path the map distance has reached,
// zooms in while that point moves and out once it rests, keeps the view
// within the height of the stage's ribbon and moves the background and the
// decorations with it; between two stages it glides from the end of one
// path to the start of the next. The drag controller can take it over by
// hand. It counts real time: the map shows while the run's time stands still.
class MapCamera : public Singleton<MapCamera> {
    SR_CLASS(MapCamera, Singleton<MapCamera>);

public:
    using Vector3 = OrvanEngine::Vector3;

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Camera>, camera);
    SR_NONSERIALIZED_FIELD(sr::Ref<MapStage>, stage);
    SR_FIELD(sr::Ref<ScrollingPlane>, background);
    SR_FIELD(sr::Ref<DriftingDecorations>, decorations);
    SR_FIELD(Vector3, followOffset) = Vector3(0.f, -300.f, 0.f);
    SR_FIELD(float, wideSize) = 600.f;
    SR_FIELD(float, closeSize) = 250.f;
    SR_FIELD(float, zoomInSpeed) = 0.25f;
    SR_FIELD(float, zoomOutSpeed) = 0.25f;
    SR_FIELD(float, zoomInDelay) = 1.f;
    SR_FIELD(float, zoomOutDelay) = 2.f;
    SR_FIELD(float, busyFollowSpeed) = 3.f;
    SR_FIELD(float, followSpeed) = 1.f;
    SR_FIELD(float, boundsTopMargin) = 1000.f;
    SR_FIELD(float, boundsBottomMargin) = 300.f;
    SR_FIELD(float, flyInSizeFrom) = 600.f;
    SR_FIELD(float, flyInSizeTo) = 1000.f;
    SR_NONSERIALIZED_FIELD(float, movingTime) = 0.f;
    SR_NONSERIALIZED_FIELD(float, restingTime) = 0.f;
    SR_NONSERIALIZED_FIELD(Vector3, lastTarget);
    SR_NONSERIALIZED_FIELD(float, zoom) = 0.f;
    SR_NONSERIALIZED_FIELD(float, boundsMin) = 0.f;
    SR_NONSERIALIZED_FIELD(float, boundsMax) = 0.f;
    SR_NONSERIALIZED_FIELD(float, sizeRatio) = 1.f;
    SR_NONSERIALIZED_FIELD(float, startSize) = 1.f;
    SR_NONSERIALIZED_FIELD(float, currentSize) = 0.f;
    SR_NONSERIALIZED_FIELD(bool, transitioning) = false;
    SR_NONSERIALIZED_FIELD(Vector3, transitionFrom);
    SR_NONSERIALIZED_FIELD(Vector3, transitionTo);
    SR_NONSERIALIZED_FIELD(float, transitionProgress) = 0.f;
    SR_NONSERIALIZED_FIELD(bool, boundsValid) = false;
    SR_NONSERIALIZED_FIELD(bool, manualControl) = false;
    SR_NONSERIALIZED_FIELD(bool, following) = true;
    SR_NONSERIALIZED_FIELD(Vector3, homePosition);
    SR_NONSERIALIZED_FIELD(Vector3, pendingOffset);

    // Back to the start-up position and size, following the stage again.
    void ResetView();
    void ComputeBounds();
    // Gliding from the end of the current stage's path to the start of the
    // next one (progress set from outside), or not.
    static void SetTransition(bool on);
    static void SetFlyInZoom(float t, float progress);
    // 0 outside a glide, rising to 1 half way and back.
    static float TransitionBounce();
    // 1, null and false without a camera.
    static float get_SizeRatio();
    static sr::Ref<OrvanEngine::Camera> get_Camera();
    static bool get_IsTransitioning();
    void BeginManual() { manualControl = true; }
    void EndManual() { manualControl = false; }
    void SetPendingOffset(Vector3 offset) { pendingOffset = offset; }
    void ZoomInStep(float dt);
    // The player's pinch: the zoom moves by `amount` (clamped to 0..1) and
    // the camera counts as having just moved, so that it holds the zoom
    // for its rest delay before easing out.
    void Pinch(float amount);
    void ZoomOutStep(float dt, bool fast);
    static float SmoothLerp(float a, float b, float t);

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnStageChanged);
    SR_METHOD(OnMapShown);
    SR_METHOD(OnMapHidden);
    void Start();
    void Update();
    void OnDestroy();
    void OnStageChanged(sr::Ref<System::Object> changed);
    void OnMapShown() {
        following = true;
        ComputeBounds();
    }
    void OnMapHidden() { following = false; }
};

}  // namespace Game
