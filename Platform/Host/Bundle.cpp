#include "Platform/Host/Bundle.h"

#include <sys/stat.h>

#include <memory>

#include "Platform/Host/HostLog.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/PropertyList.h"

namespace host {
namespace {

std::mutex& MainMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<Bundle>& MainSlot() {
    static std::unique_ptr<Bundle> bundle;
    return bundle;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

Bundle::Bundle(std::string path) : m_Path(std::move(path)) {}

Bundle& Bundle::main() {
    std::lock_guard<std::mutex> lock(MainMutex());
    if (!MainSlot()) MainSlot() = std::make_unique<Bundle>(GetBundleFolder());
    return *MainSlot();
}

void Bundle::resetMain() {
    std::lock_guard<std::mutex> lock(MainMutex());
    MainSlot().reset();
}

const Value& Bundle::infoDictionary() {
    std::call_once(m_InfoOnce, [this] {
        std::string path = m_Path + "/Info.plist";
        m_Info = Value::MakeDictionary();
        if (!IsRegularFile(path)) return;
        Value v;
        std::string error;
        if (!ReadPropertyListFile(path, v, &error)) {
            HostLog("Bundle: %s", error.c_str());
            return;
        }
        if (v.isDictionary()) m_Info = std::move(v);
    });
    return m_Info;
}

const Value* Bundle::objectForInfoDictionaryKey(const std::string& key) { return infoDictionary().find(key); }

std::string Bundle::bundleIdentifier() {
    const Value* id = objectForInfoDictionaryKey("CFBundleIdentifier");
    if (id && id->isString() && !id->stringValue().empty()) return id->stringValue();
    return kDefaultIdentifier;
}

std::string Bundle::pathForResource(const std::string& name, const std::string& type) const {
    if (name.empty()) return std::string();
    std::string path = m_Path + "/" + name;
    if (!type.empty()) path += "." + type;
    return IsRegularFile(path) ? path : std::string();
}

}  // namespace host
