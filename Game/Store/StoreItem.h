#pragma once
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Game/Store/Store.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// One catalogue entry: authored values and the working values beside them.
class StoreItem : public System::Object {
    SR_CLASS(StoreItem, System::Object);
    SR_SERIALIZABLE();

public:
    using StringRef = sr::Ref<System::String>;
    using StringArray = sr::Array<StringRef>;
    using StringList = System::Collections::Generic::List<StringRef>;
    using BoolList = System::Collections::Generic::List<bool>;
    static constexpr int32_t kNameCount = 10;
    // The owned bit, as the track reads it.
    static constexpr int32_t kUnlocked = StoreItemFlags::Owned;

    StoreItem();
    bool Has(int32_t flag) const { return (flags & flag) != 0; }
    void Set(int32_t flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }

    SR_FIELD(StringRef, id);
    SR_FIELD(StringRef, titleKey);
    SR_FIELD(StringRef, altTitleKey);
    SR_FIELD(StringRef, amountTextKey);
    SR_FIELD(StringRef, resourceName);
    SR_FIELD(StoreItemKind, kind) = StoreItemKind::Counted;
    SR_FIELD(StoreCurrency, currency) = StoreCurrency::Standard;
    SR_FIELD(StoreCurrency, baseCurrency) = StoreCurrency::Standard;
    SR_FIELD(int32_t, category) = 4;
    SR_FIELD(sr::Ref<StoreLevelTable>, levels);
    SR_FIELD(int32_t, upgradeRow) = 1;
    SR_FIELD(int32_t, count) = 1;
    SR_FIELD(bool, flatPrice) = false;
    SR_FIELD(int32_t, character) = 0;
    SR_FIELD(sr::Ref<StoreItemAmounts>, amounts);
    SR_FIELD(sr::Ref<StringArray>, names);
    SR_FIELD(int32_t, actionCode) = 0;
    SR_FIELD(float, downloadProgress) = 0;
    SR_FIELD(int32_t, requiredCapabilities) = 8;
    SR_FIELD(StringRef, appUrl);
    SR_FIELD(StringRef, storeUrl);
    SR_FIELD(StringRef, buyLabelKey);
    SR_FIELD(StringRef, linkText);
    SR_FIELD(StringRef, ribbonKey);
    SR_FIELD(int32_t, flags) = 0;
    SR_FIELD(sr::Ref<StringList>, contents);
    SR_FIELD(sr::Ref<BoolList>, contentsExclusive);
    SR_FIELD(int32_t, bundleStyle) = 0;
    SR_FIELD(bool, enabled) = false;
    SR_FIELD(int32_t, featureId) = 0;
};

}  // namespace Game
