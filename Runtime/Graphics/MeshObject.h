#pragma once
#include "Runtime/Core/Memory/MemoryLabels.h"

class Mesh;

// A mesh made from code: constructed under the label, given a runtime
// instance ID, reset and woken with the after-load mode.
Mesh* CreateMeshObject(int afterLoadMode, MemoryLabel label);
