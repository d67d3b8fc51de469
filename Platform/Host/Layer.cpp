#include "Platform/Host/Layer.h"

namespace host {

Size Layer::drawableSize() const {
    if (m_ExplicitDrawable) return m_DrawableSize;
    return Size{static_cast<double>(static_cast<unsigned>(m_Bounds.width * m_ContentsScale)),
                static_cast<double>(static_cast<unsigned>(m_Bounds.height * m_ContentsScale))};
}

}  // namespace host
