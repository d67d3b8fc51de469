#include "Game/Store/UpgradeInfoScreen.h"

#include "Game/Panels/PanelServices.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Store/StoreItem.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

namespace R = RewardNames;

void UpgradeInfoScreen::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    if (displayKey.get() == nullptr) displayKey = sr::Str("");
}

sr::Ref<AnimatedPanel> UpgradeInfoScreen::Open(const sr::Ref<StoreItem>& shown) {
    item = shown;
    return MenuRows::OpenScreen(R::UpgradeInfoScreenName);
}

UpgradeInfoScreen::StringRef UpgradeInfoScreen::DisplayKeyOf(const StringRef& id) {
    if (displayKeys.get() == nullptr) {
        displayKeys = KeyTable::New();
        const std::string_view pairs[5][2] = {{R::UpgradeIdA, R::UpgradeKeyA},
                                              {R::UpgradeIdB, R::BonusPercentKey},
                                              {R::UpgradeIdC, R::ScaledValueKey},
                                              {R::UpgradeIdD, R::UpgradeKeyD},
                                              {R::UpgradeIdE, R::UpgradeKeyE}};
        for (const auto& pair : pairs) displayKeys->set_Item(sr::Str(pair[0]), sr::Str(pair[1]));
    }
    StringRef key;
    if (id.get() == nullptr || !displayKeys->TryGetValue(id.get(), key)) return nullptr;
    return key;
}

float UpgradeInfoScreen::BonusPercent() { return Loadout::GetRow14Value() * 100.f - 100.f; }

float UpgradeInfoScreen::ScaledValue() { return Loadout::GetRow15Value(); }

sr::Coro UpgradeInfoScreen::ShowDelayed() {
    co_yield nullptr;
    if (item.get() != nullptr)
        if (const StringRef key = DisplayKeyOf(item->id); key.get() != nullptr) displayKey = key;
    Refresh();
}

void UpgradeInfoScreen::Refresh() {
    if (!get_gameObject()->get_activeInHierarchy()) return;
    const sr::Ref<System::Object> key = displayKey;
    MenuRows::SetText(titleLabel, MenuRows::Text(MenuRows::FormatText(sr::Str(R::UpgradeTitleKeyFormat), {key})));
    const StringRef text = MenuRows::Text(MenuRows::FormatText(sr::Str(R::UpgradeTextKeyFormat), {key}));
    StringRef description = text;
    if (displayKey->ToUtf8() == R::BonusPercentKey) description = MenuRows::FormatText(text, {sr::Box(BonusPercent())});
    if (displayKey->ToUtf8() == R::ScaledValueKey) description = MenuRows::FormatText(text, {sr::Box(ScaledValue())});
    MenuRows::SetText(descriptionLabel, description);
    if (item.get() != nullptr) MenuRows::ShowPicture(iconTexture, item);
}

}  // namespace Game
