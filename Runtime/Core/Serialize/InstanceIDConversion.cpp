#include "Runtime/Core/Serialize/InstanceIDConversion.h"

#include <atomic>

namespace {
class IdentityConversion final : public InstanceIDConversion {
public:
    void InstanceIDToFileAndPathID(int instanceID, FileAndPathID& out) override {
        out.m_FileID = instanceID;
        out.m_PathID = 0;
    }
    void FileAndPathIDToInstanceID(const FileAndPathID& id, int& outInstanceID) override {
        outInstanceID = id.m_FileID;
    }
};

IdentityConversion g_Identity;
// Installed at start-up, read by the loading thread too.
std::atomic<InstanceIDConversion*> g_Conversion{&g_Identity};
}  // namespace

void SetInstanceIDConversion(InstanceIDConversion* conversion) {
    g_Conversion.store(conversion ? conversion : &g_Identity, std::memory_order_release);
}

InstanceIDConversion& GetInstanceIDConversion() { return *g_Conversion.load(std::memory_order_acquire); }

void InstanceIDToFileAndPathID(int instanceID, FileAndPathID& out) {
    GetInstanceIDConversion().InstanceIDToFileAndPathID(instanceID, out);
}

void FileAndPathIDToInstanceID(const FileAndPathID& id, int& outInstanceID) {
    GetInstanceIDConversion().FileAndPathIDToInstanceID(id, outInstanceID);
}
