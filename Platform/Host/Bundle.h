#pragma once
#include <mutex>
#include <string>

#include "Platform/Host/Value.h"

namespace host {

// The application bundle: a folder with an optional "Info.plist" at its top.
// The main bundle is the host's bundle folder (GetBundleFolder).
class Bundle {
public:
    explicit Bundle(std::string path);

    static Bundle& main();
    // Forgets the main bundle so the next main() reads the bundle folder again.
    static void resetMain();

    const std::string& bundlePath() const { return m_Path; }

    // The Info.plist dictionary (empty when the file is missing or unreadable);
    // read once.
    const Value& infoDictionary();
    // Null when the key is absent.
    const Value* objectForInfoDictionaryKey(const std::string& key);
    // "CFBundleIdentifier", or the host's own identifier when Info.plist has none.
    std::string bundleIdentifier();

    // "<bundle>/<name>.<type>" (no dot for an empty type) when that file
    // exists, else empty. The name may hold sub-folders.
    std::string pathForResource(const std::string& name, const std::string& type) const;

    static constexpr const char* kDefaultIdentifier = "org.orvan.player";

private:
    std::string m_Path;
    std::once_flag m_InfoOnce;
    Value m_Info;
};

}  // namespace host
