#include "Platform/Host/PhotoLibrary.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace host {

PhotoLibrary& PhotoLibrary::shared() {
    static PhotoLibrary library;
    return library;
}

bool PhotoLibrary::setAuthorizationStatus(int status) {
    if (status < kNotDetermined || status > kAuthorized) return false;
    m_Status = status;
    return true;
}

bool PhotoLibrary::saveImage(const uint8_t* bytes, size_t length, const std::string& name, std::string* savedPath) {
    if (!m_Refused.empty() && name == m_Refused) return false;
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png = length >= sizeof kPng && std::memcmp(bytes, kPng, sizeof kPng) == 0;
    const bool jpeg = length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if ((!png && !jpeg) || m_Folder.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(m_Folder, error);
    char file[32];
    std::snprintf(file, sizeof file, "IMG_%04zu.%s", m_Saved.size() + 1, png ? "png" : "jpg");
    const std::string path = (std::filesystem::path(m_Folder) / file).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
    out.close();
    if (!out) return false;
    m_Saved.push_back(path);
    if (savedPath) *savedPath = path;
    return true;
}

void PhotoLibrary::reset() { *this = PhotoLibrary(); }

}  // namespace host
