#pragma once

namespace host {
class Value;
}

// Stand in for the shell's platform services that later tasks bring: the
// uncaught-exception handler and the notification routing. They do nothing
// and send nothing.

void InstallUncaughtExceptionHandler();
// The delivered and scheduled local notifications go; the tournament service
// restores its own.
void CancelAllLocalNotifications();
void RestoreTournamentNotifications();
// The launch options' notifications to the notification services and the
// plugins; writes "-> applicationDidFinishLaunching()" on the way.
void RouteLaunchNotifications(const host::Value& launchOptions);
