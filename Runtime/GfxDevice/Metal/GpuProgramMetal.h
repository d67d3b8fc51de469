#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "Platform/Metal/MetalPass.h"
#include "Runtime/GfxDevice/GpuProgram.h"

class CreateGpuProgramOutput;
class GpuProgramParameters;

// A Metal program: its source text (prefix included), the function of the
// text as given and the fog variants made from it on first use. Every
// program has a serial that no later program reuses, so caches keyed on it
// never mistake a new program for a freed one.
class GpuProgramMetal : public GpuProgram {
public:
    GpuProgramMetal(int stage, std::string source);
    ~GpuProgramMetal() override;

    // Writes the draw's values into the stage's block of the constant ring
    // and binds the program's textures.
    void ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* values) override;

    // Takes the named function of the library into slot 0-3; false (with a
    // message) when the library has none.
    bool LoadFunction(const metal::LibraryPtr& library, const char* name, int index);
    // The function for a fog mode: the variant when it builds, else the
    // program as given.
    metal::FunctionPtr GetFunctionForFog(int fogMode);
    metal::FunctionPtr BuildFogVariant(int fogMode);

    int GetStage() const { return m_Stage; }
    uint64_t GetSerial() const { return m_Serial; }
    const std::string& GetSource() const { return m_Source; }
    const std::string& GetLabel() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }
    const metal::FunctionPtr& GetFunction(int index) const { return m_Functions[index & 3]; }
    uint32_t GetFailedFogVariants() const { return m_FailedFogVariants; }

private:
    metal::FunctionPtr m_Functions[4];
    int m_Stage;
    std::string m_Source;
    std::string m_Label;
    uint32_t m_FailedFogVariants = 0;
    uint64_t m_Serial;
};

// The creator of "metal_vs" and "metal_fs" program strings (registered by
// the device): a program that does not compile comes back unsupported.
GpuProgram* CreateGpuProgramMetal(const std::string& source, CreateGpuProgramOutput& output);
// Generated programs: null (the program destroyed) when the source does not
// compile or lacks the entry point.
GpuProgramMetal* CreateGpuProgramMetalWithEntry(int stage, const std::string& source, const char* entry);
GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, const metal::LibraryPtr& library, const char* entry);
// A library of the text on the process's Metal device; a compile error is
// printed with the whole text.
metal::LibraryPtr CompileMetalLibrary(const std::string& source);

// The fog patches of a program text (false leaves the program unfogged).
bool PatchMetalVertexFog(std::string& text, int fogMode);
bool PatchMetalFragmentFog(std::string& text);
bool AddMetalFogVarMember(std::string& text, bool output);

// The per-draw constant blocks of all programs: a ring of four 512 KB
// buffers. A frame starts in the next slot; a slot whose buffer the GPU may
// still read gets a fresh buffer instead of waiting.
class MetalConstantBufferRing {
public:
    static constexpr int kBufferSize = 0x80000;
    static constexpr int kSlots = 4;

    void StartFrame(int frame);
    void Advance();
    void SetCompletedFrame(int frame) { m_CompletedFrame.store(frame); }
    void BeginDraw();
    void ReserveStage(int stage, int bytes);
    void EndReserve();
    void CopyForward();
    void BindStage(int stage, metal::RenderCommandEncoder& encoder);
    void Clear();

    // The CPU address of the stage's block (null before any buffer).
    uint8_t* StageBlock(int stage);
    int GetBlockStart() const { return m_BlockStart; }
    int GetBlockSize() const { return m_BlockSize; }
    int GetStageOffset(int stage) const { return m_StageOffsets[stage]; }
    int GetCurrentSlot() const { return m_Current; }
    const metal::BufferPtr& GetCurrentBuffer() const { return m_Buffers[m_Current]; }
    uint64_t BuffersMade() const { return m_BuffersMade; }

private:
    int m_BlockStart = 0;
    int m_StageOffsets[6] = {};
    int m_BlockSize = 0;
    metal::BufferPtr m_Buffers[kSlots];
    uint8_t* m_Contents = nullptr;
    int m_Current = 0;
    int m_FrameNumber = 0;
    std::atomic<int> m_CompletedFrame{0};
    int m_BufferFrames[kSlots] = {};
    uint64_t m_BuffersMade = 0;
};
MetalConstantBufferRing& GetMetalConstantBufferRing();

// Converts a float to a constant-buffer value of the type (0 float, 1 int,
// 2 bool, 3 half, 4 short) at `out`; the bytes written.
int WriteMetalConstant(uint8_t* out, int type, float value);
