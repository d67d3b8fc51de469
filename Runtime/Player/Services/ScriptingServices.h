#pragma once
#include <exception>

namespace Orvan {
class GameObject;
}

// What the player asks of the scripting bridge: the runtime's start and its
// end, the runtime's safe point of each frame, the last word on a script
// exception that escaped the player loop, calls of static script methods by
// name, and script messages with a text argument.
// The bridge answers them (OrvanScriptingPlayerServices). The player's own
// tests use OrvanPlayerNullScripting instead, which starts nothing, has no
// script components and lets them watch the calls through its observer.
namespace scripting_services {

// Registers the internal calls and starts the runtime.
bool StartScriptRuntime(const char* managedFolder, const char* configFolder, int argc, const char** argv);
// After the engine has shut down: the script objects nobody holds are
// freed and the engine stops answering for script wrappers.
void ShutdownScriptRuntime();

// The main thread's safe point, once per frame after the player loop:
// script objects that lost their last reference are destroyed.
void RunScriptSafePoint();

// An exception that escaped the player loop's top level. A script
// exception is reported as terminating (the script catcher logs it and
// stops the process on the main thread; without a catcher it is logged
// here and the game goes on) and true is returned; anything else gives
// false and the caller rethrows it.
bool ReportEscapedScriptException(std::exception_ptr exception);

// A call of a static method of a script class, with up to four 32-bit
// integer arguments; a script exception is reported and dropped.
class ScriptingInvocation {
public:
    ScriptingInvocation(const char* nameSpace, const char* className, const char* methodName)
        : m_NameSpace(nameSpace), m_ClassName(className), m_MethodName(methodName) {}
    void AddInt(int value) {
        if (m_ArgumentCount < 4) m_Arguments[m_ArgumentCount++] = value;
    }
    void Invoke();

    const char* GetNameSpace() const { return m_NameSpace; }
    const char* GetClassName() const { return m_ClassName; }
    const char* GetMethodName() const { return m_MethodName; }
    int GetArgumentCount() const { return m_ArgumentCount; }
    int GetArgument(int index) const { return m_Arguments[index]; }

private:
    const char* m_NameSpace;
    const char* m_ClassName;
    const char* m_MethodName;
    int m_Arguments[4] = {};
    int m_ArgumentCount = 0;
};

// A script string of the text's bytes (ScriptingStringNewLength), sent as the
// argument of the method to every script component of the game object that
// has it (SendScriptMessage). False when no component received it or the
// game object is not active.
bool SendScriptMessage(Orvan::GameObject& gameObject, const char* methodName, const char* text, int length);

}  // namespace scripting_services
