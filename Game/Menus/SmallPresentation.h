#pragma once
// Small presentation components: the UI root's fit to tall screens, a
// sprite-sheet animator of UI textures and the run's three loadout icons.
#include <cstdint>

#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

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

// The run HUD's icons of the three equipped boosts, read again at the start
// of each run; an empty slot's icon is hidden.
class LoadoutIcons : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LoadoutIcons, OrvanEngine::ScriptBehaviour);

public:
    using SpriteRef = sr::Ref<Panelkit::UISprite>;

    SR_NONSERIALIZED_FIELD(bool, dirty) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, slots);
    SR_FIELD(SpriteRef, slot0);
    SR_FIELD(SpriteRef, slot1);
    SR_FIELD(SpriteRef, slot2);

    // The slot of row in the copy, or -1.
    int32_t IndexOf(int32_t row) const;

    SR_METHOD(OnRunStarted);
    void OnRunStarted() { dirty = true; }

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Start();
    void Update();
    void OnDestroy();
};

}  // namespace Game
