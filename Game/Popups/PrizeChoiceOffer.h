#pragma once
// The store's prize choice: buying the choice item (an action item, whose
// purchase is its event) offers the player the candidate items on the
// prize-choice screen; the chosen one is granted with its notice, a
// declined choice grants nothing.
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PrizeChoiceOffer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PrizeChoiceOffer, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;

    SR_FIELD(StringRef, choiceItemId);
    SR_FIELD(sr::Ref<TextList>, candidateIds);
    SR_FIELD(int32_t, mode) = 0;
    SR_FIELD(int32_t, noticeKind) = 22;

    // The candidates the catalogue has, in their order.
    sr::Ref<sr::Array<sr::Ref<StoreItem>>> Candidates() const;

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnStorePurchaseCompleted);
    SR_METHOD(OnPrizeChosen);
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> outcome);
    void OnPrizeChosen(sr::Ref<System::Object> item);
};

}  // namespace Game
