#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Font.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Panelkit {

// A bitmap font (a prefab component): the engine's static `font` (the data
// builder's bitmap font, its glyphs in its own texture) drawn with its
// material. With a `replacement`, the end of the chain is drawn instead.
class UIFont : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIFont, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Font>, font);
    // Null: the font's own material.
    SR_FIELD(sr::Ref<OrvanEngine::Material>, material);
    SR_FIELD(sr::Ref<UIFont>, replacement);

public:
    // The end of the replacement chain, stopping at a font already passed
    // (logged once per font).
    sr::Ref<UIFont> Resolve();
    sr::Ref<OrvanEngine::Font> get_bitmapFont();
    sr::Ref<OrvanEngine::Material> get_fontMaterial();
    // The pixel size the glyphs were made at.
    int32_t get_defaultSize();
    sr::Ref<UIFont> get_replacement() const { return replacement; }
    void set_replacement(const sr::Ref<UIFont>& value) { replacement = value; }

private:
    SR_PRIVATE_FIELD(bool, loopWarned) = false;
};

}  // namespace Panelkit
