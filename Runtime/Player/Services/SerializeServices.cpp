#include "Runtime/Player/Services/SerializeServices.h"

#include <map>
#include <string>

#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Player/Services/ServiceSlot.h"

void ISerializeServices::PreloadManagerUpdate() { GetPreloadManager().Pump(); }

void ISerializeServices::PreloadManagerStopThread() {
    if (auto* threaded = dynamic_cast<ThreadedPreloadManager*>(&GetPreloadManager())) threaded->Stop();
}

namespace {

// A persistent manager that exists and keeps its path remappings.
class NullSerializeServices final : public ISerializeServices {
public:
    void CreatePathNamePersistentManager() override { m_Created = true; }
    void DestroyPersistentManager() override {
        m_Created = false;
        m_Remaps.clear();
    }
    bool IsPersistentManagerCreated() override { return m_Created; }
    void SetPathRemap(const char* logicalPath, const char* realPath) override {
        m_Remaps[logicalPath ? logicalPath : ""] = realPath ? realPath : "";
    }
    const char* GetPathRemap(const char* logicalPath) override {
        auto it = m_Remaps.find(logicalPath ? logicalPath : "");
        return it != m_Remaps.end() ? it->second.c_str() : nullptr;
    }

private:
    bool m_Created = false;
    std::map<std::string, std::string> m_Remaps;
};

NullSerializeServices s_Null;
ServiceSlot<ISerializeServices> s_Slot(s_Null);

}  // namespace

ISerializeServices& GetSerializeServices() { return s_Slot.Get(); }
ISerializeServices* SetSerializeServices(ISerializeServices* services) { return s_Slot.Set(services); }
