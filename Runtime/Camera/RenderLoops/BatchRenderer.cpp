#include "Runtime/Camera/RenderLoops/BatchRenderer.h"

#include <typeinfo>
#include <utility>

#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/SpriteRenderer.h"

namespace {
constexpr size_t kPendingCapacity = 128;
int s_FlushCount = 0;
BatchRenderer::ParticleHooks s_ParticleHooks;

bool IsBatchableType(int type) {
    return type == kRendererMesh || type == kRendererSprite || type == kRendererParticleSystem;
}

// Whether every queued draw's renderer is of the class whose many-object
// draw the type names (test doubles may report a type without being one).
// A renderer of exactly that class is known by its type alone; only others
// (derived classes, doubles) need the cast.
template <class T>
bool AllAre(const BatchInstance* draws, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const BaseRenderer* renderer = draws[i].renderer;
        if (!renderer) return false;
        if (typeid(*renderer) != typeid(T) && !dynamic_cast<const T*>(renderer)) return false;
    }
    return true;
}
}  // namespace

BatchRenderer::BatchRenderer(bool batchingAllowed) : m_BatchingAllowed(batchingAllowed) {
    m_Pending.Reserve(kPendingCapacity);
}

BatchRenderer::BatchRenderer(bool batchingAllowed, Arrays& kept) : m_BatchingAllowed(batchingAllowed), m_Kept(&kept) {
    kept.pending.Resize(0);
    kept.drawing.Resize(0);
    std::swap(m_Pending, kept.pending);
    std::swap(m_Drawing, kept.drawing);
    m_Pending.Reserve(kPendingCapacity);
}

BatchRenderer::~BatchRenderer() {
    if (!m_Kept) return;
    m_Pending.Resize(0);
    m_Drawing.Resize(0);
    std::swap(m_Kept->pending, m_Pending);
    std::swap(m_Kept->drawing, m_Drawing);
}

int BatchRenderer::GetFlushCount() { return s_FlushCount; }
void BatchRenderer::ResetFlushCount() { s_FlushCount = 0; }
void BatchRenderer::SetParticleHooks(const ParticleHooks& hooks) { s_ParticleHooks = hooks; }

void BatchRenderer::DrawOne(const BatchInstance& draw, const ChannelAssigns& channels) {
    if (IsGfxDevicePresent()) GetGfxDevice().SetWorldMatrixAndType(draw.matrix.GetPtr(), draw.transformType);
    draw.renderer->Render(draw.subsetIndex, channels);
}

void BatchRenderer::DrawMany(int rendererType, const BatchInstance* draws, size_t count,
                             const ChannelAssigns& channels) {
    if (IsGfxDevicePresent()) {
        if (rendererType == kRendererMesh && AllAre<MeshRenderer>(draws, count)) {
            MeshRenderer::RenderMultiple(draws, count, channels);
            return;
        }
        if (rendererType == kRendererSprite && AllAre<SpriteRenderer>(draws, count)) {
            SpriteRenderer::RenderMultiple(draws, count, channels);
            return;
        }
        if (rendererType == kRendererParticleSystem && s_ParticleHooks.renderMultiple) {
            s_ParticleHooks.renderMultiple(draws, count, channels);
            return;
        }
    }
    for (size_t i = 0; i < count; ++i) DrawOne(draws[i], channels);
}

void BatchRenderer::Add(BaseRenderer* renderer, int subsetIndex, const ChannelAssigns* channels,
                        const Matrix4x4f& matrix, int transformType) {
    const int type = renderer->GetRendererType();
    if (channels != m_Channels || type != m_RendererType) Flush();
    m_Channels = channels;
    m_RendererType = type;

    bool batchable = m_BatchingAllowed && IsBatchableType(type) && (channels->GetSourceMap() & kVertexPositionBit);
    if (batchable && type == kRendererParticleSystem && s_ParticleHooks.canBatch)
        batchable = s_ParticleHooks.canBatch(*renderer);
    if (batchable && IsGfxDevicePresent()) {
        const GfxDevice& device = GetGfxDevice();
        batchable = !device.AnyUnitNeedsTextureMatrix() && !device.AnyUnitNeedsTexGen();
    }
    BatchInstance draw;
    draw.matrix = matrix;
    draw.renderer = renderer;
    draw.subsetIndex = subsetIndex;
    draw.transformType = transformType;
    if (batchable) {
        m_Pending.push_back(draw);
        return;
    }
    // Whatever is queued goes first, so the order of draws is kept.
    if (!m_Pending.empty()) {
        Flush();
        m_Channels = channels;
        m_RendererType = type;
    }
    ++s_FlushCount;
    DrawOne(draw, *channels);
}

void BatchRenderer::Flush() {
    const ChannelAssigns* channels = m_Channels;
    const int type = m_RendererType;
    m_Channels = nullptr;
    m_RendererType = 0;
    if (m_Pending.empty()) return;
    ++s_FlushCount;
    // Emptied before drawing, so a draw that throws leaves nothing behind:
    // the queued draws change places with the spare array, whose storage
    // stays from one flush to the next (a flush made while this one draws
    // finds the spare array in use and takes a copy). The drawn records stay
    // readable until the flush after next.
    DynamicArray<BatchInstance> copy(kMemTempAlloc);
    DynamicArray<BatchInstance>* drawing = &copy;
    if (m_Drawing.empty()) {
        DynamicArray<BatchInstance> spare(std::move(m_Drawing));
        m_Drawing = std::move(m_Pending);
        m_Pending = std::move(spare);
        m_Pending.Reserve(kPendingCapacity);
        drawing = &m_Drawing;
    } else {
        copy = m_Pending;
        m_Pending.Resize(0);
    }
    struct Emptied {
        DynamicArray<BatchInstance>& array;
        ~Emptied() { array.Resize(0); }
    } emptied{*drawing};
    if (drawing->size() == 1)
        DrawOne((*drawing)[0], *channels);
    else
        DrawMany(type, drawing->data(), drawing->size(), *channels);
}
