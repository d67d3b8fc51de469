#pragma once
#include "Runtime/Scripting/ScriptingFacade.h"

// "OrvanEngine.StaticBatchingUtility::InternalCombineVertices": a new mesh
// made from code with the instances' vertices in the batch's space.
ScriptingObjectPtr StaticBatchingUtility_InternalCombineVertices(ScriptingArrayPtr meshes, ScriptingStringPtr name);
// "OrvanEngine.StaticBatchingUtility::InternalCombineIndices": one submesh per
// instance; the mesh then keeps its indices and is no longer readable.
void StaticBatchingUtility_InternalCombineIndices(ScriptingArrayPtr submeshes, ScriptingObjectPtr combinedMesh);
