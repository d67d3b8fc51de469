#pragma once
#include <exception>

namespace Orvan {
class GameObject;
}

class Object;

// A call of a static method of a script class by name, with up to four
// arguments, each a 32-bit integer or an engine object; a script exception
// is reported and dropped. An engine object is held by its instance ID and
// reaches the method as its script wrapper, or as null when the object is
// gone by then. An argument past the fourth is not added.
class ScriptStaticCall {
public:
    enum ArgumentKind : int { kArgumentInt, kArgumentObject };
    static constexpr int kMaxArguments = 4;

    ScriptStaticCall(const char* nameSpace, const char* className, const char* methodName)
        : m_NameSpace(nameSpace), m_ClassName(className), m_MethodName(methodName) {}
    void AddInt(int value) { Add(kArgumentInt, value); }
    // Null adds a null argument.
    void AddObject(const Object* object);
    // Through the installed scripting services.
    void Invoke() const;

    const char* GetNameSpace() const { return m_NameSpace; }
    const char* GetClassName() const { return m_ClassName; }
    const char* GetMethodName() const { return m_MethodName; }
    int GetArgumentCount() const { return m_ArgumentCount; }
    ArgumentKind GetArgumentKind(int index) const { return m_Kinds[index]; }
    // The integer, or the object's instance ID (0 for null).
    int GetArgument(int index) const { return m_Arguments[index]; }

private:
    void Add(ArgumentKind kind, int value) {
        if (m_ArgumentCount >= kMaxArguments) return;
        m_Kinds[m_ArgumentCount] = kind;
        m_Arguments[m_ArgumentCount++] = value;
    }

    const char* m_NameSpace;
    const char* m_ClassName;
    const char* m_MethodName;
    int m_Arguments[kMaxArguments] = {};
    ArgumentKind m_Kinds[kMaxArguments] = {};
    int m_ArgumentCount = 0;
};

// What the player asks of the scripting bridge: the runtime's start and its
// end, the runtime's safe point of each frame, the last word on a script
// exception that escaped the player loop, calls of static script methods by
// name, and script messages with a text argument. The bridge installs its
// answers (RegisterScriptingModule); the null object (NullScriptingServices)
// starts nothing and has no script components.
class IScriptingServices {
public:
    // Registers the internal calls and starts the runtime.
    virtual bool StartScriptRuntime(const char* managedFolder, const char* configFolder, int argc,
                                    const char** argv) = 0;
    // After the engine has shut down: the script objects nobody holds are
    // freed and the engine stops answering for script wrappers.
    virtual void ShutdownScriptRuntime() = 0;
    // The main thread's safe point, once per frame after the player loop:
    // script objects that lost their last reference are destroyed.
    virtual void RunScriptSafePoint() = 0;
    // A level load's safe point, once the old level's objects are gone (the
    // main thread, outside any script call): besides what the frame's safe
    // point frees, script objects that only hold each other, as a destroyed
    // behaviour that keeps a delegate to its own method does. It walks every
    // live script object, so it runs at loads, never in a frame.
    virtual void CollectScriptCycles() = 0;
    // A script's request for a full collection (CollectScriptCycles' walk
    // after the frame's frees), begun at the next frame's safe point and
    // spread over the safe points after it, a bounded slice of the live
    // objects at each, so that no frame carries the whole walk: the
    // requests made before it ends make one collection. The count is of
    // the collections carried out, the slices of the safe points that ran
    // one's slice.
    virtual void RequestFullCollection() = 0;
    virtual int GetFullCollections() const = 0;
    virtual int GetCollectionSlices() const = 0;
    // An exception that escaped the player loop's top level. A script
    // exception is reported as terminating (the script catcher logs it and
    // stops the process on the main thread; without a catcher it is logged
    // here and the game goes on) and true is returned; anything else gives
    // false and the caller rethrows it.
    virtual bool ReportEscapedScriptException(std::exception_ptr exception) = 0;
    virtual void InvokeStatic(const ScriptStaticCall& call) = 0;
    // A script string of the text's bytes, sent as the argument of the
    // method to every script component of the game object that has it.
    // False when no component received it or the game object is not active.
    virtual bool SendScriptMessage(Orvan::GameObject& gameObject, const char* methodName, const char* text,
                                   int length) = 0;

protected:
    ~IScriptingServices() = default;
};

// The runtime's start registers what the core registers (the internal calls
// the modules added), once; there is no script to call or to receive a
// message.
class NullScriptingServices : public IScriptingServices {
public:
    bool StartScriptRuntime(const char*, const char*, int, const char**) override;
    void ShutdownScriptRuntime() override {}
    void RunScriptSafePoint() override {}
    void CollectScriptCycles() override {}
    void RequestFullCollection() override {}
    int GetFullCollections() const override { return 0; }
    int GetCollectionSlices() const override { return 0; }
    bool ReportEscapedScriptException(std::exception_ptr) override { return false; }
    void InvokeStatic(const ScriptStaticCall&) override {}
    bool SendScriptMessage(Orvan::GameObject&, const char*, const char*, int) override { return false; }

private:
    bool m_Registered = false;
};

// The installed services, or the null object.
IScriptingServices& GetScriptingServices();
// Null puts the null object back; answers the previous object.
IScriptingServices* SetScriptingServices(IScriptingServices* services);

inline void ScriptStaticCall::Invoke() const { GetScriptingServices().InvokeStatic(*this); }
