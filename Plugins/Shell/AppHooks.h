#pragma once

#include "Platform/Host/Value.h"

// What the controller's hooks do in the plug-ins: each hands the work to
// the plug-in that owns it. Main thread.

// A launch from a local notification: its "NotificationData" logged as the
// "LocalNotification" event, and the badge one lower than the notification's.
void HookDidFinishLaunching(const host::Value& launchOptions);
// The parameter sets logged, the queued local notifications scheduled, then
// "AppLeavesBackground" to "PlugIns".
void HookDidEnterBackground();
