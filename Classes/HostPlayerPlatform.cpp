#include "Classes/HostPlayerPlatform.h"

#include "Classes/AppControllerEntries.h"
#include "Classes/Orvan/MoviePlayer.h"

#include <new>

#include "Platform/Host/Application.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/Clock.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/HostSystem.h"
#include "Platform/Host/SystemServices.h"
#include "Platform/Host/UserDefaults.h"
#include "Platform/Host/Value.h"

uint64_t HostPlayerPlatform::AbsoluteTime() { return host::AbsoluteTime(); }

std::string HostPlayerPlatform::BundlePath() { return host::Bundle::main().bundlePath(); }

std::string HostPlayerPlatform::UserDirectoryPath(int directoryCode) {
    switch (directoryCode) {
        case 9: return host::GetDocumentsFolder();
        case 5: return host::GetLibraryFolder();
        case 13: return host::GetCachesFolder();
        default: return std::string();
    }
}

bool HostPlayerPlatform::GetUserDefaultString(const std::string& key, std::string& value) {
    host::Value stored = host::UserDefaults::standard().objectForKey(key);
    if (!stored.isString()) return false;
    value = stored.stringValue();
    return true;
}

void HostPlayerPlatform::SetUserDefaultString(const std::string& key, const std::string& value) {
    host::UserDefaults::standard().setString(key, value);
}

void HostPlayerPlatform::SynchronizeUserDefaults() { host::UserDefaults::standard().synchronize(); }

bool HostPlayerPlatform::GetUserDefaultNumber(const std::string& key, int64_t& value, bool& isInteger) {
    host::Value stored = host::UserDefaults::standard().objectForKey(key);
    if (!stored.isNumber() && !stored.isBool()) return false;
    isInteger = stored.isIntegerNumber();
    value = stored.int64Value();
    return true;
}

void HostPlayerPlatform::SetUserDefaultInteger(const std::string& key, int64_t value) {
    host::UserDefaults::standard().setInteger(key, value);
}

bool HostPlayerPlatform::GetUserDefaultReal(const std::string& key, double& value) {
    host::Value stored = host::UserDefaults::standard().objectForKey(key);
    if (!stored.isNumber() || !stored.isRealNumber()) return false;
    value = stored.doubleValue();
    return true;
}

void HostPlayerPlatform::SetUserDefaultFloat(const std::string& key, float value) {
    host::UserDefaults::standard().setFloat(key, value);
}

bool HostPlayerPlatform::HasUserDefault(const std::string& key) { return host::UserDefaults::standard().hasKey(key); }

void HostPlayerPlatform::RemoveUserDefault(const std::string& key) {
    host::UserDefaults::standard().removeObjectForKey(key);
}

std::vector<std::string> HostPlayerPlatform::UserDefaultKeys() {
    return host::UserDefaults::standard().dictionaryRepresentation().keys();
}

std::vector<std::string> HostPlayerPlatform::PreferredLanguages() {
    std::vector<std::string> languages;
    host::Value list = host::UserDefaults::standard().objectForKey("AppleLanguages");
    if (list.isArray())
        for (const host::Value& entry : list.arrayValue())
            if (entry.isString()) languages.push_back(entry.stringValue());
    return languages;
}

std::string HostPlayerPlatform::SystemVersion() { return host::Device::current().systemVersion(); }

bool HostPlayerPlatform::GetInfoString(const std::string& key, std::string& value) {
    const host::Value* entry = host::Bundle::main().objectForInfoDictionaryKey(key);
    if (!entry || !entry->isString()) return false;
    value = entry->stringValue();
    return true;
}

bool HostPlayerPlatform::GetReachability(Reachability& flags) {
    host::ReachabilityFlags platform;
    if (!host::GetReachabilityFlags(platform)) return false;
    flags.reachable = platform.reachable;
    flags.connectionRequired = platform.connectionRequired;
    flags.viaCarrier = platform.viaCarrier;
    return true;
}

int HostPlayerPlatform::HardwareProcessorCount() { return host::ProcessorCount(); }

bool HostPlayerPlatform::IsIdleTimerDisabled() {
    host::Application* app = host::Application::shared();
    return app && app->isIdleTimerDisabled();
}

void HostPlayerPlatform::SetIdleTimerDisabled(bool disabled) {
    if (host::Application* app = host::Application::shared()) app->setIdleTimerDisabled(disabled);
}

void HostPlayerPlatform::OpenURL(const std::string& url) { OpenURLInSystem(url); }

void HostPlayerPlatform::PlayFullScreenMovie(const std::string& path, const float* rgba, int controlMode,
                                             int scalingMode, bool cancelOnTouch) {
    ::PlayFullScreenMovie(path, ColorRGBAf(rgba[0], rgba[1], rgba[2], rgba[3]), controlMode, scalingMode,
                          cancelOnTouch);
}

void InstallHostPlayerPlatform() {
    // Never destroyed: exit-time clean-up still reads the clock.
    alignas(HostPlayerPlatform) static unsigned char storage[sizeof(HostPlayerPlatform)];
    static HostPlayerPlatform* services = ::new (storage) HostPlayerPlatform();
    SetPlayerPlatform(services);
}
