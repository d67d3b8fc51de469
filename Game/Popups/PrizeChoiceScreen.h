#pragma once
// A choice among store items: up to five cards (game setting 19, each
// count its own screen), one pressed goes back as PrizeChosen (the item),
// the decline button as PrizeDeclined. Cards are fixed slots, or rows built
// from a prefab and kept for the next showing.
#include <cstdint>

#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/Controls/UIButton.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PrizeChoiceScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PrizeChoiceScreen, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ItemArray = sr::Array<sr::Ref<StoreItem>>;
    using ButtonList = System::Collections::Generic::List<sr::Ref<Panelkit::UIButton>>;
    static constexpr int32_t kMaxCards = 5;

    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, subtitleLabel);
    SR_FIELD(sr::Ref<sr::Array<GameObjectRef>>, fixedSlots);
    SR_FIELD(GameObjectRef, rowPrefab);
    SR_FIELD(sr::Ref<Panelkit::UIGrid>, rowGrid);
    SR_FIELD(sr::Ref<Panelkit::UIScrollView>, rowScrollView);
    SR_NONSERIALIZED_FIELD(sr::Ref<ButtonList>, rows);

    SR_STATIC_FIELD(sr::Ref<ItemArray>, choices);
    SR_STATIC_FIELD(int32_t, mode) = 0;
    SR_STATIC_FIELD(int32_t, shownCount) = 1;

    // Opens the screen of min(setting 19 held to 1..5, the choices) cards.
    static void Show(const sr::Ref<ItemArray>& items, int32_t choiceMode);
    static void ResetCount() { shownCount = 1; }
    // The press of a card: its position's item (the first for an untagged one).
    void Choose(GameObjectRef clicked);
    void Decline();
    void BuildCards();
    void BuildRows();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(Choose);
    SR_METHOD(Decline);
    void OnEnable() { StartCoroutine(FillCards()); }
    sr::Coro FillCards();
    static void DrawOn(const GameObjectRef& card, const sr::Ref<StoreItem>& item);
};

}  // namespace Game
