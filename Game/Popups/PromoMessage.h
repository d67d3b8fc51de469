#pragma once
#include "Game/Popups/GiftMessageScreen.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PopupTrigger;

// The promotion message, whose entries stand in its trigger's configuration
// section.
class PromoMessage : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PromoMessage, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using TextArray = GiftMessageScreen::TextArray;
    SR_FIELD(sr::Ref<PopupTrigger>, source);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, textLabel);
    SR_FIELD(sr::Ref<Panelkit::UIScrollView>, scrollView);
    SR_NONSERIALIZED_FIELD(StringRef, configSection);
    SR_NONSERIALIZED_FIELD(sr::Ref<TextArray>, titleEntries);
    SR_NONSERIALIZED_FIELD(sr::Ref<TextArray>, textEntries);
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;

    // Loaded, more than one title entry and as many texts as titles.
    bool get_IsReady() const;
    // The trigger's show: the texts in their labels and the screen open.
    bool TryShow();
    void OnConfigLoaded();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    void Start();
    void OnDestroy();
    sr::Coro ResetScrollLater();
};

}  // namespace Game
