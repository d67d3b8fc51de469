#pragma once
// Messages that carry their texts in every language at once, as entries
// "<language>=<text>": the rule that picks the current language's entry,
// and the promotion message whose entries stand in its trigger's
// configuration section.
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PopupTrigger;

class GiftMessageScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GiftMessageScreen, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using TextArray = sr::Array<StringRef>;
    // The entry of the current language; else the English one (the game's
    // US English before the system's English); else the empty text.
    static StringRef PickLocalizedEntry(const sr::Ref<TextArray>& entries);
};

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
