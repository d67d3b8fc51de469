#pragma once
#include <vector>

#include "Platform/Host/LocalNotification.h"
#include "Platform/Host/Value.h"

namespace host {

class Application;

// What the application hears of its life: launching, becoming active and
// resigning, going to the background and back, memory warnings and
// termination. Called on the main thread.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool applicationDidFinishLaunching(Application&, const Value& /*launchOptions*/) { return true; }
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationDidReceiveMemoryWarning(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    // Notifications and the remote registration's answer.
    virtual void didReceiveLocalNotification(Application&, const LocalNotification&) {}
    virtual void didReceiveRemoteNotification(Application&, const Value& /*payload*/) {}
    virtual void didRegisterForRemoteNotifications(Application&, const std::vector<uint8_t>& /*token*/) {}
    virtual void didFailToRegisterForRemoteNotifications(Application&, const NotificationError&) {}
    virtual void didRegisterUserNotificationSettings(Application&, int /*types*/) {}
};

}  // namespace host
