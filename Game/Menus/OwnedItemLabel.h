#pragma once
#include <string_view>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// "OWNED" when either of its two store items (the advert-free purchase and
// the starter bundle) is owned, else "GET".
class OwnedItemLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OwnedItemLabel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view OwnedItemA = "no_ads";
    static constexpr std::string_view OwnedItemB = "starter_bundle";
    static constexpr std::string_view OwnedText = "OWNED";
    static constexpr std::string_view NotOwnedText = "GET";

    SR_FIELD(sr::Ref<Panelkit::UILabel>, Label);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, ItemA);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, ItemB);

    SR_METHOD(OnRunStarted);
    void OnRunStarted() { Refresh(); }
    void Refresh();
    static bool IsOwned(const sr::Ref<System::String>& id);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void Awake();
    void OnEnable();
    void OnDisable();
};

}  // namespace Game
