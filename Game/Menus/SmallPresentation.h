#pragma once
// Small presentation components: the UI root's fit to tall screens, a
// sprite-sheet animator of UI textures, a message shown once per
// installation and four helpers of UI kit widgets (a texture, a colour, a
// callback relay, a tween group player).
#include <cstdint>
#include <string_view>

#include "Kits/Panelkit/UICallback.h"
#include "Kits/Panelkit/UITexture.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// On a screen taller than 16:9 and higher than 1136 pixels, raises the UI
// root's virtual height to the screen's height.
class TallScreenFit : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TallScreenFit, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kAspectLimit = 1.775f;
    static constexpr int32_t kHeightLimit = 1136;

    // What the fit does for a screen of width x height: the root's new
    // height, or its old one.
    static int32_t FittedHeight(int32_t width, int32_t height, int32_t rootHeight);

private:
    SR_METHOD(Start);
    void Start();
};

// Steps a UI texture through the tiles of a square sheet, on real time
// unless told to follow the game's.
class SpriteSheetAnimator : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SpriteSheetAnimator, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, tilesPerRow) = 4;
    SR_FIELD(int32_t, framesPerSecond) = 15;
    SR_FIELD(bool, followGameTime) = false;
    SR_NONSERIALIZED_FIELD(int32_t, frameCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, frame) = 0;
    SR_NONSERIALIZED_FIELD(float, tileSize) = 0.f;
    SR_NONSERIALIZED_FIELD(float, frameTime) = 0.f;
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UITexture>, texture);

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
};

// Shows a native alert once per installation, at the first frame it may:
// the save data keeps whether it is still to show.
class OneTimeMessage : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OneTimeMessage, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view OneTimeMessageTitleKey = "OneTimeMessageTitle";
    static constexpr std::string_view OneTimeMessageTextKey = "OneTimeMessageText";
    static constexpr std::string_view OneTimeMessageButtonKey = "OneTimeMessageButton";

    SR_FIELD(bool, messageEnabled) = false;
    SR_NONSERIALIZED_FIELD(bool, pending) = true;

    SR_METHOD(OnSaveRequested);
    void OnSaveRequested();

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Start();
    void Update();
    void OnDestroy();
};

// Gives its texture to the UI texture on its object at start.
class UiTextureAssigner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UiTextureAssigner, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, texture);

private:
    SR_METHOD(Start);
    void Start();
};

// Gives its colour to the UI widget on its object each time it is applied
// (Apply, or the UI kit's "Trigger").
class UiWidgetColour : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UiWidgetColour, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Color, colour) = OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIWidget>, widget);

    SR_METHOD(Apply);
    SR_METHOD(Trigger);
    void Apply();
    void Trigger() { Apply(); }

private:
    SR_METHOD(Start);
    void Start() { widget = GetComponent<Panelkit::UIWidget>(); }
};

// Runs its callbacks for an object handed to it (Relay) each frame until
// they all run; then the object and the count of tries are cleared.
class UiDelegateRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UiDelegateRelay, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UICallbackList>, callbacks);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, pending);
    SR_NONSERIALIZED_FIELD(int32_t, tries) = 0;

    SR_METHOD(Relay);
    void Relay(const sr::Ref<OrvanEngine::GameObject>& object) { pending = object; }

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
};

// On its trigger plays the UI tweens of one group on its target (itself
// when none is set, its children too when asked): forwards or backwards
// by turns, or reset and switched off when disableOnPlay is set. A target
// without a tween of the group is switched off.
class UiTweenGroupPlayer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UiTweenGroupPlayer, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
    SR_FIELD(int32_t, group) = 0;
    SR_FIELD(bool, includeChildren) = false;
    SR_FIELD(int32_t, activateTarget) = 1;
    SR_FIELD(bool, disableOnPlay) = false;
    SR_FIELD(bool, forward) = true;

    SR_METHOD(Play);
    SR_METHOD(Trigger);
    // The number of tweens of the group it found.
    int32_t Play();
    void Trigger() { Play(); }
};

}  // namespace Game
