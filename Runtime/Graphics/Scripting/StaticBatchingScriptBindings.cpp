// Bodies of OrvanEngine.StaticBatchingUtility's two internal calls: the
// script utility's record arrays (MeshSubsetCombineUtility/MeshInstance, 84
// bytes each; MeshSubsetCombineUtility/SubMeshInstance, 80 bytes each) go to
// the native combine.
#include "Runtime/Graphics/Scripting/StaticBatchingScriptBindings.h"

#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/StaticBatching.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

const uint8_t* Records(ScriptingArrayPtr array, size_t recordSize, size_t& count) {
    count = array ? size_t(ScriptingArrayLength(array)) : 0;
    return count > 0 ? static_cast<const uint8_t*>(ScriptingArrayElementPtr(array, 0, int(recordSize))) : nullptr;
}

}  // namespace

ScriptingObjectPtr StaticBatchingUtility_InternalCombineVertices(ScriptingArrayPtr meshes, ScriptingStringPtr name) {
    size_t count = 0;
    const uint8_t* records = Records(meshes, kMeshInstanceRecordSize, count);
    const EngineString text = name ? ScriptingStringToUtf8(name) : EngineString();
    Mesh* combined = InternalCombineVertices(records, count, text.c_str());
    return combined ? GetOrCreateScriptingWrapper(combined) : nullptr;
}

void StaticBatchingUtility_InternalCombineIndices(ScriptingArrayPtr submeshes, ScriptingObjectPtr combinedMesh) {
    Mesh& combined = *ScriptingObjectToNativeOrRaise<Mesh>(combinedMesh);
    size_t count = 0;
    const uint8_t* records = Records(submeshes, kSubMeshInstanceRecordSize, count);
    InternalCombineIndices(records, count, combined);
}
