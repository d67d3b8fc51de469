#pragma once

class ScriptBehaviour;

// What the unused-asset pass asks of the script runtime: the managed-heap
// walk (from every static field, from one behaviour's instance and its
// running coroutines' enumerators), a behaviour's script record and the
// disable calls of scriptable objects before they are freed. The scripting
// bridge installs its own; the defaults answer as if no runtime existed.
class UnusedAssetsScripting {
public:
    // Receives the instance IDs held by the engine-object wrappers found.
    using MarkFunction = void (*)(int instanceID, void* userData);

    virtual ~UnusedAssetsScripting() = default;
    // Opens the walk over objects deriving from the engine's Object class;
    // false when there is no managed heap to walk.
    virtual bool BeginLiveness(int objectLimit, MarkFunction mark, void* userData);
    virtual void LivenessFromStatics();
    virtual void LivenessFromBehaviour(ScriptBehaviour& behaviour);
    virtual void EndLiveness();
    // The behaviour's script record (its ScriptAsset); 0 without one.
    virtual int GetScriptInstanceID(ScriptBehaviour& behaviour);
    // Scriptable-object scripts with an instance get "OnDisable", then
    // "OnDisableINTERNAL"; true while the instance is alive (and for every
    // behaviour without script or instance).
    virtual bool CallDisableBeforeUnload(ScriptBehaviour& behaviour);
};

UnusedAssetsScripting& GetUnusedAssetsScripting();
// Null restores the defaults. Not owned.
void SetUnusedAssetsScripting(UnusedAssetsScripting* scripting);
