#include "Runtime/Animation/CurveBindings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTree.h"

namespace {

uint32_t ElfHash(const char* text) {
    uint32_t h = 0;
    for (const char* c = text; *c; ++c) {
        // Bytes taken as signed characters, as the stored hashes were made.
        h = (h << 4) + uint32_t(int32_t(static_cast<signed char>(*c)));
        const uint32_t g = h & 0xF0000000u;
        h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

}  // namespace

uint32_t HashCurveKey(const CurveKey& key) {
    const uint32_t hash = ElfHash(key.path) ^ 4u ^ ElfHash(key.attribute);
    return hash <= 1 ? 2 : hash;
}

int32_t AddCurveKey(CurveKeySet& set, CurveKey& key) {
    if (key.hash == 0) key.hash = HashCurveKey(key);
    const auto [it, inserted] = set.insert(std::make_pair(key, int32_t(set.size())));
    return it->second;
}

bool ParseMaterialCurveAttribute(const char* attribute, int32_t (*propertyID)(const char* name, size_t length),
                                 int32_t& outBoundType, int32_t& outSlot) {
    outBoundType = kBoundUnbound;
    outSlot = 0;
    const char* name = attribute;
    int32_t slot = 0;
    if (attribute[0] == '[') {
        const char* dot = std::strchr(attribute, '.');
        if (!dot) return false;
        for (const char* c = attribute + 1; *c >= '0' && *c <= '9'; ++c) slot = slot * 10 + (*c - '0');
        name = dot + 1;
    }
    const char* dot = std::strchr(name, '.');
    const size_t nameLength = dot ? size_t(dot - name) : std::strlen(name);
    const int32_t id = propertyID(name, nameLength) & 0xFFFFFF;
    int32_t kind = kBoundMaterialFloat, component = 0;
    if (dot) {
        const char selector = dot[1];
        const char last = attribute[std::strlen(attribute) - 1];
        kind = kBoundMaterialVectorComponent;
        switch (selector) {
            case 'x': component = 0; break;
            case 'y': case 'g': component = 1; break;
            case 'z': case 'b': component = 2; break;
            case 'w': case 'a': component = 3; break;
            case 'r':
                if (dot[2] != '\0') return false;
                component = 0;
                break;
            case 's':
                kind = kBoundMaterialScaleOffsetComponent;
                component = last == 'x' ? 0 : 1;
                break;
            case 'o':
                kind = kBoundMaterialScaleOffsetComponent;
                component = last == 'x' ? 2 : 3;
                break;
            default:
                return false;
        }
    }
    outBoundType = kind | (id << 4) | int32_t(uint32_t(component) << 28);
    outSlot = slot;
    return true;
}

int32_t BoundKindOfNode(const TypeTree& node) {
    if (node.m_Type == "float") return kBoundFloat;
    if (node.m_Type == "bool") return kBoundBool;
    if (node.m_Type == "UInt8" && (node.m_MetaFlag & kMetaFlagBoolean) != 0) return kBoundBool;
    if (node.m_Type == "PPtr<Material>") return kBoundMaterialReference;
    if (node.m_Type == "PPtr<Sprite>") return kBoundSpriteReference;
    return kBoundUnbound;
}

const TypeTree* FindNodeByPath(const TypeTree& root, const char* attribute) {
    const TypeTree* node = &root;
    std::string rest = attribute;
    while (true) {
        const size_t dot = rest.find('.');
        const std::string part = rest.substr(0, dot);
        const TypeTree* next = nullptr;
        for (const TypeTree& child : node->m_Children)
            if (child.m_Name == part.c_str()) {
                next = &child;
                break;
            }
        if (!next) return nullptr;
        node = next;
        if (dot == std::string::npos) return node;
        rest = rest.substr(dot + 1);
    }
}

// ---- Binding to objects ----

#include <map>
#include <memory>

#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/Material.h"

class TypeTreeCache {
public:
    std::map<int32_t, std::unique_ptr<TypeTree>> trees;
};

namespace {
TypeTreeCache* s_TypeTreeCache = nullptr;
int32_t NoPropertyID(const char*, size_t) { return 0; }
int32_t (*s_PropertyID)(const char*, size_t) = &NoPropertyID;
constexpr int kClassGameObjectID = 1;
constexpr int kClassTransformID = 4;
constexpr int kClassMaterialID = 21;
constexpr int kClassRendererID = 25;
constexpr int kClassScriptBehaviourID = 114;
constexpr int kClassSkinnedMeshRendererID = 137;
constexpr const char kBlendShapePrefix[] = "blendShape.";
constexpr int kMaxPathDepth = 2000;

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

Orvan::Component* FindComponentOfClass(Orvan::GameObject& gameObject, int32_t classID) {
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        Orvan::Component* component = gameObject.GetComponentAtIndex(i);
        if (component && Object::IsDerivedFrom(component, classID)) return component;
    }
    return nullptr;
}

// The first script component whose script class is the key's script's or
// derives from it.
Orvan::Component* FindScriptComponent(Orvan::GameObject& gameObject, const Object* script) {
    IAnimationScriptBridge* bridge = GetAnimationScriptBridge();
    if (!bridge) return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        Orvan::Component* component = gameObject.GetComponentAtIndex(i);
        if (component && Object::IsDerivedFrom(component, kClassScriptBehaviourID) &&
            bridge->IsScriptOfClass(*component, script))
            return component;
    }
    return nullptr;
}

void CollectMarked(Transform& transform, const std::vector<Transform*>& marked, std::vector<Transform*>& out) {
    if (std::find(marked.begin(), marked.end(), &transform) != marked.end()) {
        out.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i)) CollectMarked(*child, marked, out);
}
}  // namespace

