#pragma once
#include <cstdint>
#include <string>

class ChannelAssigns;
class GpuProgramParameters;
class ShaderErrors;
struct PropertyNamesSet;

// A compiled program of one device. Its constructor compiles; a program that
// failed, or that exceeds a device limit, stays with the not-supported flag
// set, so callers keep the usable ones apart with IsSupported.
class GpuProgram {
public:
    GpuProgram();
    virtual ~GpuProgram();
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    // Applies the parameter values of a draw; the devices that bind programs
    // themselves leave it empty.
    virtual void ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* values);
    virtual bool IsSupported() const { return !m_NotSupported; }
    // For a limit of the device the program exceeds, found after creation.
    void MarkNotSupported() { m_NotSupported = true; }

    int GetImplType() const { return m_ImplType; }
    int GetKind() const { return m_Kind; }

protected:
    int m_ImplType = -1;  // 6: the GLSL program of the OpenGL ES devices
    bool m_NotSupported = false;
    bool m_SecondFlag = false;
    int m_Kind = 0;  // 3: a Metal program
};

// Base of the OpenGL ES programs: keeps the source text.
class GpuProgramGL : public GpuProgram {
public:
    GpuProgramGL();
    ~GpuProgramGL() override;
    const std::string& GetSourceText() const { return m_SourceText; }

protected:
    std::string m_SourceText;
    void* m_Reserved[2] = {nullptr, nullptr};
};

// What program creation hands back beside the program. Owns the layout, the
// error list and the channel assignments it creates; the property-ID set
// belongs to the caller.
class CreateGpuProgramOutput {
public:
    CreateGpuProgramOutput();
    ~CreateGpuProgramOutput();
    CreateGpuProgramOutput(const CreateGpuProgramOutput&) = delete;
    CreateGpuProgramOutput& operator=(const CreateGpuProgramOutput&) = delete;

    // Set by the OpenGL ES program: the caller makes one layout per fog mode.
    bool GetPerFogModeParamsEnabled() const { return m_PerFogModeParamsEnabled; }
    void SetPerFogModeParamsEnabled(bool enabled) { m_PerFogModeParamsEnabled = enabled; }

    GpuProgramParameters& CreateParams();
    GpuProgramParameters* GetParams() const { return m_Params; }
    ShaderErrors& CreateShaderErrors();
    ShaderErrors* GetShaderErrors() const { return m_ShaderErrors; }
    ChannelAssigns& CreateChannelAssigns();
    ChannelAssigns* GetChannelAssigns() const { return m_ChannelAssigns; }

    PropertyNamesSet* GetOutNames() const { return m_OutNames; }
    void SetOutNames(PropertyNamesSet* names) { m_OutNames = names; }

private:
    bool m_PerFogModeParamsEnabled = false;
    GpuProgramParameters* m_Params = nullptr;
    ShaderErrors* m_ShaderErrors = nullptr;
    ChannelAssigns* m_ChannelAssigns = nullptr;
    PropertyNamesSet* m_OutNames = nullptr;
};

// The program kinds a device can create. Each device library registers the
// constructor of its program kind at start-up; this layer knows no device.
// Creators allocate the program with ORVAN_NEW under kMemShader, which is how
// GfxDevice::DeleteGpuProgram frees it.
enum GpuProgramKind : int {
    kGpuProgramGLES20 = 0,  // "!!GLES": gets the text after the prefix
    kGpuProgramGLES30 = 1,  // "!!GLES3": gets the text after the prefix
    kGpuProgramMetal = 2,   // "metal_vs" / "metal_fs": gets the whole text
    kGpuProgramKindCount = 3,
};
using GpuProgramCreator = GpuProgram* (*)(const std::string& source, CreateGpuProgramOutput& output);
// Null removes the creator.
void SetGpuProgramCreator(GpuProgramKind kind, GpuProgramCreator creator);
GpuProgramCreator GetGpuProgramCreator(GpuProgramKind kind);

// True when the text is one for the renderer of the executing device (every
// text while the renderer is none, and unrecognised texts, so that creation
// reports them).
bool CheckGpuProgramUsable(const char* source);
// The program for the executing device, or null (with the reason in the log
// or the output's error list where there is one).
GpuProgram* CreateGpuProgramFromSource(const std::string& source, CreateGpuProgramOutput& output);
