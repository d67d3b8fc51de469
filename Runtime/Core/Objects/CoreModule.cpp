#include "Runtime/Core/Objects/CoreModule.h"

#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Core/Objects/TextAsset.h"
#include "Runtime/Core/Transform/Transform.h"

void RegisterCoreModule(ModuleRegistry& registry) {
    // The start-up pairs in this order: pairs of one order key start in the
    // order they were added.
    RegisterMemoryPoolRegistry(registry);
    RegisterCommonStringTable(registry);
    RegisterScreenshotWriter(registry);
    RegisterClassRegistry(registry);
    RegisterComponentRuleTables(registry);
    RegisterShutdownDestruction(registry);
    RegisterEventManager(registry);
    RegisterManagerClassIDs(registry);
    RegisterMessageHandlers(registry);
    RegisterRootClass(registry);
    RegisterObjectLookupThread(registry);
    RegisterTagTables(registry);
    RegisterFieldRenames(registry);
    RegisterJobScheduler(registry);
    RegisterWeb(registry);

    registry.AddClass<EditorExtension>();
    registry.AddClass<NamedObject>();
    registry.AddClass<Orvan::Component>();
    registry.AddClass<Behaviour>(&Behaviour::InitializeClass, nullptr, &Behaviour::CleanupClass);
    registry.AddClass<Orvan::GameObject>(&Orvan::GameObject::InitializeClass, nullptr, &Orvan::GameObject::CleanupClass);
    registry.AddClass<Transform>();
    registry.AddClass<GameManager>();
    registry.AddClass<LevelGameManager>();
    registry.AddClass<GlobalGameManager>();
    registry.AddClass<DelayedCallManager>();
    registry.AddClass<TagManager>();
    registry.AddClass<TextAsset>();
    registry.AddClass<ScriptBehaviour>(&ScriptBehaviour::InitializeClass, nullptr, &ScriptBehaviour::CleanupClass);
}
