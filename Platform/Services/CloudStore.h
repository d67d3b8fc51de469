#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Host/Value.h"

namespace services {

// The account's cloud key-value store, held in memory: texts, numbers,
// booleans and dictionaries by key. A change made on another device is
// injected by a test or the host and posted on the default notification
// centre as kCloudStoreDidChangeExternally, its user information holding
// the reason (when given) and the changed keys. Main thread.
inline constexpr const char* kCloudStoreDidChangeExternally = "CloudStoreDidChangeExternallyNotification";
inline constexpr const char* kCloudStoreChangeReasonKey = "ChangeReason";
inline constexpr const char* kCloudStoreChangedKeysKey = "ChangedKeys";

class CloudKeyValueStore {
public:
    static CloudKeyValueStore& shared();

    const host::Value* find(const std::string& key) const;
    void set(const std::string& key, host::Value value) { m_Values[key] = std::move(value); }
    void remove(const std::string& key) { m_Values.erase(key); }
    std::vector<std::string> keys() const;
    // Always succeeds; counted.
    bool synchronize();
    int synchronizations() const { return m_Synchronizations; }

    // Another device's change: the values stored, then the notification.
    void injectExternalChange(std::optional<int> reason, const std::vector<std::string>& keys,
                              const std::map<std::string, host::Value>& values = {});

    void reset();

private:
    std::map<std::string, host::Value> m_Values;
    int m_Synchronizations = 0;
};

// The account's document container: a folder (under the run's home by
// default) whose files stand for the container's items. An item is on the
// device unless marked not downloaded; asking for a download brings it at
// the next deliverDownloads(). Main thread.
class CloudContainer {
public:
    static CloudContainer& shared();

    // Empty while no container can be found.
    const std::string& folder() const { return m_Folder; }
    void setFolder(std::string folder) { m_Folder = std::move(folder); }
    void useDefaultFolder();  // <home>/CloudContainer

    bool isDownloaded(const std::string& name) const { return !m_NotDownloaded.count(name); }
    void setDownloaded(const std::string& name, bool downloaded);
    void startDownload(const std::string& name) { m_Downloading.insert(name); }
    bool isDownloading(const std::string& name) const { return m_Downloading.count(name) != 0; }
    void deliverDownloads();

    // One record per file directly in the folder, by name: "filename",
    // "isDownloaded" and "contentChangedDate" (seconds since 1970, the
    // file's modification time).
    host::Value metadataResults() const;

    void reset();

private:
    std::string m_Folder;
    std::set<std::string> m_NotDownloaded;
    std::set<std::string> m_Downloading;
};

}  // namespace services

namespace services {
// Posted (no user information) when the signed-in cloud account changes.
inline constexpr const char* kCloudIdentityDidChange = "CloudIdentityDidChangeNotification";
}  // namespace services
