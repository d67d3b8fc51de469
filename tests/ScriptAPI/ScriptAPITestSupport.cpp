#include "ScriptAPITestSupport.h"

#include <cstdio>
#include <map>
#include <memory>

#include "ScriptAPI/InternalCalls.h"

namespace apitest {

using namespace OrvanEngine;

std::vector<std::string>& LogLines() {
    static std::vector<std::string> lines;
    return lines;
}
void RecordLog(const char* message) { LogLines().emplace_back(message); }

std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}
std::vector<Call> CallsTo(const std::string& name) {
    std::vector<Call> out;
    for (const Call& c : Calls())
        if (c.name == name) out.push_back(c);
    return out;
}
void ClearCalls() { Calls().clear(); }

std::vector<std::string>& EngineLog() {
    static std::vector<std::string> lines;
    return lines;
}

namespace {

float g_DeltaTime = 0.02f;
std::map<const System::Object*, std::string> g_Names;
int g_NativeDummy = 0;

std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(int32_t v) { return std::to_string(v); }
std::string Text(SendMessageOptions v) { return "options " + std::to_string(static_cast<int32_t>(v)); }
std::string Text(System::String* s) { return s ? "\"" + s->ToUtf8() + "\"" : "null"; }
std::string Text(System::Type* t) { return t ? "typeof " + sr::ClassFromSystemType(t)->Name() : "null"; }
std::string Text(System::Object* o) {
    if (!o) return "null";
    if (o->GetClass() == System::String::StaticClass()) return Text(static_cast<System::String*>(o));
    return Scene().NameOf(o);
}
template<class T>
    requires std::is_base_of_v<OrvanEngine::Object, T>
std::string Text(T* o) {
    return Text(static_cast<System::Object*>(o));
}

template<class... A>
void Record(const InternalCallCellBase& cell, A... args) {
    Calls().push_back(Call{cell.Name(), {Text(args)...}});
}

template<class T>
T* Link(const sr::Class* klass, const std::string& name) {
    auto* object = static_cast<T*>(sr::ObjectNew(klass));  // the scene counts it
    object->SetCachedPtr(&g_NativeDummy);
    g_Names[object] = name;
    return object;
}

FakeNode* Node(System::Object* wrapper) {
    FakeNode* node = Scene().NodeOf(wrapper);
    if (!node) throw sr::Error<System::NullReferenceException>("no engine object behind the wrapper");
    return node;
}

void Collect(FakeNode* node, const sr::Class* klass, bool recursive, bool includeInactive,
             std::vector<System::Object*>& out) {
    if (includeInactive || node->ActiveInHierarchy())
        for (auto& c : node->components)
            if (c->GetClass()->IsSubclassOf(klass)) out.push_back(c.get());
    if (recursive)
        for (FakeNode* child : node->children) Collect(child, klass, recursive, includeInactive, out);
}

System::Array* ArrayOf(const sr::Class* elementClass, const std::vector<System::Object*>& items) {
    System::Array* array = sr::ArrayNew(elementClass, static_cast<int32_t>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) sr::ArraySetReference(array, static_cast<int32_t>(i), items[i]);
    return array;
}

}  // namespace

void SetDeltaTime(float seconds) { g_DeltaTime = seconds; }

void FakeScene::Reset() { nodes.clear(); }

FakeNode* FakeScene::Add(const std::string& name, FakeNode* parent, bool activeSelf) {
    auto node = std::make_unique<FakeNode>();
    node->name = name;
    node->gameObject = sr::Ref<GameObject>(Link<GameObject>(GameObject::StaticClass(), name));
    node->transform = sr::Ref<Transform>(Link<Transform>(Transform::StaticClass(), name + ".Transform"));
    node->components.push_back(node->transform);
    node->parent = parent;
    node->activeSelf = activeSelf;
    if (parent) parent->children.push_back(node.get());
    nodes.push_back(std::move(node));
    return nodes.back().get();
}

sr::Ref<Component> FakeScene::AddComponent(FakeNode* node, const sr::Class* klass) {
    sr::Ref<Component> c(Link<Component>(klass, node->name + "." + klass->Name()));
    node->components.push_back(c);
    return c;
}

FakeNode* FakeScene::NodeOf(const System::Object* wrapper) const {
    for (const auto& n : nodes) {
        if (n->gameObject.get() == wrapper) return n.get();
        for (const auto& c : n->components)
            if (c.get() == wrapper) return n.get();
    }
    return nullptr;
}

