#include "Runtime/GfxDevice/GLES/FixedFunctionProgramCacheGLES.h"

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GLSLProgramUtilsGLES.h"

using gl::GL;

FixedFunctionProgramGLES& FixedFunctionProgramCacheGLES::Get(const FixedFunctionStateGLES& key) {
    FixedFunctionProgramGLES*& program = m_Programs[key];
    if (!program) {
        uint32_t& vs = m_VertexShaders[key];
        if (!vs) {
            vs = GL().CreateShader(GL_VERTEX_SHADER);
            CompileGLSLShader(vs, kGLSLVertexShader, GenerateFixedFunctionVertexShaderGLES(key, m_Level));
        }
        uint32_t& fs = m_FragmentShaders[key];
        if (!fs) {
            fs = GL().CreateShader(GL_FRAGMENT_SHADER);
            CompileGLSLShader(fs, kGLSLFragmentShader, GenerateFixedFunctionFragmentShaderGLES(key, m_Level));
        }
        program = ORVAN_NEW(FixedFunctionProgramGLES, kMemShader, vs, fs);
    }
    return *program;
}

void FixedFunctionProgramCacheGLES::Clear(bool deleteGLObjects) {
    for (auto& [key, program] : m_Programs) {
        if (!deleteGLObjects) program->ForgetGLObjects();
        ORVAN_DELETE(program, kMemShader);
    }
    if (deleteGLObjects) {
        for (auto& entry : m_VertexShaders)
            if (entry.second) GL().DeleteShader(entry.second);
        for (auto& entry : m_FragmentShaders)
            if (entry.second) GL().DeleteShader(entry.second);
    }
    m_Programs.clear();
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
}
