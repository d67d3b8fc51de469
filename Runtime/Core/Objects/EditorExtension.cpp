#include "Runtime/Core/Objects/EditorExtension.h"

#include "Runtime/Core/Objects/ClassImplementation.h"

EditorExtension::EditorExtension(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

ORVAN_DEFINE_OBJECT_PRODUCE(EditorExtension)
