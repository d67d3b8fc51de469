#include "Runtime/Graphics/Texture2D.h"

#include "Runtime/Core/Objects/ClassImplementation.h"

Texture2D::Texture2D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}
Texture2D::~Texture2D() = default;

ORVAN_DEFINE_OBJECT_PRODUCE(Texture2D)
