#include "ScriptAPI/Font.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/CharacterInfo.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/Material.h"

namespace OrvanEngine {

namespace {

constinit InternalCallCell<Object*(Font*)> s_GetMaterial{"OrvanEngine.Font::get_material()"};
constinit InternalCallCell<bool(Font*, char16_t)> s_HasCharacter{"OrvanEngine.Font::HasCharacter(System.Char)"};
constinit InternalCallCell<System::Array*(Font*)> s_GetFontNames{"OrvanEngine.Font::get_fontNames()"};
constinit InternalCallCell<void(Font*, System::String*, int32_t, FontStyle)> s_RequestCharactersInTexture{
    "OrvanEngine.Font::RequestCharactersInTexture(System.String,System.Int32,OrvanEngine.FontStyle)"};
constinit InternalCallCell<bool(Font*, char16_t, CharacterInfo*, int32_t, FontStyle)> s_GetCharacterInfo{
    "OrvanEngine.Font::GetCharacterInfo(System.Char,OrvanEngine.CharacterInfo&,System.Int32,OrvanEngine.FontStyle)"};
constinit InternalCallCell<bool(Font*)> s_GetDynamic{"OrvanEngine.Font::get_dynamic()"};
constinit InternalCallCell<int32_t(Font*)> s_GetFontSize{"OrvanEngine.Font::get_fontSize()"};
constinit InternalCallCell<float(Font*)> s_GetAscent{"OrvanEngine.Font::get_ascent()"};

}  // namespace

sr::Ref<Material> Font::get_material() { return sr::Ref<Material>(static_cast<Material*>(s_GetMaterial(this))); }
bool Font::HasCharacter(char16_t c) { return s_HasCharacter(this, c); }
sr::Ref<sr::Array<sr::Ref<System::String>>> Font::get_fontNames() {
    using Names = sr::Array<sr::Ref<System::String>>;
    return sr::Ref<Names>(static_cast<Names*>(s_GetFontNames(this)));
}
void Font::RequestCharactersInTexture(const sr::Ref<System::String>& characters, int32_t size, FontStyle style) {
    s_RequestCharactersInTexture(this, characters.get(), size, style);
}
bool Font::GetCharacterInfo(char16_t c, CharacterInfo& info, int32_t size, FontStyle style) {
    return s_GetCharacterInfo(this, c, &info, size, style);
}
bool Font::get_dynamic() { return s_GetDynamic(this); }
int32_t Font::get_fontSize() { return s_GetFontSize(this); }
float Font::get_ascent() { return s_GetAscent(this); }

void Font::add_textureRebuilt(const sr::Ref<TextureRebuiltHandler>& value) {
    textureRebuilt = sr::Combine(textureRebuilt, value);
}

void Font::remove_textureRebuilt(const sr::Ref<TextureRebuiltHandler>& value) {
    textureRebuilt = sr::Remove(textureRebuilt, value);
}

void Font::InvokeTextureRebuilt_Internal(sr::Ref<Font> font) {
    sr::Ref<TextureRebuiltHandler> handlers = textureRebuilt;
    if (handlers.get()) handlers->Invoke(font);
    if (!font.get()) sr::detail::ThrowNullReference();
    sr::Ref<RebuildCallback> callback = font->textureRebuildCallback;
    if (callback.get()) callback->Invoke();
}

}  // namespace OrvanEngine
