#include "Plugins/Telemetry/TelemetryDataCache.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Platform/Host/PropertyList.h"
#include "Plugins/Telemetry/TelemetryCodecs.h"
#include "Plugins/Telemetry/TelemetryError.h"
#include "Plugins/Telemetry/TelemetryLogging.h"
#include "Plugins/Telemetry/TelemetryPath.h"
#include "Plugins/Telemetry/TelemetryQueries.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool NotInitialised(TelemetryDebugChannel* channel, const char* message) {
    TelemetryLogToChannel(channel, message);
    TelemetryError::setLastError(kTelemetryErrorNotInitialised);
    return false;
}

}  // namespace

TelemetryDataCache::TelemetryDataCache(TelemetryDebugChannel* channel) : m_DebugChannel(channel) {
    m_SaveDirectory = getCacheFolder();
    std::error_code ec;
    fs::create_directories(m_SaveDirectory, ec);
}

std::string TelemetryDataCache::getCacheFolder() {
    TelemetryPath::relocateLegacyFile("kwtmetricscache", "Metrics", "Cache");
    return TelemetryPath::persistentSavePathForComponent("Metrics") + "/Cache";
}

void TelemetryDataCache::initialiseCacheList() {
    manageCachedFiles(0);
    m_CacheList = getCachedFileList();
}

std::vector<std::string> TelemetryDataCache::getCachedFileList() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(m_SaveDirectory, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name == ".DS_Store" || name == kCurrentFile || name == kPingFile) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

void TelemetryDataCache::manageCachedFiles(uint32_t adding) {
    std::vector<std::string> names = getCachedFileList();
    if (names.size() < size_t(m_CacheFileMaximum)) return;
    int64_t excess = int64_t(adding) + int64_t(names.size()) - m_CacheFileMaximum;
    for (int64_t i = 0; i < excess; ++i) {
        std::error_code ec;
        fs::remove(getCachedFilePath(names[i]), ec);
        dropFromList(names[i]);
    }
}

std::string TelemetryDataCache::cacheData(const std::string& envelope) {
    auto ms = static_cast<unsigned long>(std::floor(TelemetryWallClockSeconds() * 1000.0));
    auto crc = static_cast<unsigned long>(TelemetryCrc::generateFromString(envelope));
    std::string name = std::to_string(ms) + "." + std::to_string(crc);
    {
        // In place: the name's checksum catches a torn write.
        std::ofstream out(getCachedFilePath(name), std::ios::binary | std::ios::trunc);
        out << envelope;
    }
    manageCachedFiles(0);
    m_CacheList = getCachedFileList();
    return name;
}

bool TelemetryDataCache::verifyCachedFile(const std::string& path) const {
    std::string name = fs::path(path).filename().string();
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return false;
    unsigned long long expected = std::strtoull(name.c_str() + dot + 1, nullptr, 0);
    if (expected == 0) return false;
    std::optional<std::string> content = ReadWholeFile(path);
    return content && TelemetryCrc::generateFromString(*content) == expected;
}

void TelemetryDataCache::dropFromList(const std::string& name) {
    auto it = std::find(m_CacheList.begin(), m_CacheList.end(), name);
    if (it != m_CacheList.end()) m_CacheList.erase(it);
}

std::optional<std::string> TelemetryDataCache::getMostRecentCachedFile(bool remove) {
    while (!m_CacheList.empty()) {
        std::string name = m_CacheList.back();
        std::string path = getCachedFilePath(name);
        if (remove) m_CacheList.pop_back();
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            dropFromList(name);
            continue;
        }
        if (verifyCachedFile(path)) return path;
        TelemetryLogToChannel(m_DebugChannel, "Discarding cache file %@ as it's content cannot be verified", name);
        fs::remove(path, ec);
        dropFromList(name);
    }
    return std::nullopt;
}

std::optional<std::string> TelemetryDataCache::peekCachedData(std::string* name) {
    if (m_CacheList.empty()) return std::nullopt;
    std::optional<std::string> path = getMostRecentCachedFile(false);
    if (!path) return std::nullopt;
    if (name) *name = fs::path(*path).filename().string();
    return ReadWholeFile(*path);
}

void TelemetryDataCache::popCachedData() {
    if (m_CacheList.empty()) return;
    if (std::optional<std::string> path = getMostRecentCachedFile(true)) {
        std::error_code ec;
        fs::remove(*path, ec);
    }
}

void TelemetryDataCache::removeCachedFile(const std::string& name) {
    std::error_code ec;
    fs::remove(getCachedFilePath(name), ec);
    dropFromList(name);
}

std::optional<host::Value> TelemetryDataCache::readDataFile(const std::string& name) {
    std::string path = getCachedFilePath(name);
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes || bytes->empty()) return std::nullopt;
    host::Value value;
    if (!host::ParsePropertyList(bytes->data(), bytes->size(), value)) return std::nullopt;
    std::error_code ec;
    fs::remove(path, ec);  // reading consumes the file
    return value;
}

void TelemetryDataCache::saveStringDataFile(const std::string& text, const std::string& name) {
    if (text.empty()) return;
    // A temporary file and a rename: a torn write would lose the envelope.
    host::WritePropertyListFileAtomically(getCachedFilePath(name), host::Value::String(text),
                                          host::PropertyListFormat::Binary);
}

void TelemetryDataCache::saveArrayDataFile(host::Value::Array& list, const std::string& name, bool clear) {
    if (list.empty()) return;
    if (std::optional<host::Value> old = readDataFile(name); old && old->isArray())
        list.insert(list.end(), old->arrayValue().begin(), old->arrayValue().end());
    host::WritePropertyListFileAtomically(getCachedFilePath(name), host::Value::MakeArray(list),
                                          host::PropertyListFormat::Binary);
    if (clear) list.clear();
}

bool TelemetryDataCache::saveCurrentData(const std::string* envelope) {
    if (!envelope)
        return NotInitialised(m_DebugChannel, "Attempting to save the current metrics data when it has not been initialised");
    saveStringDataFile(*envelope, kCurrentFile);
    return true;
}

bool TelemetryDataCache::getCurrentData(std::optional<std::string>* out) {
    if (!out)
        return NotInitialised(m_DebugChannel, "Attempting to get the current metrics data when it has not been initialised");
    if (std::optional<host::Value> v = readDataFile(kCurrentFile); v && v->isString()) *out = v->stringValue();
    return true;
}

void TelemetryDataCache::clearCurrentData() {
    std::error_code ec;
    fs::remove(getCachedFilePath(kCurrentFile), ec);
}

bool TelemetryDataCache::savePingData(host::Value::Array* records) {
    if (!records) return NotInitialised(m_DebugChannel, "Attempting to load the ping data when it has not been initialised");
    saveArrayDataFile(*records, kPingFile, false);
    return true;
}

bool TelemetryDataCache::getPingData(host::Value::Array* records) {
    if (!records) return NotInitialised(m_DebugChannel, "Attempting to load the ping data when it has not been initialised");
    if (std::optional<host::Value> v = readDataFile(kPingFile); v && v->isArray())
        records->insert(records->end(), v->arrayValue().begin(), v->arrayValue().end());
    return true;
}

void TelemetryDataCache::clearPingData() {
    std::error_code ec;
    fs::remove(getCachedFilePath(kPingFile), ec);
}
