#pragma once
#include <cstdint>
#include <mutex>
#include <string>

#include "Platform/Host/Value.h"

namespace host {

// The application's defaults database: one dictionary kept in a property-list
// file, loaded on first use and written (atomically, whole) by synchronize().
// Beside it an argument domain holds values given on the command line (the
// preferred languages): they read like stored values but are never written.
// Thread-safe.
class UserDefaults {
public:
    // "<home>/Library/Preferences/<CFBundleIdentifier>.plist".
    static UserDefaults& standard();
    // Forgets the standard defaults (the next standard() loads the file anew).
    static void resetStandard();
    static std::string StandardPath();

    explicit UserDefaults(std::string path);

    const std::string& path() const { return m_Path; }

    // Null when absent. The stored value wins over the argument domain.
    Value objectForKey(const std::string& key);
    bool hasKey(const std::string& key);

    void setObject(const std::string& key, Value value);  // a null value removes the key
    void setInteger(const std::string& key, int64_t value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    // Removes the stored value only; the argument domain is untouched.
    void removeObjectForKey(const std::string& key);

    // Stored values merged over the argument domain.
    Value dictionaryRepresentation();

    // Makes the file hold the stored values: written whether or not they
    // changed, unless the file is still the very one this object last read
    // or wrote (same file, size and time of change) and holds the same bytes
    // a write would put there. Each success counts.
    bool synchronize(std::string* error = nullptr);
    uint64_t synchronizeCount() const;

    void setArgumentValue(const std::string& key, Value value);

private:
    // The file as last read or written: its bytes and what tells a file
    // replaced or changed since from it.
    struct FileIdentity {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t changedSeconds = 0, changedNanoseconds = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static bool IdentityOf(const std::string& path, FileIdentity& out);

    void loadLocked();

    std::string m_Path;
    mutable std::mutex m_Mutex;
    bool m_Loaded = false;
    Value m_Stored = Value::MakeDictionary();
    Value m_Arguments = Value::MakeDictionary();
    uint64_t m_Synchronized = 0;
    std::string m_FileBytes;
    FileIdentity m_FileIdentity;
    bool m_FileKnown = false;
};

}  // namespace host
