#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/VBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceArgs.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Threaded/ClientDeviceObjects.h"

class VBO;
// The cell that holds a client buffer's real buffer: written by the worker
// (release) when it replays the creation, read by the main thread (acquire).
using GfxBufferCell = std::atomic<VBO*>;
class GpuProgram;
class GpuProgramParameters;
class CreateGpuProgramOutput;
struct ClientTextureCombiners;

// The payloads of the commands the client writes by hand, as function types
// read by both sides (gfxstream::Signature). Cells are the 8-byte slots
// that hold a client buffer's real buffer.
namespace GfxCommandPayload {

// The 56-byte target record of SetRenderTargets.
struct TargetRecord {
    ClientRenderSurface* colors[4];
    ClientRenderSurface* depth;
    int32_t count;
    int32_t mipLevel;
    int32_t face;
};
static_assert(sizeof(TargetRecord) == 56);

// The 120-byte program table of SetShadersMainThread: six programs, six
// parameter layouts and the size of each stage's values that follow.
struct ProgramTable {
    GpuProgram* programs[kShaderTypeCount];
    const GpuProgramParameters* params[kShaderTypeCount];
    int32_t valueSizes[kShaderTypeCount];
};
static_assert(sizeof(ProgramTable) == 120);

using CreateBlendState = void(ClientBlendState*);
using CreateDepthState = void(ClientDepthState*);
using CreateStencilState = void(ClientStencilState*);
using CreateRasterState = void(ClientRasterState*);
using SetBlendState = void(const ClientBlendState*, float);
using SetDepthState = void(const ClientDepthState*);
using SetStencilState = void(const ClientStencilState*, int);
using SetRasterState = void(const ClientRasterState*);
using SetInvertProjectionMatrix = void(bool);
using SetLight = void(int, const GfxVertexLight&);
using SetMaterialProperties = void(GfxBulkArg records, GfxBulkArg values);
using CreateGpuProgram = void(const char* source, CreateGpuProgramOutput* output, GpuProgram** result);
using PrepareProgramFogVariant = void(GpuProgram* program, int fogMode);
using Combiners = void(ClientTextureCombiners*);
// Colour and depth surfaces alike; depth (the slice count) is 1 for a depth surface.
using CreateColorSurface = void(ClientRenderSurface*, TextureID, int width, int height, int samples, int depth,
                                int dimension, int format, uint32_t flags);
using Surface = void(ClientRenderSurface*);
using TwoSurfaces = void(ClientRenderSurface*, ClientRenderSurface*);
using SetRenderTargets = void(const TargetRecord&);
using SetRenderTargetsWithFlags = void(const TargetRecord&, uint32_t flags);
using SetSurfaceFlags = void(ClientRenderSurface*, uint32_t flags, uint32_t keepFlags);
using GrabIntoRenderTexture = void(ClientRenderSurface*, int x, int y, int width, int height);
using PresentFrame = void(uint8_t signal, uint8_t hasTarget, int32_t presentCount, void* target);
using Cell = void(GfxBufferCell*);
using EndStaticBatching = void(GfxBufferCell*, const Matrix4x4f&, int transformType);
using VBOUpdateVertexData = void(GfxBufferCell*, const VertexUploadData&, GfxBulkArg bytes);
using VBOUpdateIndexData = void(GfxBufferCell*, uint32_t count, uint32_t topologyMask, GfxBulkArg indices);
using VBODraw = void(GfxBufferCell*, const ChannelAssigns&, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                     uint32_t firstVertex, uint32_t vertexCount);
using VBODrawCustomIndexed = void(GfxBufferCell*, const ChannelAssigns&, uint32_t indexCount, int topology,
                                  uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t drawVertexCount,
                                  GfxBulkArg indices);
using VBOUnmapVertexStream = void(GfxBufferCell*, uint32_t stream, GfxBulkArg bytes);
using VBOSetVertexStreamMode = void(GfxBufferCell*, uint32_t stream, uint32_t mode);
using VBOSetIndicesDynamic = void(GfxBufferCell*, bool dynamic);
using DynamicVBOChunk = void(uint32_t channelMask, uint32_t stride, uint32_t vertexCount, uint32_t indexCount,
                             int topology, GfxBulkArg vertices, GfxBulkArg indices);
using DynamicVBODrawChunk = void(const ChannelAssigns&);

}  // namespace GfxCommandPayload

// A combiner set of the client: the real device's handle and copies of the
// stage descriptions.
struct ClientTextureCombiners {
    TextureCombinersHandle real;
    int count = 0;
    TextureCombinerStage* stages = nullptr;
};
