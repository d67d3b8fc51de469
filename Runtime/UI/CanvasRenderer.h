#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/UI/CanvasRenderList.h"
#include "Runtime/UI/UIVertex.h"

class Material;
class Texture;

namespace UI {

class Canvas;

// Pending changes of a renderer, applied to its records when its canvas
// prepares its batches.
enum CanvasRendererDirty : uint16_t {
    kDirtyRect = 0x001,
    kDirtyMatrix = 0x002,
    kDirtyBounds = 0x004,
    kDirtyMaterial = 0x008,
    kDirtyMaskMode = 0x010,
    kDirtyVertices = 0x020,
    kDirtyColor = 0x040,
    kDirtyAlpha = 0x080,
    kDirtyOrder = 0x100,
    kDirtyUpdateWhileInactive = 0x200,
    kDirtyStructure = 0x400,
};

// One UI element's drawable state (vertices, colour, material, texture, mask
// flag). It draws nothing itself: its nearest canvas keeps a record of it
// (two for a mask) and batches the records.
class CanvasRenderer : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(CanvasRenderer, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    CanvasRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~CanvasRenderer() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;

    // Reallocates only when the count changes.
    void SetVertices(const UIVertex* vertices, int count);
    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetMaterial(Material* material, Texture* texture);
    void SetIsMask(bool mask);
    bool GetIsMask() const { return m_IsMask; }
    void Clear();
    // -1 when no canvas draws it.
    int GetAbsoluteDepth() const { return m_MainHandle.IsAttached() ? m_MainHandle.absoluteDepth : -1; }

    // Re-resolves the canvas; adds the main (or, with flags bit 2, the pop)
    // record when it is `canvas`. Returns the canvas found.
    Canvas* AttachToCanvas(Canvas* canvas, int flags);
    void ApplyChanges();
    void OnTransformChanged(int mask);
    void OnCanvasGroupChanged();

    uint16_t GetDirtyFlags() const { return m_DirtyFlags; }
    int GetVertexCount() const { return m_VertexCount; }
    const UIVertex* GetVertices() const { return m_Vertices; }
    int32_t GetMaterialID() const { return m_Material; }
    int32_t GetMaskMaterialID() const { return m_MaskMaterial; }
    int32_t GetUnmaskMaterialID() const { return m_UnmaskMaterial; }
    Canvas* GetCanvas() const { return m_Canvas; }
    void SetPixelCheckPending() { m_PixelCheckPending = true; }
    CanvasRenderHandle& GetMainHandle() { return m_MainHandle; }
    CanvasRenderHandle& GetPopHandle() { return m_PopHandle; }

    static void InitializeClass();
    static void CleanupClass();

private:
    void RecordChange();
    void CreateStencilMaterials();
    void DestroyStencilMaterials();
    void ApplyToRecord(CanvasRenderHandle& handle, bool pop, uint16_t bit);
    void MarkCanvasChainHierarchyDirty(Canvas* found);

    ColorRGBAf m_Color{1.f, 1.f, 1.f, 1.f};
    UIVertex* m_Vertices = nullptr;
    int32_t m_VertexCount = 0;
    int32_t m_Material = 0;
    int32_t m_MaskMaterial = 0;
    int32_t m_UnmaskMaterial = 0;
    int32_t m_Texture = 0;
    uint16_t m_DirtyFlags = 0;
    bool m_IsMask = false;
    Canvas* m_Canvas = nullptr;
    bool m_PixelCheckPending = false;
    CanvasRenderHandle m_MainHandle;
    CanvasRenderHandle m_PopHandle;
};

}  // namespace UI
