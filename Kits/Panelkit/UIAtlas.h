#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/Texture.h"

namespace Panelkit {

using SpriteList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Sprite>>;

// A texture of many pictures (a prefab component): `material` draws it,
// `sprites` are its pictures (the data builder's atlas sprites, each a name
// and a rectangle in the texture). With a `replacement`, everything is read
// from the end of the replacement chain instead.
class UIAtlas : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIAtlas, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Material>, material);
    SR_FIELD(sr::Ref<SpriteList>, sprites);
    SR_FIELD(sr::Ref<UIAtlas>, replacement);

public:
    // The end of the replacement chain: the chain stops at an atlas it
    // already passed (logged once per atlas).
    sr::Ref<UIAtlas> Resolve();
    sr::Ref<OrvanEngine::Material> get_spriteMaterial();
    sr::Ref<OrvanEngine::Texture> get_texture();
    // The picture of that name, or null.
    sr::Ref<OrvanEngine::Sprite> GetSprite(const sr::Ref<System::String>& name);
    sr::Ref<UIAtlas> get_replacement() const { return replacement; }
    void set_replacement(const sr::Ref<UIAtlas>& value) { replacement = value; }

    void VisitReferences(sr::RefVisitor& visitor) const override;

private:
    // The pictures' names as they were read from `sprites`, read again only
    // once the list or one of its elements changed: every sprite widget asks
    // for its picture each time its panel fills, and reading an object's
    // name makes a new string.
    bool NamesCurrent() const;
    void ReadNames();

    SR_PRIVATE_FIELD(bool, loopWarned) = false;
    sr::Ref<SpriteList> namedList;
    std::vector<sr::Ref<OrvanEngine::Sprite>> namedSprites;
    std::vector<std::u16string> spriteNames;
    // Each name's first place in spriteNames.
    std::unordered_map<std::u16string_view, size_t> firstNamed;
};

}  // namespace Panelkit
