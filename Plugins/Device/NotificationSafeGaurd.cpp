#include "Plugins/Device/NotificationSafeGaurd.h"

#include "Platform/Services/SystemAlerts.h"
#include "Plugins/Include/NativeEntryPoints.h"

void NotificationSafeGaurd::simpleAlertView(const std::string& title, const std::string& message,
                                            const std::string& button) {
    services::SystemAlerts::shared().show({title, message, {button}, nullptr});
}

void NotificationSafeGaurd::showNotificationPermissionMessage(const std::string& title, const std::string& message,
                                                              const std::string& cancel, const std::string& accept) {
    services::SystemAlerts::shared().show({title, message, {cancel, accept}, &alertViewClickedButtonAtIndex});
}

void NotificationSafeGaurd::alertViewClickedButtonAtIndex(int index) {
    if (index == 1) notificationRequestPermission();
}
