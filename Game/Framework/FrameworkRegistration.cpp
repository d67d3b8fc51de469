#include "Game/Framework/FrameworkRegistration.h"

#include <string>

#include "Game/AfterRun/RevivePurchase.h"
#include "Game/Framework/FlowRunReport.h"
#include "Game/Framework/ConditionalObject.h"
#include "Game/Framework/Containers/FloatKeyTree.h"
#include "Game/Framework/Containers/Shuffle.h"
#include "Game/Framework/Containers/SortedDictionaryWrapper.h"
#include "Game/Framework/Crc32.h"
#include "Game/Framework/DataBuildHooks.h"
#include "Game/Framework/Developer/DeveloperLog.h"
#include "Game/Framework/Developer/DeveloperOverlays.h"
#include "Game/Framework/DictionaryWrapper.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/ReviveOffer.h"
#include "Game/Framework/GameBootstrap.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/GameFlowState.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Framework/ImageProbes.h"
#include "Game/Framework/GameImageProbe.h"
#include "Game/Framework/Json/JsonReader.h"
#include "Game/Framework/Json/JsonRecord.h"
#include "Game/Framework/Json/JsonText.h"
#include "Game/Framework/KitContentChecks.h"
#include "Game/Framework/ObjectNameChecks.h"
#include "Game/Framework/PersistentRoot.h"
#include "Game/Framework/ProviderHub.h"
#include "Game/Framework/SceneAnchors.h"
#include "Game/Framework/Singleton.h"
#include "Game/Framework/StartupContentChecks.h"
#include "Game/Framework/StartupLoader.h"
#include "Game/Framework/StartupServices.h"

namespace Game {

void RegisterFrameworkClasses(sr::Image* i) {
    i->AddClass(detail::SingletonDefinitionClass());
    // The framework.
    AddGameClass<Crc32>(i);
    i->Add<Crc32::CaseMode>();
    i->Add<EventBusPriority>();
    AddGameClass<EventBusListener>(i);
    AddGameClass<EventBus>(i);
    AddGameClass<PersistentRoot>(i);
    AddGameClass<GameFlowQuery>(i);
    AddGameClass<GameConfig>(i);
    // The game's flow, its revive and what they ask of the rest of the game.
    i->Add<GameFlowState>();
    i->Add<GameFlowFlags>();
    AddGameClass<TrackReadiness>(i);
    AddGameClass<ReadyFlag>(i);
    AddGameClass<PostRunHud>(i);
    AddGameClass<GameAnalytics>(i);
    AddGameClass<AdPreloader>(i);
    AddGameClass<MissionDisplay>(i);
    AddGameClass<ReviveOffer>(i);
    AddGameClass<GameFlowManager>(i);
    AddGameClass<GameFlowManagerQuery>(i);
    GameStatics().AddValue("GameFlowManager.blockingPanelAnimating", GameFlowManager::blockingPanelAnimating);
    AddGameClass<NotificationHost>(i);
    AddGameClass<AttributionTracking>(i);
    i->Add<GameBootstrap::BootKind>();
    AddGameClass<GameBootstrap>(i);
    GameStatics().AddValue("GameBootstrap.loadScene", GameBootstrap::loadScene);
    GameStatics().AddValue("GameBootstrap.requestState", GameBootstrap::requestState);
    i->Add<StartupProgress>();
    AddGameClass<StartupLoader>(i);
    GameStatics().AddValue("StartupLoader.loadScene", StartupLoader::loadScene);
    GameStatics().AddValue("StartupLoader.requestState", StartupLoader::requestState);
    AddGameClass<MarkerComponentB>(i);
    AddGameClass<MarkerComponentC>(i);
    AddGameClass<MarkerComponentD>(i);
    AddGameClass<MarkerComponentE>(i);
    AddGameClass<SceneAnchors>(i);
    AddGameClass<FlowRunReport>(i);
    i->AddClass(detail::ShuffleDefinitionClass());
    i->AddClass(detail::FloatKeyTreeDefinitionClass());
    i->AddClass(detail::FloatKeyTreeNodeDefinitionClass());
    i->AddClass(detail::FloatKeyTreeKeyedItemDefinitionClass());
    i->AddClass(detail::SortedDictionaryWrapperDefinitionClass());
    // The image's probe classes.
    AddGameClass<GameImageProbe>(i);
    AddGameClass<GameKeptSingleton>(i);
    AddGameClass<GameSingletonReader>(i);
    AddGameClass<GameSpareProbe>(i);
    AddGameClass<GameBuildProbe>(i);
    AddDataBuildHook<GameBuildProbe>(&GameBuildProbe::PrepareForBuild);
    AddGameClass<GameResourceProbe>(i);
    AddGameClass<GameRawProbe>(i);
    AddGameClass<GameClickProbe>(i);
    // Every build probe carries a label.
    GetDataBuildHooks().AddCheck("build probe labels", [](const std::vector<BuiltObjectView>& objects,
                                                      std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects)
        if (auto* probe = dynamic_cast<GameBuildProbe*>(built.object.get()))
            if (!probe->label || probe->label->ToUtf8().empty())
                faults.push_back(
                    DataBuildFault{built.file, built.name, built.line, "a GameBuildProbe needs a label"});
    });
    // The tween engine and its argument tables.
    AddGameClass<DictionaryWrapper>(i);
    AddGameClass<HubProvider>(i);
    AddGameClass<ProviderHub>(i);
    // JSON text.
    AddGameClass<JsonText>(i);
    AddGameClass<JsonRecord>(i);
    AddGameClass<RecordHolder>(i);
    // The small JSON reader.
    i->Add<JsonToken>();
    AddGameClass<JsonReader>(i);
#if ORVAN_DEVELOPMENT_BUILD
    // The developer tools: only a development build's image holds them.
    AddGameClass<DeveloperLogEntry>(i);
    AddGameClass<DeveloperLog>(i);
    AddGameClass<DeveloperLogView>(i);
    AddGameClass<DevLog>(i);
    // The developer overlays.
    AddGameClass<DebugClockPanel>(i);
    AddGameClass<FrameRateMeter>(i);
    AddGameClass<DeveloperLabels>(i);
    AddGameClass<BuildLabel>(i);
    AddGameClass<BuildTypeLabel>(i);
    AddGameClass<ArchitectureLabel>(i);
    AddGameClass<MotionMarker>(i);
    AddGameClass<MotionTracer>(i);
    AddGameClass<LocalizationBrowser>(i);
    AddGameClass<TrackDebugInfo>(i);
    AddGameClass<MessageToast>(i);
#endif
    AddGameClass<ConditionalObject>(i);
    // The kits' content: sprite names, pool limits, grid cells, callbacks.
    AddKitContentChecks();
    AddObjectNameChecks();
    // Start-up screens the loader would destroy too early; load-order placeholders.
    AddStartupContentChecks();
}

}  // namespace Game
