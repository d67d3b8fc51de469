#include "Runtime/Core/Objects/ComponentRequirements.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ComponentRulesInterface.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"

using Orvan::Component;
using Orvan::GameObject;

namespace {

template <class K, class V>
using RuleMap = std::map<K, V, std::less<K>, STLAllocator<std::pair<const K, V>, kMemResource>>;

struct ComponentRuleTables {
    RuleMap<int, ComponentClassList> required;
    RuleMap<int, ComponentClassList> conflicting;
    std::set<int, std::less<int>, STLAllocator<int, kMemResource>> multipleInclusion;
    bool built = false;
};

ComponentRuleTables* s_RequirementTables = nullptr;

void InsertSorted(ComponentClassList& list, int classID) {
    auto it = std::lower_bound(list.begin(), list.end(), classID);
    if (it == list.end() || *it != classID) list.insert(it, classID);
}

bool IsRegistered(int classID) { return Object::GetClassInfo(classID) != nullptr; }

// A list of one of the rows' rules, for the row's class and every class
// derived from it; classes not registered are passed over.
void ExpandRule(int classID, const int (&others)[kClassRuleListSize], RuleMap<int, ComponentClassList>& into,
                std::vector<int>& derived) {
    derived.clear();
    for (int other : others) {
        if (other == 0) break;
        if (!IsRegistered(other)) continue;
        if (derived.empty()) Object::FindAllDerivedClasses(classID, derived, false);
        for (int d : derived) InsertSorted(into[d], other);
    }
}

// Lazily, on the first query after the classes are registered, from the
// rules of the registered classes' rows.
ComponentRuleTables* GetTables() {
    if (!s_RequirementTables) return nullptr;
    if (!s_RequirementTables->built && Object::GetClassCount() > 0) {
        s_RequirementTables->built = true;
        s_RequirementTables->required.clear();
        s_RequirementTables->conflicting.clear();
        s_RequirementTables->multipleInclusion.clear();
        std::vector<int> derived;
        for (const ClassTableEntry& row : GetClassTable()) {
            if (!IsRegistered(row.classID)) continue;
            ExpandRule(row.classID, row.rules.required, s_RequirementTables->required, derived);
            ExpandRule(row.classID, row.rules.conflicting, s_RequirementTables->conflicting, derived);
            if (row.rules.allowsMultiple) s_RequirementTables->multipleInclusion.insert(row.classID);
        }
    }
    return s_RequirementTables;
}

const ComponentClassList& EmptyList() {
    static const ComponentClassList empty;
    return empty;
}

void SetError(EngineString* error, const EngineString& text) {
    if (error) *error = text;
}

const char* ClassName(int classID) { return Object::ClassIDToString(classID); }

bool IsAbstractClass(int classID) {
    const ClassInfo* info = Object::GetClassInfo(classID);
    return info && info->isAbstract;
}

// 'A' or 'B' or ...: the concrete classes that would satisfy an abstract requirement.
EngineString ConcreteAlternatives(int classID) {
    std::vector<int> concrete;
    Object::FindAllDerivedClasses(classID, concrete, true);
    EngineString text;
    for (size_t i = 0; i < concrete.size(); ++i) {
        if (i > 0) text += " or ";
        text += "'";
        text += ClassName(concrete[i]);
        text += "'";
    }
    return text;
}

bool RefuseAbstractRequirement(GameObject& gameObject, int classID, EngineString* error) {
    if (!IsAbstractClass(classID)) return false;
    SetError(error, Format("Adding component failed. Add required component of type %s to the game object '%s' first.",
                           ConcreteAlternatives(classID).c_str(), gameObject.GetName()));
    return true;
}

bool PendingDerivesFrom(const ComponentRequestList& pending, int classID) {
    for (const ComponentRequest& entry : pending)
        if (Object::IsDerivedFromClassID(entry.classID, classID)) return true;
    return false;
}

bool RefuseScriptAsset(Object& scriptAsset, EngineString* error) {
    ScriptingHooks& hooks = GetScriptingHooks();
    const int code = hooks.GetScriptAssetClassCheckCode(scriptAsset);
    if (code == 0) return false;
    const char* name = scriptAsset.GetName();
    const char* format;
    if (code == -3)
        format = "Can't add script behaviour %s. The scripts file name does not match the name of the class defined in "
                 "the script!";
    else if (hooks.IsEditorScript(scriptAsset))
        format = "Can't add script behaviour %s because it is an editor script. To attach a script it needs to be "
                 "outside the 'Editor' folder.";
    else if (code == -5)
        format = "Can't add script behaviour %s. The script can't be an interface!";
    else if (code == -4)
        format = "Can't add script behaviour %s. The script class can't be abstract!";
    else if (code == -1)
        format = "Script %s has not finished compilation yet. Please wait until compilation of the script has finished "
                 "and try again.";
    else if (code == -6)
        format = "Can't add script behaviour %s. Generic ScriptBehaviours are not supported!";
    else
        format = "Can't add script behaviour %s. The script needs to derive from ScriptBehaviour!";
    SetError(error, Format(format, name));
    return true;
}

// The one-per-game-object rule of a script class.
bool RefuseSecondScript(GameObject& gameObject, void* scriptClass, EngineString* error) {
    ScriptingHooks& hooks = GetScriptingHooks();
    void* single = hooks.GetParentTypeDisallowingMultipleInclusion(scriptClass);
    if (!single) return false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (!Object::IsDerivedFrom(component, kClassScriptBehaviour)) continue;
        void* existing = hooks.GetScriptClass(*static_cast<ScriptBehaviour*>(component));
        if (!existing || !(existing == single || hooks.IsSubclassOf(existing, single))) continue;
        if (existing == single)
            SetError(error, Format("Can't add '%s' to %s because a '%s' is already added to the game object!",
                                   hooks.GetClassName(scriptClass), gameObject.GetName(), hooks.GetClassName(existing)));
        else
            SetError(error, Format("Can't add '%s' to %s because a '%s' is already added to the game object!\nA "
                                   "GameObject can only contain one '%s' component",
                                   hooks.GetClassName(scriptClass), gameObject.GetName(), hooks.GetClassName(existing),
                                   hooks.GetClassName(single)));
        return true;
    }
    return false;
}

