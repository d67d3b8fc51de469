#pragma once
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// One tip: its text's key, its icon and the feature it is about.
class TipEntry : public System::Object {
    SR_CLASS(TipEntry, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, textKey);
    SR_FIELD(sr::Ref<System::String>, iconSprite);
    SR_FIELD(int32_t, featureId) = 0;
};

// A menu panel's tip: the next one each time the panel is shown, passing
// over tips about blocked features; the position is kept in the save data.
class RotatingTips : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RotatingTips, OrvanEngine::ScriptBehaviour);

public:
    using TipList = System::Collections::Generic::List<sr::Ref<TipEntry>>;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, headerObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, subHeaderObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, tipObject);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, tipIcon);
    SR_FIELD(sr::Ref<TipList>, tips);
    SR_FIELD(int32_t, index) = 0;
    SR_FIELD(bool, loaded) = false;

    // Shows the tip at the position and moves on; with no tip to show
    // (none, or all blocked) does nothing and says so once.
    void ShowNext();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    void Start();
    void OnEnable() {
        if (loaded) ShowNext();
    }
    void OnDestroy();

private:
    SR_METHOD(OnSaveDataLoaded);  // the load-order registry's handler
    SR_METHOD(OnSaveRequested);   // bus handler
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);
    void OnSaveRequested();
    int32_t Count() const { return tips.get() == nullptr ? 0 : tips->get_Count(); }

    SR_PRIVATE_FIELD(bool, nothingToShowLogged) = false;
};

}  // namespace Game
