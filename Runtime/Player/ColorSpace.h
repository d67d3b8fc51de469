#pragma once

// The colour space the player renders in: -1 while there are no player
// settings, else their effective colour space (1 is linear).
int GetActiveColorSpace();
