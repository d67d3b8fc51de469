#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Small system queries of the host, each one Linux call (the reachability's
// answer kept for a second).
namespace host {

int ProcessorCount();            // online processors, 0 when unknown
uint64_t PhysicalMemoryBytes();  // 0 when unknown
std::string ProcessorArchitecture();  // the kernel's machine name, e.g. "x86_64"; empty when unknown

// Network reachability of the host: reachable when an interface other than
// loopback is up, running and has an address. The host has no carrier data
// network, so viaCarrier is never set.
struct ReachabilityFlags {
    bool reachable = false;
    bool connectionRequired = false;
    bool viaCarrier = false;
};
// False when the interfaces cannot be listed. The interfaces' answer is
// kept for a second. An override set replaces it at once (none restores it).
bool GetReachabilityFlags(ReachabilityFlags& out);
void SetReachabilityOverride(std::optional<ReachabilityFlags> flags);

// Extended attributes in the "user." namespace (the name is prefixed here).
// 0 on success, -1 with errno set otherwise.
int SetExtendedAttribute(const std::string& path, const std::string& name, const void* value, size_t size);
// The value's size, or -1 with errno set.
long GetExtendedAttribute(const std::string& path, const std::string& name, std::string& value);

}  // namespace host
