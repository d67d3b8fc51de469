#include "Game/Showcase/SkinReport.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Font.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/Texture.h"

namespace Showcase {

namespace {

std::string SkinNameOf(const sr::Ref<OrvanEngine::Object>& object) {
    return object == nullptr ? "null" : sr::ToUtf8(object->get_name().get());
}

}  // namespace

std::string SkinReport::Describe() {
    using namespace OrvanEngine;
    sr::Ref<GUISkin> skin = GUIUtility::GetDefaultSkin();
    if (skin == nullptr) return "SkinReport no skin";
    std::string out = "SkinReport skin=" + SkinNameOf(skin) + " font=" + SkinNameOf(skin->get_font());
    sr::Ref<GUIStyle> button = skin->get_button();
    out += " button=" + sr::ToUtf8(button->get_name().get()) + " normal=" + SkinNameOf(button->get_normal()->get_background()) +
           " hover=" + SkinNameOf(button->get_hover()->get_background()) + " border=" +
           std::to_string(button->get_border()->get_left()) + "," + std::to_string(button->get_border()->get_top()) +
           " padding=" + std::to_string(button->get_padding()->get_left()) + "," +
           std::to_string(button->get_padding()->get_top());
    out += " styles=" + std::to_string(skin->GetStyles().size());
    sr::Ref<GUIStyle> title = skin->GetStyle(sr::Str("TITLE"));
    out += " title=" + (title == nullptr ? std::string("null") : std::to_string(title->get_fontSize()));
    out += " thumb=" + sr::ToUtf8(skin->get_verticalScrollbarThumb()->get_name().get());
    return out;
}

void SkinReport::Start() { OrvanEngine::Debug::Log(sr::Str(Describe())); }

}  // namespace Showcase
