#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A shader's error list, filled by parsing, conversion and program creation.
// Entries are kept ordered: errors before warnings, then by file, line,
// platform and message; adding an entry equal to one present adds nothing.
class ShaderErrors {
public:
    struct ShaderError {
        std::string message;
        std::string messageDetails;  // always empty here
        std::string file;            // always empty here
        int platform = -1;           // always -1 here
        int line = -1;               // -1 when no line applies
        bool warning = false;
        bool keep = false;           // survives ClearTransient
    };

    void AddError(const std::string& message, int line, bool warning, bool keep = false);
    // The program compiler's spelling of AddError (keep false).
    void AddShaderError(const std::string& message, int line, bool warning) { AddError(message, line, warning, false); }
    // True when an entry that is not a warning exists.
    bool HasErrors() const;
    // Removes the entries whose keep flag is false.
    void ClearTransient();
    void Clear() { m_Errors.clear(); }

    const std::vector<ShaderError>& GetErrors() const { return m_Errors; }
    size_t size() const { return m_Errors.size(); }
    bool empty() const { return m_Errors.empty(); }

private:
    std::vector<ShaderError> m_Errors;  // sorted, without duplicates
};
