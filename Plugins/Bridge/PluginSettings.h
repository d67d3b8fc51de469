#pragma once

#include <map>
#include <string>

// The plug-ins' process-wide text-to-text settings, filled by the game at
// start-up. A value stored again replaces the earlier one; a key never
// stored reads as the empty text. Main thread only: no lock.
namespace plugins {

class PluginSettings {
public:
    static PluginSettings& shared();
    void set(const std::string& key, const std::string& value) { m_Values[key] = value; }
    std::string get(const std::string& key) const;
    void clearForTesting() { m_Values.clear(); }

private:
    std::map<std::string, std::string> m_Values;  // byte-wise key order
};

// The keys the plug-ins read.
inline constexpr const char* kSettingAppVersion = "AppVersion";
inline constexpr const char* kSettingAnalyticsAppId = "AnalyticsAppId";
inline constexpr const char* kSettingAttributionAppId = "AttributionAppId";
inline constexpr const char* kSettingAttributionDevKey = "AttributionDevKey";
inline constexpr const char* kSettingInterstitialAppId = "InterstitialAppId";
inline constexpr const char* kSettingInterstitialAppSignature = "InterstitialAppSignature";
inline constexpr const char* kSettingSocialLink = "SocialLink";

// A malloc copy of the text (length + 1 bytes) that the caller frees.
char* CopyPluginText(const std::string& text);
// The text behind a borrowed argument; null reads as empty.
inline std::string PluginText(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace plugins

// The stored value as a malloc copy ("" for a key never stored).
char* pluginGetConfigValue(const char* key);
