#pragma once
// A small on-screen panel for trying GIF files, on an object that also
// carries a GifPlayer and a GifAspectFitter: a caption, a file-name field
// and a load button at the bottom of the screen. The button loads the typed
// file into the player, plays it and fits the object to the picture.
#include "Game/Utilities/Gif/GifAspectFitter.h"
#include "Game/Utilities/Gif/GifPlayer.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class GifLoadPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GifLoadPanel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr const char* kCaption = "Type the name of a GIF file and load it";
    static constexpr const char* kButtonCaption = "Load";

    // The caption's font size on a screen of this width: 22 at 640 pixels.
    static int32_t CaptionFontSize(int32_t screenWidth) { return int32_t(float(screenWidth) / 640.f * 22.f); }

    sr::Coro LoadAndFit();

private:
    SR_PRIVATE_FIELD(OrvanEngine::Rect, area);  // the whole screen, set at every GUI pass

public:
    SR_FIELD(OrvanEngine::Color, textColor) = OrvanEngine::Color(230 / 255.f, 230 / 255.f, 230 / 255.f, 1.f);
    SR_FIELD(sr::Ref<System::String>, fileName) = sr::Str("");
    SR_NONSERIALIZED_FIELD(bool, busy) = false;  // a load started from the panel is running

private:
    SR_PRIVATE_FIELD(sr::Ref<GifPlayer>, player);
    SR_PRIVATE_FIELD(sr::Ref<GifAspectFitter>, fitter);

    SR_METHOD(Start);
    SR_METHOD(OnGUI);
    void Start();
    void OnGUI();
};

}  // namespace Game