void CreateTypeTreeCache() {
    if (!s_TypeTreeCache) s_TypeTreeCache = new TypeTreeCache();
}
void DestroyTypeTreeCache() {
    delete s_TypeTreeCache;
    s_TypeTreeCache = nullptr;
}
TypeTreeCache* GetTypeTreeCache() { return s_TypeTreeCache; }

void SetMaterialPropertyIDFunction(int32_t (*propertyID)(const char*, size_t)) {
    s_PropertyID = propertyID ? propertyID : &NoPropertyID;
}

Transform* FindTransformByPath(Transform& root, const char* path) {
    Transform* current = &root;
    if (*path == '/') {
        current = root.GetRoot();
        ++path;
    }
    int depth = 0;
    while (*path && current) {
        if (++depth > kMaxPathDepth) return nullptr;
        const char* slash = std::strchr(path, '/');
        const size_t length = slash ? size_t(slash - path) : std::strlen(path);
        Transform* next = nullptr;
        for (int i = 0; i < current->GetChildrenCount() && !next; ++i) {
            Transform* child = current->GetChild(i);
            const char* name = child ? child->GetName() : nullptr;
            if (name && std::strlen(name) == length && std::strncmp(name, path, length) == 0) next = child;
        }
        current = next;
        path = slash ? slash + 1 : path + length;
    }
    return current;
}

bool BindCurve(TypeTreeCache* cache, int32_t classID, Object& target, const char* attribute, void*& outValue,
               int32_t& outBoundType) {
    outValue = nullptr;
    outBoundType = kBoundUnbound;
    // A blend-shape channel of the renderer's shared mesh; an unknown channel
    // goes on to the field rule below.
    if (classID == kClassSkinnedMeshRendererID && StartsWith(attribute, kBlendShapePrefix)) {
        const Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
        const int index =
            mesh ? mesh->GetBlendShapeData().FindChannelByName(attribute + sizeof(kBlendShapePrefix) - 1) : -1;
        if (index >= 0) {
            outValue = &target;
            outBoundType = (index << 4) | kBoundBlendShape;
            return true;
        }
    }
    if (classID == kClassGameObjectID && std::strcmp(attribute, "m_IsActive") == 0) {
        outValue = &target;
        outBoundType = kBoundActiveState;
        return true;
    }
    if (classID == kClassTransformID) {
        auto& transform = static_cast<Transform&>(target);
        if (std::strcmp(attribute, "m_LocalPosition") == 0) {
            outValue = const_cast<Vector3f*>(&transform.GetLocalPosition());
            outBoundType = kBoundPosition;
            return true;
        }
        if (std::strcmp(attribute, "m_LocalScale") == 0) {
            outValue = const_cast<Vector3f*>(&transform.GetLocalScale());
            outBoundType = kBoundScale;
            return true;
        }
        if (std::strcmp(attribute, "m_LocalRotation") == 0) {
            outValue = const_cast<Quaternionf*>(&transform.GetLocalRotation());
            outBoundType = kBoundRotation;
            return true;
        }
    }
    if (classID == kClassMaterialID) {
        int32_t slot = 0;
        if (!ParseMaterialCurveAttribute(attribute, s_PropertyID, outBoundType, slot)) return false;
        outValue = reinterpret_cast<void*>(intptr_t(slot));
        return true;
    }
    // Script components: the script instance's layout, through the script
    // runtime's bridge; their trees are built for the target and not kept.
    const uint8_t* instance = nullptr;
    size_t instanceSize = 0;
    if (classID == kClassScriptBehaviourID) {
        IAnimationScriptBridge* bridge = GetAnimationScriptBridge();
        auto* behaviour = dynamic_cast<Orvan::Component*>(&target);
        if (!bridge || !behaviour || !bridge->HasScriptInstance(*behaviour) ||
            !bridge->GetScriptInstanceData(*behaviour, instance, instanceSize) || !instance)
            return false;
    }

    TypeTree* tree = nullptr;
    std::unique_ptr<TypeTree> local;
    if (cache && classID != kClassScriptBehaviourID) {
        std::unique_ptr<TypeTree>& cached = cache->trees[classID];
        if (!cached) {
            cached = std::make_unique<TypeTree>();
            GenerateTypeTree(target, *cached, 0);
        }
        tree = cached.get();
    } else {
        local = std::make_unique<TypeTree>();
        GenerateTypeTree(target, *local, 0);
        tree = local.get();
    }
    const TypeTree* node = FindNodeByPath(*tree, attribute);
    if (!node) return false;
    void* value = nullptr;
    if (instance && node->m_DirectPtr) {
        // A field of the script instance: its distance from the instance's
        // start, as a signed difference, must lie inside the instance.
        const int64_t distance = int64_t(reinterpret_cast<intptr_t>(node->m_DirectPtr)) -
                                 int64_t(reinterpret_cast<intptr_t>(instance));
        if (distance >= 0 && uint64_t(distance) < uint64_t(instanceSize)) value = node->m_DirectPtr;
    }
    if (!value && node->m_ByteOffset != -1) value = reinterpret_cast<uint8_t*>(&target) + node->m_ByteOffset;
    if (!value) return false;
    const int32_t kind = BoundKindOfNode(*node);
    if (kind == kBoundUnbound) return false;
    outValue = value;
    outBoundType = kind;
    return true;
}

