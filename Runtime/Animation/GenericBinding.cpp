#include "Runtime/Animation/GenericBinding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace {

constexpr int kNativeTableCount = 236;
constexpr int kGameObjectClass = 1;
constexpr int kAnimatorClass = 95;
constexpr int kScriptBehaviourClass = 114;
constexpr int kFieldFloat = 5;
constexpr int kFieldBool = 6;
constexpr int kActiveState = 7;
constexpr int kFieldReference = 9;
constexpr int kMetaNotAnimatable = 0x800000;
constexpr int kMetaBoolean = 0x100;
constexpr int kAfterLoadAnimation = 16;

struct PropertyTables {
    std::unique_ptr<BoundPropertyTable> native[kNativeTableCount];
    std::vector<std::unique_ptr<BoundPropertyTable>> scripts;
};
PropertyTables* s_Tables = nullptr;
AnimationScriptReflection* s_Reflection = nullptr;

void CollectBoundProperties(const TypeTree& node, const TypeTree& root, void* instance, void* scriptClass,
                            int64_t instanceSize, uint32_t running, std::vector<BoundProperty>& out) {
    running = CRC32AppendPath(running, std::string_view(node.m_Name.data(), node.m_Name.size()), '.');
    const uint32_t hash = CRC32End(running);
    const int32_t kind = GetBoundPropertyKind(node);
    if (!instance) {
        if (node.m_ByteOffset != -1 && kind != 0) out.push_back({hash, node.m_ByteOffset, kind, -1});
    } else if (kind == kFieldFloat || kind == kFieldBool) {
        // A signed 64-bit distance, kept only inside the instance.
        const int64_t d = int64_t(reinterpret_cast<intptr_t>(node.m_DirectPtr) - reinterpret_cast<intptr_t>(instance));
        if (node.m_DirectPtr && d >= 0 && d < instanceSize) out.push_back({hash, int32_t(d), kind, -1});
    } else if (node.m_Father == &root && s_Reflection) {
        int32_t offset = 0, classID = -1;
        if (s_Reflection->FindReferenceField(scriptClass, node.m_Name.c_str(), offset, classID) && classID != -1 &&
            classID != 0 && classID != kScriptBehaviourClass)
            out.push_back({hash, offset, kFieldReference, classID});
    }
    for (const TypeTree& child : node.m_Children)
        CollectBoundProperties(child, root, instance, scriptClass, instanceSize, running, out);
}

int FindBoundProperty(const BoundPropertyTable& table, const GenericBinding& binding, Object* target, uint8_t* base,
                      BoundValue& out) {
    auto it = std::lower_bound(table.entries.begin(), table.entries.end(), binding.attribute,
                               [](const BoundProperty& p, uint32_t h) { return p.hash < h; });
    if (it == table.entries.end() || it->hash != binding.attribute) {
        out.kind = 0;
        return -1;
    }
    out.target = target;
    out.value = base + it->offset;
    out.kind = it->kind;
    if (!binding.isPPtrCurve && it->kind == kFieldBool) return IAnimationBinding::kBoundBool;
    if (!binding.isPPtrCurve && it->kind == kFieldFloat) return IAnimationBinding::kBoundFloat;
    if (binding.isPPtrCurve && it->kind == kFieldReference) return it->classID;
    out = BoundValue();
    return -1;
}

Orvan::Component* FindDerived(Orvan::GameObject& gameObject, int classID) {
    return gameObject.FindComponentDerivedFrom(classID);
}

// The script component running the binding's script (any one for script 0).
ScriptBehaviour* FindScriptComponent(Orvan::GameObject& gameObject, int32_t script) {
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        Orvan::Component* component = gameObject.GetComponentAtIndex(i);
        if (!component || !Object::IsDerivedFrom(component, kScriptBehaviourClass)) continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(static_cast<Object*>(component));
        if (behaviour->GetScriptInstanceID() == script) return behaviour;
    }
    return nullptr;
}

