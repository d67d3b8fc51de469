#include "Runtime/Core/Files/PathUtils.h"

#include <sys/stat.h>

#include <algorithm>

#include "Platform/Host/HostSystem.h"

namespace {
EngineString ToEngineString(std::string_view s) { return EngineString(s.data(), s.size()); }
EngineString ToEngineString(const std::string& s) { return EngineString(s.data(), s.size()); }
constexpr size_t npos = std::string_view::npos;
}  // namespace

EngineString JoinPath(std::string_view a, std::string_view b) {
    if (b.empty()) return ToEngineString(a);
    if (a.empty()) return ToEngineString(b);
    const bool aEnds = a.back() == '/';
    const bool bStarts = b.front() == '/';
    EngineString result;
    result.reserve(a.size() + b.size() + 1);
    result.append(a);
    if (aEnds && bStarts)
        b.remove_prefix(1);
    else if (!aEnds && !bStarts)
        result += '/';
    result.append(b);
    return result;
}

EngineString AddPathExtension(std::string_view name, std::string_view ext) {
    EngineString result = ToEngineString(name);
    if (ext.empty()) return result;
    result += '.';
    result.append(ext);
    return result;
}

EngineString GetPathExtension(std::string_view path) {
    const size_t dot = path.rfind('.');
    if (dot == npos) return EngineString();
    const size_t slash = path.rfind('/');
    if (slash != npos && slash > dot) return EngineString();
    return ToEngineString(path.substr(dot + 1));
}

EngineString RemovePathExtension(std::string_view path) {
    const size_t dot = path.rfind('.');
    if (dot == npos) return ToEngineString(path);
    const size_t slash = path.rfind('/');
    if (slash != npos && slash > dot) return ToEngineString(path);
    return ToEngineString(path.substr(0, dot));
}

EngineString GetLastPathComponent(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == npos) return ToEngineString(path);
    return ToEngineString(path.substr(slash + 1));
}

EngineString RemoveLastPathComponent(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == npos) return EngineString();
    return ToEngineString(path.substr(0, slash));
}

std::vector<EngineString> Split(std::string_view text, char separator) {
    std::vector<EngineString> parts;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find(separator, begin);
        if (end == npos) end = text.size();
        if (end > begin) parts.push_back(ToEngineString(text.substr(begin, end - begin)));
        begin = end + 1;
    }
    return parts;
}

namespace {
// Everything from the n-th "/" at or after `start` (the last one found when
// there are fewer; from start - 1 when there is none).
EngineString KeepFromNthSlash(const EngineString& path, size_t start, int n) {
    size_t last = npos;
    size_t from = start;
    for (int found = 0; found < n; ++found) {
        const size_t slash = path.find('/', from);
        if (slash == npos) break;
        last = slash;
        from = slash + 1;
    }
    if (last == npos) return path.substr(std::min(start - 1, path.size()));
    return path.substr(last);
}
}  // namespace

EngineString StripPathPrefix(std::string_view input) {
    EngineString path = ToEngineString(input);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.compare(0, 4, "//?/") == 0) {
        const size_t start = path.compare(4, 4, "UNC/") == 0 ? 9 : 5;
        const int n = path.find(':', 4) != npos ? 1 : 2;
        path = KeepFromNthSlash(path, start, n);
    }
    if (path.compare(0, 4, "//./") == 0) path = KeepFromNthSlash(path, 5, 1);
    if (path.compare(0, 2, "//") == 0) path = KeepFromNthSlash(path, 3, 2);
    const size_t colon = path.find(':');
    if (colon != npos) path.erase(0, colon + 1);
    return path;
}

EngineString NormalizePath(std::string_view input, int flags) {
    const bool makeRelative = (flags & kNormalizePathMakeRelative) != 0;
    EngineString path = StripPathPrefix(input);
    for (size_t at = path.find("//"); at != npos; at = path.find("//", at)) path.erase(at, 1);
    if (path.empty()) return path;
    const bool startsWithSlash = path.front() == '/';
    const bool endsWithSlash = path.back() == '/';

    std::vector<EngineString> kept;
    for (EngineString& part : Split(path, '/')) {
        if (part == ".") continue;
        if (part == "..") {
            // Nothing before it to take away: a relative name must not climb
            // out of its folder, so it goes; otherwise it stays, as a leading
            // ".." does (and a later ".." may take it).
            if (kept.empty()) {
                if (!makeRelative) kept.push_back(std::move(part));
            } else {
                kept.pop_back();
            }
            continue;
        }
        kept.push_back(std::move(part));
    }
    if (kept.empty()) return EngineString();

    EngineString result;
    if (startsWithSlash && !makeRelative) result += '/';
    for (const EngineString& part : kept) {
        result += part;
        result += '/';
    }
    if (!endsWithSlash) result.pop_back();
    return result;
}

namespace {
bool IsFolder(const EngineString& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool IsPlainFile(const EngineString& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
bool MakeFolderUnlessPresent(const EngineString& path) {
    if (IsFolder(path)) return true;
    if (IsPlainFile(path)) return false;
    return mkdir(path.c_str(), 0755) == 0;
}
}  // namespace

bool CreateDirectoryRecursive(std::string_view input) {
    if (input.empty()) return false;
    const EngineString path = ToEngineString(input);
    EngineString parent = RemoveLastPathComponent(path);
    // "a" lies in the current folder and "/a" in the root: both parents exist.
    if (parent.empty()) parent.assign(1, path.front() == '/' ? '/' : '.');
    if (IsFolder(parent)) return MakeFolderUnlessPresent(path);
    if (path.find('/') == npos) return false;
    if (!CreateDirectoryRecursive(RemoveLastPathComponent(path))) return false;
    return MakeFolderUnlessPresent(path);
}

EngineString GetUserLibraryFolder() { return ToEngineString(host::GetLibraryFolder()); }
EngineString GetUserDocumentsFolder() { return ToEngineString(host::GetDocumentsFolder()); }
EngineString GetUserCachesFolder() { return ToEngineString(host::GetCachesFolder()); }
// The host computes the bundle path once and keeps it.
EngineString GetBundleFolder() { return ToEngineString(host::GetBundleFolder()); }

EngineString GetDataFolder() { return JoinPath(GetBundleFolder(), "Data"); }
EngineString GetStreamingAssetsFolder() { return JoinPath(GetDataFolder(), "Raw"); }

namespace {
EngineString ExistingOrCreatedFolder(const EngineString& folder) {
    if (folder.empty()) return EngineString();
    if (!CreateDirectoryRecursive(folder)) return EngineString();
    return folder;
}
}  // namespace

EngineString GetPersistentDataFolder() { return ExistingOrCreatedFolder(GetUserDocumentsFolder()); }
EngineString GetTemporaryDataFolder() { return ExistingOrCreatedFolder(GetUserCachesFolder()); }

int GetPlatformCode() { return 8; }
