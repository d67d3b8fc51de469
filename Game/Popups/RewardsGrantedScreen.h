#pragma once
// A screen that lists store items in a scrolling grid of rows, a caption and
// an icon each: the rewards a reward source grants (a pack shown as its
// contents, each telling the pack it came from; any other item with its
// quantity). What a pack contains is listed the same way (PackContentsScreen).
//
// The rewards are granted when they are asked for, before the screen is
// opened, and whether or not it opens or a string table is loaded: each
// listed entry once, one unit, the pop-up suppressed. The screen only shows
// them.
#include <cstdint>
#include <string>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class RewardsGrantedScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RewardsGrantedScreen, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ItemRef = sr::Ref<StoreItem>;
    using ItemList = System::Collections::Generic::List<ItemRef>;
    using TextList = System::Collections::Generic::List<StringRef>;

    SR_FIELD(GameObjectRef, rowPrefab);
    SR_FIELD(sr::Ref<Panelkit::UIGrid>, grid);
    SR_FIELD(sr::Ref<Panelkit::UIScrollView>, scrollView);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, subtitleLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<ItemList>, items);

    // One caption per entry of the shown items, in their order.
    SR_STATIC_FIELD(sr::Ref<TextList>, descriptions);  // made at first use

    // Grants the listed items, reports them (value: the caller's figure)
    // and shows them; an empty list does nothing.
    static void ShowRewards(const sr::Ref<TextList>& ids, int32_t value);
    // The same under a title (and a subtitle when given), not reported.
    static void ShowRewardsTitled(const StringRef& titleKey, const sr::Ref<TextList>& ids, const StringRef& subtitleKey);

    // The catalogue's items of the ids, in order (unknown ids skipped), and
    // their ids joined by ListSeparator.
    static StringRef CollectItems(const sr::Ref<TextList>& ids, ItemList& collected);
    static StringRef QuantitiesText(int32_t count);
    // The entries the items are listed and granted as: each item or pack
    // content once, first occurrence first, with its caption.
    static void Expand(const ItemList& collected, ItemList& entries, TextList& captions);

    void Construct() override;
    void SetTitleKey(const StringRef& key) { KeyLabel(titleLabel, key); }
    void SetSubtitleKey(const StringRef& key) { KeyLabel(subtitleLabel, key); }
    void Display(const ItemList& entries, const TextList& captions);
    void FillRows();
    static void FillRewardRow(const StringRef& caption, const GameObjectRef& row, const ItemRef& item);
    void RefreshLayout();
    static TextList& get_Descriptions();

private:
    SR_METHOD(OnDisable);
    SR_METHOD(RefreshLayout);
    void OnDisable();
    static void KeyLabel(const sr::Ref<Panelkit::UILabel>& label, const StringRef& key);
    // Collect, expand, grant; then the screen, when it opens.
    static sr::Ref<RewardsGrantedScreen> GrantAndOpen(const sr::Ref<TextList>& ids, std::string* idText);
};

}  // namespace Game
