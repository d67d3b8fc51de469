#include "Tools/DataBuilder/MipLevelSource.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"

bool GiveTextureMipLevels(Texture2D& texture) {
    const TextureFormat format = texture.GetTextureFormat();
    const int width = texture.GetDataWidth();
    const int height = texture.GetDataHeight();
    if (!texture.GetRawImageData() || texture.HasMipMap() || texture.GetImageCount() != 1 ||
        IsAnyCompressedTextureFormat(format) || GetTextureFormatBytesPerPixel(format) != 4 || width < 1 || height < 1)
        return false;
    const std::vector<uint8_t> top(texture.GetRawImageData(), texture.GetRawImageData() + size_t(width) * height * 4);
    if (!texture.InitTexture(width, height, format, kTextureInitMipMaps)) return false;

    uint8_t* level = texture.GetRawImageData();
    std::memcpy(level, top.data(), top.size());
    int w = width, h = height;
    while (w > 1 || h > 1) {
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        uint8_t* next = level + size_t(w) * h * 4;
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int c = 0; c < 4; ++c) {
                    const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                    const int sum = level[(size_t(y0) * w + x0) * 4 + c] + level[(size_t(y0) * w + x1) * 4 + c] +
                                    level[(size_t(y1) * w + x0) * 4 + c] + level[(size_t(y1) * w + x1) * 4 + c];
                    next[(size_t(y) * nw + x) * 4 + c] = uint8_t((sum + 2) / 4);
                }
        level = next;
        w = nw;
        h = nh;
    }
    return true;
}
