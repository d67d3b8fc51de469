#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/AnimationBinding.h"
#include "Runtime/Graphics/BatchInstance.h"
#include "Runtime/Graphics/Renderer.h"

class Sprite;
class ChannelAssigns;

// Draws one sprite tinted with one colour. It keeps no mesh of its own:
// each draw streams the sprite's vertices into the device's dynamic buffer,
// alone or in batches of consecutive sprite renderers transformed into world
// space on the CPU. The sprite's texture reaches the shader through the
// renderer's property block ("_MainTex", "_MainTex_TexelSize"), so one
// material (by default the built-in "Sprites-Default.mat") serves all
// sprites. Main thread only.
class SpriteRenderer : public Renderer {
    ORVAN_DECLARE_OBJECT_CLASS(SpriteRenderer, Renderer)
    ORVAN_DECLARE_TRANSFER

public:
    // Most indices one batch holds.
    static constexpr uint32_t kMaxBatchIndices = 2048;

    SpriteRenderer(MemoryLabel label, ObjectCreationMode mode);

    void OnAfterLoad(int mode) override;
    // One material slot with the default sprite material (empty when it was
    // not found).
    void ResetToDefaults() override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    // The single draw: the sprite in its local space (the caller has set
    // the world matrix).
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    // A run of sprite renderers (every entry's renderer is one) in batches of
    // at most kMaxBatchIndices indices; only the first entry's property
    // block applies to a batch.
    static void RenderMultiple(const BatchInstance* instances, size_t count, const ChannelAssigns& channels);

    PPtr<Sprite> GetSprite() const { return m_Sprite; }
    // Marks the node and refreshes the texture properties when it changed.
    void SetSprite(PPtr<Sprite> sprite);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    // The colour as written into the vertices: converted to linear in linear
    // colour space, packed as bytes r, g, b, a.
    uint32_t GetDrawColor() const;

    // (0, 0) and null pointers without a sprite or without indices.
    void GetGeometrySize(int& indexCount, int& vertexCount) const;
    void GetGeometry(const SpriteVertex*& vertices, const uint16_t*& indices) const;

    // Sets "_MainTex" and "_MainTex_TexelSize" from the sprite's texture.
    void UpdateSpriteProperties();

    // Looks up the built-in "Sprites-Default.mat" (at the end of the engine's
    // graphics start-up).
    static void LoadDefaultMaterial();
    static PPtr<Material> GetDefaultMaterial();

    // The player's built-in resources; without one, a loaded material of the
    // name is looked for.
    using BuiltinResourceFinder = Object* (*)(int classID, const char* name);
    static void SetBuiltinResourceFinder(BuiltinResourceFinder finder);
    // The active colour space (1 linear); without one, gamma.
    using ColorSpaceFunction = int (*)();
    static void SetActiveColorSpaceFunction(ColorSpaceFunction function);

    static void InitializeClass();
    static void CleanupClass();

private:
    static void RenderBatch(const BatchInstance* instances, size_t count, uint32_t indexTotal, uint32_t vertexTotal,
                            const ChannelAssigns& channels);

    PPtr<Sprite> m_Sprite;
    ColorRGBAf m_Color{1.f, 1.f, 1.f, 1.f};
};

// Lets animation clips swap a sprite renderer's sprite (frame-by-frame
// animation): only "m_Sprite" (exact, case-sensitive) on an object-reference
// curve binds, to attribute 0, and the bound values are sprites (class 213).
// The one instance is made at class initialisation and listed in the
// animation binding registry under class 212 with binding type 23 until the
// class's clean-up.
class SpriteRendererAnimationBinding final : public IAnimationBinding {
public:
    static constexpr int kBoundClassID = 212;
    static constexpr int kCustomBindingType = kBindingSpriteRendererSprite;

    float GetFloatValue(const BoundCurve& curve) const override;
    void SetFloatValue(const BoundCurve& curve, float value) const override;
    void SetPPtrValue(const BoundCurve& curve, int instanceID) const override;
    int GetPPtrValue(const BoundCurve& curve) const override;
    // True, with attribute 0, for "m_Sprite" on an object-reference curve.
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, GenericBinding& out) const override;
    // The class of the objects the curve holds.
    int BindValue(Object& target, const GenericBinding& binding, BoundCurve& out) const override;

    // Made by SpriteRenderer::InitializeClass, freed at its clean-up.
    static const SpriteRendererAnimationBinding* Get();
};

// The channels a sprite draw writes: the pass's normal and tangent, always
// position, colour and first texture coordinates.
uint32_t GetSpriteChannelMask(const ChannelAssigns& channels);
