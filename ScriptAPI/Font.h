#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Object.h"

namespace OrvanEngine {

class Material;
struct CharacterInfo;
enum class FontStyle : int32_t;

// A font asset: static, with its glyphs already in its texture, or dynamic,
// drawing glyphs into its texture when a text asks for them. The engine calls InvokeTextureRebuilt_Internal after it rebuilt a dynamic
// font's texture: every glyph rectangle asked before is stale then.
class Font : public Object {
    SR_CLASS_IN("OrvanEngine", Font, Object);

public:
    // The font's own handlers, without arguments.
    using RebuildCallback = sr::Delegate<void()>;
    // The handlers of every font, given the font.
    using TextureRebuiltHandler = sr::Delegate<void(sr::Ref<Font>)>;

    SR_FIELD(sr::Ref<RebuildCallback>, textureRebuildCallback);

    sr::Ref<Material> get_material();
    // At the font's own size and style.
    bool HasCharacter(char16_t c);
    sr::Ref<sr::Array<sr::Ref<System::String>>> get_fontNames();
    // Puts the characters into a dynamic font's texture; a static font
    // ignores it.
    void RequestCharactersInTexture(const sr::Ref<System::String>& characters, int32_t size, FontStyle style);
    // False, with info untouched, when the glyph is not in the texture.
    bool GetCharacterInfo(char16_t c, CharacterInfo& info, int32_t size, FontStyle style);
    bool get_dynamic();
    int32_t get_fontSize();
    // How far a line's top lies above its baseline at the font's own size:
    // a glyph's vert.y is its top row's height over that line top.
    float get_ascent();

    static void add_textureRebuilt(const sr::Ref<TextureRebuiltHandler>& value);
    static void remove_textureRebuilt(const sr::Ref<TextureRebuiltHandler>& value);

    // Called by the engine: the handlers of every font first (also for a
    // null font), then NullReferenceException for a null font, else the
    // font's own callback.
    static void InvokeTextureRebuilt_Internal(sr::Ref<Font> font);
    SR_STATIC_METHOD(InvokeTextureRebuilt_Internal);

private:
    SR_STATIC_FIELD(sr::Ref<TextureRebuiltHandler>, textureRebuilt);
};

}  // namespace OrvanEngine
