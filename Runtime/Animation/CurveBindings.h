#pragma once
#include <cstdint>
#include <cstring>
#include <sparsehash/dense_hash_map>
#include <vector>

class Object;
class TypeTree;

// The key of one legacy curve: transform path below the animated object,
// class of the animated component, attribute and (script components) script.
// The strings stay owned by the clip.
struct CurveKey {
    const char* path = "";
    int32_t classID = -1;
    const char* attribute = "";
    const Object* script = nullptr;
    uint32_t hash = 0;  // 0: not computed yet

    friend bool operator==(const CurveKey& a, const CurveKey& b) {
        return a.hash == b.hash && a.classID == b.classID && a.script == b.script &&
               std::strcmp(a.path, b.path) == 0 && std::strcmp(a.attribute, b.attribute) == 0;
    }
};

// Never 0 or 1 (the set's empty and deleted markers).
uint32_t HashCurveKey(const CurveKey& key);

struct CurveKeyHasher {
    size_t operator()(const CurveKey& key) const { return key.hash; }
};
// Keys to slot indices, numbered in order of first insertion: an
// open-addressing table whose empty marker is the key of class -1 with hash
// 0 and whose deleted marker has hash 1; made for 1024 keys.
class CurveKeySet : public google::dense_hash_map<CurveKey, int32_t, CurveKeyHasher> {
public:
    CurveKeySet() : google::dense_hash_map<CurveKey, int32_t, CurveKeyHasher>(1024) {
        set_empty_key(CurveKey{"", -1, "", nullptr, 0});
        set_deleted_key(CurveKey{"", -1, "", nullptr, 1});
    }
};

// The key's slot; a new key gets the next number. Computes the hash when the
// key has none.
int32_t AddCurveKey(CurveKeySet& set, CurveKey& key);

// What a bound slot writes (bits 0-3 of the bound type).
enum BoundCurveKind : int32_t {
    kBoundUnbound = 0,
    kBoundPosition = 1,
    kBoundRotation = 2,
    kBoundScale = 3,
    kBoundFloat = 5,
    kBoundBool = 6,
    kBoundBlendShape = 7,
    kBoundActiveState = 8,
    kBoundMaterialReference = 9,
    kBoundSpriteReference = 10,
    kBoundMaterialFloat = 11,
    kBoundMaterialVectorComponent = 12,
    kBoundMaterialScaleOffsetComponent = 13,
};

// One slot of a component's bound-curve array.
struct LegacyBoundCurve {
    int32_t targetInstanceID = 0;
    void* value = nullptr;
    int32_t boundType = kBoundUnbound;
    int32_t stateMask = 0;
    Object* target = nullptr;
};

// A material property attribute ("name", "name.a", "[2]name.x", ...):
// true with the bound type and the material slot; propertyID is the
// property's ID (24 bits).
bool ParseMaterialCurveAttribute(const char* attribute, int32_t (*propertyID)(const char* name, size_t length),
                                 int32_t& outBoundType, int32_t& outSlot);

// The bound kind of a type-tree field node: float, bool (or UInt8 flagged
// as boolean), material or sprite reference; kBoundUnbound otherwise.
int32_t BoundKindOfNode(const TypeTree& node);

// The node found by following the attribute's dot-separated field names.
const TypeTree* FindNodeByPath(const TypeTree& root, const char* attribute);

// Writes the float through the slot: float and bool fields, a blend-shape
// weight, a game object's active state, or a float, colour/vector component
// or texture scale-and-offset component of the renderer's material in the
// slot (its own copy from the first write; slots beyond its materials are
// not written). References are never written. True when something was.
bool SetBoundCurveFloat(const LegacyBoundCurve& curve, float value);

// Above 0.001 in magnitude.
inline bool CurveValueToBool(float value) { return value > 0.001f || value < -0.001f; }

class Transform;

// Class ID to the type tree of that native class, built on first use (script
// components are never cached). Owned by the engine start-up pair.
class TypeTreeCache;
void CreateTypeTreeCache();
void DestroyTypeTreeCache();
TypeTreeCache* GetTypeTreeCache();

// The property ID of a material property name; the material module installs
// it (until then every name gives 0).
void SetMaterialPropertyIDFunction(int32_t (*propertyID)(const char* name, size_t length));

// The transform at the path below root ("a/b"); a leading "/" starts at the
// hierarchy's own root. Exact names; at most 2000 levels.
Transform* FindTransformByPath(Transform& root, const char* path);

// Binds one attribute of a target of the class: the value pointer and bound
// type, or false (silently).
bool BindCurve(TypeTreeCache* cache, int32_t classID, Object& target, const char* attribute, void*& outValue,
               int32_t& outBoundType);

// Resizes curves to the set's size and binds every slot under root; fills
// the top-most animated transforms and their change mask (1 position,
// 2 rotation, 8 scale).
void BuildBoundCurves(TypeTreeCache* cache, const CurveKeySet& set, Transform& root,
                      std::vector<LegacyBoundCurve>& curves, std::vector<Transform*>& transforms, uint32_t& mask);
