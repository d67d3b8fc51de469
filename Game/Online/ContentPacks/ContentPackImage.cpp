#include "Game/Online/ContentPacks/ContentPackImage.h"

#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/Downloads/ShaderRebinding.h"
#include "Game/Online/ContentPacks/CharacterTokens.h"
#include "Game/Online/ContentPacks/CharacterToken.h"
#include "Game/Online/ContentPacks/CharacterTokenTracker.h"
#include "Game/Online/ContentPacks/ContentDownloader.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Online/ContentPacks/OfferPriceButton.h"
#include "Game/Online/ContentPacks/PackArtwork.h"
#include "Game/Online/ContentPacks/PackPanel.h"
#include "Game/Online/ContentPacks/PackPool.h"
#include "Game/Online/ContentPacks/PackRunReport.h"
#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Online/ContentPacks/PackTokens.h"
#include "Game/Online/ContentPacks/PackProgressBadge.h"
#include "Game/Online/ContentPacks/PackTokenPlanner.h"
#include "Game/Online/ContentPacks/PackToken.h"
#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Framework/Names.h"

namespace Game {

void AddContentPackClasses(sr::Image* i) {
    // The records.
    i->Add<PackStatus>();
    i->Add<PackEntryCost>();
    i->Add<PackMode>();
    i->Add<PackAssetSlot>();
    i->Add<PackItemSource>();
    AddGameClass<PackItemRef>(i);
    AddGameClass<PackAssetName>(i);
    AddGameClass<PackRewardStep>(i);
    AddGameClass<PackItemRequest>(i);
    AddGameClass<PlayerRecord>(i);
    i->Add<PackProgressState>();
    i->Add<PackPopupKind>();
    AddGameClass<ProgressKeys>(i);
    // The manager, its pool, the downloader and the tickets.
    AddGameClass<BundleManager>(i);
    // A pack may offer a ticket refill as its scripted item.
    BundleManager::RegisterScriptedItem("PackTicketRefill", [] {
        return Store::GetItemEntry(sr::Str(Names::TicketRefillItemId), true);
    });
    GameStatics().AddValue("BundleManager.scriptedItems", BundleManager::scriptedItems);
    GameStatics().AddValue("ShaderRebinding.findShader", ShaderRebinding::findShader);
    AddGameClass<PackPool>(i);
    AddGameClass<DownloadedDescriptor>(i);
    AddGameClass<ContentDownloader>(i);
    AddGameClass<PackTickets>(i);
    // Tokens.
    AddGameClass<PackToken>(i);
    AddGameClass<PackTokenPlanner>(i);
    AddGameClass<PackTokenCounter>(i);
    AddGameClass<PackProgressBadge>(i);
    AddGameClass<PackBadgeTarget>(i);
    AddGameClass<CharacterTokenTracker>(i);
    i->Add<CharacterTokenState>();
    AddGameClass<CharacterToken>(i);
    AddGameClass<CharacterTokenLabel>(i);
    // The screens' parts.
    AddGameClass<PackArtworkEntry>(i);
    AddGameClass<PackArtwork>(i);
    AddGameClass<OfferPriceButton>(i);
    i->Add<PackVisibilityMode>();
    AddGameClass<PackVisibilitySwitch>(i);
    AddGameClass<PackPanel>(i);
    // What the packs ask of the store and the analytics.
    AddGameClass<PlatformPrices>(i);
    AddGameClass<PackAnalytics>(i);
    AddGameClass<PackRunReport>(i);
}

}  // namespace Game
