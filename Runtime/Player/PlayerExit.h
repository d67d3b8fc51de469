#pragma once

// The process exit of the player's start-up failures and of its quit. It
// goes through one replaceable function so that the exit paths can be
// observed: tests install a function that throws to unwind back to them.
using PlayerExitFunction = void (*)(int status);

// Null restores std::exit. Main thread.
void SetPlayerExitFunction(PlayerExitFunction fn);

// Calls the installed function; should a replacement return, the process is
// aborted, since no caller can go on after its exit.
[[noreturn]] void PlayerExit(int status);

// Called at the start of the engine runtime's clean-up on a quit, while the
// engine's memory still serves every thread: the shell finishes the work its
// own threads still hold (the frame capture's writer). Null: nothing. Main
// thread.
using PlayerBeforeCleanupFunction = void (*)();
void SetPlayerBeforeCleanupFunction(PlayerBeforeCleanupFunction fn);
void RunPlayerBeforeCleanupFunction();
