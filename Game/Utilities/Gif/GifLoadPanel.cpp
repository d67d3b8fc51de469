#include "Game/Utilities/Gif/GifLoadPanel.h"

#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/TextLayoutSettings.h"

using namespace OrvanEngine;

namespace Game {

namespace {

GUILayoutOptionsRef Options(std::initializer_list<sr::Ref<GUILayoutOption>> items) {
    GUILayoutOptionsRef options = GUILayoutOptions::New(int32_t(items.size()));
    int32_t i = 0;
    for (const sr::Ref<GUILayoutOption>& item : items) (*options)[i++] = item;
    return options;
}

}  // namespace

void GifLoadPanel::Start() {
    player = GetComponent<GifPlayer>();
    fitter = GetComponent<GifAspectFitter>();
}

void GifLoadPanel::OnGUI() {
    const float screenWidth = float(Screen::get_width());
    const float screenHeight = float(Screen::get_height());
    area = Rect(0.f, 0.f, screenWidth, screenHeight);
    GUILayout::BeginArea(area);
    // The shared empty style, altered in place: its other users see it too.
    sr::Ref<GUIStyle> caption = GUIStyle::get_none();
    caption->set_fontSize(CaptionFontSize(Screen::get_width()));
    caption->get_normal()->set_textColor(textColor);
    caption->set_alignment(TextAnchor::MiddleCenter);
    GUILayout::FlexibleSpace();

    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    GUILayout::Label(sr::Str(kCaption), caption, Options({GUILayout::Width(screenWidth)}));
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    fileName = GUILayout::TextField(fileName, Options({GUILayout::Width(screenWidth * 0.5f)}));
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    const bool pressed = GUILayout::Button(
        sr::Str(kButtonCaption),
        Options({GUILayout::Width(screenWidth * 0.5f), GUILayout::Height(screenHeight * 0.075f)}));
    if (pressed && !busy && player != nullptr && fileName && !fileName->ToUtf8().empty()) {
        busy = true;
        player->Stop();
        StartCoroutine(LoadAndFit());
    }
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    GUILayout::EndArea();
}

sr::Coro GifLoadPanel::LoadAndFit() {
    co_yield StartCoroutine(player->Load(fileName, true));
    fitter->FitAspect(player->width, player->height);
    busy = false;
}

}  // namespace Game