// The types the script class asks for on its game object.
bool CheckScriptRequirements(GameObject& gameObject, void* scriptClass, ComponentRequestList& addList,
                             ComponentRequestList& pendingList, EngineString* error) {
    ScriptingHooks& hooks = GetScriptingHooks();
    std::vector<void*> required;
    hooks.GetRequiredComponents(scriptClass, required);
    for (void* type : required) {
        if (!type) continue;
        bool present = false;
        for (const ComponentRequest& entry : pendingList) {
            void* entryClass = entry.scriptClass ? entry.scriptClass : hooks.GetScriptClassForClassID(entry.classID);
            if (entryClass && hooks.IsSubclassOf(entryClass, type)) {
                present = true;
                break;
            }
        }
        for (int i = 0; !present && i < gameObject.GetComponentCount(); ++i)
            if (Component* component = gameObject.GetComponentAtIndex(i))
                present = IsComponentOfScriptClass(*component, type);
        if (present) continue;

        int classID = kClassScriptBehaviour;
        void* requiredScript = type;
        const int engineClass = Object::StringToClassID(hooks.GetClassName(type));
        if (strcasecmp(hooks.GetClassNamespace(type), "OrvanEngine") == 0 && engineClass != -1 &&
            Object::IsDerivedFromClassID(engineClass, kClassComponent)) {
            classID = engineClass;
            requiredScript = nullptr;
        } else if (!hooks.FindScriptAsset(type)) {
            continue;
        }
        if (RefuseAbstractRequirement(gameObject, classID, error)) return false;
        if (!CheckCanAddComponent(gameObject, classID, requiredScript, addList, pendingList, error)) return false;
    }
    return true;
}

// What the game object and the script API reach through ComponentRulesInterface.h.
class InstalledComponentRules final : public ComponentRules {
public:
    void GetConflictingClasses(int classID, std::vector<int>& out) override {
        const ComponentClassList& list = GetConflictingComponentClasses(classID);
        out.assign(list.begin(), list.end());
    }
    Component* AddComponent(GameObject& gameObject, int classID, void* scriptClass, EngineString& error) override {
        return ::AddComponent(gameObject, classID, scriptClass, &error);
    }
    Component* AddComponentByName(GameObject& gameObject, const char* className, EngineString& error) override {
        return ::AddComponent(gameObject, className, &error);
    }
    GameObject* CreateGameObject(const char* name, const char* const* componentNames, int componentCount) override {
        return CreateGameObjectWithComponents(
            name, std::span<const char* const>(componentNames, componentCount > 0 ? size_t(componentCount) : 0));
    }
};

InstalledComponentRules s_InstalledRules;

void CreateComponentRuleTables() {
    if (!s_RequirementTables) s_RequirementTables = ORVAN_NEW(ComponentRuleTables, kMemResource);
    SetComponentRules(&s_InstalledRules);
}

void DestroyComponentRuleTables() {
    if (GetComponentRules() == &s_InstalledRules) SetComponentRules(nullptr);
    ORVAN_DELETE(s_RequirementTables, kMemResource);
    s_RequirementTables = nullptr;
}

}  // namespace

