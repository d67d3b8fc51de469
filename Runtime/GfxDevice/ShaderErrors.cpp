#include "Runtime/GfxDevice/ShaderErrors.h"

void ShaderErrors::AddShaderError(const std::string& message, int line, bool warning) {
    m_Errors.push_back(ShaderError{message, line, warning});
}

bool ShaderErrors::HasErrors() const {
    for (const ShaderError& e : m_Errors)
        if (!e.warning) return true;
    return false;
}
