#pragma once
#include <cstdint>

#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace OrvanEngine {

// The engine's own dialog asking the user to allow a pending camera or
// microphone request. The bridge makes its game object while a request is
// pending and destroys it once the request is answered.
class UserAuthorizationDialog : public ScriptBehaviour {
    SR_CLASS_IN("OrvanEngine", UserAuthorizationDialog, ScriptBehaviour);

public:
    static constexpr int32_t kWidth = 385;
    static constexpr int32_t kHeight = 155;

    // The window centred on a screen of that size (halves truncated).
    static Rect CentredWindow(int32_t screenWidth, int32_t screenHeight);
    // The answer of the window's button of that index, left to right: deny,
    // allow and remember, allow this once.
    static void Answer(int32_t button);

    void Start();
    SR_METHOD(Start);
    void OnGUI();
    SR_METHOD(OnGUI);
    void DoUserAuthorizationDialog(int32_t windowID);
    // The skin the window is drawn with: made at the first GUI event and
    // kept for the dialog's life; null before.
    sr::Ref<GUISkin> GetSkin() const { return m_Skin; }

    SR_FIELD(Rect, windowRect);
    SR_FIELD(sr::Ref<Texture2D>, icon);

private:
    sr::Ref<GUISkin> MakeSkin();
    SR_PRIVATE_FIELD(sr::Ref<GUISkin>, m_Skin);
};

}  // namespace OrvanEngine
