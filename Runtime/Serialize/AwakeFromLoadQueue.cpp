#include "Runtime/Serialize/AwakeFromLoadQueue.h"

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"

void AwakeFromLoadQueue::AwakeFromLoad(int mode) {
    for (int bucket = 0; bucket < kBucketCount; ++bucket) RunBucket(bucket, mode);
}

int GetScriptExecutionOrder(int instanceID) {
    Object* object = ResolveInstanceID(instanceID);
    if (!Object::IsDerivedFrom(object, kClassScriptBehaviour)) return 0;
    return GetScriptingHooks().GetExecutionOrder(*static_cast<ScriptBehaviour*>(object));
}
