#include "Runtime/Text/Scripting/FontBindings.h"

#include <string>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/Scripting/ScriptStringUtf16.h"
#include "Runtime/Text/TextMesh.h"

namespace {

// The script side's CharacterInfo, written in place.
struct ScriptCharacterInfo {
    int32_t index;
    float uv[4];
    float vert[4];
    float width;
    int32_t size;
    int32_t style;
    bool flipped;
};

Font& Self(ScriptingObjectPtr self) { return *static_cast<Font*>(ScriptingObjectToNativeOrRaise(self, kClassFont)); }

ScriptingObjectPtr Font_get_material(ScriptingObjectPtr self) {
    Object* material = PPtr<Object>(Self(self).GetMaterial().GetInstanceID()).Get();
    return material ? GetOrCreateScriptingWrapper(material) : nullptr;
}

bool Font_HasCharacter(ScriptingObjectPtr self, uint16_t code) { return Self(self).HasCharacter(code); }

ScriptingArrayPtr Font_get_fontNames(ScriptingObjectPtr self) {
    const Font::FontNames& names = Self(self).GetFontNames();
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr stringClass = manager ? manager->GetCommonClasses().systemString : nullptr;
    ScriptingArrayPtr array = ScriptingArrayNew(stringClass, int(sizeof(void*)), int(names.size()));
    int i = 0;
    for (const auto& name : names)
        // A script string is a script object at the same address.
        ScriptingArraySetReference(array, i++, reinterpret_cast<ScriptingObjectPtr>(ScriptingStringNew(name.c_str())));
    return array;
}

void Font_RequestCharactersInTexture(ScriptingObjectPtr self, ScriptingStringPtr characters, int size, int style) {
    Font& font = Self(self);
    if (!font.IsDynamic()) return;
    const std::u16string text = ScriptingStringToUtf16(characters);
    font.RequestCharactersInTexture(reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), size,
                                    unsigned(style));
}

bool Font_GetCharacterInfo(ScriptingObjectPtr self, uint16_t code, ScriptCharacterInfo* info, int size, int style) {
    Font& font = Self(self);
    if (!font.HasCharacterInTexture(code, size, unsigned(style))) return false;
    Rectf uv, vert;
    bool flipped = false;
    font.GetCharacterRenderInfo(code, size, unsigned(style), uv, vert, flipped);
    const float width = font.GetCharacterWidth(code, size, unsigned(style));
    if (!info) return true;
    info->index = code;
    info->uv[0] = uv.x, info->uv[1] = uv.y, info->uv[2] = uv.width, info->uv[3] = uv.height;
    info->vert[0] = vert.x, info->vert[1] = vert.y, info->vert[2] = vert.width, info->vert[3] = vert.height;
    info->width = width;
    info->size = size;
    info->style = style;
    info->flipped = flipped;
    return true;
}

bool Font_get_dynamic(ScriptingObjectPtr self) { return Self(self).GetConvertCase() == Font::kDynamicFont; }
int Font_get_fontSize(ScriptingObjectPtr self) { return Self(self).GetFontSize(); }
float Font_get_ascent(ScriptingObjectPtr self) { return Self(self).GetAscent(); }

void TextMesh_set_text(ScriptingObjectPtr self, ScriptingStringPtr text) {
    auto* mesh = static_cast<TextMesh*>(ScriptingObjectToNativeOrRaise(self, kClassTextMesh));
    mesh->SetText(text ? ScriptingStringToUtf8(text) : EngineString());
}

}  // namespace

void RegisterFontInternalCalls() {
    AddInternalCall("OrvanEngine.Font::get_material", &Font_get_material);
    AddInternalCall("OrvanEngine.Font::HasCharacter", &Font_HasCharacter);
    AddInternalCall("OrvanEngine.Font::get_fontNames", &Font_get_fontNames);
    AddInternalCall("OrvanEngine.Font::RequestCharactersInTexture", &Font_RequestCharactersInTexture);
    AddInternalCall("OrvanEngine.Font::GetCharacterInfo", &Font_GetCharacterInfo);
    AddInternalCall("OrvanEngine.Font::get_dynamic", &Font_get_dynamic);
    AddInternalCall("OrvanEngine.Font::get_fontSize", &Font_get_fontSize);
    AddInternalCall("OrvanEngine.Font::get_ascent", &Font_get_ascent);
    AddInternalCall("OrvanEngine.TextMesh::set_text", &TextMesh_set_text);
}
