#pragma once

// The player's pause and focus states and its orderly end. Main thread.

enum PlayerPauseState : int {
    kPlayerRunning = 0,
    kPlayerPaused = 2,  // also while shutting down
};

int GetPlayerPauseState();
// The pause state equals 2: paused, or quitting.
bool AppIsPlayerPaused();

// A repeat of the current state, or any request before the build settings
// exist, is ignored. Otherwise audio pauses or resumes, the time manager
// notes the change, and "OnApplicationPause" goes to every active game object.
void PlayerSetPause(int state);
// PlayerSetPause(pause ? 2 : 0), then the user defaults are written.
void AppSetPlayerPause(bool pause);
// "OnApplicationFocus", only for data made by an engine newer than "2.6.1f3".
void PlayerSetFocus(bool focus);
void AppSetPlayerFocus(int flag);

// Tells the game it quits ("OnApplicationQuit") and stops what runs on its
// own (video textures, the network, the preload thread). True at once when
// the engine never started (no player settings). Not forced, a script that
// clears the quit request during the message cancels the quit (false).
bool PlayerQuitNotify(bool force);
// Shuts the player down: no frame runs from its start. False, with the
// player running again, when the quit was cancelled.
bool PlayerCleanup(bool cleanupEverything, bool forceQuit);
// PlayerCleanup(true, true), then CleanupEngineRuntime.
void AppCleanup();

// Back to running with the focus rule not yet decided (tests).
void ResetPlayerPauseForTesting();
