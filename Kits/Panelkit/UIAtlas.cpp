#include "Kits/Panelkit/UIAtlas.h"

#include <algorithm>

#include "Kits/Panelkit/ReplacementChain.h"

namespace Panelkit {

sr::Ref<UIAtlas> UIAtlas::Resolve() { return ResolveReplacement(*this, loopWarned, "UIAtlas"); }

sr::Ref<OrvanEngine::Material> UIAtlas::get_spriteMaterial() { return Resolve()->material; }

sr::Ref<OrvanEngine::Texture> UIAtlas::get_texture() {
    sr::Ref<OrvanEngine::Material> m = get_spriteMaterial();
    return m != nullptr ? m->get_mainTexture() : nullptr;
}

sr::Ref<OrvanEngine::Sprite> UIAtlas::GetSprite(const sr::Ref<System::String>& name) {
    sr::Ref<UIAtlas> atlas = Resolve();
    if (atlas->sprites.get() == nullptr || name.get() == nullptr) return nullptr;
    for (const sr::Ref<OrvanEngine::Sprite>& sprite : *atlas->sprites)
        if (sprite != nullptr && sprite->get_name() == name) return sprite;
    return nullptr;
}

}  // namespace Panelkit
