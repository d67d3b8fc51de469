#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Kits/Panelkit/Tweens/TweenScale.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// The player's token on the post-run map: the selected character's portrait
// on the HUD point of the player's progress through the current stage,
// with a shadow that shrinks and moves off while the camera flies from one
// stage to the next, so that the token seems to hop. Idle and with the
// camera fully out, its pulse runs.
class MapMarker : public Singleton<MapMarker> {
    SR_CLASS(MapMarker, Singleton<MapMarker>);

public:
    using Vector2 = OrvanEngine::Vector2;
    SR_ENUM_CLASS_NESTED(MarkerMode, int32_t, "", Advancing = 0, Held = 1, Idle = 2);

    SR_FIELD(MarkerMode, mode) = MarkerMode::Advancing;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UITexture>, portrait);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, defaultPortrait);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::TweenScale>, pulse);
    SR_FIELD(sr::Ref<OrvanEngine::Component>, shadow);
    SR_FIELD(Vector2, shadowOffset) = Vector2(0.05f, -0.05f);
    SR_FIELD(Vector2, shadowHopOffset) = Vector2(0.6f, -0.6f);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, baseScale);

    void set_Mode(MarkerMode value) { mode = value; }
    // Nothing without a marker.
    static void SetMode(MarkerMode value) {
        if (const sr::Ref<MapMarker> marker = get_Instance(); marker != nullptr) marker->mode = value;
    }
    bool LoadDefaultPortrait();
    // Character 0's portrait from the resources; null when it is missing.
    static sr::Ref<OrvanEngine::Texture> LoadPortraitResource();
    void PlaceAtProgress();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Awake() override;
    void Start();
    void Update();
};

}  // namespace Game
