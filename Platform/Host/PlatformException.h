#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

// An exception of the platform's object frameworks: a name, a reason and
// the call stack's symbols where it was raised.
class PlatformException : public std::runtime_error {
public:
    PlatformException(std::string name, std::string reason, std::vector<std::string> callStack = {})
        : std::runtime_error(reason), m_Name(std::move(name)), m_Reason(std::move(reason)),
          m_CallStack(std::move(callStack)) {}
    const std::string& name() const { return m_Name; }
    const std::string& reason() const { return m_Reason; }
    const std::vector<std::string>& callStackSymbols() const { return m_CallStack; }

private:
    std::string m_Name, m_Reason;
    std::vector<std::string> m_CallStack;
};

// The process's handler of exceptions nothing caught; null when none.
using UncaughtExceptionHandler = void (*)(const PlatformException& exception);
UncaughtExceptionHandler GetUncaughtExceptionHandler();
void SetUncaughtExceptionHandler(UncaughtExceptionHandler handler);
// What the run loop does with an exception that escaped a callback (before
// the process ends): hands it to the handler.
void DeliverUncaughtException(const PlatformException& exception);

}  // namespace host
