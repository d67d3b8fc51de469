#include "Plugins/Telemetry/TelemetryPath.h"

#include <filesystem>

#include "Platform/Host/HostSystem.h"

namespace fs = std::filesystem;

namespace {

bool MoveReplacing(const std::string& source, const std::string& folder, const std::string& name) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(source, ec))) return false;
    fs::path target = fs::path(folder) / name;
    fs::remove_all(target, ec);
    fs::create_directories(target.parent_path(), ec);
    ec.clear();
    fs::rename(source, target, ec);
    return !ec;  // the move's own result
}

}  // namespace

std::string TelemetryPath::supportFolder() { return host::GetLibraryFolder() + "/Application Support"; }

std::string TelemetryPath::persistentSavePathForComponent(const std::string& component) {
    std::string path = supportFolder() + "/KWTDK/" + component;
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

std::string TelemetryPath::legacySavePath() { return host::GetDocumentsFolder(); }

bool TelemetryPath::relocateLegacyFile(const std::string& name, const std::string& component,
                                       const std::string& newName) {
    std::string source = legacySavePath() + "/" + name;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(source, ec))) return false;
    return MoveReplacing(source, persistentSavePathForComponent(component), newName.empty() ? name : newName);
}

bool TelemetryPath::relocateComponentFile(const std::string& name, const std::string& from, const std::string& to) {
    std::string source = persistentSavePathForComponent(from) + "/" + name;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(source, ec))) return false;
    return MoveReplacing(source, persistentSavePathForComponent(to), name);
}
