#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/Image.h"

namespace sr {
class Domain;
}

namespace System {

class EventArgs : public Object {
    SR_CLASS_IN("System", EventArgs, Object);
};

// What the domain's UnhandledException event hands its handlers.
class UnhandledExceptionEventArgs : public EventArgs {
    SR_CLASS_IN("System", UnhandledExceptionEventArgs, EventArgs);

public:
    SR_PRIVATE_FIELD(sr::Ref<Object>, exceptionObject);
    SR_PRIVATE_FIELD(bool, isTerminating) = false;

public:
    sr::Ref<Object> get_ExceptionObject() const { return exceptionObject; }
    bool get_IsTerminating() const { return isTerminating; }
    SR_METHOD(get_ExceptionObject);
    SR_METHOD(get_IsTerminating);

private:
    friend class sr::Domain;
};

}  // namespace System

namespace sr {

using UnhandledExceptionHandler =
    Delegate<void(Ref<System::Object> sender, Ref<System::UnhandledExceptionEventArgs> args)>;

// The runtime's domain: the images it opens and its UnhandledException event.
class Domain {
public:
    explicit Domain(std::string name) : m_Name(std::move(name)) {}

    std::string Name() const;
    // The assembly of a registered image, by assembly or image name; null
    // when there is none.
    const Assembly* OpenAssembly(std::string_view name) const;

    void AddUnhandledExceptionHandler(const Ref<UnhandledExceptionHandler>& handler);
    void RemoveUnhandledExceptionHandler(const Ref<UnhandledExceptionHandler>& handler);
    // Raises the event with the exception; isTerminating tells the handlers
    // whether the process is about to stop. Exceptions thrown by handlers
    // are swallowed, and every handler runs.
    void RaiseUnhandledException(System::Object* exception, bool isTerminating);

private:
    friend Domain* CreateRootDomain(std::string_view name);
    mutable std::mutex m_Mutex;
    std::string m_Name;
    Ref<UnhandledExceptionHandler> m_Handlers;
};

// Starts the runtime: the root domain of that name (renaming the one an
// earlier GetDomain made), the core library, and the calling thread as the
// main thread.
Domain* CreateRootDomain(std::string_view name);
// The domain, made on first request.
Domain* GetDomain();

// True on a thread while it runs the handlers of a report marked terminating.
bool IsHandlingTerminatingReport();

// Start-up settings the embedding hands over; kept for whoever asks.
void SetUnhandledExceptionPolicy(int policy);
int GetUnhandledExceptionPolicy();
void SetCommandLine(std::vector<std::string> arguments);
std::vector<std::string> GetCommandLine();
void SetFolders(std::string configurationFolder, std::string dataFolder);
std::string GetConfigurationFolder();
std::string GetDataFolder();

}  // namespace sr
