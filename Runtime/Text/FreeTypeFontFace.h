#pragma once
#include "Runtime/Text/FontFace.h"

// The default font system: FreeType over font data in memory, with its
// memory taken under the font label.
std::unique_ptr<FontFace> OpenFreeTypeFontFace(const uint8_t* data, size_t size);
