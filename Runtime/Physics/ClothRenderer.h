#pragma once
#include <cstdint>

#include "Runtime/Graphics/Renderer.h"

class VBO;

namespace Orvan {
class InteractiveCloth;
}

// Draws the InteractiveCloth of its game object (class 161) from a dynamic
// vertex buffer with an identity world matrix (the cloth's positions are in
// world space), and pauses the cloth while out of every view when asked.
class ClothRenderer : public Renderer {
    ORVAN_DECLARE_OBJECT_CLASS(ClothRenderer, Renderer)
    ORVAN_DECLARE_TRANSFER

public:
    ClothRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ClothRenderer() override;

    void OnAfterLoad(int mode) override;
    void Reset() override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    void SetPauseWhenNotVisible(bool pause) { m_PauseWhenNotVisible = pause; }
    uint32_t GetWrittenChannels() const { return m_WrittenChannels; }
    uint32_t GetMissingChannels() const { return m_MissingChannels; }
    bool GetPausedByRenderer() const { return m_PausedByRenderer; }
    const AABB& GetClothBounds() const { return m_ClothBounds; }
    VBO* GetVBO() const { return m_VBO; }

    // The cloth's latest results into the renderer's box (and the cloth's render arrays).
    void SyncFromCloth();
    void RebuildVertexBuffer(uint32_t requested);

private:
    Orvan::InteractiveCloth* FindCloth() const;

    bool m_PauseWhenNotVisible = true;
    VBO* m_VBO = nullptr;
    uint32_t m_WrittenChannels = 0;
    uint32_t m_MissingChannels = 0;
    AABB m_ClothBounds;
    bool m_PausedByRenderer = false;
    bool m_ClothBoundsDirty = true;
};
