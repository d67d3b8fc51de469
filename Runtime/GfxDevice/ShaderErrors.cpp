#include "Runtime/GfxDevice/ShaderErrors.h"

#include <algorithm>
#include <tuple>

namespace {

auto Key(const ShaderErrors::ShaderError& e) {
    return std::tie(e.warning, e.file, e.line, e.platform, e.message);
}

bool Before(const ShaderErrors::ShaderError& a, const ShaderErrors::ShaderError& b) { return Key(a) < Key(b); }

}  // namespace

void ShaderErrors::AddError(const std::string& message, int line, bool warning, bool keep) {
    ShaderError entry;
    entry.message = message;
    entry.line = line;
    entry.warning = warning;
    entry.keep = keep;
    const auto at = std::lower_bound(m_Errors.begin(), m_Errors.end(), entry, Before);
    if (at != m_Errors.end() && !Before(entry, *at)) return;
    m_Errors.insert(at, std::move(entry));
}

bool ShaderErrors::HasErrors() const {
    // Errors sort first.
    return !m_Errors.empty() && !m_Errors.front().warning;
}

void ShaderErrors::ClearTransient() {
    std::erase_if(m_Errors, [](const ShaderError& e) { return !e.keep; });
}
