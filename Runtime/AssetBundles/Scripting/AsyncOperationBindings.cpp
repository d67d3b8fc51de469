// Bodies of OrvanEngine.AsyncOperation and asynchronous level loading.
#include "Runtime/AssetBundles/Scripting/AssetScriptBindings.h"
#include "Runtime/AssetBundles/Scripting/ScriptAsyncOperation.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace {

void AsyncOperation_InternalDestroy(ScriptingObjectPtr self) {
    AsyncOperation& operation = ScriptAsyncOperationOrRaise(self);
    // Cleared first: a second call (or finaliser) finds nothing to release.
    ScriptAsyncOperationField(self) = nullptr;
    operation.Release();
}

bool AsyncOperation_get_isDone(ScriptingObjectPtr self) { return ScriptAsyncOperationOrRaise(self).IsDone(); }

ScriptingObjectPtr Application_LoadLevelAsync(ScriptingStringPtr name, int index, bool additive,
                                              bool mustCompleteNextFrame) {
    const EngineString text = name ? ScriptingStringToUtf8(name) : EngineString();
    EngineString levelPath, sharedAssetsPath;
    int levelIndex = -1;
    if (!PlayerLoadLevelAsync(text.c_str(), index, levelPath, sharedAssetsPath, levelIndex)) return nullptr;
    const int loadType = additive ? kLevelLoadAdditive : kLevelLoadReplace;
    AsyncOperation* operation = nullptr;
    if (LoadLevelOperationFunction queueLevel = GetLoadLevelOperationFunction())
        operation = queueLevel(levelPath.c_str(), sharedAssetsPath.c_str(), levelIndex, loadType,
                               mustCompleteNextFrame);
    else
        operation = QueuePreloadLevelOperation(levelPath.c_str(), sharedAssetsPath.c_str(), levelIndex, loadType,
                                               mustCompleteNextFrame);
    ScriptingManager* manager = GetScriptingManager();
    return NewScriptAsyncOperation(manager ? manager->GetCommonClasses().asyncOperation : nullptr, operation);
}

}  // namespace

void RegisterAsyncOperationBindings() {
    AddInternalCall("OrvanEngine.AsyncOperation::InternalDestroy", &AsyncOperation_InternalDestroy);
    AddInternalCall("OrvanEngine.AsyncOperation::get_isDone", &AsyncOperation_get_isDone);
    AddInternalCall("OrvanEngine.Application::LoadLevelAsync", &Application_LoadLevelAsync);
}
