#pragma once

namespace Orvan {
class GameObject;
}

// What the player asks of the scripting bridge: the runtime's start, calls of
// static script methods by name, and script messages with a text argument.
// OrvanPlayerNullScripting starts nothing and has no script components; tests
// watch the calls through its observer. The bridge takes its place when it
// lands.
namespace scripting_services {

// Registers the internal calls and starts the runtime.
bool StartScriptRuntime(const char* managedFolder, const char* configFolder, int argc, const char** argv);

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
