#include "Runtime/Shaders/ClearPass.h"

#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Pass.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"

namespace {
constexpr int kClearPassCount = 8;
}

bool ApplyClearShaderPass(int pass) {
    if (pass < 0 || pass >= kClearPassCount) return false;
    Shader* shader = Shader::GetClearShader();
    if (!shader) return false;
    shader->ParseIfNeeded();
    // A clear shader that fell back to the error shader would paint the
    // viewport magenta instead of clearing it.
    Tintwork::ParsedShader* runtime = shader->GetRuntimeShader();
    if (!runtime || !shader->IsSupported()) return false;
    const auto& subShaders = runtime->GetSubShaders();
    const int active = runtime->GetActiveSubShaderIndex();
    if (active < 0 || size_t(active) >= subShaders.size()) return false;
    Tintwork::SubShader* subShader = subShaders[size_t(active)];
    if (subShader->GetTotalPassCount() != kClearPassCount) return false;
    const Tintwork::PropertySheet* sheet = runtime->GetDefaultProperties();
    if (!sheet) return false;
    // Its passes read no properties: the first state set serves.
    subShader->GetPass(pass)->ApplyPass(0, *sheet, shader);
    return true;
}
