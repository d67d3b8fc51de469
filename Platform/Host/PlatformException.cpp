#include "Platform/Host/PlatformException.h"

#include <atomic>

namespace host {

namespace {
std::atomic<UncaughtExceptionHandler> s_Handler{nullptr};
}

UncaughtExceptionHandler GetUncaughtExceptionHandler() { return s_Handler.load(); }
void SetUncaughtExceptionHandler(UncaughtExceptionHandler handler) { s_Handler.store(handler); }

void DeliverUncaughtException(const PlatformException& exception) {
    if (UncaughtExceptionHandler handler = s_Handler.load()) handler(exception);
}

}  // namespace host
