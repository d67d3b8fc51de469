#include "Platform/Host/HostSystem.h"

#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace host {
namespace {

std::mutex& StateMutex() {
    static std::mutex m;
    return m;
}

std::string& HomeSlot() {
    static std::string home;
    return home;
}

std::string& BundleSlot() {
    static std::string bundle;
    return bundle;
}

bool& UseSyslog() {
    static bool v = false;
    return v;
}

std::string CurrentFolder() {
    char buf[4096];
    if (getcwd(buf, sizeof(buf))) return buf;
    return ".";
}

void MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        // Reported by the caller's first use of the folder.
    }
}

}  // namespace

void SetHomeFolder(const std::string& path) {
    std::lock_guard<std::mutex> lock(StateMutex());
    HomeSlot() = path;
}

std::string GetHomeFolder() {
    std::lock_guard<std::mutex> lock(StateMutex());
    if (HomeSlot().empty()) {
        const char* env = std::getenv("ORVAN_HOME");
        HomeSlot() = (env && *env) ? std::string(env) : CurrentFolder() + "/home";
    }
    return HomeSlot();
}

std::string GetLibraryFolder() { return GetHomeFolder() + "/Library"; }
std::string GetDocumentsFolder() { return GetHomeFolder() + "/Documents"; }
std::string GetCachesFolder() { return GetHomeFolder() + "/Library/Caches"; }

void SetBundleFolder(const std::string& path) {
    std::lock_guard<std::mutex> lock(StateMutex());
    BundleSlot() = path;
}

std::string GetBundleFolder() {
    std::lock_guard<std::mutex> lock(StateMutex());
    if (BundleSlot().empty()) BundleSlot() = CurrentFolder();
    return BundleSlot();
}

void EnsureSandboxFolders() {
    std::string home = GetHomeFolder();
    MakeFolder(home);
    MakeFolder(home + "/Library");
    MakeFolder(home + "/Library/Caches");
    MakeFolder(home + "/Library/Preferences");
    MakeFolder(home + "/Documents");
}

namespace {
// Why the folder cannot hold the sandbox's files; empty when it can.
std::string UnusableFolder(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return "it is not a folder";
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        return std::string("it cannot be read and written (") + std::strerror(errno) + ")";
    return {};
}
}  // namespace

bool PrepareSandboxFolders(std::string* why) {
    const std::string home = GetHomeFolder();
    MakeFolder(home);
    std::string reason = UnusableFolder(home);
    std::string folder = home;
    if (reason.empty()) {
        EnsureSandboxFolders();
        for (const std::string& inside : {home + "/Library", home + "/Library/Caches", home + "/Library/Preferences",
                                          home + "/Documents"})
            if (reason = UnusableFolder(inside); !reason.empty()) {
                folder = inside;
                break;
            }
    }
    if (reason.empty()) return true;
    if (why)
        *why = (folder == home ? "the home folder " : "the home folder's ") + folder + " cannot be used: " + reason;
    return false;
}

void SetSystemLogTarget(bool useSyslog) { UseSyslog() = useSyslog; }

void SystemLog(const char* text) {
    if (!text) text = "";
    if (UseSyslog()) {
        syslog(LOG_NOTICE, "%s", text);
    } else {
        std::fputs(text, stderr);
        std::fflush(stderr);
    }
}

bool RegisterExitHandler(void (*handler)()) { return std::atexit(handler) == 0; }

}  // namespace host
