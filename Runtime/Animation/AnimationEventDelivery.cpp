#include "Runtime/Animation/AnimationEventDelivery.h"

#include <cstdio>
#include <string>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/GameObject.h"

namespace {

constexpr int kClassScriptBehaviourID = 114;

IAnimationScriptBridge* s_Bridge = nullptr;

void LogUnsupportedHandler(const AnimationEvent& event, IAnimationScriptBridge& bridge, Orvan::Component& behaviour) {
    const char* format =
        "Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 parameters and the "
        "parameter can only be: string, float, int, enum, Object and AnimationEvent.";
    const char* className = bridge.GetScriptClassName(behaviour);
    const int length = std::snprintf(nullptr, 0, format, event.functionName.c_str(), className ? className : "");
    std::string text(size_t(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, event.functionName.c_str(), className ? className : "");
    LogMessage(text.c_str(), 0, __FILE__, __LINE__, kLogError, behaviour.GetInstanceID(), 0);
}

// Restores the destroy flag and the sender however the call ends.
struct DeliveryScope {
    AnimationEvent& event;
    bool disallowed;
    DeliveryScope(AnimationEvent& e, AnimationState* sender) : event(e), disallowed(IsImmediateDestroyDisallowed()) {
        SetDisallowImmediateDestroy(true);
        event.stateSender = sender;
    }
    ~DeliveryScope() {
        SetDisallowImmediateDestroy(disallowed);
        event.stateSender = nullptr;
    }
};

}  // namespace

IAnimationScriptBridge* SetAnimationScriptBridge(IAnimationScriptBridge* bridge) {
    IAnimationScriptBridge* previous = s_Bridge;
    s_Bridge = bridge;
    return previous;
}

IAnimationScriptBridge* GetAnimationScriptBridge() { return s_Bridge; }

bool FireAnimationEvent(AnimationEvent& event, AnimationState* sender, Object* component) {
    auto* owner = dynamic_cast<Orvan::Component*>(component);
    Orvan::GameObject* gameObject = owner ? owner->GetGameObjectPtr() : nullptr;
    if (!gameObject || !gameObject->IsActive()) return false;
    IAnimationScriptBridge* bridge = s_Bridge;
    if (!bridge) return true;
    // By index, the count read again after every call.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i) {
        Orvan::Component* behaviour = gameObject->GetComponentAtIndex(i);
        if (!behaviour || !Object::IsDerivedFrom(behaviour, kClassScriptBehaviourID) ||
            !bridge->HasScriptInstance(*behaviour))
            continue;
        IAnimationScriptBridge::ScriptMethod method;
        if (!bridge->FindMethod(*behaviour, event.functionName.c_str(), method)) continue;
        if (method.parameter == IAnimationScriptBridge::kParameterUnsupported) {
            LogUnsupportedHandler(event, *bridge, *behaviour);
            continue;
        }
        DeliveryScope scope(event, sender);
        bridge->Invoke(*behaviour, method, event);
    }
    return true;
}
