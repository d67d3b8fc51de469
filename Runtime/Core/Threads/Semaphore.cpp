#include "Runtime/Core/Threads/Semaphore.h"

#include <cerrno>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"

namespace {
// Failures are reported and the caller goes on.
void ReportSemaphoreFailure(const char* verb, int code) {
    ErrorString(Format("Failed to %s a semaphore (errno:%d)\n", verb, code));
}
}  // namespace

Semaphore::Semaphore() { Create(); }
Semaphore::~Semaphore() { Destroy(); }

void Semaphore::Create() {
    if (sem_init(&m_Semaphore, 0, 0) != 0) ReportSemaphoreFailure("open", errno);
}

void Semaphore::Destroy() {
    if (sem_destroy(&m_Semaphore) != 0) ReportSemaphoreFailure("close", errno);
}

void Semaphore::Signal() {
    if (sem_post(&m_Semaphore) != 0) ReportSemaphoreFailure("post to", errno);
}

void Semaphore::WaitForSignal() {
    int result;
    // An interrupted wait is not a failure: wait again.
    while ((result = sem_wait(&m_Semaphore)) != 0 && errno == EINTR) {
    }
    if (result != 0) ReportSemaphoreFailure("wait on", errno);
}

void Semaphore::Reset() {
    Destroy();
    Create();
}
