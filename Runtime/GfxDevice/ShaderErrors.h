#pragma once
#include <string>
#include <vector>

// The errors and warnings collected while a shader's programs are built, for
// the shader's error report.
class ShaderErrors {
public:
    struct ShaderError {
        std::string message;
        int line = -1;
        bool warning = false;
    };

    void AddShaderError(const std::string& message, int line, bool warning);
    bool HasErrors() const;
    const std::vector<ShaderError>& GetErrors() const { return m_Errors; }
    void Clear() { m_Errors.clear(); }

private:
    std::vector<ShaderError> m_Errors;
};
