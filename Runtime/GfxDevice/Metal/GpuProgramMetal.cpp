#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

namespace {

std::atomic<uint64_t> s_NextSerial{1};

constexpr const char* kEntryPoint = "xlatMtlMain";
// The prefix and its line break ("metal_vs\n").
constexpr size_t kPrefixLength = 9;

bool InsertBefore(std::string& text, const char* marker, const std::string& insertion) {
    const size_t at = text.find(marker);
    if (at == std::string::npos) return false;
    text.insert(at, insertion);
    return true;
}

}  // namespace

// --- GpuProgramMetal

GpuProgramMetal::GpuProgramMetal(int stage, std::string source)
    : m_Stage(stage), m_Source(std::move(source)), m_Serial(s_NextSerial++) {
    m_ImplType = stage;
    m_Kind = 3;
}

GpuProgramMetal::~GpuProgramMetal() = default;

bool GpuProgramMetal::LoadFunction(const metal::LibraryPtr& library, const char* name, int index) {
    metal::FunctionPtr& slot = m_Functions[index & 3];
    slot = library ? library->newFunctionWithName(name) : nullptr;
    if (slot) return true;
    ConsolePrintf("Metal: Failed to get shader entry point '%s'\n", name);
    return false;
}

metal::FunctionPtr GpuProgramMetal::GetFunctionForFog(int fogMode) {
    if (fogMode < 1 || fogMode > 3) return m_Functions[0];
    if (m_Functions[fogMode]) return m_Functions[fogMode];
    if (m_FailedFogVariants & (1u << fogMode)) return m_Functions[0];
    return BuildFogVariant(fogMode);
}

metal::FunctionPtr GpuProgramMetal::BuildFogVariant(int fogMode) {
    std::string text = m_Source;
    const bool patched = m_Stage == 1 ? PatchMetalVertexFog(text, fogMode) : PatchMetalFragmentFog(text);
    bool built = false;
    if (patched && text.size() > kPrefixLength) {
        metal::LibraryPtr library = CompileMetalLibrary(text.substr(kPrefixLength));
        built = library && LoadFunction(library, kEntryPoint, fogMode);
    }
    if (!built) {
        m_Functions[fogMode & 3].reset();
        m_FailedFogVariants |= 1u << fogMode;
        return m_Functions[0];
    }
    return m_Functions[fogMode];
}

void GpuProgramMetal::ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* values) {
    MetalConstantBufferRing& ring = GetMetalConstantBufferRing();
    uint8_t* block = ring.StageBlock(m_Stage);
    const uint8_t* in = values;
    if (!in) return;
    // Values outside a constant buffer have no place on this device: their
    // records are passed over.
    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
        in += GpuProgramParameters::GetValueBytes(p);
    const auto& buffers = params.GetConstantBuffers();
    for (size_t cb = 0; cb < buffers.size(); ++cb) {
        for (const GpuProgramParameters::ValueParameter& p : buffers[cb].m_ValueParams) {
            const uint8_t* record = in;
            in += GpuProgramParameters::GetValueBytes(p);
            // Only the first buffer of a layout is bound on this device.
            if (cb != 0 || !block || p.m_Index < 0) continue;
            uint8_t* out = block + p.m_Index;
            if (p.m_RowCount == 1) {
                float v[4];
                std::memcpy(v, record, sizeof v);
                for (int c = 0; c < p.m_ColCount && c < 4; ++c) out += WriteMetalConstant(out, p.m_Type, v[c]);
            } else {
                float m[16] = {};
                int rows = 0;
                std::memcpy(&rows, record, sizeof rows);
                std::memcpy(m, record + 4, size_t(std::clamp(rows, 0, 4)) * 16);
                for (float f : m) out += WriteMetalConstant(out, p.m_Type == kShaderParamFloat ? 0 : 3, f);
            }
        }
    }
    GfxDevice& device = GetUnderlyingGfxDevice();
    for (const GpuProgramParameters::TextureParameter& t : params.GetTextureParams()) {
        TexEnvData data;
        std::memcpy(&data, in, sizeof data);
        in += kTexEnvValueBytes;
        const bool fragment = m_Stage == 2;
        device.SetTexture(fragment ? kShaderFragment : kShaderVertex, t.m_Index, t.m_SamplerIndex, data.textureID,
                          TextureDimension(data.GetDimension()), fragment ? data.mipBias : 0.f);
        if (fragment && t.m_Index >= 0 && t.m_Index < 8)
            device.SetTextureTransform(t.m_Index, TextureDimension(data.GetDimension()), data.GetTexGen(),
                                       data.IsIdentityMatrix(), data.matrix.GetPtr());
    }
}

