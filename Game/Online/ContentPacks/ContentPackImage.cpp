#include "Game/Framework/ContentPacks/ContentPackImage.h"

#include "Game/Framework/ContentPacks/BundleManager.h"
#include "Game/Framework/ContentPacks/CharacterTokens.h"
#include "Game/Framework/ContentPacks/ContentDownloader.h"
#include "Game/Framework/ContentPacks/ContentPackServices.h"
#include "Game/Framework/ContentPacks/OfferPriceButton.h"
#include "Game/Framework/ContentPacks/PackArtwork.h"
#include "Game/Framework/ContentPacks/PackPanel.h"
#include "Game/Framework/ContentPacks/PackPool.h"
#include "Game/Framework/ContentPacks/PackRunReport.h"
#include "Game/Framework/ContentPacks/PackTickets.h"
#include "Game/Framework/ContentPacks/PackTokens.h"
#include "Game/Framework/ContentPacks/PlayerRecord.h"
#include "Game/Framework/ContentPacks/ProgressKeys.h"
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
    GameStatics().AddValue("BundleManager.findShader", BundleManager::findShader);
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
