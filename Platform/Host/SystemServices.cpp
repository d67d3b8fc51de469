#include "Platform/Host/SystemServices.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <mutex>

namespace host {

int ProcessorCount() {
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 0;
}

uint64_t PhysicalMemoryBytes() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

std::string ProcessorArchitecture() {
    utsname u;
    if (uname(&u) != 0) return std::string();
    return u.machine;
}

namespace {
std::optional<ReachabilityFlags> s_ReachabilityOverride;

// Listing the interfaces asks the kernel over a netlink socket: games ask
// every frame, so the interfaces' answer is kept for a second.
constexpr std::chrono::milliseconds kReachabilityKept{1000};
std::mutex s_ReachabilityMutex;
std::optional<ReachabilityFlags> s_KeptReachability;
std::chrono::steady_clock::time_point s_ReachabilityListed;

bool ListReachability(ReachabilityFlags& out) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = a->ifa_flags;
        if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        out.reachable = true;
        break;
    }
    freeifaddrs(list);
    return true;
}
}  // namespace

void SetReachabilityOverride(std::optional<ReachabilityFlags> flags) { s_ReachabilityOverride = flags; }

bool GetReachabilityFlags(ReachabilityFlags& out) {
    out = ReachabilityFlags{};
    if (s_ReachabilityOverride) {
        out = *s_ReachabilityOverride;
        return true;
    }
    std::lock_guard<std::mutex> lock(s_ReachabilityMutex);
    const auto now = std::chrono::steady_clock::now();
    if (s_KeptReachability && now - s_ReachabilityListed < kReachabilityKept) {
        out = *s_KeptReachability;
        return true;
    }
    if (!ListReachability(out)) return false;
    s_KeptReachability = out;
    s_ReachabilityListed = now;
    return true;
}

int SetExtendedAttribute(const std::string& path, const std::string& name, const void* value, size_t size) {
    return setxattr(path.c_str(), ("user." + name).c_str(), value, size, 0);
}

long GetExtendedAttribute(const std::string& path, const std::string& name, std::string& value) {
    std::string full = "user." + name;
    ssize_t n = getxattr(path.c_str(), full.c_str(), nullptr, 0);
    if (n < 0) return -1;
    value.assign(static_cast<size_t>(n), '\0');
    n = getxattr(path.c_str(), full.c_str(), value.data(), value.size());
    if (n < 0) return -1;
    value.resize(static_cast<size_t>(n));
    return n;
}

}  // namespace host