// --- Creation

metal::LibraryPtr CompileMetalLibrary(const std::string& source) {
    const metal::DevicePtr& device = GetMetalRenderPassContext().device;
    if (!device) return nullptr;
    metal::Error error;
    metal::LibraryPtr library = device->newLibraryWithSource(source, &error);
    if (!library) {
        ConsolePrintf("%s\n%s\n\n",
                      error.localizedDescription.empty() ? "<unknown>" : error.localizedDescription.c_str(),
                      error.localizedFailureReason.c_str());
        size_t start = 0;
        while (start < source.size()) {
            size_t end = source.find('\n', start);
            if (end == std::string::npos) end = source.size();
            ConsolePrintf("%s\n", source.substr(start, end - start).c_str());
            start = end + 1;
        }
    }
    return library;
}

GpuProgram* CreateGpuProgramMetal(const std::string& source, CreateGpuProgramOutput&) {
    const int stage = source.compare(0, 8, "metal_vs") == 0 ? 1 : 2;
    GpuProgramMetal* program = ORVAN_NEW(GpuProgramMetal, kMemShader, stage, source);
    metal::LibraryPtr library =
        source.size() > kPrefixLength ? CompileMetalLibrary(source.substr(kPrefixLength)) : nullptr;
    if (!library || !program->LoadFunction(library, kEntryPoint, 0)) program->MarkNotSupported();
    return program;
}

GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, const metal::LibraryPtr& library, const char* entry) {
    if (!library) return nullptr;
    GpuProgramMetal* program = ORVAN_NEW(GpuProgramMetal, kMemShader, stage, library->source());
    if (program->LoadFunction(library, entry, 0)) return program;
    ORVAN_DELETE(program, kMemShader);
    return nullptr;
}

GpuProgramMetal* CreateGpuProgramMetalWithEntry(int stage, const std::string& source, const char* entry) {
    return CreateGpuProgramMetalFromLibrary(stage, CompileMetalLibrary(source), entry);
}

// --- Fog patches

bool AddMetalFogVarMember(std::string& text, bool output) {
    const size_t at = text.find(output ? "struct xlatMtlShaderOutput {" : "struct xlatMtlShaderInput {");
    if (at == std::string::npos) return false;
    const size_t end = text.find("};", at);
    if (end == std::string::npos) return false;
    text.insert(end, "  half fogVar;\n");
    return true;
}

bool PatchMetalVertexFog(std::string& text, int fogMode) {
    if (!InsertBefore(text, "vertex xlatMtlShaderOutput", "struct metalFogStruct { float4 fogParams; };\n"))
        return false;
    if (!InsertBefore(text, "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]",
                      "constant metalFogStruct& _mtl_fog [[buffer(6)]], "))
        return false;
    if (!AddMetalFogVarMember(text, true) || text.find("float4 gl_Position [[position]]") == std::string::npos)
        return false;
    std::string fog;
    switch (fogMode) {
        case 1:
            fog = "  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + _mtl_fog.fogParams.w);\n";
            break;
        case 2:
            fog = "  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
                  "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
            break;
        case 3:
            fog = "  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n"
                  "  _patchFog = _patchFog * _patchFog;\n  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n";
            break;
        default: break;
    }
    return InsertBefore(text, "return _mtl_o;", fog);
}

bool PatchMetalFragmentFog(std::string& text) {
    if (!InsertBefore(text, "fragment xlatMtlShaderOutput", "struct metalFogStruct { half4 fogColor; };\n"))
        return false;
    if (!InsertBefore(text, "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]",
                      "constant metalFogStruct& _mtl_fog [[buffer(1)]], "))
        return false;
    if (!AddMetalFogVarMember(text, false) || text.find("half4 _glesFragData_0 [[color(0)]]") == std::string::npos)
        return false;
    return InsertBefore(
        text, "return _mtl_o;",
        "  _mtl_o._glesFragData_0.rgb = mix (_mtl_fog.fogColor.rgb, _mtl_o._glesFragData_0.rgb, _mtl_i.fogVar);\n");
}

// --- Constant values

