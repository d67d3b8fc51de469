#include "Classes/UncaughtException.h"

#include <string>

#include "Platform/Host/HostLog.h"
#include "Platform/Host/PlatformException.h"

namespace {
host::UncaughtExceptionHandler s_Previous = nullptr;
}

void InstallUncaughtExceptionHandler() {
    const host::UncaughtExceptionHandler current = host::GetUncaughtExceptionHandler();
    // Installing twice must not make the handler its own predecessor.
    if (current != &OnUncaughtException) s_Previous = current;
    host::SetUncaughtExceptionHandler(&OnUncaughtException);
}

void OnUncaughtException(const host::PlatformException& exception) {
    std::string stack = "(\n";
    for (const std::string& symbol : exception.callStackSymbols()) stack += "\t" + symbol + "\n";
    stack += ")";
    host::HostLog("Uncaught exception: %s: %s\n%s", exception.name().c_str(), exception.reason().c_str(), stack.c_str());
    if (s_Previous) s_Previous(exception);
}

void AbortProcess() { __builtin_trap(); }
