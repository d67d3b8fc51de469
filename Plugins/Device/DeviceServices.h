#pragma once

#include "Platform/Host/Value.h"

// The device plugin's side that other plug-ins and the controller's hooks
// reach; the game's entry points are in Plugins/Include/NativeEntryPoints.h.
// Main thread.

// The ads plugin reports its first configuration here: only then is a
// deferred remote alert shown.
void DeviceSetAdsConfigured(bool configured);
bool DeviceAdsConfigured();

// A received remote notification: shown as an alert while alerts are
// enabled (the badge then cleared), else kept when none is kept yet.
void DeviceHandleRemoteNotification(const host::Value& payload);
// Schedules every queued local notification, in order, and empties the queue
// (entering the background).
void DeviceScheduleLocalNotifications();
size_t DeviceQueuedNotificationCount();

// Back to the state at process start (tests).
void ResetDeviceServicesForTesting();
