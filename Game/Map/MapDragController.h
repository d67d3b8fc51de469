#pragma once
#include <functional>

#include "Game/Map/MapCamera.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// Lets the player drag the post-run map with a finger: from the drag's
// start to its end the map's camera leaves its following and moves, at
// each step, opposite to the finger, scaled from the map's rectangle on the
// HUD to the map itself. The finger counts only inside a window the size of
// that rectangle centred where the drag began, and by default only its
// vertical movement. No drag starts while a menu screen is open or the
// map's progress is being revealed.
class MapDragController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapDragController, OrvanEngine::ScriptBehaviour);

public:
    using Vector3 = OrvanEngine::Vector3;

    SR_FIELD(sr::Ref<MapCamera>, mapCamera);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, topLeft);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, bottomRight);
    SR_FIELD(bool, allowX) = false;
    SR_FIELD(bool, allowY) = true;
    SR_FIELD(sr::Ref<OrvanEngine::Camera>, uiCamera);
    SR_NONSERIALIZED_FIELD(bool, dragging) = false;
    SR_NONSERIALIZED_FIELD(Vector3, minScreen);
    SR_NONSERIALIZED_FIELD(Vector3, maxScreen);
    SR_NONSERIALIZED_FIELD(Vector3, lastPoint);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, ownTransform);

    // The first touch still down, else the mouse (z 0).
    static Vector3 PointerScreenPosition();
    // Where the pointer is read; tests put their own finger here.
    static inline std::function<Vector3()> pointerPosition = &MapDragController::PointerScreenPosition;

    void FindUiCamera();
    Vector3 ScreenToLocal(const sr::Ref<OrvanEngine::Camera>& camera, Vector3 screen);
    Vector3 DragPoint();

    SR_METHOD(BeginDrag);
    SR_METHOD(Drag);
    SR_METHOD(EndDrag);
    void BeginDrag();
    void Drag(OrvanEngine::Vector2 delta);
    void EndDrag();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    void Awake() { ownTransform = get_transform(); }
    void Start() { FindUiCamera(); }
    // Repairs a lost camera reference.
    void OnEnable() {
        if (uiCamera == nullptr) FindUiCamera();
    }
};

// Lets the player zoom the post-run map with two fingers: fingers that come
// down together with their midpoint on the map's picture zoom the map's
// camera in as they move apart and out as they come together, a change of
// their distance by `fullRange` times the picture's height on the screen
// crossing the camera's whole zoom. The camera then holds the zoom as long
// as it holds one it reached by itself, and eases out from there as it
// always does once its target rests. No pinch starts while a menu screen is
// open, the map's progress is being revealed or the camera flies between
// stages.
class MapPinchZoom : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapPinchZoom, OrvanEngine::ScriptBehaviour);

public:
    using Vector3 = OrvanEngine::Vector3;

    SR_FIELD(sr::Ref<MapCamera>, mapCamera);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, topLeft);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, bottomRight);
    SR_FIELD(sr::Ref<OrvanEngine::Camera>, uiCamera);
    SR_FIELD(float, fullRange) = 0.5f;
    SR_NONSERIALIZED_FIELD(bool, pinching) = false;
    SR_NONSERIALIZED_FIELD(int32_t, firstFinger) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, secondFinger) = -1;
    SR_NONSERIALIZED_FIELD(float, lastDistance) = 0.f;
    // Two fingers down, first a pinch is seen (after the other finger has
    // been lifted a new pair starts a new pinch).
    SR_NONSERIALIZED_FIELD(bool, pairSeen) = false;

protected:
    SR_METHOD(Update);
    void Update();

private:
    // The picture's height on the screen, in pixels.
    float ScreenHeight();
};

// Beside a collider over the map's picture (a reward slot, the goal's
// flag): a touch on it that moves past the input's drag threshold drags the
// map as a touch on the picture itself would, while a touch lifted without
// moving stays a tap on the object (the input sends its click only to a
// press that did not drag). The drag controller is the nearest one above.
class MapDragRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapDragRelay, OrvanEngine::ScriptBehaviour);

public:
    // Looked up above the object again while none is found.
    SR_NONSERIALIZED_FIELD(sr::Ref<MapDragController>, controller);

    // Each hands the input's notification on as it came.
    SR_METHOD(BeginDrag);
    void BeginDrag() {
        if (MapDragController* target = Target()) target->BeginDrag();
    }
    SR_METHOD(Drag);
    void Drag(OrvanEngine::Vector2 delta) {
        if (MapDragController* target = Target()) target->Drag(delta);
    }
    SR_METHOD(EndDrag);
    void EndDrag() {
        if (MapDragController* target = Target()) target->EndDrag();
    }

private:
    MapDragController* Target();
};

}  // namespace Game
