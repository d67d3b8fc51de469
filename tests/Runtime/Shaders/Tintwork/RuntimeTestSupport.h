#pragma once
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Camera/Lighting/ShaderKeywords.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TexEnv.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"
#include "Runtime/Shaders/Tintwork/Program.h"
#include "Runtime/Shaders/Tintwork/ShaderTags.h"

// A property sheet over maps: floats are a vector's x; anything absent is
// not found and reads as zeros.
class FakeSheet : public ShaderPropertySource {
public:
    std::map<int, Vector4f> vectors;
    std::map<int, Tintwork::TexEnv> textures;

    void SetFloat(int id, float v) { vectors[id] = Vector4f(v, 0.f, 0.f, 0.f); }

    const float* GetFloatValue(int id, int& source) const override { return GetVectorValue(id, source); }
    const float* GetVectorValue(int id, int& source) const override {
        auto it = vectors.find(id);
        source = it != vectors.end() ? kShaderValueFromSheet : (id == -1 ? kShaderValueNoProperty : kShaderValueNotFound);
        return it != vectors.end() ? &it->second.x : kZeros;
    }
    const float* GetArrayValue(int id, int requested, int& outFloats, int& source) const override {
        outFloats = requested > 16 ? 16 : requested;
        return GetVectorValue(id, source);
    }
    uint64_t GetBufferValue(int, int& source) const override {
        source = kShaderValueNotFound;
        return 0;
    }
    const Tintwork::TexEnv* GetTexEnv(int id, int, int& source) const override {
        auto it = textures.find(id);
        source = it != textures.end() ? kShaderValueFromSheet : kShaderValueNotFound;
        return it != textures.end() ? &it->second : nullptr;
    }

private:
    static constexpr float kZeros[16] = {};
};

// A device program whose support and kind the test chooses.
class TestGpuProgram : public GpuProgram {
public:
    explicit TestGpuProgram(bool supported = true, int implType = -1) {
        m_NotSupported = !supported;
        m_ImplType = implType;
    }
};

inline Tintwork::SubProgram* MakeVariant(bool supported = true, int implType = -1) {
    return ORVAN_NEW(Tintwork::SubProgram, kMemShader, ORVAN_NEW(TestGpuProgram, kMemShader, supported, implType));
}

// A program of the kind with one variant per keyword mask.
inline Tintwork::Program* MakeProgram(int kind, const std::vector<uint64_t>& masks, int implType = -1) {
    auto* program = ORVAN_NEW(Tintwork::Program, kMemShader, int(masks.size()), kind);
    for (uint64_t mask : masks) program->AddSubProgram(MakeVariant(true, implType), mask);
    return program;
}

inline uint64_t KeywordBit(const char* name) { return uint64_t(1) << CreateShaderKeyword(name); }

// Collects the console lines while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() {
        s_Lines = &m_Lines;
        m_Previous = GetLogOutputCallback();
        SetLogOutputCallback(&Capture);
    }
    ~ConsoleCapture() {
        SetLogOutputCallback(m_Previous);
        s_Lines = nullptr;
    }
    const std::vector<std::string>& Lines() const { return m_Lines; }
    bool Has(const std::string& line) const {
        for (const std::string& l : m_Lines)
            if (l == line) return true;
        return false;
    }

private:
    static int Capture(int kind, const char* format, va_list args) {
        if (kind != kLogOutputConsole || !s_Lines) return 0;
        char buffer[1024];
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        s_Lines->push_back(buffer);
        return 0;
    }
    static inline std::vector<std::string>* s_Lines = nullptr;
    std::vector<std::string> m_Lines;
    LogOutputCallback m_Previous;
};

// A recording device of a renderer type, default capabilities, the main
// thread set and the shader name "S" for messages.
class TintworkRuntimeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Thread::SetMainThread(); }
    void SetUp() override {
        ResetGraphicsCaps();
        UseRenderer(kGfxRendererOpenGLES20);
        SetGlobalShaderKeywords(0);
        Tintwork::CurrentShaderName() = "S";
    }
    void TearDown() override {
        Tintwork::SetErrorShader(nullptr);
        Tintwork::SetErrorShaderReplacementFunction(nullptr);
        Tintwork::SetShaderDependencyLookup(nullptr);
        SetGlobalShaderKeywords(0);
        SetGfxDevice(nullptr);
        device.reset();
        ResetGraphicsCaps();
    }
    void UseRenderer(GfxDeviceRenderer renderer) {
        SetGfxDevice(nullptr);
        device = std::make_unique<GfxDeviceRecorder>(renderer);
        SetGfxDevice(device.get());
    }
    GfxDeviceRecorder& dev() { return *device; }

    std::unique_ptr<GfxDeviceRecorder> device;
};

// Tag helpers.
inline void Tag(Tintwork::TagMap& tags, const char* name, const char* value) {
    tags[Tintwork::GetTagID(name)] = Tintwork::GetTagID(value);
}

// A normal pass under the shader label; programs attached when given.
inline Tintwork::Pass* MakePass(const char* name, Tintwork::Program* vp = nullptr, Tintwork::Program* fp = nullptr) {
    auto* pass = ORVAN_NEW(Tintwork::Pass, kMemShader, Tintwork::Pass::kNormal);
    pass->name = name;
    if (vp) {
        pass->programChannelMask |= pass->GetState().SetProgram(kShaderVertex, vp);
        vp->Release();
    }
    if (fp) {
        pass->programChannelMask |= pass->GetState().SetProgram(kShaderFragment, fp);
        fp->Release();
    }
    return pass;
}
