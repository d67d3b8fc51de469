#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"

class FixedFunctionProgramGLES;

// The generated fixed-function shaders and programs of one GLSL level, per
// key, made on first use and kept until cleared.
class FixedFunctionProgramCacheGLES {
public:
    explicit FixedFunctionProgramCacheGLES(int glslLevel) : m_Level(glslLevel) {}
    FixedFunctionProgramCacheGLES(const FixedFunctionProgramCacheGLES&) = delete;
    FixedFunctionProgramCacheGLES& operator=(const FixedFunctionProgramCacheGLES&) = delete;

    // The key's program; its shaders are generated and compiled when no
    // earlier key shared them.
    FixedFunctionProgramGLES& Get(const FixedFunctionStateGLES& key);
    // Frees every program and forgets the shaders. Without deleteGLObjects
    // (after a context loss the names are dead) no GL object is deleted.
    void Clear(bool deleteGLObjects);
    size_t GetProgramCount() const { return m_Programs.size(); }

private:
    int m_Level;
    std::map<FixedFunctionStateGLES, uint32_t, FixedFunctionVertexKeyLess> m_VertexShaders;
    std::map<FixedFunctionStateGLES, uint32_t, FixedFunctionFragmentKeyLess> m_FragmentShaders;
    std::map<FixedFunctionStateGLES, FixedFunctionProgramGLES*, FixedFunctionProgramKeyLess> m_Programs;
};
