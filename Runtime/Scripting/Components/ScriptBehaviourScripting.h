#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class ModuleRegistry;
class RenderTexture;
class Object;
class ScriptBehaviour;
class ScriptAsset;
class ScriptAssetCache;
struct MessageData;
namespace Orvan {
class GameObject;
}

// The script side of a script component: binding to its script class, its
// life-cycle calls, its update lists and every road by which the engine
// calls its script's methods. Main thread, except that binding may run on
// the loading thread inside a script scope.

ScriptAssetCache* GetScriptBehaviourCache(const ScriptBehaviour& behaviour);
ScriptingMethodPtr GetScriptBehaviourMethod(const ScriptBehaviour& behaviour, int entry);
// The script instance is linked and still points back at its object.
bool IsScriptBehaviourInstanceAlive(const ScriptBehaviour& behaviour);
ScriptingClassPtr GetScriptBehaviourClass(const ScriptBehaviour& behaviour);
// -1 without a cache.
int GetScriptBehaviourScriptType(const ScriptBehaviour& behaviour);
EngineString GetScriptBehaviourClassName(const ScriptBehaviour& behaviour);
EngineString GetScriptBehaviourFullClassName(const ScriptBehaviour& behaviour);
ScriptAsset* GetScriptBehaviourScriptAsset(const ScriptBehaviour& behaviour);

// Binding. A given instance (made by the script API) is linked instead of
// a new one.
void AssignScript(ScriptBehaviour& behaviour, int scriptInstanceID, ScriptingObjectPtr instance);
void AssignScriptClass(ScriptBehaviour& behaviour, ScriptingClassPtr klass, ScriptingObjectPtr instance);
void CopyScriptFrom(ScriptBehaviour& behaviour, ScriptBehaviour& other);
void RebindScript(ScriptBehaviour& behaviour, ScriptingClassPtr klass, ScriptingObjectPtr instance);
// Object::Reset, ResetToDefaults, then the after-load of an object made by code.
void ResetAndAwakeFromCode(Object& object);

// The unused-asset collector's step before it deletes a script object:
// false when the script destroyed its own object meanwhile.
bool DisableBeforeUnload(ScriptBehaviour& behaviour);

// Calls.
bool InvokeNoArgs(ScriptBehaviour& behaviour, ScriptingMethodPtr method);
void CallAwake(ScriptBehaviour& behaviour);
// Main, then Start, once: true when it ran them now, false when it had before.
bool RunStartStep(ScriptBehaviour& behaviour);
void DelayedStartCallback(Object* object, void* userData);
// Image effects: a script with "OnRenderImage" on a camera's game object is
// one of the camera's image filters (after the opaque queue when the method
// carries ImageEffectOpaque) while it is enabled. The callback runs the
// start first when it has not run, then OnRenderImage (source, destination).
void RegisterImageFilter(ScriptBehaviour& behaviour);
void RenderImageFilterCallback(Object* behaviour, RenderTexture* source, RenderTexture* destination);
void CallUpdateMethod(ScriptBehaviour& behaviour, int entry);
void CallOnRenderObject(ScriptBehaviour& behaviour);
void HandleEngineMessage(ScriptBehaviour& behaviour, int messageIndex, MessageData& data);
bool CanHandleEngineMessage(const ScriptBehaviour& behaviour, int messageIndex);
uint32_t GetSupportedMessages(const ScriptBehaviour& behaviour);

ScriptingMethodPtr FindMethodByName(const ScriptBehaviour& behaviour, const char* name);
// Null after an exception (returned, not logged) or a refused argument.
ScriptingObjectPtr InvokeMethodWithArgument(ScriptBehaviour& behaviour, ScriptingMethodPtr method,
                                            ScriptingObjectPtr argument, ScriptingExceptionPtr* exception);
// The coroutine record started from an enumerator result, or null.
struct CoroutineRecord;
CoroutineRecord* InvokeAndStartCoroutine(ScriptBehaviour& behaviour, ScriptingMethodPtr method,
                                         ScriptingObjectPtr argument);
CoroutineRecord* StartCoroutineFromResult(ScriptBehaviour& behaviour, ScriptingMethodPtr method,
                                          ScriptingObjectPtr result);
bool CallMethodByName(ScriptBehaviour& behaviour, const char* name);

// True when a receiver was found (disabled behaviours receive too).
bool SendMessageToGameObject(Orvan::GameObject& gameObject, const char* name, ScriptingObjectPtr argument);
bool BroadcastMessageToHierarchy(Orvan::GameObject& gameObject, const char* name, ScriptingObjectPtr argument);

// One OnGUI call of the behaviour in the script GUI frame, found by name:
// OrvanEngine.GUIUtility.BeginGUI(skin mode, instance ID, layout kind),
// OnGUI, GUIUtility.EndGUI(layout kind). An exception out of any of them is
// handed to GUIUtility.EndGUIFromException and logged, once, unless that
// answers true. False when an exception ended the call. The native GUI
// frame around it (depth, clip stack) is the GUI's.
bool DoScriptBehaviourGUI(ScriptBehaviour& behaviour, int layoutKind, int skinMode);

// The scripts with OnGUI, in the order they joined (the GUI manager's list).
int GetGUIScriptCount();
ScriptBehaviour* GetGUIScriptAt(int index);

// Installs the driver of class 114 and the call by name (done at start-up).
void InstallScriptBehaviourScripting();
// Installs it and adds the component classes' internal calls.
void RegisterScriptComponents(ModuleRegistry& registry);
