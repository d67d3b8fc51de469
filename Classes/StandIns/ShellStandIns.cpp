#include "Classes/StandIns/PlatformStandIns.h"


void ProbeGameControllerFramework() {}
void StartMotionSensors() {}
void StopMotionSensors() {}
void PollMotionSensors() {}