int BindCustomCurve(AnimationBindingRegistry* registry, const GenericBinding& binding, Orvan::GameObject& gameObject,
                    BoundValue& out) {
    Object* component = binding.classID == kScriptBehaviourClass
                            ? static_cast<Object*>(FindScriptComponent(gameObject, binding.script))
                            : static_cast<Object*>(FindDerived(gameObject, binding.classID));
    IAnimationBinding* custom = registry ? registry->GetBinding(binding.customType) : nullptr;
    if (!component || !custom) return -1;
    BoundCurve curve;
    curve.target = component;
    curve.boundType = binding.customType;
    curve.binding = custom;
    const int result = custom->BindValue(*component, binding, curve);
    if (result == -1) return -1;
    out.value = reinterpret_cast<void*>(intptr_t(curve.boundIndex));
    out.propertyID = curve.propertyID;
    out.kind = binding.customType;
    out.binding = custom;
    out.target = component;
    return result;
}

int BindScriptCurve(const GenericBinding& binding, Orvan::GameObject& gameObject, BoundValue& out) {
    ScriptBehaviour* behaviour = FindScriptComponent(gameObject, binding.script);
    void* instance = behaviour && s_Reflection ? s_Reflection->GetScriptInstance(*behaviour) : nullptr;
    if (!instance || !s_Tables) {
        out.kind = 0;
        return -1;
    }
    void* scriptClass = s_Reflection->GetScriptClass(*behaviour);
    BoundPropertyTable* table = nullptr;
    for (auto& candidate : s_Tables->scripts)
        if (candidate->scriptClass == scriptClass) table = candidate.get();
    if (!table) {
        s_Tables->scripts.push_back(std::make_unique<BoundPropertyTable>(
            BuildBoundPropertyTable(kScriptBehaviourClass, instance, scriptClass, *behaviour)));
        table = s_Tables->scripts.back().get();
    }
    return FindBoundProperty(*table, binding, behaviour, static_cast<uint8_t*>(instance), out);
}

int BindNativeCurve(const GenericBinding& binding, Orvan::GameObject& gameObject, BoundValue& out) {
    Object* component = FindDerived(gameObject, binding.classID);
    if (!component || !s_Tables || binding.classID >= kNativeTableCount) return -1;
    std::unique_ptr<BoundPropertyTable>& table = s_Tables->native[binding.classID];
    if (!table)
        table = std::make_unique<BoundPropertyTable>(BuildBoundPropertyTable(binding.classID, nullptr, nullptr, *component));
    return FindBoundProperty(*table, binding, component, reinterpret_cast<uint8_t*>(component), out);
}

// The boolean a float curve writes: outside (-0.001, 0.001).
bool BooleanOf(float x) { return x > 0.001f || x < -0.001f; }

}  // namespace

void SetAnimationScriptReflection(AnimationScriptReflection* reflection) { s_Reflection = reflection; }

void CreateAnimationBindingRegistry() {
    InitializeCrc32Table();
    if (!s_Tables) s_Tables = new PropertyTables();
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    registry.SetActiveStateHash(ComputeCRC32("m_IsActive"));
    registry.SetCreated(true);
    GetGlobalCallbacks()[kGlobalCallbackAnimation].Register(&PurgeScriptPropertyTables);
}

void DestroyAnimationBindingRegistry() {
    delete s_Tables;
    s_Tables = nullptr;
    GetAnimationBindingRegistry().SetCreated(false);
    GetGlobalCallbacks()[kGlobalCallbackAnimation].Unregister(&PurgeScriptPropertyTables);
}

void PurgeScriptPropertyTables() {
    if (s_Tables) s_Tables->scripts.clear();
}

size_t GetScriptPropertyTableCount() { return s_Tables ? s_Tables->scripts.size() : 0; }

int32_t GetBoundPropertyKind(const TypeTree& node) {
    if (node.m_MetaFlag & kMetaNotAnimatable) return 0;
    if (node.m_Type == "float") return kFieldFloat;
    if (node.m_Type == "bool") return kFieldBool;
    if (node.m_Type == "UInt8" && (node.m_MetaFlag & kMetaBoolean)) return kFieldBool;
    return 0;
}