const ComponentClassList& GetRequiredComponentClasses(int classID) {
    ComponentRuleTables* tables = GetTables();
    return tables ? tables->required[classID] : EmptyList();
}

const ComponentClassList& GetConflictingComponentClasses(int classID) {
    ComponentRuleTables* tables = GetTables();
    return tables ? tables->conflicting[classID] : EmptyList();
}

bool DoesComponentAllowMultipleInclusion(int classID) {
    ComponentRuleTables* tables = GetTables();
    return tables && tables->multipleInclusion.count(classID) != 0;
}

bool CanAddComponent(const GameObject& gameObject, int classID) {
    return (gameObject.CountComponentsDerivedFrom(classID) == 0 || DoesComponentAllowMultipleInclusion(classID)) &&
           gameObject.FindConflictingComponent(classID) == nullptr;
}

bool IsComponentOfScriptClass(Component& component, void* scriptClass) {
    if (!scriptClass) return false;
    ScriptingHooks& hooks = GetScriptingHooks();
    void* own = Object::IsDerivedFrom(&component, kClassScriptBehaviour)
                    ? hooks.GetScriptClass(static_cast<ScriptBehaviour&>(component))
                    : hooks.GetScriptClassForClassID(component.GetStoredClassID());
    return own && hooks.IsSubclassOf(own, scriptClass);
}

bool CheckCanAddComponent(GameObject& gameObject, int classID, void* scriptClass, ComponentRequestList& addList,
                          ComponentRequestList& pendingList, EngineString* error) {
    const char* name = ClassName(classID);
    if (!Object::IsDerivedFromClassID(classID, kClassComponent)) {
        SetError(error, Format("Can't add component because '%s' is not derived from Component.", name));
        return false;
    }
    if (Component* existing = gameObject.FindConflictingComponent(classID)) {
        SetError(error, Format("Can't add component '%s' to %s because it conflicts with the existing '%s' derived "
                               "component!",
                               name, gameObject.GetName(), existing->GetClassName()));
        return false;
    }
    // Copied: rule queries may add entries for classes seen for the first time.
    const ComponentClassList conflicts = GetConflictingComponentClasses(classID);
    for (const ComponentRequest& entry : pendingList) {
        for (int conflict : conflicts) {
            if (!Object::IsDerivedFromClassID(entry.classID, conflict)) continue;
            SetError(error, Format("Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                                   name, gameObject.GetName(), ClassName(conflict)));
            return false;
        }
    }
    if (!CanAddComponent(gameObject, classID)) {
        SetError(error, Format("Can't add component '%s' to %s because such a component is already added to the game "
                               "object!",
                               name, gameObject.GetName()));
        return false;
    }
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & 8) != 0) {
        SetError(error, Format("Can't add component '%s' to %s because the game object is a generated prefab and can "
                               "only be modified by the importer that generated it.",
                               name, gameObject.GetName()));
        return false;
    }
    if (IsAbstractClass(classID)) {
        SetError(error, Format("Cannot add component of type '%s' because it is abstract. Add component of type that is "
                               "derived from '%s' instead.",
                               name, name));
        return false;
    }

    pendingList.push_back(ComponentRequest{classID, scriptClass});

    const ComponentClassList required = GetRequiredComponentClasses(classID);
    for (int requiredClass : required) {
        if (gameObject.CountComponentsDerivedFrom(requiredClass) > 0 || PendingDerivesFrom(pendingList, requiredClass))
            continue;
        if (RefuseAbstractRequirement(gameObject, requiredClass, error)) return false;
        if (!CheckCanAddComponent(gameObject, requiredClass, nullptr, addList, pendingList, error)) return false;
    }

    if (classID != kClassScriptBehaviour) {
        addList.push_back(ComponentRequest{classID, scriptClass});
        return true;
    }

    ScriptingHooks& hooks = GetScriptingHooks();
    if (Object* scriptAsset = hooks.FindScriptAsset(scriptClass); scriptAsset && RefuseScriptAsset(*scriptAsset, error))
        return false;
    if (RefuseSecondScript(gameObject, scriptClass, error)) return false;
    if (!CheckScriptRequirements(gameObject, scriptClass, addList, pendingList, error)) return false;
    addList.push_back(ComponentRequest{kClassScriptBehaviour, scriptClass});
    return true;
}

