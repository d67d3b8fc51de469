#include "Kits/Panelkit/UIFont.h"

#include <algorithm>

#include "Kits/Panelkit/ReplacementChain.h"

namespace Panelkit {

sr::Ref<UIFont> UIFont::Resolve() { return ResolveReplacement(*this, loopWarned, "UIFont"); }

sr::Ref<OrvanEngine::Font> UIFont::get_bitmapFont() { return Resolve()->font; }

sr::Ref<OrvanEngine::Material> UIFont::get_fontMaterial() {
    sr::Ref<UIFont> end = Resolve();
    if (end->material != nullptr) return end->material;
    return end->font != nullptr ? end->font->get_material() : nullptr;
}

int32_t UIFont::get_defaultSize() {
    sr::Ref<OrvanEngine::Font> f = get_bitmapFont();
    return f != nullptr ? f->get_fontSize() : 0;
}

}  // namespace Panelkit