int WriteMetalConstant(uint8_t* out, int type, float value) {
    switch (type) {
        case 1: {
            const int32_t v = int32_t(value);
            std::memcpy(out, &v, 4);
            return 4;
        }
        case 2: *out = value != 0.f ? 1 : 0; return 1;
        case 3: {
            const uint16_t h = FloatToHalf(value);
            std::memcpy(out, &h, 2);
            return 2;
        }
        case 4: {
            const int16_t v = int16_t(value);
            std::memcpy(out, &v, 2);
            return 2;
        }
        default: std::memcpy(out, &value, 4); return 4;
    }
}

// --- MetalConstantBufferRing

MetalConstantBufferRing& GetMetalConstantBufferRing() {
    static MetalConstantBufferRing ring;
    return ring;
}

void MetalConstantBufferRing::StartFrame(int frame) {
    m_FrameNumber = frame;
    Advance();
    std::fill(std::begin(m_StageOffsets), std::end(m_StageOffsets), 0);
    m_BlockSize = 0;
}

void MetalConstantBufferRing::Advance() {
    m_Current = (m_Current + 1) % kSlots;
    metal::BufferPtr& buffer = m_Buffers[m_Current];
    if (!buffer || m_BufferFrames[m_Current] - m_CompletedFrame.load() > 0) {
        // The old buffer lives on with the command buffers that read it.
        buffer = std::make_shared<metal::Buffer>(size_t(kBufferSize));
        buffer->setLabel("ConstBuffer_" + std::to_string(m_FrameNumber));
        ++m_BuffersMade;
    }
    m_BufferFrames[m_Current] = m_FrameNumber;
    m_Contents = static_cast<uint8_t*>(buffer->contents());
    m_BlockStart = 0;
}

void MetalConstantBufferRing::BeginDraw() {
    m_BlockStart += m_BlockSize;
    m_BlockSize = 0;
    std::fill(std::begin(m_StageOffsets), std::end(m_StageOffsets), 0);
}

void MetalConstantBufferRing::ReserveStage(int stage, int bytes) {
    if (stage < 0 || stage >= 6) return;
    m_StageOffsets[stage] = m_BlockSize;
    m_BlockSize += std::max(bytes, 0);
}

void MetalConstantBufferRing::EndReserve() {
    m_BlockSize = (m_BlockSize + 63) & ~63;
    if (!m_Contents || m_BlockStart + m_BlockSize > kBufferSize) Advance();
    if (m_BlockSize > 0) m_Buffers[m_Current]->noteWrite(size_t(m_BlockStart), size_t(m_BlockSize));
}

void MetalConstantBufferRing::CopyForward() {
    if (m_BlockSize <= 0 || !m_Contents) return;
    metal::BufferPtr old = m_Buffers[m_Current];
    const uint8_t* from = m_Contents + m_BlockStart;
    int next = m_BlockStart + m_BlockSize;
    if (m_BlockStart + 2 * m_BlockSize > kBufferSize) {
        Advance();
        next = 0;
    }
    m_Buffers[m_Current]->noteWrite(size_t(next), size_t(m_BlockSize));
    std::memmove(m_Contents + next, from, size_t(m_BlockSize));
    // The copy is the block the next draw writes: the one just drawn stays
    // as the GPU will read it, and values the next draw does not rewrite
    // keep their last values.
    m_BlockStart = next;
}

uint8_t* MetalConstantBufferRing::StageBlock(int stage) {
    if (!m_Contents || stage < 0 || stage >= 6) return nullptr;
    return m_Contents + m_BlockStart + m_StageOffsets[stage];
}

void MetalConstantBufferRing::BindStage(int stage, metal::RenderCommandEncoder& encoder) {
    const metal::BufferPtr& buffer = m_Buffers[m_Current];
    if (!buffer) return;
    if (stage == 1)
        encoder.setVertexBuffer(buffer, size_t(m_BlockStart + m_StageOffsets[1]), 0, size_t(m_BlockSize));
    else
        encoder.setFragmentBuffer(buffer, size_t(m_BlockStart + m_StageOffsets[2]), 0, size_t(m_BlockSize));
}

void MetalConstantBufferRing::Clear() {
    for (metal::BufferPtr& b : m_Buffers) b.reset();
    m_BlockStart = 0;
    std::fill(std::begin(m_StageOffsets), std::end(m_StageOffsets), 0);
    m_BlockSize = 0;
    m_Contents = nullptr;
    m_Current = 0;
    m_FrameNumber = 0;
    m_CompletedFrame.store(0);
    std::fill(std::begin(m_BufferFrames), std::end(m_BufferFrames), 0);
}
