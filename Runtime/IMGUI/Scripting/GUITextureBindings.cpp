#include "Runtime/IMGUI/Scripting/GUITextureBindings.h"

#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Material.h"

namespace {

// The script's texture record, field for field (4 bytes of padding before
// the material).
struct DrawTextureArguments {
    float screenRect[4];
    ScriptingObjectPtr texture;
    float sourceRect[4];
    int32_t leftBorder, rightBorder, topBorder, bottomBorder;
    uint8_t color[4];
    ScriptingObjectPtr material;
};
static_assert(offsetof(DrawTextureArguments, color) == 56 && offsetof(DrawTextureArguments, material) == 64,
              "the script record's layout");

void Graphics_DrawTexture(const DrawTextureArguments* arguments) {
    const Rectf screen(arguments->screenRect[0], arguments->screenRect[1], arguments->screenRect[2],
                       arguments->screenRect[3]);
    const Rectf source(arguments->sourceRect[0], arguments->sourceRect[1], arguments->sourceRect[2],
                       arguments->sourceRect[3]);
    Texture* texture = ScriptingObjectToNative<Texture>(arguments->texture);
    // Anything but a material draws with the GUI's own texture material.
    Material* material = ScriptingObjectToNative<Material>(arguments->material);
    const ColorRGBA32 color(arguments->color[0], arguments->color[1], arguments->color[2], arguments->color[3]);
    DrawGUITexture(screen, texture, source, arguments->leftBorder, arguments->rightBorder, arguments->topBorder,
                   arguments->bottomBorder, color, material);
}

ScriptingObjectPtr GUI_get_blendMaterial() { return GetOrCreateScriptingWrapper(GetGUIBlendMaterial()); }
ScriptingObjectPtr GUI_get_blitMaterial() { return GetOrCreateScriptingWrapper(GetGUIBlitMaterial()); }
// Page steps in scrollbar troughs are always on here.
bool GUI_get_usePageScrollbars() { return true; }
// There is no editor window to repaint in the player.
void GUI_InternalRepaintEditorWindow() {}

}  // namespace

void RegisterGUITextureInternalCalls() {
    AddInternalCall("OrvanEngine.Graphics::DrawTexture", &Graphics_DrawTexture);
    AddInternalCall("OrvanEngine.GUI::get_blendMaterial", &GUI_get_blendMaterial);
    AddInternalCall("OrvanEngine.GUI::get_blitMaterial", &GUI_get_blitMaterial);
    AddInternalCall("OrvanEngine.GUI::get_usePageScrollbars", &GUI_get_usePageScrollbars);
    AddInternalCall("OrvanEngine.GUI::InternalRepaintEditorWindow", &GUI_InternalRepaintEditorWindow);
}
