#include "Game/Store/StoreItem.h"

#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/NativeAds.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreServices.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Resources.h"

namespace Game {

StoreItem::StoreItem()
    : id(sr::Str("")),
      titleKey(sr::Str("")),
      altTitleKey(sr::Str("")),
      amountTextKey(sr::Str("")),
      resourceName(sr::Str("")),
      levels(sr::New<StoreLevelTable>()),
      amounts(sr::New<StoreItemAmounts>()),
      names(StringArray::New(kNameCount)),
      appUrl(sr::Str("")),
      storeUrl(sr::Str("")),
      buyLabelKey(sr::Str("")),
      linkText(sr::Str("")),
      ribbonKey(sr::Str("")),
      contents(StringList::New()),
      contentsExclusive(BoolList::New()) {
    for (int32_t i = 0; i < kNameCount; ++i) (*names)[i] = sr::Str("");
}

}  // namespace Game
