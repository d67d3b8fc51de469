#include "Runtime/IMGUI/GUIElement.h"

#include <memory>

#include "Runtime/Core/Objects/ClassImplementation.h"

namespace {
std::unique_ptr<GUIElementRegistry> s_Registry;
}

GUIElementRegistry* GetGUIElementRegistry() { return s_Registry.get(); }
void CreateGUIElementRegistry() {
    if (!s_Registry) s_Registry = std::make_unique<GUIElementRegistry>();
}
void DestroyGUIElementRegistry() { s_Registry.reset(); }

void GUIElementRegistry::ApplyPending() {
    for (const Change& change : m_Pending) {
        if (change.add)
            m_Elements.insert(change.instanceID);
        else
            m_Elements.erase(change.instanceID);
    }
    m_Pending.clear();
}

GUIElement::GUIElement(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
GUIElement::~GUIElement() = default;

bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraRect) {
    const Rectf r = GetScreenRect(cameraRect);
    return r.x <= point.x && point.x < r.x + r.width && r.y <= point.y && point.y < r.y + r.height;
}

void GUIElement::AddToManager() {
    if (GUIElementRegistry* registry = GetGUIElementRegistry()) registry->QueueAdd(GetInstanceID());
}

void GUIElement::RemoveFromManager() {
    if (GUIElementRegistry* registry = GetGUIElementRegistry()) registry->QueueRemove(GetInstanceID());
}

ORVAN_DEFINE_OBJECT_PRODUCE(GUIElement)
