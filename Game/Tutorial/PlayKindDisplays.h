#pragma once
// A sprite that follows the kind of play the tutorial state is in (0, 1 or
// 2): one sprite name per kind. And an empty
// component that only marks the object it is on.

#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PlayKindSprite : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PlayKindSprite, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(StringRef, NameForKind0);
    SR_FIELD(StringRef, NameForKind1);
    SR_FIELD(StringRef, NameForKind2);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UISprite>, Sprite);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake() { Sprite = GetComponent<Panelkit::UISprite>(); }
    void Start();
};

class TrackMarkerComponent : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TrackMarkerComponent, OrvanEngine::ScriptBehaviour);
};

}  // namespace Game