Component* AddComponent(GameObject& gameObject, int classID, void* scriptClass, EngineString* error) {
    ComponentRequestList addList(kMemTempAlloc);
    ComponentRequestList pendingList(kMemTempAlloc);
    if (!CheckCanAddComponent(gameObject, classID, scriptClass, addList, pendingList, error) || addList.empty())
        return nullptr;
    const int gameObjectID = gameObject.GetInstanceID();
    Component* last = nullptr;
    for (const ComponentRequest& entry : addList) {
        // A script bound on the way may have destroyed the game object.
        if (Object::FindLoadedObject(gameObjectID) != &gameObject) return nullptr;
        EngineString entryError;
        last = CreateAndAddComponent(gameObject, entry.classID, entry.scriptClass, &entryError);
        if (!entryError.empty() && error) *error += entryError;
    }
    return last;
}

Component* AddComponent(GameObject& gameObject, const char* className, EngineString* error) {
    const char* name = className ? className : "";
    if (std::strncmp(name, "OrvanEngine.", 12) == 0) name += 12;
    const int classID = Object::StringToClassID(name);
    if (classID != -1 && Object::IsDerivedFromClassID(classID, kClassComponent))
        return AddComponent(gameObject, classID, nullptr, error);
    ScriptingHooks& hooks = GetScriptingHooks();
    if (Object* scriptAsset = hooks.FindScriptAssetByName(name))
        return AddComponent(gameObject, kClassScriptBehaviour, hooks.GetScriptAssetClass(*scriptAsset), error);
    if (classID == -1)
        SetError(error, Format("Can't add component because class '%s' doesn't exist!", name));
    else
        SetError(error, Format("Can't add component because '%s' is not derived from Component.", name));
    return nullptr;
}

Component* CreateAndAddComponent(GameObject& gameObject, int classID, void* scriptClass, EngineString* error) {
    if (classID == kClassTransform && gameObject.FindComponentOfExactClass(kClassTransform)) {
        SetError(error, Format("Can't add a %s component because one is already added.", ClassName(kClassTransform)));
        return nullptr;
    }
    Object* created = Object::CreateByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (created && !Object::IsDerivedFrom(created, kClassComponent)) {
        DestroySingleObject(created);
        created = nullptr;
    }
    if (!created) {
        SetError(error, Format("Can't add component because the component '%s' can't be produced.", ClassName(classID)));
        return nullptr;
    }
    auto* component = static_cast<Component*>(created);
    component->Reset();
    gameObject.AddComponentInternal(component);

    if (classID == kClassScriptBehaviour) {
        auto& behaviour = static_cast<ScriptBehaviour&>(*component);
        const int instanceID = behaviour.GetInstanceID();
        ScriptingHooks& hooks = GetScriptingHooks();
        if (Object* scriptAsset = hooks.FindScriptAsset(scriptClass))
            hooks.SetScript(behaviour, scriptAsset);
        else
            hooks.SetClass(behaviour, scriptClass);
        // The script's first callbacks may have destroyed it.
        if (Object::FindLoadedObject(instanceID) != component) return nullptr;
    }

    component->Reset();
    component->ResetToDefaults();
    if (classID == kClassTransform || classID == kClassRectTransform)
        gameObject.EnsureSingleTransformFirst(classID == kClassTransform, true);
    component->OnAfterLoad(kAfterLoadCreatedFromCode);
    return component;
}

void AddComponentsByName(GameObject& gameObject, std::span<const char* const> classNames) {
    for (const char* className : classNames) {
        if (!className) break;
        EngineString error;
        if (!AddComponent(gameObject, className, &error) && !error.empty())
            LogMessage(error, 0, __FILE__, __LINE__, kLogError, 0, 0);
    }
}

namespace {

GameObject* NewGameObject(const char* name, bool setHideFlags, int hideFlags, bool activate,
                          std::span<const char* const> classNames) {
    Object* created = Object::CreateByClassID(kClassGameObject, 0, kMemBaseObject, kCreateObjectDefault);
    if (!created) return nullptr;
    auto* gameObject = static_cast<GameObject*>(created);
    if (setHideFlags) gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->OnAfterLoad(kAfterLoadCreatedFromCode);
    if (activate) gameObject->Activate();
    AddComponentsByName(*gameObject, classNames);
    return gameObject;
}

}  // namespace

GameObject* CreateGameObjectWithComponents(const char* name, std::span<const char* const> classNames) {
    return NewGameObject(name, false, 0, true, classNames);
}

GameObject* CreateGameObjectWithComponentsAndHideFlags(const char* name, bool activate, int hideFlags,
                                                      std::span<const char* const> classNames) {
    return NewGameObject(name, true, hideFlags, activate, classNames);
}

void RegisterComponentRuleTables(ModuleRegistry& registry) {
    registry.AddStartupPair(&CreateComponentRuleTables, &DestroyComponentRuleTables);
}
