#include "Platform/Services/CloudStore.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "Platform/Host/HostSystem.h"
#include "Platform/Host/NotificationCenter.h"

namespace services {

CloudKeyValueStore& CloudKeyValueStore::shared() {
    static CloudKeyValueStore store;
    return store;
}

const host::Value* CloudKeyValueStore::find(const std::string& key) const {
    const auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : &it->second;
}

std::vector<std::string> CloudKeyValueStore::keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_Values) keys.push_back(key);
    return keys;
}

bool CloudKeyValueStore::synchronize() {
    ++m_Synchronizations;
    return true;
}

void CloudKeyValueStore::injectExternalChange(std::optional<int> reason, const std::vector<std::string>& keys,
                                              const std::map<std::string, host::Value>& values) {
    for (const auto& [key, value] : values) m_Values[key] = value;
    host::Value info = host::Value::MakeDictionary();
    if (reason) info.set(kCloudStoreChangeReasonKey, host::Value::Int32(*reason));
    host::Value::Array changed;
    for (const std::string& key : keys) changed.push_back(host::Value::String(key));
    info.set(kCloudStoreChangedKeysKey, host::Value::MakeArray(std::move(changed)));
    host::NotificationCenter::defaultCenter().post(kCloudStoreDidChangeExternally, this, std::move(info));
}

void CloudKeyValueStore::reset() { *this = CloudKeyValueStore(); }

CloudContainer& CloudContainer::shared() {
    static CloudContainer container;
    return container;
}

void CloudContainer::useDefaultFolder() { m_Folder = host::GetHomeFolder() + "/CloudContainer"; }

void CloudContainer::setDownloaded(const std::string& name, bool downloaded) {
    if (downloaded)
        m_NotDownloaded.erase(name);
    else
        m_NotDownloaded.insert(name);
}

void CloudContainer::deliverDownloads() {
    for (const std::string& name : m_Downloading) m_NotDownloaded.erase(name);
    m_Downloading.clear();
}

host::Value CloudContainer::metadataResults() const {
    namespace fs = std::filesystem;
    std::map<std::string, double> files;
    std::error_code error;
    if (!m_Folder.empty())
        for (const fs::directory_entry& entry : fs::directory_iterator(m_Folder, error)) {
            if (!entry.is_regular_file(error)) continue;
            struct stat info {};
            if (::stat(entry.path().c_str(), &info) != 0) continue;
            files[entry.path().filename().string()] =
                static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
        }
    host::Value::Array records;
    for (const auto& [name, changed] : files) {
        host::Value record = host::Value::MakeDictionary();
        record.set("filename", host::Value::String(name));
        record.set("isDownloaded", host::Value::Bool(isDownloaded(name)));
        record.set("contentChangedDate", host::Value::Double(changed));
        records.push_back(std::move(record));
    }
    return host::Value::MakeArray(std::move(records));
}

void CloudContainer::reset() { *this = CloudContainer(); }

}  // namespace services
