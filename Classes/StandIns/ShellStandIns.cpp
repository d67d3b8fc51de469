#include <cstdio>

#include "Classes/StandIns/PlatformStandIns.h"


void ProbeGameControllerFramework() {}
void StartMotionSensors() {}
void StopMotionSensors() {}
void PollMotionSensors() {}
void InstallUncaughtExceptionHandler() {}
void CancelAllLocalNotifications() {}
void RestoreTournamentNotifications() {}

void RouteLaunchNotifications(const host::Value&) { std::puts("-> applicationDidFinishLaunching()"); }
