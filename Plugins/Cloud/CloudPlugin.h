#pragma once

#include <cstdint>
#include <string>

#include "Platform/Host/Value.h"

// The cloud plugin's manager: it watches the store's external changes, the
// account's identity and the container's items, and reports them to the
// scene object "iCloudManager". Its entry points are in
// Plugins/Include/NativeEntryPoints.h. Main thread.
class CloudPluginManager {
public:
    static constexpr const char* kReceiver = "iCloudManager";

    // Made at the end of launching (CloudPluginInstall), kept until the
    // process ends.
    static CloudPluginManager& shared();
    static bool exists();

    bool isDocumentStoreAvailable() const { return m_DocumentStoreAvailable; }
    const std::string& cloudDir() const { return m_CloudDir; }

    bool isFileInCloud(const std::string& name) const;
    // False when not on the device yet, its download then started.
    bool isFileDownloaded(const std::string& name) const;
    // Moves "Documents/<name>" under the home folder into the container.
    bool addFileToCloud(const std::string& name);
    void evictFile(const std::string& name);
    // "documentStoreUpdated" with the container's items (the query's
    // gathering and each update).
    void queryDidFinishGathering();

    // Compact JSON of a dictionary or an array; "{}" (after a logged line)
    // when it cannot be written.
    static std::string jsonFromObject(const host::Value& value);

    ~CloudPluginManager();

    void listenForDocumentChanges();

private:
    CloudPluginManager();
    void keyValueStoreDidChange(const host::Value& info);
    void ubiquityIdentityDidChange(const std::string& description);

    bool m_DocumentStoreAvailable = false;
    bool m_Listening = false;
    std::string m_CloudDir;
    uint64_t m_StoreToken = 0;
    uint64_t m_IdentityToken = 0;
};

// Subscribes to the end of launching, which makes the manager on the
// container folder set, else on the default one under the home folder; its
// document query starts half a second later.
void CloudPluginInstall();
// Waits for the game server's copy to have been written (each write ends
// within its transfer's time-out).
void CloudPluginWaitForWrites();
// Drops the manager, so the next use makes it again (tests).
void ResetCloudPluginForTesting();
