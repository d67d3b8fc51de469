#include "Runtime/Text/GlyphAtlas.h"

#include <cstring>

namespace {
constexpr int kPadding = 1;
}  // namespace

void GlyphAtlas::Reset(int width, int height) {
    m_Width = width < 0 ? 0 : (width > kMaxSize ? kMaxSize : width);
    m_Height = height < 0 ? 0 : (height > kMaxSize ? kMaxSize : height);
    m_ShelfX = m_ShelfY = m_ShelfHeight = 0;
    m_Pixels.assign(size_t(m_Width) * size_t(m_Height), 0);
}

bool GlyphAtlas::Insert(int width, int height, const uint8_t* rows, int& x, int& y) {
    x = y = 0;
    if (width < 0 || height < 0) return false;
    if (width == 0 || height == 0) return true;
    if (width + kPadding > m_Width || height + kPadding > m_Height) return false;
    if (m_ShelfX + width + kPadding > m_Width) {
        m_ShelfY += m_ShelfHeight;
        m_ShelfX = 0;
        m_ShelfHeight = 0;
    }
    if (m_ShelfY + height + kPadding > m_Height) return false;
    x = m_ShelfX + kPadding;
    y = m_ShelfY + kPadding;
    for (int row = 0; row < height; ++row)
        std::memcpy(m_Pixels.data() + size_t(y + row) * size_t(m_Width) + size_t(x), rows + size_t(row) * size_t(width),
                    size_t(width));
    m_ShelfX += width + kPadding;
    if (height + kPadding > m_ShelfHeight) m_ShelfHeight = height + kPadding;
    return true;
}
