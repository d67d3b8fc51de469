#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class IntermediateRenderer;
class Texture2D;

// A sprite vertex as stored: only the position is serialized; the texture
// coordinates are derived from the texture after loading.
struct SerializedSpriteVertex : SpriteVertex {
    SerializedSpriteVertex() : SpriteVertex{{0.f, 0.f, 0.f}, {0.f, 0.f}} {}

    static const char* GetTypeString() { return "SpriteVertex"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        Vector3f pos(position[0], position[1], position[2]);
        transfer.Transfer(pos, "pos");
        position[0] = pos.x;
        position[1] = pos.y;
        position[2] = pos.z;
    }
};
static_assert(sizeof(SerializedSpriteVertex) == sizeof(SpriteVertex));

// Bits of SpriteRenderData::settingsRaw the engine reads.
enum : uint32_t {
    kSpritePackingMask = 3,         // bits 0-1: value 1 is a tight (non-rectangle) packing
    kSpritePackingTight = 1,
    kSpriteUVsFromPositions = 0x80,  // bit 7: texture coordinates computed at load
};

// The sprite's mesh and its mapping into the texture.
struct SpriteRenderData {
    PPtr<Texture2D> texture;
    DynamicArray<SerializedSpriteVertex> vertices{kMemSprites};
    DynamicArray<uint16_t> indices{kMemSprites};
    Rectf textureRect;
    Vector2f textureRectOffset{0.f, 0.f};
    uint32_t settingsRaw = 0;
    // u = (pos.x * x + y) / width, v = (pos.y * z + w) / height.
    Vector4f uvTransform{1.f, 0.f, 1.f, 0.f};
    bool uvsDirty = true;  // not stored

    static const char* GetTypeString() { return "SpriteRenderData"; }
    static constexpr size_t kMinSerializedByteSize = 8 + 4 + 4 + 16 + 8 + 4 + 16;
    static constexpr bool kMightContainPPtr = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Computes the vertices' texture coordinates once after loading (see
    // the settingsRaw bits); without a texture they stay dirty.
    void UpdateUVs();
    const SpriteVertex* GetVertexData() const { return vertices.data(); }
};

// A rectangle of a Texture2D with a small indexed triangle mesh around its
// pivot, in world units. Loaded from data; only the vertices' texture
// coordinates are computed at run time. Main thread only.
class Sprite : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(Sprite, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    Sprite(MemoryLabel label, ObjectCreationMode mode);
    // Waits for the last batch that copied the geometry, then tells its
    // one-frame renderers that it goes.
    ~Sprite() override;

    // Checks the loaded indices against the vertices (a sprite whose
    // indices do not form whole triangles of its vertices keeps none), then
    // computes the texture coordinates.
    void OnAfterLoad(int mode) override;

    SpriteRenderData& GetRenderData() { return m_RD; }
    const SpriteRenderData& GetRenderData() const { return m_RD; }

    // Local bounds of the rectangle around the pivot moved by offset, with a
    // depth extent of 0.1.
    AABB GetBounds(const Vector2f& offset = Vector2f(0.f, 0.f)) const;
    // (left, bottom, right, top) in pixels.
    Vector4f GetPadding() const;
    // (uMin, vMin, uMax, vMax); (0, 0, 1, 1) without a texture.
    Vector4f GetOuterUV() const;
    Vector4f GetInnerUV() const;
    // (border left + right, border bottom + top).
    Vector2f GetMinSize() const;
    // The script getter's message when textureRect is not valid (a tightly
    // packed sprite); null when it is.
    const char* GetTextureRectError() const;

    const Rectf& GetRect() const { return m_Rect; }
    void SetRect(const Rectf& rect) { m_Rect = rect; }
    const Vector2f& GetOffset() const { return m_Offset; }
    void SetOffset(const Vector2f& offset) { m_Offset = offset; }
    const Vector4f& GetBorder() const { return m_Border; }
    void SetBorder(const Vector4f& border) { m_Border = border; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    void SetPixelsToUnits(float pixelsToUnits) { m_PixelsToUnits = pixelsToUnits; }
    uint32_t GetExtrude() const { return m_Extrude; }

    // Written by the batched draw that copies the geometry.
    void SetRenderFence(uint32_t fence) {
        m_RenderFence = fence;
        m_RenderFencePending = true;
    }
    uint32_t GetRenderFence() const { return m_RenderFence; }
    bool IsRenderFencePending() const { return m_RenderFencePending; }

    List<IntermediateRenderer>& GetIntermediateUsers() { return m_IntermediateUsers; }

    // Sets uvsDirty on every loaded sprite (after textures were reloaded or
    // the texture limit changed).
    static void MarkAllSpriteUVsDirty();

private:
    void ValidateIndices();

    Rectf m_Rect;
    Vector2f m_Offset{0.f, 0.f};
    Vector4f m_Border{0.f, 0.f, 0.f, 0.f};
    SpriteRenderData m_RD;
    float m_PixelsToUnits = 100.f;
    uint32_t m_Extrude = 0;
    uint32_t m_RenderFence = 0;
    bool m_RenderFencePending = false;
    List<IntermediateRenderer> m_IntermediateUsers;
};
