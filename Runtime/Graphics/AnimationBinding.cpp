#include "Runtime/Graphics/AnimationBinding.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Web/CRC32.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"

namespace {

constexpr uint32_t kHashMask = 0x0FFFFFFFu;
constexpr const char kMaterialSlotPrefix[] = "m_Materials.Array.data[";
constexpr const char kMaterialPrefix[] = "material.";
constexpr const char kBlendShapePrefix[] = "blendShape.";
constexpr const char kBlendShapeWeightsPrefix[] = "m_BlendShapeWeights.Array.data[";

enum PropertyKind : uint32_t { kKindVector = 0, kKindColor = 1, kKindFloat = 2 };

MaterialPropertyReader s_MaterialReader = nullptr;

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Leading white space, an optional sign, then digits; no digits read as 0.
long ParseDecimal(const char* text) {
    while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long value = 0;
    while (*text >= '0' && *text <= '9') {
        value = value * 10 + (*text++ - '0');
        if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
    }
    return negative ? -value : value;
}

// --- Material slots

class RendererAnimationBinding final : public IAnimationBinding {
public:
    float GetFloatValue(const BoundCurve&) const override { return 0.f; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetPPtrValue(const BoundCurve& curve, int instanceID) const override {
        auto* renderer = dynamic_cast<Renderer*>(curve.target);
        if (!renderer || curve.boundIndex < 0 || curve.boundIndex >= renderer->GetMaterialCount()) return;
        renderer->SetMaterialAt(PPtr<Material>(instanceID), curve.boundIndex);
    }
    int GetPPtrValue(const BoundCurve& curve) const override {
        auto* renderer = dynamic_cast<Renderer*>(curve.target);
        if (!renderer || curve.boundIndex < 0 || curve.boundIndex >= renderer->GetMaterialCount()) return 0;
        return renderer->GetMaterial(curve.boundIndex).GetInstanceID();
    }
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& out) const override {
        const size_t open = attribute.find('[');
        if (!isPPtrCurve || open == std::string::npos || attribute.find(']') == std::string::npos ||
            !StartsWith(attribute, kMaterialSlotPrefix))
            return false;
        const long slot = ParseDecimal(attribute.c_str() + open + 1);
        if (slot == -1) return false;
        out.attribute = uint32_t(slot);
        return true;
    }
    int BindValue(Object&, const GenericBinding& binding, BoundCurve& out) const override {
        out.boundIndex = int(binding.attribute);
        return 21;
    }
};

// --- Shader properties, written into the renderer's own block

class RendererMaterialAnimationBinding final : public IAnimationBinding {
public:
    float GetFloatValue(const BoundCurve& curve) const override {
        auto* renderer = dynamic_cast<Renderer*>(curve.target);
        if (!renderer || curve.propertyID == -1) return 0.f;
        const uint32_t kind = Kind(curve), component = Component(curve);
        if (const MaterialPropertyBlock* block = renderer->GetCustomProperties()) {
            if (kind == kKindFloat) {
                if (const float* f = block->GetFloat(curve.propertyID)) return *f;
            } else if (kind == kKindColor) {
                ColorRGBAf color;
                if (block->GetColor(curve.propertyID, color)) {
                    const float values[4] = {color.r, color.g, color.b, color.a};
                    return values[component];
                }
            } else if (const float* v = block->GetVector(curve.propertyID)) {
                return v[component];
            }
        }
        if (!s_MaterialReader) return 0.f;
        for (int slot = 0; slot < renderer->GetMaterialCount(); ++slot) {
            Material* material = GetMaterialServices().ResolveMaterial(renderer->GetMaterial(slot).GetInstanceID());
            float values[4] = {0, 0, 0, 0};
            if (material && s_MaterialReader(*material, curve.propertyID, kind == kKindFloat, values))
                return kind == kKindFloat ? values[0] : values[component];
        }
        return 0.f;
    }
    void SetFloatValue(const BoundCurve& curve, float value) const override {
        auto* renderer = dynamic_cast<Renderer*>(curve.target);
        if (!renderer || curve.propertyID == -1) return;
        MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
        const uint32_t kind = Kind(curve);
        if (kind == kKindFloat)
            block.ReplacePropertyFloat(curve.propertyID, value);
        else if (kind == kKindColor)
            block.ReplacePartialFloatColorProperty(curve.propertyID, 4, int(Component(curve)), value);
        else
            block.ReplacePartialFloatProperty(curve.propertyID, 4, int(Component(curve)), value);
        renderer->UpdateCustomPropertiesHash();
    }
    void SetPPtrValue(const BoundCurve&, int) const override {}
    int GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& out) const override {
        if (isPPtrCurve || !StartsWith(attribute, kMaterialPrefix)) return false;
        const std::string rest = attribute.substr(std::strlen(kMaterialPrefix));
        const size_t dot = rest.find('.');
        const std::string name = rest.substr(0, dot);
        uint32_t kind = kKindFloat, component = 0;
        if (dot != std::string::npos) {
            const std::string suffix = rest.substr(dot + 1);
            if (suffix.size() != 1) return false;
            static const char kVector[] = "xyzw", kColor[] = "rgba";
            if (const char* v = std::strchr(kVector, suffix[0]); v && *v) {
                kind = kKindVector;
                component = uint32_t(v - kVector);
            } else if (const char* c = std::strchr(kColor, suffix[0]); c && *c) {
                kind = kKindColor;
                component = uint32_t(c - kColor);
            } else {
                return false;
            }
        }
        FastPropertyName().Init(name.c_str());
        out.attribute = (FastPropertyName::HashName(name.c_str()) & kHashMask) | (component << 28) | (kind << 30);
        return true;
    }
    int BindValue(Object&, const GenericBinding& binding, BoundCurve& out) const override {
        const int id = FastPropertyName::FindByHash(binding.attribute & kHashMask);
        out.propertyID = id;
        out.boundIndex = int((uint32_t(id) & kHashMask) | (binding.attribute & ~kHashMask));
        return kBoundFloat;
    }

private:
    static uint32_t Kind(const BoundCurve& curve) { return (uint32_t(curve.boundIndex) >> 30) & 3u; }
    static uint32_t Component(const BoundCurve& curve) { return (uint32_t(curve.boundIndex) >> 28) & 3u; }
};

