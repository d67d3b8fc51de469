#include "Runtime/Text/FontFace.h"

#include "Runtime/Text/FreeTypeFontFace.h"

namespace {
FontFaceOpener s_Opener = nullptr;
}  // namespace

std::unique_ptr<FontFace> OpenFontFace(const uint8_t* data, size_t size) {
    if (!data || size == 0) return nullptr;
    return s_Opener ? s_Opener(data, size) : OpenFreeTypeFontFace(data, size);
}

void SetFontFaceOpener(FontFaceOpener opener) { s_Opener = opener; }
