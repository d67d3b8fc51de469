#pragma once

#include <string>

// What owns the device plugin's system alerts (the name is spelt so): a new
// one shows each alert. The one-button alert has no delegate; the
// pre-permission alert's accept button (index 1) asks the push client for
// the notification permission.
class NotificationSafeGaurd {
public:
    void simpleAlertView(const std::string& title, const std::string& message, const std::string& button);
    void showNotificationPermissionMessage(const std::string& title, const std::string& message,
                                           const std::string& cancel, const std::string& accept);
    static void alertViewClickedButtonAtIndex(int index);
};
