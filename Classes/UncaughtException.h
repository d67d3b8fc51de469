#pragma once

namespace host {
class PlatformException;
}

// Remembers the platform's uncaught-exception handler and installs
// OnUncaughtException; the first step of start-up.
void InstallUncaughtExceptionHandler();
// Logs "Uncaught exception: name: reason" and the call stack through the
// platform log, then hands the exception to the remembered handler.
void OnUncaughtException(const host::PlatformException& exception);
// Ends the process at once with a trap instruction.
[[noreturn]] void AbortProcess();
