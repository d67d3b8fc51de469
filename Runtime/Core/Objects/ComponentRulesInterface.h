#pragma once
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"

namespace Orvan {
class Component;
class GameObject;
}  // namespace Orvan

// What the game object needs of the component rules (requirements and
// conflicts). The rules install an implementation at start-up; until then no
// class conflicts with another and nothing can be added through the rules.
class ComponentRules {
public:
    virtual ~ComponentRules() = default;

    // The classes that a component of classID cannot share a game object
    // with, in ascending order.
    virtual void GetConflictingClasses(int classID, std::vector<int>& out) = 0;
    // Adds a component (with its required components); null with the reason
    // written into `error`.
    virtual Orvan::Component* AddComponent(Orvan::GameObject& gameObject, int classID, void* scriptClass,
                                           EngineString& error) = 0;
    virtual Orvan::Component* AddComponentByName(Orvan::GameObject& gameObject, const char* className,
                                                 EngineString& error) = 0;
    // A new, active game object with the named components.
    virtual Orvan::GameObject* CreateGameObject(const char* name, const char* const* componentNames,
                                                int componentCount) = 0;
};

// Null until installed.
ComponentRules* GetComponentRules();
void SetComponentRules(ComponentRules* rules);
