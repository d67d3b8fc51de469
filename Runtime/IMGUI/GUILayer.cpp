#include "Runtime/IMGUI/GUILayer.h"

#include <algorithm>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/IMGUI/GUIElement.h"

namespace {

constexpr uint32_t kNeverHitLayerBit = 1u << 2;

bool InCullingMask(const GUIElement& element, uint32_t mask) {
    Orvan::GameObject* gameObject = element.GetGameObjectPtr();
    return gameObject && (mask & (1u << gameObject->GetLayer())) != 0;
}

float LocalZ(const GUIElement& element) {
    Orvan::GameObject* gameObject = element.GetGameObjectPtr();
    return gameObject ? gameObject->GetTransform().GetLocalPosition().z : 0.f;
}

}  // namespace

GUILayer::GUILayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
GUILayer::~GUILayer() = default;

void GUILayer::InitializeClass() { CreateGUIElementRegistry(); }
void GUILayer::CleanupClass() { DestroyGUIElementRegistry(); }

Camera* GUILayer::GetCamera() const {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->QueryComponent<Camera>() : nullptr;
}

void GUILayer::RenderGUILayer() {
    GUIElementRegistry* registry = GetGUIElementRegistry();
    Camera* camera = GetCamera();
    if (!registry || !camera) return;
    registry->ApplyPending();
    if (registry->GetElements().empty()) return;

    std::vector<GUIElement*> elements;
    elements.reserve(registry->GetElements().size());
    for (int instanceID : registry->GetElements())
        if (GUIElement* element = PPtr<GUIElement>(instanceID).Get()) elements.push_back(element);
    std::sort(elements.begin(), elements.end(),
              [](const GUIElement* a, const GUIElement* b) { return LocalZ(*a) < LocalZ(*b); });

    const Rectf cameraRect = camera->GetPixelViewportRect();
    const uint32_t mask = camera->GetCullingMask();
    for (GUIElement* element : elements)
        if (InCullingMask(*element, mask)) element->RenderGUIElement(cameraRect);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPoint) {
    GUIElementRegistry* registry = GetGUIElementRegistry();
    Camera* camera = GetCamera();
    if (!registry || !camera) return nullptr;
    const Rectf cameraRect = camera->GetPixelViewportRect();
    if (cameraRect.width <= 0.f || cameraRect.height <= 0.f) return nullptr;
    const float vx = (screenPoint.x - cameraRect.x) / cameraRect.width;
    const float vy = (screenPoint.y - cameraRect.y) / cameraRect.height;
    if (!(vx >= 0.f && vx < 1.f && vy >= 0.f && vy < 1.f)) return nullptr;
    const Rectf& window = GetRenderManager().GetWindowRect();
    const Vector2f point(vx * window.width, vy * window.height);

    const uint32_t mask = camera->GetCullingMask() & ~kNeverHitLayerBit;
    GUIElement* best = nullptr;
    float bestZ = 0.f;
    for (int instanceID : registry->GetElements()) {
        GUIElement* element = PPtr<GUIElement>(instanceID).Get();
        if (!element || !InCullingMask(*element, mask) || !element->HitTest(point, cameraRect)) continue;
        const float z = LocalZ(*element);
        if (!best || z > bestZ) {
            best = element;
            bestZ = z;
        }
    }
    return best;
}

ORVAN_DEFINE_OBJECT_PRODUCE(GUILayer)
