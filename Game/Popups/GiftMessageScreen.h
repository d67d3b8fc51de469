#pragma once
#include "Game/Popups/GiftMessages.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The screen of a message that carries its texts in every language at once,
// as entries "<language>=<text>", and the rule that picks the current
// language's entry.
class GiftMessageScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GiftMessageScreen, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using TextArray = sr::Array<StringRef>;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, claimGroup);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, alternateGroup);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, claimCaption);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, textLabel);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, giftImage);
    SR_FIELD(sr::Ref<KeyedDecoration>, decorationTarget);
    // The decoration keys of the item categories 0, 1, 2, 3, 5 and 6.
    SR_FIELD(sr::Ref<TextArray>, categoryKeys);
    SR_STATIC_FIELD(sr::Ref<GiftMessage>, current);

    // The entry of the current language; else the English one (the game's
    // US English before the system's English); else the empty text.
    static StringRef PickLocalizedEntry(const sr::Ref<TextArray>& entries);
    // Opens the screen for a message with a gift item or a picture, outside
    // the tutorial and while no other screen is open.
    static bool TryShow(const sr::Ref<GiftMessage>& message);
    void Refresh();
    // The decoration named by the text value of the panel on the object
    // "Decoration_<suffix>"; nothing changes without one.
    void ShowDecoration(const StringRef& suffix);
    // Gives the message's coins, else its gems; the gift item is only shown.
    void Claim();
    void Close();

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(Claim);
    SR_METHOD(Close);
    void OnEnable() { Refresh(); }
    // The category's decoration key on the decoration, and the item on the
    // preview of the panel registered under that key.
    void ShowItemPreview(const sr::Ref<StoreItem>& item);
};

}  // namespace Game
