// Downloaded picture bytes into a texture, as a script's image load takes
// them: JPEG, else PNG, else the missing-image picture.
#include <vector>

#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/ImageDecoding.h"
#include "Runtime/Graphics/Texture2D.h"

int FuzzImageLoad(const uint8_t* data, size_t size) {
    EnsureFuzzEngine();
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    if (!texture) return 0;
    texture->Reset();
    LoadImageIntoTexture(*texture, data, size, false, false);
    DestroySingleObject(texture);
    return 0;
}

std::vector<FuzzBytes> ImageLoadSeeds() {
    EnsureFuzzEngine();
    // A 5 x 3 gradient with an alpha ramp, as PNG and as JPEG.
    constexpr int kWidth = 5, kHeight = 3;
    std::vector<uint8_t> argb(size_t(kWidth) * kHeight * 4);
    for (size_t i = 0; i < argb.size(); i += 4) {
        argb[i] = uint8_t(40 * (i / 4));
        argb[i + 1] = uint8_t(255 - 17 * (i / 4));
        argb[i + 2] = uint8_t(9 * (i / 4));
        argb[i + 3] = uint8_t(100 + 10 * (i / 4));
    }
    const ImageReference image(kWidth, kHeight, kWidth * 4, kTexFormatARGB32, argb.data());
    std::vector<FuzzBytes> seeds;
    DynamicArray<uint8_t> png, jpg;
    if (EncodePNG(image, png)) seeds.emplace_back(png.begin(), png.end());
    if (EncodeJPG(image, jpg, 75)) seeds.emplace_back(jpg.begin(), jpg.end());
    return seeds;
}
