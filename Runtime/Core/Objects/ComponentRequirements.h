#pragma once
#include <initializer_list>
#include <span>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Misc/EngineString.h"

namespace Orvan {
class Component;
class GameObject;
}  // namespace Orvan

// The component rules: which classes a component requires on its game
// object, which it cannot share one with, and which may occur more than once,
// as the rows of the registered classes say (ClassRules of ClassTable.h).
// Adding a component from code goes through them; loading and
// GameObject::LinkComponent do not. Refusals are reported only through the
// error text (which may be null: refusals are then silent). Main thread only.

using ComponentClassList = std::vector<int, STLAllocator<int, kMemResource>>;

// Ascending, without duplicates; empty for a class without rules.
const ComponentClassList& GetRequiredComponentClasses(int classID);
const ComponentClassList& GetConflictingComponentClasses(int classID);
bool DoesComponentAllowMultipleInclusion(int classID);

// (None derived from classID present, or several allowed) and nothing
// conflicting present.
bool CanAddComponent(const Orvan::GameObject& gameObject, int classID);
// The component's script class (or, for an engine component, the script
// class registered for its class) is scriptClass or derives from it.
bool IsComponentOfScriptClass(Orvan::Component& component, void* scriptClass);

// One entry of an addition's working lists; the script class only for
// ScriptBehaviour (114).
struct ComponentRequest {
    int classID;
    void* scriptClass;
};
using ComponentRequestList = DynamicArray<ComponentRequest>;

// Checks one request and works out what it needs: required components go
// into `addList` before the component that requires them. A refusal keeps
// what was appended already (the caller drops both lists).
bool CheckCanAddComponent(Orvan::GameObject& gameObject, int classID, void* scriptClass, ComponentRequestList& addList,
                          ComponentRequestList& pendingList, EngineString* error);

// Adds the component with everything it requires; the requested component,
// or null. Nothing is added when the request is refused.
Orvan::Component* AddComponent(Orvan::GameObject& gameObject, int classID, void* scriptClass, EngineString* error);
// By engine class name ("OrvanEngine." prefix allowed) or script class name.
Orvan::Component* AddComponent(Orvan::GameObject& gameObject, const char* className, EngineString* error);
// Creates and attaches one component without any rule check.
Orvan::Component* CreateAndAddComponent(Orvan::GameObject& gameObject, int classID, void* scriptClass,
                                        EngineString* error);
// Adds each named component in turn (up to a null name); each failure is
// logged as an error and the next name is still tried.
void AddComponentsByName(Orvan::GameObject& gameObject, std::span<const char* const> classNames);
inline void AddComponentsByName(Orvan::GameObject& gameObject, std::initializer_list<const char*> classNames) {
    AddComponentsByName(gameObject, std::span<const char* const>(classNames.begin(), classNames.size()));
}
// A new, active game object with the named components.
Orvan::GameObject* CreateGameObjectWithComponents(const char* name, std::span<const char* const> classNames);
inline Orvan::GameObject* CreateGameObjectWithComponents(const char* name, std::initializer_list<const char*> classNames) {
    return CreateGameObjectWithComponents(name, std::span<const char* const>(classNames.begin(), classNames.size()));
}
// The same with hide flags set first; activated only on request.
Orvan::GameObject* CreateGameObjectWithComponentsAndHideFlags(const char* name, bool activate, int hideFlags,
                                                             std::span<const char* const> classNames);
inline Orvan::GameObject* CreateGameObjectWithComponentsAndHideFlags(const char* name, bool activate, int hideFlags,
                                                                    std::initializer_list<const char*> classNames) {
    return CreateGameObjectWithComponentsAndHideFlags(
        name, activate, hideFlags, std::span<const char* const>(classNames.begin(), classNames.size()));
}
