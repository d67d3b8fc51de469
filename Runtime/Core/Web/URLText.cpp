#include "Runtime/Core/Web/URLText.h"

EngineString RedactURL(std::string_view url) {
    const size_t cut = url.find_first_of("?#");
    if (cut != std::string_view::npos) url = url.substr(0, cut);
    EngineString result;
    size_t authority = 0;
    const size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) authority = scheme + 3;
    const size_t pathStart = url.find('/', authority);
    const std::string_view host =
        url.substr(authority, pathStart == std::string_view::npos ? std::string_view::npos : pathStart - authority);
    const size_t at = host.rfind('@');
    if (scheme == std::string_view::npos || at == std::string_view::npos) return EngineString(url.data(), url.size());
    result.assign(url.data(), authority);
    result.append(url.substr(authority + at + 1));
    return result;
}
