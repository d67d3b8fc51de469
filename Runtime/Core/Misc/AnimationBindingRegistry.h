#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Object;

// What the animation system keeps of one curve before it is bound: hashes of
// the transform path and of the attribute, the script of a script-component
// curve, the target class and the custom binding type that handles it.
struct GenericBinding {
    uint32_t path = 0;       // hash of the transform path, 0 for the root
    uint32_t attribute = 0;  // hash of the property path, or the custom binding's key
    int32_t script = 0;      // instance ID of the script, 0 when none
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;
};

// A curve bound to an object through a custom binding: the target, the bound
// index the binding chose and the binding that reads and writes the value.
class IAnimationBinding;
struct BoundCurve {
    Object* target = nullptr;
    int boundIndex = -1;
    int propertyID = -1;  // material properties: the whole property ID
    int boundType = 0;
    const IAnimationBinding* binding = nullptr;
};

// A generic binding bound to its target. kind: 0 unbound, 5 float field,
// 6 bool byte, 7 game-object active state, 9 script object-reference field,
// 20-24 custom binding type (value then holds the binding's bound index).
struct BoundValue {
    void* value = nullptr;
    int32_t kind = 0;
    const IAnimationBinding* binding = nullptr;
    Object* target = nullptr;
    int32_t propertyID = -1;  // custom bindings: what they keep besides the index

    // The custom-binding view of this value.
    BoundCurve AsBoundCurve() const {
        BoundCurve curve;
        curve.target = target;
        curve.boundIndex = int(reinterpret_cast<intptr_t>(value));
        curve.propertyID = propertyID;
        curve.boundType = kind;
        curve.binding = binding;
        return curve;
    }
};

// A custom property binding of the animation system, in slot order. Bound
// types: 100001 a bool-like value, 100002 a float value, a class ID an object
// reference, -1 unbound.
class IAnimationBinding {
public:
    static constexpr int kBoundBool = 100001;
    static constexpr int kBoundFloat = 100002;

    virtual float GetFloatValue(const BoundCurve& curve) const = 0;
    virtual void SetFloatValue(const BoundCurve& curve, float value) const = 0;
    virtual void SetPPtrValue(const BoundCurve& curve, int instanceID) const = 0;
    virtual int GetPPtrValue(const BoundCurve& curve) const = 0;
    virtual bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& out) const = 0;
    // Fills the curve's bound index; answers its bound type or -1.
    virtual int BindValue(Object& target, const GenericBinding& binding, BoundCurve& out) const = 0;
    virtual std::string SerializedPropertyPathToCurveAttribute(Object& target, const char* path) const;
    virtual std::string CurveAttributeToSerializedPath(int boundIndex) const;

protected:
    ~IAnimationBinding() = default;
};

// The process-wide table of custom bindings: (class ID, custom type) pairs in
// registration order, and one binding per custom type (types below 25). The
// animation module creates the property tables behind it at start-up
// (IsCreated); registrations are kept whether or not it runs.
class AnimationBindingRegistry {
public:
    static constexpr int kMaxCustomTypes = 25;

    // A later registration of the same type replaces the binding.
    void RegisterBinding(int classID, int customType, IAnimationBinding* binding);
    // Forgets the type's binding and its pairs.
    void UnregisterBinding(int customType);
    // Null for a type without binding.
    IAnimationBinding* GetBinding(int customType) const;
    const std::vector<std::pair<int, int>>& GetRegistrations() const { return m_Registrations; }

    // Set by the animation module's start-up and shut-down.
    bool IsCreated() const { return m_Created; }
    void SetCreated(bool created) { m_Created = created; }
    // The CRC-32 of "m_IsActive".
    uint32_t GetActiveStateHash() const { return m_ActiveStateHash; }
    void SetActiveStateHash(uint32_t hash) { m_ActiveStateHash = hash; }

private:
    std::vector<std::pair<int, int>> m_Registrations;
    IAnimationBinding* m_Bindings[kMaxCustomTypes] = {};
    uint32_t m_ActiveStateHash = 0;
    bool m_Created = false;
};
AnimationBindingRegistry& GetAnimationBindingRegistry();

// Custom binding types.
enum : int {
    kBindingBlendShape = 20,
    kBindingRendererMaterialSlot = 21,
    kBindingRendererMaterialProperty = 22,
    kBindingSpriteRendererSprite = 23,
    kBindingScriptBehaviourEnabled = 24,
};

// ScriptBehaviour (114): the enabled flag (type 24), float curves on
// "m_Enabled". Called by the script component's class initialisation.
void RegisterScriptBehaviourAnimationBinding();
void UnregisterScriptBehaviourAnimationBinding();
// The registered binding object of type 24 (a stateless singleton).
const IAnimationBinding& GetScriptBehaviourAnimationBinding();

// CRC-32 (reflected, initial all ones, final inversion) of the bytes; 0 for "".
uint32_t AnimationNameHash(const std::string& text);
