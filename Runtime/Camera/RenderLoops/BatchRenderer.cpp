#include "Runtime/Camera/RenderLoops/BatchRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BaseRenderer.h"

namespace {
int s_FlushCount = 0;

bool IsBatchable(int type) { return type == kRendererMesh || type == kRendererSprite || type == kRendererParticleSystem; }
}  // namespace

int BatchRenderer::GetFlushCount() { return s_FlushCount; }
void BatchRenderer::ResetFlushCount() { s_FlushCount = 0; }

void BatchRenderer::DrawOne(const Draw& draw, const ChannelAssigns& channels) {
    if (IsGfxDevicePresent()) GetGfxDevice().SetWorldMatrixAndType(draw.matrix.GetPtr(), draw.transformType);
    draw.renderer->Render(draw.subsetIndex, channels);
}

void BatchRenderer::Add(BaseRenderer* renderer, int subsetIndex, const ChannelAssigns* channels,
                        const Matrix4x4f& matrix, int transformType) {
    const int type = renderer->GetRendererType();
    if (channels != m_Channels || type != m_RendererType) Flush();
    const Draw draw{renderer, subsetIndex, matrix, transformType};
    if (!m_BatchingAllowed || !IsBatchable(type)) {
        ++s_FlushCount;
        DrawOne(draw, *channels);
        return;
    }
    m_Channels = channels;
    m_RendererType = type;
    m_Pending.push_back(draw);
}

void BatchRenderer::Flush() {
    if (m_Pending.empty()) return;
    ++s_FlushCount;
    // Emptied before drawing, so a draw that throws leaves nothing behind.
    DynamicArray<Draw> pending(m_Pending);
    m_Pending.Resize(0);
    const ChannelAssigns* channels = m_Channels;
    m_Channels = nullptr;
    m_RendererType = -1;
    for (const Draw& draw : pending) DrawOne(draw, *channels);
}
