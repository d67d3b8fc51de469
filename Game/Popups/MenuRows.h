#pragma once
// What the reward screens share: the translated texts and formats of their
// keys, opening a screen by name, an item's name and picture, the first label and texture widget of a
// slot or row, and rows built under a grid from a prefab.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

class MenuRows : public System::Object {
    SR_CLASS(MenuRows, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using ObjectRef = sr::Ref<System::Object>;
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ItemRef = sr::Ref<StoreItem>;

    // The string table's text of the key (the key itself while no table is
    // loaded; the empty text for a null key).
    static StringRef Text(const StringRef& key);
    static StringRef Text(std::string_view key) { return Text(sr::Str(key)); }
    // The text as a composite format of the arguments; a text that is no
    // format for them is shown as it is.
    static StringRef FormatText(const StringRef& text, std::initializer_list<ObjectRef> arguments);
    static StringRef Format(std::string_view key, std::initializer_list<ObjectRef> arguments) {
        return FormatText(Text(key), arguments);
    }
    // The loaded string table is there (the screens build nothing before).
    static bool IsTableLoaded();

    // The menu screen manager's screen of that name, opened (null without
    // a manager or such a screen).
    static sr::Ref<AnimatedPanel> OpenScreen(std::string_view name);
    // The item's translated name, and the name a pack's content shows: a
    // flag item's second name when it has one.
    static StringRef NameOf(const ItemRef& item);
    static StringRef ContentNameOf(const ItemRef& item);
    // "<content> - from <pack>", as a pack's content is listed.
    static StringRef ContentLine(const ItemRef& content, const ItemRef& pack);

    // The first label or texture widget of the object or below it.
    static sr::Ref<Panelkit::UILabel> FirstLabel(const GameObjectRef& object, bool includeInactive = true);
    static sr::Ref<Panelkit::UITexture> FirstTexture(const GameObjectRef& object, bool includeInactive = true);
    static void ShowPicture(const sr::Ref<Panelkit::UITexture>& texture, const ItemRef& item);
    static void SetText(const sr::Ref<Panelkit::UILabel>& label, const StringRef& text);
    static void SetActive(const GameObjectRef& object, bool active);

    // Destroys the grid's rows and detaches them at once.
    static void ClearRows(const sr::Ref<Panelkit::UIGrid>& grid);
    // A copy of the prefab under the grid, named for its index and the item's kind.
    static GameObjectRef AddRow(const sr::Ref<Panelkit::UIGrid>& grid, const GameObjectRef& prefab, int32_t index,
                                const ItemRef& item);
    static StringRef RowName(int32_t index, const ItemRef& item);
    // The grid lays its rows out now; the scroll view goes back to its start.
    static void Relayout(const sr::Ref<Panelkit::UIGrid>& grid, const sr::Ref<Panelkit::UIScrollView>& scrollView);
    // The text with its trailing '|' removed.
    static StringRef TrimSeparators(const std::string& text);
};

}  // namespace Game
