#pragma once
#include "Runtime/Graphics/Texture.h"

// A two-dimensional texture. Only its size so far: pixels, mip maps and
// uploads come with the texture classes themselves.
class Texture2D : public Texture {
    ORVAN_DECLARE_OBJECT_CLASS(Texture2D, Texture)

public:
    Texture2D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture2D() override;

    TextureDimension GetDimension() const override { return kTexDim2D; }
    void SetSize(int width, int height) { SetSizes(width, height); }
};
