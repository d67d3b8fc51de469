#include "Runtime/IMGUI/GUIStyle.h"

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"

namespace {

// 0 until a default font is set: then the one the player's start-up chose.
int s_DefaultFontID = 0;
int s_BuiltinFontID = 0;

}  // namespace

Font* GetBuiltinDefaultFont() {
    if (Font* font = PPtr<Font>(s_BuiltinFontID).Get()) return font;
    Font* font = GetBuiltinTextFont();
    s_BuiltinFontID = font ? font->GetInstanceID() : 0;
    if (!font) LogString("Couldn't load default font or font material!");
    return font;
}

void GUIStyle::SetDefaultFont(Font* font) {
    if (!font) font = GetBuiltinTextFont();
    s_DefaultFontID = font ? font->GetInstanceID() : 0;
}

int GUIStyle::GetDefaultFontInstanceID() {
    return s_DefaultFontID != 0 ? s_DefaultFontID : GetGUIServices().GetDefaultGUIFontInstanceID();
}

Font* GUIStyle::GetCurrentFont() const {
    if (Font* font = PPtr<Font>(m_Font.GetInstanceID()).Get()) return font;
    if (Font* font = PPtr<Font>(GetDefaultFontInstanceID()).Get()) return font;
    return GetBuiltinDefaultFont();
}
