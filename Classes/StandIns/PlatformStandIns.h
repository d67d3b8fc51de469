#pragma once

// Stand in for the shell's platform services that later tasks bring:
// sensors and game controllers. They do nothing.

void ProbeGameControllerFramework();
void StartMotionSensors();
void StopMotionSensors();
// Once per frame, before the touches age.
void PollMotionSensors();