// --- Blend-shape weights of a skinned renderer

class BlendshapePropertyBinding final : public IAnimationBinding {
public:
    float GetFloatValue(const BoundCurve& curve) const override {
        auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(curve.target);
        return renderer ? renderer->GetBlendShapeWeight(uint32_t(curve.boundIndex)) : 0.f;
    }
    void SetFloatValue(const BoundCurve& curve, float value) const override {
        if (auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(curve.target))
            renderer->SetBlendShapeWeight(uint32_t(curve.boundIndex), value);
    }
    void SetPPtrValue(const BoundCurve&, int) const override {}
    int GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& out) const override {
        if (isPPtrCurve || !StartsWith(attribute, kBlendShapePrefix)) return false;
        out.attribute = AnimationNameHash(attribute.substr(std::strlen(kBlendShapePrefix)));
        return true;
    }
    int BindValue(Object& target, const GenericBinding& binding, BoundCurve& out) const override {
        auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(&target);
        Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
        if (!mesh) return -1;
        const int channel = mesh->GetBlendShapeData().FindChannelByNameHash(binding.attribute);
        if (channel < 0) return -1;
        out.boundIndex = channel;
        return kBoundFloat;
    }
    std::string SerializedPropertyPathToCurveAttribute(Object& target, const char* path) const override {
        if (!path || std::strncmp(path, kBlendShapeWeightsPrefix, std::strlen(kBlendShapeWeightsPrefix)) != 0)
            return std::string();
        auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(&target);
        Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
        if (!mesh) return std::string();
        const long n = ParseDecimal(path + std::strlen(kBlendShapeWeightsPrefix));
        const BlendShapeData& shapes = mesh->GetBlendShapeData();
        if (n >= long(shapes.channels.size())) return std::string();
        return kBlendShapePrefix + shapes.GetChannelName(int(n));
    }
    std::string CurveAttributeToSerializedPath(int boundIndex) const override {
        return kBlendShapeWeightsPrefix + std::to_string(boundIndex) + "]";
    }
};

RendererAnimationBinding* s_SlotBinding = nullptr;
RendererMaterialAnimationBinding* s_PropertyBinding = nullptr;
BlendshapePropertyBinding* s_BlendShapeBinding = nullptr;

}  // namespace

void SetMaterialPropertyReader(MaterialPropertyReader reader) { s_MaterialReader = reader; }

void RegisterRendererAnimationBindings() {
    if (!s_SlotBinding) s_SlotBinding = ORVAN_NEW(RendererAnimationBinding, kMemAnimation);
    if (!s_PropertyBinding) s_PropertyBinding = ORVAN_NEW(RendererMaterialAnimationBinding, kMemAnimation);
    GetAnimationBindingRegistry().RegisterBinding(kClassRenderer, kBindingRendererMaterialSlot, s_SlotBinding);
    GetAnimationBindingRegistry().RegisterBinding(kClassRenderer, kBindingRendererMaterialProperty, s_PropertyBinding);
}

void UnregisterRendererAnimationBindings() {
    GetAnimationBindingRegistry().UnregisterBinding(kBindingRendererMaterialSlot);
    GetAnimationBindingRegistry().UnregisterBinding(kBindingRendererMaterialProperty);
    if (s_SlotBinding) ORVAN_DELETE(s_SlotBinding, kMemAnimation);
    if (s_PropertyBinding) ORVAN_DELETE(s_PropertyBinding, kMemAnimation);
    s_SlotBinding = nullptr;
    s_PropertyBinding = nullptr;
}

void RegisterBlendShapeAnimationBinding() {
    if (!s_BlendShapeBinding) s_BlendShapeBinding = ORVAN_NEW(BlendshapePropertyBinding, kMemAnimation);
    GetAnimationBindingRegistry().RegisterBinding(kClassSkinnedMeshRenderer, kBindingBlendShape, s_BlendShapeBinding);
}

void UnregisterBlendShapeAnimationBinding() {
    GetAnimationBindingRegistry().UnregisterBinding(kBindingBlendShape);
    if (s_BlendShapeBinding) ORVAN_DELETE(s_BlendShapeBinding, kMemAnimation);
    s_BlendShapeBinding = nullptr;
}
