#include "Plugins/Bridge/PluginSettings.h"

#include <cstdlib>
#include <cstring>

#include "Plugins/Include/NativeEntryPoints.h"

namespace plugins {

PluginSettings& PluginSettings::shared() {
    static PluginSettings settings;
    return settings;
}

std::string PluginSettings::get(const std::string& key) const {
    auto it = m_Values.find(key);
    return it == m_Values.end() ? std::string() : it->second;
}

char* CopyPluginText(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace plugins

char* pluginGetConfigValue(const char* key) {
    return plugins::CopyPluginText(plugins::PluginSettings::shared().get(plugins::PluginText(key)));
}

extern "C" void pluginSetConfigValue(const char* key, const char* value) {
    plugins::PluginSettings::shared().set(plugins::PluginText(key), plugins::PluginText(value));
}

extern "C" void pluginsReservedHook(const char*, const char*) {}
