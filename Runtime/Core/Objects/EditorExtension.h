#pragma once
#include "Runtime/Core/Objects/Object.h"

// The base of game objects, components and named assets; adds nothing to Object.
class EditorExtension : public Object {
    ORVAN_DECLARE_OBJECT_CLASS(EditorExtension, Object)

public:
    EditorExtension(MemoryLabel label, ObjectCreationMode mode);
};
