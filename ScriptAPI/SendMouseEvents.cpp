#include "ScriptAPI/SendMouseEvents.h"

#include <cmath>

#include "ScriptAPI/GUILayer.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/ScriptAPITexts.h"

namespace OrvanEngine {

namespace {

constexpr int kSlotCount = 3;
constexpr int32_t kIgnoreRaycastBit = 4;

bool ClearsWhatLiesBehind(CameraClearFlags flags) {
    return flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
}

PointerTarget Target(sr::Ref<GameObject> target, sr::Ref<Camera> camera) {
    PointerTarget result;
    result.target = std::move(target);
    result.camera = std::move(camera);
    return result;
}

bool Same(const Object* a, const Object* b) { return Object::CompareBaseObjects(a, b); }

}  // namespace

bool PointerTarget::SameTarget(const PointerTarget& a, const PointerTarget& b) {
    return Same(a.target.get(), b.target.get()) && Same(a.camera.get(), b.camera.get());
}

void PointerTarget::SendMessage(const char* name) const {
    sr::Ref<GameObject> receiver = target;
    receiver->SendMessage(sr::Str(name), SendMessageOptions::NoReceiverRequired);
}

void SendMouseEvents::EnsureStatics() {
    if (previousTargets.get()) return;
    previousTargets = TargetArray::New(kSlotCount);
    pressedTargets = TargetArray::New(kSlotCount);
    currentTargets = TargetArray::New(kSlotCount);
    rayHitBuffer2D = sr::Array<RaycastHit2D>::New(1);
}

void SendMouseEvents::DoSendMouseEvents(int32_t mouseUsed, int32_t skipTextureCameras) {
    EnsureStatics();
    const Vector3 mouse = Input::get_mousePosition();
    const int32_t count = Camera::get_allCamerasCount();
    if (!cameraBuffer.get() || cameraBuffer->Length() != count) cameraBuffer = sr::Array<sr::Ref<Camera>>::New(count);
    const int32_t cameras = Camera::GetAllCameras(cameraBuffer);
    TargetArray& current = *currentTargets;
    for (int slot = 0; slot < kSlotCount; ++slot) current[slot] = PointerTarget();

    if (mouseUsed == 0) {
        for (int32_t j = 0; j < cameras; ++j) {
            sr::Ref<Camera> camera = (*cameraBuffer)[j];
            if (!camera) continue;
            if (skipTextureCameras != 0 && camera->get_targetTexture()) continue;
            if (!camera->get_pixelRect().Contains(mouse)) continue;

            if (sr::Ref<GUILayer> layer = camera->get_gameObject()->GetComponent<GUILayer>()) {
                sr::Ref<GUIElement> element = layer->HitTest(mouse);
                current[0] = element ? Target(element->get_gameObject(), camera) : PointerTarget();
            }
            if (camera->get_eventMask() == 0) continue;

            const Ray ray = camera->ScreenPointToRay(mouse);
            const float z = ray.get_direction().z;
            const float distance = Mathf::Approximately(0.0f, z)
                                       ? INFINITY
                                       : std::fabs((camera->get_farClipPlane() - camera->get_nearClipPlane()) / z);
            const int32_t mask = camera->get_cullingMask() & camera->get_eventMask() & ~kIgnoreRaycastBit;
            const bool clears = ClearsWhatLiesBehind(camera->get_clearFlags());

            RaycastHit hit;
            if (Physics::Raycast(ray, hit, distance + 1.0f, mask)) {
                sr::Ref<Rigidbody> body = hit.get_rigidbody();
                current[1] = Target(body ? body->get_gameObject() : hit.get_collider()->get_gameObject(), camera);
            } else if (clears) {
                current[1] = PointerTarget();
            }

            if (Physics2D::GetRayIntersectionNonAlloc(ray, rayHitBuffer2D, distance, mask) == 1) {
                const RaycastHit2D& hit2D = (*rayHitBuffer2D)[0];
                sr::Ref<Rigidbody2D> body = hit2D.get_rigidbody();
                current[2] = Target(body ? body->get_gameObject() : hit2D.get_collider()->get_gameObject(), camera);
            } else if (clears) {
                current[2] = PointerTarget();
            }
        }
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const PointerTarget hit = current[slot];
        DispatchSlot(slot, hit);
    }
}

void SendMouseEvents::DispatchSlot(int32_t slot, const PointerTarget& hit) {
    EnsureStatics();
    TargetArray& pressed = *pressedTargets;
    TargetArray& previous = *previousTargets;
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    if (down) {
        if (hit) {
            pressed[slot] = hit;
            hit.SendMessage(Texts::kMouseDownMessage);
        }
    } else if (!held) {
        if (pressed[slot]) {
            const PointerTarget released = pressed[slot];
            if (PointerTarget::SameTarget(hit, released)) released.SendMessage(Texts::kMouseUpAsButtonMessage);
            released.SendMessage(Texts::kMouseUpMessage);
            pressed[slot] = PointerTarget();
        }
    } else if (pressed[slot]) {
        const PointerTarget dragged = pressed[slot];
        dragged.SendMessage(Texts::kMouseDragMessage);
    }

    if (PointerTarget::SameTarget(hit, previous[slot])) {
        if (hit) hit.SendMessage(Texts::kMouseOverMessage);
    } else {
        if (previous[slot]) {
            const PointerTarget left = previous[slot];
            left.SendMessage(Texts::kMouseExitMessage);
        }
        if (hit) {
            hit.SendMessage(Texts::kMouseEnterMessage);
            hit.SendMessage(Texts::kMouseOverMessage);
        }
    }
    previous[slot] = hit;
}

}  // namespace OrvanEngine
