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
    if (!atlas->NamesCurrent()) atlas->ReadNames();
    const std::u16string_view wanted = name->View();
    const auto first = atlas->firstNamed.find(wanted);
    if (first == atlas->firstNamed.end()) return nullptr;
    if (atlas->namedSprites[first->second] != nullptr) return atlas->namedSprites[first->second];
    // That one was destroyed: a later picture of the same name may stand in.
    for (size_t i = first->second + 1; i < atlas->namedSprites.size(); ++i)
        // The name first: the engine's test of a destroyed object costs more.
        if (atlas->spriteNames[i] == wanted && atlas->namedSprites[i] != nullptr) return atlas->namedSprites[i];
    return nullptr;
}

bool UIAtlas::NamesCurrent() const {
    if (namedList.get() != sprites.get() || size_t(sprites->get_Count()) != namedSprites.size()) return false;
    for (int32_t i = 0; i < sprites->get_Count(); ++i)
        if ((*sprites)[i].get() != namedSprites[size_t(i)].get()) return false;
    return true;
}

void UIAtlas::ReadNames() {
    namedList = sprites;
    namedSprites.clear();
    firstNamed.clear();
    spriteNames.clear();
    for (const sr::Ref<OrvanEngine::Sprite>& sprite : *sprites) {
        namedSprites.push_back(sprite);
        // A destroyed picture keeps its place, never matched.
        const sr::Ref<System::String> spriteName = sprite != nullptr ? sprite->get_name() : nullptr;
        spriteNames.emplace_back(spriteName.get() != nullptr ? spriteName->View() : std::u16string_view());
    }
    // Keyed by views of spriteNames, whose strings no longer move.
    for (size_t i = 0; i < spriteNames.size(); ++i) firstNamed.emplace(spriteNames[i], i);
}

void UIAtlas::VisitReferences(sr::RefVisitor& visitor) const {
    ScriptBehaviour::VisitReferences(visitor);
    visitor.Visit(namedList.get());
    for (const sr::Ref<OrvanEngine::Sprite>& sprite : namedSprites) visitor.Visit(sprite.get());
}

}  // namespace Panelkit
