#pragma once
#include <cstdint>

// How the player's graphics start-up makes the device: the real device as
// the engine chooses it (the default), or a device client around it, on a
// worker thread or passing every call through. A host option of ours; set
// before the engine starts.
enum class PlayerGfxClient : int { None = 0, PassThrough = 1, Threaded = 2 };
void SetPlayerGfxClient(PlayerGfxClient client);

