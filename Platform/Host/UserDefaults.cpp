#include "Platform/Host/UserDefaults.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>

#include "Platform/Host/Bundle.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/PropertyList.h"

namespace host {
namespace {

std::mutex& StandardMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<UserDefaults>& StandardSlot() {
    static std::unique_ptr<UserDefaults> defaults;
    return defaults;
}

// Argument values survive a reset of the standard defaults: they belong to
// the process, not to the file.
Value& PendingArguments() {
    static Value v = Value::MakeDictionary();
    return v;
}

bool ReadFileBytes(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void MakeParentFolders(const std::string& path) {
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        std::string dir = path.substr(0, pos);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return;
    }
}

}  // namespace

std::string UserDefaults::StandardPath() {
    return GetLibraryFolder() + "/Preferences/" + Bundle::main().bundleIdentifier() + ".plist";
}

UserDefaults& UserDefaults::standard() {
    std::lock_guard<std::mutex> lock(StandardMutex());
    if (!StandardSlot()) {
        StandardSlot() = std::make_unique<UserDefaults>(StandardPath());
        for (const auto& [key, value] : PendingArguments().dictionaryValue())
            StandardSlot()->setArgumentValue(key, value);
    }
    return *StandardSlot();
}

void UserDefaults::resetStandard() {
    std::lock_guard<std::mutex> lock(StandardMutex());
    if (StandardSlot()) PendingArguments() = StandardSlot()->m_Arguments;
    StandardSlot().reset();
}

UserDefaults::UserDefaults(std::string path) : m_Path(std::move(path)) {}

bool UserDefaults::IdentityOf(const std::string& path, FileIdentity& out) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    out.device = uint64_t(st.st_dev);
    out.inode = uint64_t(st.st_ino);
    out.size = uint64_t(st.st_size);
    out.changedSeconds = int64_t(st.st_mtim.tv_sec);
    out.changedNanoseconds = int64_t(st.st_mtim.tv_nsec);
    return true;
}

void UserDefaults::loadLocked() {
    if (m_Loaded) return;
    m_Loaded = true;
    FileIdentity identity;
    if (!IdentityOf(m_Path, identity)) return;
    std::string bytes;
    Value v;
    if (!ReadFileBytes(m_Path, bytes) || !ParsePropertyList(bytes.data(), bytes.size(), v) || !v.isDictionary()) {
        // A damaged file is replaced at the next synchronize, as the device does.
        HostLog("UserDefaults: ignoring unreadable %s", m_Path.c_str());
        return;
    }
    m_Stored = std::move(v);
    m_FileBytes = std::move(bytes);
    m_FileIdentity = identity;
    m_FileKnown = true;
}

Value UserDefaults::objectForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    loadLocked();
    if (const Value* v = m_Stored.find(key)) return *v;
    if (const Value* v = m_Arguments.find(key)) return *v;
    return Value();
}

bool UserDefaults::hasKey(const std::string& key) { return !objectForKey(key).isNull(); }

void UserDefaults::setObject(const std::string& key, Value value) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    loadLocked();
    if (value.isNull())
        m_Stored.remove(key);
    else
        m_Stored.set(key, std::move(value));
}

void UserDefaults::setInteger(const std::string& key, int64_t value) { setObject(key, Value::Int64(value)); }
void UserDefaults::setFloat(const std::string& key, float value) { setObject(key, Value::Float(value)); }
void UserDefaults::setDouble(const std::string& key, double value) { setObject(key, Value::Double(value)); }
void UserDefaults::setBool(const std::string& key, bool value) { setObject(key, Value::Bool(value)); }
void UserDefaults::setString(const std::string& key, const std::string& value) {
    setObject(key, Value::String(value));
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    loadLocked();
    m_Stored.remove(key);
}

Value UserDefaults::dictionaryRepresentation() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    loadLocked();
    Value merged = m_Arguments;
    for (const auto& [key, value] : m_Stored.dictionaryValue()) merged.set(key, value);
    return merged;
}

bool UserDefaults::synchronize(std::string* error) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    loadLocked();
    std::string bytes = SerializePropertyList(m_Stored, PropertyListFormat::Xml);
    // Rewriting (and flushing to the disk) a file that already holds these
    // bytes would change nothing but the time the quit takes.
    FileIdentity identity;
    if (m_FileKnown && bytes == m_FileBytes && IdentityOf(m_Path, identity) && identity == m_FileIdentity) {
        ++m_Synchronized;
        return true;
    }
    MakeParentFolders(m_Path);
    std::string why;
    if (!WriteFileAtomically(m_Path, bytes, &why)) {
        HostLog("UserDefaults: %s", why.c_str());
        if (error) *error = why;
        return false;
    }
    m_FileKnown = IdentityOf(m_Path, m_FileIdentity);
    m_FileBytes = std::move(bytes);
    ++m_Synchronized;
    return true;
}

uint64_t UserDefaults::synchronizeCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Synchronized;
}

void UserDefaults::setArgumentValue(const std::string& key, Value value) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (value.isNull())
        m_Arguments.remove(key);
    else
        m_Arguments.set(key, std::move(value));
}

}  // namespace host
