#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GLES/GLSLProgramUtilsGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

class ConstantBuffersGLES;

// A linked program of generated fixed-function shaders. The shaders belong
// to the device's shader caches; the program keeps its name 0 when linking
// failed, so that the failing state is not retried on every draw.
class FixedFunctionProgramGLES {
public:
    FixedFunctionProgramGLES(uint32_t vertexShader, uint32_t fragmentShader);
    ~FixedFunctionProgramGLES();
    FixedFunctionProgramGLES(const FixedFunctionProgramGLES&) = delete;
    FixedFunctionProgramGLES& operator=(const FixedFunctionProgramGLES&) = delete;

    // Makes the program current and uploads the built-in vectors and
    // matrices of its parameter list from the value table (the 118 built-in
    // vectors, then the matrices). In uniform-buffer mode every
    // constant-buffer binding is reset first.
    void Apply(const float* builtinTable, ConstantBuffersGLES* constantBuffers);

    // The context that owned the program is gone: forget its name so that
    // destruction deletes nothing.
    void ForgetGLObjects() { m_Program = m_VertexShader = m_FragmentShader = 0; }

    uint32_t GetProgram() const { return m_Program; }
    uint32_t GetVertexShader() const { return m_VertexShader; }
    uint32_t GetFragmentShader() const { return m_FragmentShader; }
    GpuProgramParameters& GetParams() { return m_Params; }
    const GpuProgramParameters& GetParams() const { return m_Params; }

private:
    UniformCacheGLES m_Cache;
    uint32_t m_Program = 0;
    uint32_t m_VertexShader = 0;
    uint32_t m_FragmentShader = 0;
    GpuProgramParameters m_Params;
};
