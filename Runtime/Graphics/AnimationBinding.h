#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Objects/PPtr.h"

class Object;
class Material;

// What the animation system keeps of one curve before it is bound: the
// attribute word a custom binding makes from the curve's attribute text.
struct GenericBinding {
    uint32_t path = 0;       // hash of the transform path
    uint32_t attribute = 0;  // the custom binding's key
    int classID = 0;
    int customType = 0;
    bool isPPtrCurve = false;
};

// A curve bound to an object: the target, the bound index the binding chose
// and the binding that reads and writes the value.
class IAnimationBinding;
struct BoundCurve {
    Object* target = nullptr;
    int boundIndex = -1;
    int propertyID = -1;  // material properties: the whole property ID
    int boundType = 0;
    const IAnimationBinding* binding = nullptr;
};

// A custom property binding of the animation system, in slot order. Bound
// types: 100002 a float value, a class ID an object reference, -1 unbound.
class IAnimationBinding {
public:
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
// registration order, and one binding per custom type.
class AnimationBindingRegistry {
public:
    static constexpr int kMaxCustomTypes = 32;

    void RegisterBinding(int classID, int customType, IAnimationBinding* binding);
    // Forgets the type's binding and its pairs.
    void UnregisterBinding(int customType);
    // Null for a type without binding.
    IAnimationBinding* GetBinding(int customType) const;
    const std::vector<std::pair<int, int>>& GetRegistrations() const { return m_Registrations; }

private:
    std::vector<std::pair<int, int>> m_Registrations;
    IAnimationBinding* m_Bindings[kMaxCustomTypes] = {};
};
AnimationBindingRegistry& GetAnimationBindingRegistry();

// Custom binding types.
enum : int {
    kBindingBlendShape = 20,
    kBindingRendererMaterialSlot = 21,
    kBindingRendererMaterialProperty = 22,
    kBindingSpriteRendererSprite = 23,
};

// CRC-32 (reflected, initial all ones, final inversion) of the bytes.
uint32_t AnimationNameHash(const std::string& text);

// Reads a material's property for the material binding when the renderer's
// block has none: a float (kind 2) or a colour/vector; false when the
// material lacks it. Installed by the shader system; until then materials
// read nothing.
using MaterialPropertyReader = bool (*)(Material& material, int propertyID, bool isFloat, float out[4]);
void SetMaterialPropertyReader(MaterialPropertyReader reader);

// Renderer (25): material slots (type 21) and shader properties (type 22).
void RegisterRendererAnimationBindings();
void UnregisterRendererAnimationBindings();
// SkinnedMeshRenderer (137): blend-shape weights (type 20).
void RegisterBlendShapeAnimationBinding();
void UnregisterBlendShapeAnimationBinding();
