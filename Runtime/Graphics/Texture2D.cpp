#include "Runtime/Graphics/Texture2D.h"

#include "Runtime/Core/Objects/ClassImplementation.h"

Texture2D::Texture2D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}
Texture2D::~Texture2D() = default;

ORVAN_IMPLEMENT_OBJECT_CLASS(Texture2D, nullptr, nullptr, nullptr)
