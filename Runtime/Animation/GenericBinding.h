#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Misc/AnimationBindingRegistry.h"

class Transform;
class ScriptBehaviour;
class TypeTree;

// Generic property bindings: a clip's GenericBinding (hashes of path and
// attribute) bound to a BoundValue through per-class property tables built
// from type trees, the game object's active state, or a registered custom
// binding. Everything runs on the main thread.

// The script side the property tables of script classes need. Installed by
// the scripting bridge; without it script curves stay unbound.
class AnimationScriptReflection {
public:
    // The behaviour's script instance and class; null when none.
    virtual void* GetScriptInstance(ScriptBehaviour& behaviour) = 0;
    virtual void* GetScriptClass(ScriptBehaviour& behaviour) = 0;
    // Bytes of one instance of the class.
    virtual int64_t GetInstanceSize(void* scriptClass) = 0;
    // A top-level field of the class holding a reference: its offset, and
    // the engine class ID of its class (through base classes) when its
    // element type is a class (code 0x12); false otherwise.
    virtual bool FindReferenceField(void* scriptClass, const char* name, int32_t& offset, int32_t& classID) = 0;
    // The instance ID of the object a reference field holds, 0 for none.
    virtual int32_t GetReferencedInstanceID(void* field) = 0;
    // Stores the wrapper of the object (null for 0 or none); true when the
    // stored reference changed.
    virtual bool StoreReference(void* field, int32_t instanceID) = 0;

protected:
    ~AnimationScriptReflection() = default;
};
void SetAnimationScriptReflection(AnimationScriptReflection* reflection);

// One entry of a property table. kind: 5 float, 6 bool byte, 9 reference.
struct BoundProperty {
    uint32_t hash = 0;
    int32_t offset = 0;
    int32_t kind = 0;
    int32_t classID = -1;
};
struct BoundPropertyTable {
    void* scriptClass = nullptr;
    int32_t classID = 0;
    std::vector<BoundProperty> entries;  // sorted by hash, unsigned
};

// Start-up pair (order 0): the CRC table, the registry's tables and active
// hash, and PurgeScriptPropertyTables in global callback list 1.
void CreateAnimationBindingRegistry();
void DestroyAnimationBindingRegistry();
// Frees the tables of script classes; they are rebuilt on the next bind.
void PurgeScriptPropertyTables();

// The kind of a type-tree node: 0 (also for nodes flagged 0x800000), 5
// "float", 6 "bool" or "UInt8" flagged 0x100.
int32_t GetBoundPropertyKind(const TypeTree& node);
// Builds the table of an object's fields: native ones by byte offset, script
// ones relative to the script instance.
BoundPropertyTable BuildBoundPropertyTable(int32_t classID, void* scriptInstance, void* scriptClass, Object& object);

// Value kind code (100001 bool-like, 100002 float, a class ID for a
// reference) or -1. The target game object is the transform's.
int BindFloatCurve(AnimationBindingRegistry* registry, const GenericBinding& binding, Transform& transform,
                   BoundValue& out);
int BindPPtrCurve(AnimationBindingRegistry* registry, const GenericBinding& binding, Transform& transform,
                  BoundValue& out);

float GetBoundFloat(const BoundValue& value);
// True when the stored value changed (a NaN always counts as a change).
bool SetBoundFloat(const BoundValue& value, float x);
int32_t GetBoundPPtr(const BoundValue& value);
bool SetBoundPPtr(const BoundValue& value, int32_t instanceID);
// The after-load hook (mode 16) of an object whose fields were written.
void NotifyBoundTarget(Object& object);

// Inspection for tests: the number of script tables built so far.
size_t GetScriptPropertyTableCount();