BoundPropertyTable BuildBoundPropertyTable(int32_t classID, void* scriptInstance, void* scriptClass, Object& object) {
    BoundPropertyTable table;
    table.classID = classID;
    table.scriptClass = scriptClass;
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    const int64_t instanceSize = scriptInstance && s_Reflection ? s_Reflection->GetInstanceSize(scriptClass) : 0;
    for (const TypeTree& child : tree.m_Children)
        CollectBoundProperties(child, tree, scriptInstance, scriptClass, instanceSize, CRC32Begin(), table.entries);
    std::stable_sort(table.entries.begin(), table.entries.end(),
                     [](const BoundProperty& a, const BoundProperty& b) { return a.hash < b.hash; });
    return table;
}

int BindFloatCurve(AnimationBindingRegistry* registry, const GenericBinding& binding, Transform& transform,
                   BoundValue& out) {
    Orvan::GameObject& gameObject = transform.GetGameObject();
    if (binding.customType != 0) return BindCustomCurve(registry, binding, gameObject, out);
    if (binding.classID == kScriptBehaviourClass) return BindScriptCurve(binding, gameObject, out);
    if (binding.classID == kAnimatorClass) return IAnimationBinding::kBoundFloat;  // drives a parameter
    if (binding.classID == kGameObjectClass) {
        if (!registry || binding.attribute != registry->GetActiveStateHash() || binding.path == 0) return -1;
        out = BoundValue();
        out.kind = kActiveState;
        out.target = &gameObject;
        return IAnimationBinding::kBoundBool;
    }
    return BindNativeCurve(binding, gameObject, out);
}

int BindPPtrCurve(AnimationBindingRegistry* registry, const GenericBinding& binding, Transform& transform,
                  BoundValue& out) {
    Orvan::GameObject& gameObject = transform.GetGameObject();
    if (binding.customType != 0) return BindCustomCurve(registry, binding, gameObject, out);
    if (binding.classID == kScriptBehaviourClass) return BindScriptCurve(binding, gameObject, out);
    return -1;
}

float GetBoundFloat(const BoundValue& value) {
    switch (value.kind) {
        case kFieldFloat: return *static_cast<const float*>(value.value);
        case kFieldBool: return *static_cast<const uint8_t*>(value.value) != 0 ? 1.0f : 0.0f;
        case kActiveState: return static_cast<Orvan::GameObject*>(value.target)->IsSelfActive() ? 1.0f : 0.0f;
        default: return value.binding ? value.binding->GetFloatValue(value.AsBoundCurve()) : 0.0f;
    }
}

bool SetBoundFloat(const BoundValue& value, float x) {
    switch (value.kind) {
        case kActiveState:
            static_cast<Orvan::GameObject*>(value.target)->SetActiveState(BooleanOf(x));
            return false;
        case kFieldBool: {
            uint8_t* byte = static_cast<uint8_t*>(value.value);
            const uint8_t next = BooleanOf(x) ? 1 : 0;
            const bool changed = *byte != next;
            *byte = next;
            return changed;
        }
        case kFieldFloat: {
            float* field = static_cast<float*>(value.value);
            const bool changed = !(*field == x);  // a NaN never compares equal
            *field = x;
            return changed;
        }
        default:
            if (value.binding) value.binding->SetFloatValue(value.AsBoundCurve(), x);
            return false;
    }
}

int32_t GetBoundPPtr(const BoundValue& value) {
    if (value.kind == kFieldReference) return s_Reflection ? s_Reflection->GetReferencedInstanceID(value.value) : 0;
    return value.binding ? value.binding->GetPPtrValue(value.AsBoundCurve()) : 0;
}

bool SetBoundPPtr(const BoundValue& value, int32_t instanceID) {
    if (value.kind == kFieldReference) return s_Reflection && s_Reflection->StoreReference(value.value, instanceID);
    if (value.binding) value.binding->SetPPtrValue(value.AsBoundCurve(), instanceID);
    return false;
}

void NotifyBoundTarget(Object& object) { object.OnAfterLoad(kAfterLoadAnimation); }
