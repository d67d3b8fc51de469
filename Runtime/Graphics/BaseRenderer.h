#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/MaterialServices.h"

class ChannelAssigns;
class MaterialPropertyBlock;

// What kind of drawable a BaseRenderer is; the batching code reads it.
enum RendererType : uint8_t {
    kRendererUnknown = 0,
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererSprite = 4,
    kRendererLegacyParticle = 5,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererIntermediate = 9,  // the mesh intermediate renderers and those derived from them
};

// Lightmap index values with a meaning of their own.
enum : uint8_t {
    kLightmapIndexNotForRendering = 254,
    kLightmapIndexNone = 255,
};

// The per-renderer record culling copies into each visible node.
struct TransformInfo {
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    float invScale = 1.f;  // 1 / uniform scale
    // Bits 0-1 the normal-scaling mode, bit 2 an odd negative scale.
    int transformType = 0;

    TransformInfo() { worldMatrix.SetIdentity(); }
};

// How culling and the render loops see anything that draws: the renderer
// components and the one-frame intermediate renderers. It holds what the
// loops read directly (lightmap, shadow flags, transform info, sorting word,
// custom property block) and the operations they call. Main thread only.
class BaseRenderer {
public:
    explicit BaseRenderer(RendererType type);
    virtual ~BaseRenderer();
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // The virtual operations the loops call, in slot order.
    virtual void Render(int subsetIndex, const ChannelAssigns& channels) = 0;
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible();
    virtual void RendererBecameInvisible();
    virtual int GetLayer() const = 0;
    virtual float GetSortingFudge() const;
    virtual int GetMaterialCount() const = 0;
    virtual PPtr<Material> GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const;
    // 0 when not statically batched.
    virtual int GetStaticBatchIndex() const;
    virtual int GetMeshID() const;
    virtual uint16_t GetDistanceSortingOrder() const;
    // The culling scene moved this renderer's node to another index.
    virtual void SetSceneHandle(int handle);

    RendererType GetRendererType() const { return RendererType(m_RendererType); }

    // The material of a slot, as the material services resolve the slot's
    // ID, resolved once a frame: asked again in the same frame, the material
    // found first is taken while the slot names the same ID and no object has
    // left the object map since. Slots past the first four resolve each time.
    Material* GetResolvedMaterial(int slot) const;
    // Starts a frame of GetResolvedMaterial (before the frame's cameras).
    static void BeginResolvedMaterialsFrame();

    // Refreshes the transform info first when either dirty flag is set.
    const AABB& GetWorldAABB();
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }
    TransformInfo& GetWritableTransformInfo() { return m_TransformInfo; }
    bool IsTransformDirty() const { return m_TransformDirty; }
    bool IsBoundsDirty() const { return m_BoundsDirty; }
    void SetTransformDirty(bool dirty) { m_TransformDirty = dirty; }
    void SetBoundsDirty(bool dirty) { m_BoundsDirty = dirty; }
    void ClearDirtyFlags() { m_TransformDirty = m_BoundsDirty = false; }

    // --- Lightmap
    uint8_t GetLightmapIndex() const { return m_LightmapIndex; }
    // -1 for none.
    int GetLightmapIndexInt() const { return m_LightmapIndex == kLightmapIndexNone ? -1 : int(m_LightmapIndex); }
    // -1 stores none; 0..255 as given; anything else stores none and logs.
    void SetLightmapIndexInt(int index);
    bool IsLightmappedForRendering() const { return m_LightmapIndex < kLightmapIndexNotForRendering; }
    bool IsLightmapped() const { return m_LightmapIndex != kLightmapIndexNone; }
    const Vector4f& GetLightmapST() const { return m_LightmapST; }
    void SetLightmapST(const Vector4f& st) { m_LightmapST = st; }

    // --- Shadows, visibility, deferred-path mark
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool casts) { m_CastShadows = casts; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool receives) { m_ReceiveShadows = receives; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }
    // Some material has no deferred pass: drawn by the forward loop on the
    // deferred path.
    bool HasNonDeferredMaterial() const { return m_HasNonDeferredMaterial; }
    void SetHasNonDeferredMaterial(bool value) { m_HasNonDeferredMaterial = value; }

    // --- Custom properties
    // Not owned; null for none. The owner recomputes the hash when the
    // block changes.
    const MaterialPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    void SetCustomProperties(const MaterialPropertyBlock* block) { m_CustomProperties = block; }
    // MurmurHash2A over every float of the block; 0 without a block.
    void UpdateCustomPropertiesHash();
    uint32_t GetCustomPropertiesHash() const { return m_CustomPropertiesHash; }
    // Writes the block's properties that the subshader declares into the
    // material, by shape: 1x1 a float, 1x4 a colour, 4x4 a matrix.
    void ApplyCustomProperties(Material& material, Shader* shader, int subShaderIndex) const;

    // --- Sorting: (sorting order << 16) | (sorting layer value & 0xFFFF)
    int32_t GetSortingWord() const { return m_SortingWord; }
    void SetSortingWord(int32_t word) { m_SortingWord = word; }
    int16_t GetSortingLayerValue() const { return int16_t(m_SortingWord & 0xFFFF); }
    int16_t GetSortingOrder() const { return int16_t(uint32_t(m_SortingWord) >> 16); }

protected:
    Vector4f m_LightmapST{1.f, 1.f, 0.f, 0.f};
    uint8_t m_RendererType;
    uint8_t m_LightmapIndex = kLightmapIndexNone;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_IsVisibleInScene = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    bool m_HasNonDeferredMaterial = false;
    TransformInfo m_TransformInfo;
    const MaterialPropertyBlock* m_CustomProperties = nullptr;
    uint32_t m_CustomPropertiesHash = 0;
    int32_t m_SortingWord = 0;

private:
    static constexpr int kResolvedSlots = 4;
    struct ResolvedMaterials {
        uint32_t frame = 0;         // 0: none this frame
        uint32_t unregistered = 0;  // the object map's departures when resolved
        uint32_t known = 0;         // a bit for each slot resolved
        int32_t ids[kResolvedSlots] = {};
        Material* materials[kResolvedSlots] = {};
    };
    mutable ResolvedMaterials m_Resolved;
};
