#include "ScriptAPI/GUITexture.h"

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {
constinit InternalCallCell<void(GUITexture*, Color*)> s_GetColor{
    "OrvanEngine.GUITexture::INTERNAL_get_color(OrvanEngine.Color&)"};
constinit InternalCallCell<void(GUITexture*, const Color*)> s_SetColor{
    "OrvanEngine.GUITexture::INTERNAL_set_color(OrvanEngine.Color&)"};
}  // namespace

Color GUITexture::get_color() {
    Color value;
    s_GetColor(this, &value);
    return value;
}

void GUITexture::set_color(Color value) { s_SetColor(this, &value); }

}  // namespace OrvanEngine
