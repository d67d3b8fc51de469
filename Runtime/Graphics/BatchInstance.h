#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"

class BaseRenderer;

// One draw queued by the batch renderer and handed to the many-object draws
// of mesh and sprite renderers.
struct BatchInstance {
    Matrix4x4f matrix;
    BaseRenderer* renderer = nullptr;
    int subsetIndex = 0;
    int transformType = 0;
};
