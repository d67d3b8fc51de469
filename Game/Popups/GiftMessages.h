#pragma once
// Messages that carry their texts in every language at once, as entries
// "<language>=<text>", and the keyed decoration and item preview their
// screens show.

#include "ScriptAPI/GameObject.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreItem;

// A decoration chosen by a key: of the object's children, only the one
// named like the key is shown (none for a key that names none).
class KeyedDecoration : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(KeyedDecoration, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, key);

    void set_Key(const sr::Ref<System::String>& value);
};

// Shows a store item's picture on the texture widget beside it.
class ItemPreview : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ItemPreview, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, item);

    void set_Item(const sr::Ref<StoreItem>& value);
};

// A message the game hands out with its texts in every language and a
// gift: a store item shown with it, or an amount of coins or gems.
class GiftMessage : public System::Object {
    SR_CLASS(GiftMessage, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using TextArray = sr::Array<StringRef>;
    SR_FIELD(StringRef, giftItemId);
    SR_FIELD(sr::Ref<TextArray>, titleEntries);
    SR_FIELD(sr::Ref<TextArray>, textEntries);
    SR_FIELD(sr::Ref<TextArray>, buttonEntries);
    SR_FIELD(bool, showAlternateButtons) = false;
    SR_FIELD(sr::Ref<OrvanEngine::Object>, picture);
    SR_FIELD(StringRef, decorationName);
    SR_FIELD(int32_t, firstCurrencyAmount) = 0;
    SR_FIELD(int32_t, secondCurrencyAmount) = 0;
};

}  // namespace Game
