#include <cstdio>

#include "Classes/StandIns/PlatformStandIns.h"


void InstallUncaughtExceptionHandler() {}
void CancelAllLocalNotifications() {}
void RestoreTournamentNotifications() {}

void RouteLaunchNotifications(const host::Value&) { std::puts("-> applicationDidFinishLaunching()"); }