std::string FakeScene::NameOf(const System::Object* object) const {
    auto it = g_Names.find(object);
    return it != g_Names.end() ? it->second : object->GetClass()->Name();
}

FakeScene& Scene() {
    static FakeScene scene;
    return scene;
}

void RegisterEngineFakes() {
    using namespace InternalCalls;
    RegisterInternalCall(Time_DeltaTime, +[]() { return g_DeltaTime; });
    RegisterInternalCall(Debug_InternalLog, +[](int32_t level, System::String* text, Object*) {
        EngineLog().push_back(std::to_string(level) + "|" + sr::ToUtf8(text));
        // Also on stderr, where a death test reads what came before the end.
        std::fprintf(stderr, "engine log %d: %s\n", level, sr::ToUtf8(text).c_str());
    });

    RegisterInternalCall(Component_GameObject, +[](Component* c) -> GameObject* {
        Record(Component_GameObject, c);
        return Node(c)->gameObject.get();
    });
    RegisterInternalCall(Component_Transform, +[](Component* c) -> Transform* {
        Record(Component_Transform, c);
        return Node(c)->transform.get();
    });
    RegisterInternalCall(Transform_Parent, +[](Transform* t) -> Transform* {
        Record(Transform_Parent, t);
        FakeNode* parent = Node(t)->parent;
        return parent ? parent->transform.get() : nullptr;
    });
    RegisterInternalCall(Transform_ChildCount, +[](Transform* t) -> int32_t {
        Record(Transform_ChildCount, t);
        return static_cast<int32_t>(Node(t)->children.size());
    });
    RegisterInternalCall(Transform_GetChild, +[](Transform* t, int32_t index) -> Transform* {
        Record(Transform_GetChild, t, index);
        return Node(t)->children.at(static_cast<size_t>(index))->transform.get();
    });

    RegisterInternalCall(GameObject_CreateGameObject, +[](GameObject* go, System::String* name) {
        auto node = std::make_unique<FakeNode>();
        node->name = name ? name->ToUtf8() : "New Game Object";
        node->gameObject = sr::Ref<GameObject>(go);
        g_Names[go] = node->name;
        Record(GameObject_CreateGameObject, go, name);
        go->SetCachedPtr(&g_NativeDummy);
        Scene().nodes.push_back(std::move(node));
    });
    RegisterInternalCall(GameObject_AddComponentWithType, +[](GameObject* go, System::Type* type) -> Component* {
        Record(GameObject_AddComponentWithType, go, type);
        const sr::Class* klass = sr::ClassFromSystemType(type);
        if (!klass || klass->IsAbstract() || !klass->IsSubclassOf(Component::StaticClass())) return nullptr;
        return Scene().AddComponent(Node(go), klass).get();
    });
    RegisterInternalCall(GameObject_AddComponent, +[](GameObject* go, System::String* name) -> Component* {
        Record(GameObject_AddComponent, go, name);
        return nullptr;
    });
    RegisterInternalCall(GameObject_GetComponent, +[](GameObject* go, System::Type* type) -> Component* {
        Record(GameObject_GetComponent, go, type);
        for (auto& c : Node(go)->components)
            if (c->GetClass()->IsSubclassOf(sr::ClassFromSystemType(type))) return c.get();
        return nullptr;
    });
    RegisterInternalCall(GameObject_GetComponentByName, +[](GameObject* go, System::String* name) -> Component* {
        Record(GameObject_GetComponentByName, go, name);
        return nullptr;
    });
    RegisterInternalCall(GameObject_GetComponentsInternal,
                         +[](GameObject* go, System::Type* type, bool typed, bool recursive, bool includeInactive,
                             bool reverse) -> System::Array* {
                             Record(GameObject_GetComponentsInternal, go, type, typed, recursive, includeInactive,
                                    reverse);
                             const sr::Class* klass = sr::ClassFromSystemType(type);
                             std::vector<System::Object*> found;
                             Collect(Node(go), klass, recursive, includeInactive, found);
                             return ArrayOf(typed ? klass : Component::StaticClass(), found);
                         });
    RegisterInternalCall(GameObject_GetComponentsForListInternal,
                         +[](GameObject* go, System::Type* search, System::Type* element, bool recursive,
                             bool includeInactive, bool reverse, System::Object* list) {
                             Record(GameObject_GetComponentsForListInternal, go, search, element, recursive,
                                    includeInactive, reverse, list);
                         });
    RegisterInternalCall(GameObject_SetIsStatic, +[](GameObject* go, bool v) { Record(GameObject_SetIsStatic, go, v); });
    RegisterInternalCall(GameObject_Transform, +[](GameObject* go) -> Transform* {
        Record(GameObject_Transform, go);
        return Node(go)->transform.get();
    });
    RegisterInternalCall(GameObject_Rigidbody, +[](GameObject* go) -> Rigidbody* {
        Record(GameObject_Rigidbody, go);
        return nullptr;
    });
    RegisterInternalCall(GameObject_Camera, +[](GameObject* go) -> Camera* {
        Record(GameObject_Camera, go);
        return nullptr;
    });
    RegisterInternalCall(GameObject_Light, +[](GameObject* go) -> Light* {
        Record(GameObject_Light, go);
        return nullptr;
    });
    RegisterInternalCall(GameObject_Animation, +[](GameObject* go) -> Animation* {
        Record(GameObject_Animation, go);
        return nullptr;
    });
    RegisterInternalCall(GameObject_Renderer, +[](GameObject* go) -> Renderer* {
        Record(GameObject_Renderer, go);
        return nullptr;
    });
    RegisterInternalCall(GameObject_Audio, +[](GameObject* go) -> AudioSource* {
        Record(GameObject_Audio, go);
        return nullptr;
    });
    RegisterInternalCall(GameObject_GuiText, +[](GameObject* go) -> GUIText* {
        Record(GameObject_GuiText, go);
        return nullptr;
    });
    RegisterInternalCall(GameObject_GuiTexture, +[](GameObject* go) -> GUITexture* {
        Record(GameObject_GuiTexture, go);
        return nullptr;
    });
    RegisterInternalCall(GameObject_Collider, +[](GameObject* go) -> Collider* {
        Record(GameObject_Collider, go);
        return nullptr;
    });
    RegisterInternalCall(GameObject_GetLayer, +[](GameObject* go) -> int32_t {
        Record(GameObject_GetLayer, go);
        return 7;
    });
    RegisterInternalCall(GameObject_SetLayer, +[](GameObject* go, int32_t v) { Record(GameObject_SetLayer, go, v); });
    RegisterInternalCall(GameObject_SetActive, +[](GameObject* go, bool v) {
        Record(GameObject_SetActive, go, v);
        Node(go)->activeSelf = v;
    });
    RegisterInternalCall(GameObject_ActiveSelf, +[](GameObject* go) -> bool {
        Record(GameObject_ActiveSelf, go);
        return Node(go)->activeSelf;
    });
    RegisterInternalCall(GameObject_ActiveInHierarchy, +[](GameObject* go) -> bool {
        Record(GameObject_ActiveInHierarchy, go);
        return Node(go)->ActiveInHierarchy();
    });
    RegisterInternalCall(GameObject_GetTag, +[](GameObject* go) -> System::String* {
        Record(GameObject_GetTag, go);
        return sr::Str("Untagged").get();  // uncounted: alive until the next safe point
    });
    RegisterInternalCall(GameObject_CompareTag, +[](GameObject* go, System::String* tag) -> bool {
        Record(GameObject_CompareTag, go, tag);
        return sr::ToUtf8(tag) == "Untagged";
    });
    RegisterInternalCall(GameObject_FindGameObjectWithTag, +[](System::String* tag) -> GameObject* {
        Record(GameObject_FindGameObjectWithTag, tag);
        return nullptr;
    });
    RegisterInternalCall(GameObject_FindGameObjectsWithTag, +[](System::String* tag) -> System::Array* {
        Record(GameObject_FindGameObjectsWithTag, tag);
        std::vector<System::Object*> all;
        for (auto& n : Scene().nodes) all.push_back(n->gameObject.get());
        return ArrayOf(GameObject::StaticClass(), all);
    });
    RegisterInternalCall(GameObject_Find, +[](System::String* name) -> GameObject* {
        Record(GameObject_Find, name);
        for (auto& n : Scene().nodes)
            if (n->name == sr::ToUtf8(name)) return n->gameObject.get();
        return nullptr;
    });
    RegisterInternalCall(GameObject_SendMessage,
                         +[](GameObject* go, System::String* method, System::Object* value, SendMessageOptions o) {
                             Record(GameObject_SendMessage, go, method, value, o);
                         });
    RegisterInternalCall(GameObject_BroadcastMessage,
                         +[](GameObject* go, System::String* method, System::Object* value, SendMessageOptions o) {
                             Record(GameObject_BroadcastMessage, go, method, value, o);
                         });
}

}  // namespace apitest
