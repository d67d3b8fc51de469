#pragma once
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// What a pack contains, listed in a scrolling grid of rows, a caption and an
// icon each.
class PackContentsScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PackContentsScreen, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ItemRef = sr::Ref<StoreItem>;
    using ItemList = System::Collections::Generic::List<ItemRef>;

    SR_FIELD(GameObjectRef, rowPrefab);
    SR_FIELD(sr::Ref<Panelkit::UIGrid>, grid);
    SR_FIELD(sr::Ref<Panelkit::UIScrollView>, scrollView);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, titleLabel);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, iconTexture);

    SR_STATIC_FIELD(sr::Ref<System::String>, screenName);  // made at first use

    static void Show(const ItemRef& item);
    void Populate(const ItemRef& item);
    void FillRows(const sr::Ref<ItemList>& contents, const GameObjectRef& prefab);
    static void FillContentRow(const ItemRef& item, const GameObjectRef& row);

private:
    SR_METHOD(OnDisable);
    void OnDisable();
};

}  // namespace Game
