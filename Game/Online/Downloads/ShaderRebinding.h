#pragma once
// Downloaded objects name their materials' shaders; the application's own
// shader of that name replaces each (a shader the application lacks, or
// its error shader, gives way to the fallback one), a material at a time
// over several frames.
#include <cstdint>
#include <functional>

#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Object.h"

namespace Game {

class ShaderRebinding {
public:
    // Frames waited after each material, after each renderer, and for a
    // renderer destroyed meanwhile.
    struct Pace {
        int32_t afterMaterial = 1;
        int32_t afterRenderer = 0;
        int32_t goneRenderer = 1;
    };
    // The application's shader of that name, or the fallback one.
    static sr::Ref<OrvanEngine::Shader> ApplicationShader(const sr::Ref<System::String>& name);
    // Every material of every renderer under the object (a game object or a
    // component of one; inactive ones included). A material without a
    // shader is left alone.
    static sr::Coro RebindUnder(sr::Ref<OrvanEngine::Object> root, Pace pace);
    // How a shader is found by name (Shader.Find unless a test puts its own).
    static inline std::function<sr::Ref<OrvanEngine::Shader>(const sr::Ref<System::String>&)> findShader;
};

}  // namespace Game
