#include "Game/Texts/TextsRegistration.h"

#include "Game/Framework/DataBuildHooks.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Texts/FontPrewarmer.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedClipSet.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Texts/TextContentChecks.h"
#include "Game/Texts/TextsRunReport.h"
#include "Game/Texts/UnlocalizedLabelHighlighter.h"
#include "Game/Texts/XmlStringTable.h"

namespace Game {

void RegisterTextsClasses(sr::Image* i) {
    i->Add<Language>();
    i->Add<LocaleFlag>();
    i->Add<Country>();
    AddGameClass<DeviceLocale>(i);
    AddGameClass<LanguageInfo>(i);
    i->Add<StringTableLayer>();
    AddGameClass<StringTableAsset>(i);
    AddDataBuildHook<StringTableAsset>(&StringTableAsset::PrepareForBuild);
    AddTextContentChecks();
    AddGameClass<LocalizedStringTable>(i);
    GameStatics().AddValue("LocalizedStringTable.loadPrefab", LocalizedStringTable::loadPrefab);
    AddGameClass<Localization>(i);
    AddGameClass<NumberFormatter>(i);
    AddGameClass<LocalizedLabel>(i);
    AddGameClass<VariantLabelKeyEntry>(i);
    AddGameClass<VariantLabelKey>(i);
    AddGameClass<LocalizedLabelAdjuster>(i);
    AddGameClass<LocalizedLabelRefresher>(i);
    AddGameClass<LocalizedTimeLabel>(i);
    AddGameClass<XmlStringTable>(i);
    AddGameClass<UnlocalizedLabelHighlighter>(i);
    AddGameClass<TextsRunReport>(i);
    AddGameClass<LocalizedClipSet>(i);
    AddGameClass<FontPrewarmEntry>(i);
    AddGameClass<FontPrewarmer>(i);
}

}  // namespace Game
