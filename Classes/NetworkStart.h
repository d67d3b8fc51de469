#pragma once

// Hosts or joins a networked game as the shell's --net-server and
// --net-connect ask; runs once, on the first running frame (the first level
// is loaded by then).
void StartNetworkFromOptions();
