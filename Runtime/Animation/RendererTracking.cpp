#include "Runtime/Animation/RendererTracking.h"

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Renderer.h"

void TrackHierarchyRenderers(Orvan::GameObject& gameObject, Object::EventCallback callback, void* userData,
                             std::vector<int32_t>& ids) {
    std::vector<Transform*> pending{&gameObject.GetTransform()};
    while (!pending.empty()) {
        Transform* transform = pending.back();
        pending.pop_back();
        if (Orvan::GameObject* owner = transform->GetGameObjectPtr())
            for (int i = 0; i < owner->GetComponentCount(); ++i) {
                Orvan::Component* component = owner->GetComponentAtIndex(i);
                if (!component || !Object::IsDerivedFrom(component, kClassRenderer)) continue;
                Object::AddEventCallback(component, callback, userData);
                ids.push_back(component->GetInstanceID());
                break;
            }
        for (int i = transform->GetChildrenCount(); i-- > 0;)
            if (Transform* child = transform->GetChild(i)) pending.push_back(child);
    }
}

void UntrackRenderers(std::vector<int32_t>& ids, Object::EventCallback callback, void* userData) {
    for (int32_t id : ids)
        if (Object* renderer = ResolveInstanceID(id)) Object::RemoveEventCallback(renderer, callback, userData);
    ids.clear();
}