bool SetBoundCurveFloat(const LegacyBoundCurve& curve, float value) {
    switch (curve.boundType & 0xF) {
        case kBoundFloat:
            *static_cast<float*>(curve.value) = value;
            return true;
        case kBoundBool:
            *static_cast<uint8_t*>(curve.value) = CurveValueToBool(value) ? 1 : 0;
            return true;
        case kBoundBlendShape:
            static_cast<SkinnedMeshRenderer*>(curve.target)->SetBlendShapeWeight(uint32_t(curve.boundType) >> 4, value);
            return true;
        case kBoundActiveState:
            static_cast<Orvan::GameObject*>(curve.target)->SetActiveState(CurveValueToBool(value));
            return true;
        case kBoundMaterialFloat:
        case kBoundMaterialVectorComponent:
        case kBoundMaterialScaleOffsetComponent: {
            auto* renderer = dynamic_cast<Renderer*>(curve.target);
            const int slot = int(reinterpret_cast<intptr_t>(curve.value));
            if (!renderer || slot < 0 || slot >= renderer->GetMaterialCount()) return false;
            // The first write gives the renderer its own copy of a shared material.
            Material* shared = renderer->GetMaterial(slot);
            Material* material = shared ? Material::GetInstantiatedMaterial(shared, renderer->GetInstanceID()) : nullptr;
            if (!material) return false;
            if (material != shared) renderer->SetMaterialAt(PPtr<Material>(material), slot);
            const int id = (curve.boundType >> 4) & 0xFFFFFF;
            const int component = int(uint32_t(curve.boundType) >> 28);
            const int kind = curve.boundType & 0xF;
            if (kind == kBoundMaterialFloat) material->SetFloat(id, value);
            else if (kind == kBoundMaterialVectorComponent) material->SetColorIndexed(id, component, value);
            else material->SetTextureScaleAndOffsetIndexed(id, component, value);
            return true;
        }
        default:
            return false;
    }
}

void BuildBoundCurves(TypeTreeCache* cache, const CurveKeySet& set, Transform& root,
                      std::vector<LegacyBoundCurve>& curves, std::vector<Transform*>& transforms, uint32_t& mask) {
    curves.resize(set.size());
    transforms.clear();
    mask = 0;
    std::vector<Transform*> marked;
    for (const auto& [key, slot] : set) {
        LegacyBoundCurve& curve = curves[size_t(slot)];
        curve.targetInstanceID = 0;
        curve.value = nullptr;
        curve.boundType = kBoundUnbound;
        curve.target = nullptr;

        Transform* transform = *key.path ? FindTransformByPath(root, key.path) : &root;
        Orvan::GameObject* gameObject = transform ? transform->GetGameObjectPtr() : nullptr;
        if (!gameObject) continue;
        Object* target = nullptr;
        if (key.classID == kClassGameObjectID) target = gameObject;
        else if (key.classID == kClassMaterialID) target = FindComponentOfClass(*gameObject, kClassRendererID);
        else if (key.classID == kClassScriptBehaviourID) target = FindScriptComponent(*gameObject, key.script);
        else target = FindComponentOfClass(*gameObject, key.classID);
        if (!target) continue;
        void* value = nullptr;
        int32_t boundType = 0;
        if (!BindCurve(cache, key.classID, *target, key.attribute, value, boundType)) continue;
        if (key.classID == kClassTransformID) {
            if (std::find(marked.begin(), marked.end(), target) == marked.end())
                marked.push_back(static_cast<Transform*>(target));
            if (StartsWith(key.attribute, "m_LocalRotation")) mask |= 2;
            else if (StartsWith(key.attribute, "m_LocalPosition")) mask |= 1;
            else if (StartsWith(key.attribute, "m_LocalScale")) mask |= 8;
        }
        curve.targetInstanceID = target->GetInstanceID();
        curve.value = value;
        curve.boundType = boundType;
        curve.target = target;
    }
    CollectMarked(root, marked, transforms);
}
