#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {
class Value;
}
class OrvanAppController;

// What the application controller tells the native plugins, through the
// plug-ins' shell: the shell's registration installs its object
// (NativePluginServices of PluginsModule.h); without one the null object
// answers and each call does nothing.
class IPluginServices {
public:
    virtual void pluginsDidFinishLaunching(const host::Value& launchOptions, OrvanAppController* controller) = 0;
    virtual void pluginsDidEnterBackground() = 0;
    virtual void pluginsWillEnterForeground() = 0;
    // The system's memory warning, for the game.
    virtual void pluginsDidReceiveMemoryWarning() = 0;
    // An opened URL: the social-network plugin's handler gets the URL and the
    // source application, the store plugin the URL text with "%20" as blanks.
    virtual void facebookHandleOpenUrl(const char* url, const char* sourceApplication) = 0;
    virtual void storeLaunchUrl(const char* url) = 0;
    // Notifications: a local one's user info (null without), a remote
    // payload's alert for the push client, its handling, the device token,
    // and the push client's count of opened messages.
    virtual void pluginsNoteLocalNotificationId(const host::Value* userInfo) = 0;
    virtual void pluginsNoteRemoteAlert(const host::Value& payload) = 0;
    virtual void pluginsDidReceiveRemoteNotification(const host::Value& payload) = 0;
    virtual void pluginsOnPushPermissionsGranted(const std::vector<uint8_t>& token) = 0;
    virtual void sendMessageCounter(const std::string& messageId) = 0;

protected:
    ~IPluginServices() = default;
};

class NullPluginServices : public IPluginServices {
public:
    void pluginsDidFinishLaunching(const host::Value&, OrvanAppController*) override {}
    void pluginsDidEnterBackground() override {}
    void pluginsWillEnterForeground() override {}
    void pluginsDidReceiveMemoryWarning() override {}
    void facebookHandleOpenUrl(const char*, const char*) override {}
    void storeLaunchUrl(const char*) override {}
    void pluginsNoteLocalNotificationId(const host::Value*) override {}
    void pluginsNoteRemoteAlert(const host::Value&) override {}
    void pluginsDidReceiveRemoteNotification(const host::Value&) override {}
    void pluginsOnPushPermissionsGranted(const std::vector<uint8_t>&) override {}
    void sendMessageCounter(const std::string&) override {}
};

IPluginServices& GetPluginServices();
// The previous object (null when the null object answered); null restores it.
// Main thread, before the controller starts.
IPluginServices* SetPluginServices(IPluginServices* services);
