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

// A content file the player cannot go on without (the main data, a level
// or its shared assets) that failed to load: the shell names the file and
// why and ends the run with status 1 (after the frame in progress, when
// frames are being presented). Null: the error is only logged. Main thread.
using PlayerContentFailureFunction = void (*)(const char* text);
void SetPlayerContentFailureFunction(PlayerContentFailureFunction fn);
// Logs "The content file 'PATH' cannot be loaded: WHY" and passes that
// text to the installed function.
void ReportLevelFileFailure(const char* path, const char* why);
