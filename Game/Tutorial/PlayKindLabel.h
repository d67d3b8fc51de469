#pragma once
#include <string_view>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A label that follows the kind of play the tutorial state is in (0, 1 or
// 2): one localised text per kind.
class PlayKindLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PlayKindLabel, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr std::string_view PlayLabelMissingError = "PlayKindLabel on {0} has no label";

    SR_FIELD(StringRef, CurrentKey);
    SR_FIELD(StringRef, KeyForKind0);
    SR_FIELD(StringRef, KeyForKind1);
    SR_FIELD(StringRef, KeyForKind2);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, Label);

    // The label of the object when none is set; an object without one is
    // an error.
    void EnsureLabel();
    void Refresh();
    // The text of the kind's key (CurrentKey follows the kind while the
    // tutorial state exists); null for an absent or empty key.
    StringRef LocalizedText();
    void SetText(const StringRef& text);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake() { EnsureLabel(); }
    void Start() { Refresh(); }
};

}  // namespace Game
