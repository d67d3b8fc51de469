#include "Game/GameImage.h"

#include "Game/Framework/CloudSaveSync.h"
#include "Game/Framework/ConfigParser.h"
#include "Game/Framework/Crc32.h"
#include "Game/Framework/DataBuildHooks.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameRestarter.h"
#include "Game/Framework/GameSettings.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Framework/ImageProbes.h"
#include "Game/Framework/KitContentChecks.h"
#include "Game/Framework/LoadedBundleRegistry.h"
#include "Game/Framework/PersistentRoot.h"
#include "Game/Framework/SaveData.h"
#include "Game/Framework/Singleton.h"
#include "Game/Framework/WebRequest.h"

namespace Game {

sr::Image* RegisterImage_Game() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("Game");
        i->AddClass(detail::SingletonDefinitionClass());
        // The framework.
        AddGameClass<Crc32>(i);
        i->Add<Crc32::CaseMode>();
        i->Add<EventBusPriority>();
        AddGameClass<EventBusListener>(i);
        AddGameClass<EventBus>(i);
        AddGameClass<SaveDataEntry>(i);
        AddGameClass<SaveDataFile>(i);
        AddGameClass<SaveDataTextFile>(i);
        AddGameClass<SaveData>(i);
        AddGameClass<PersistentRoot>(i);
        AddGameClass<GameRestarter>(i);
        AddGameClass<LoadedBundleRegistry>(i);
        i->Add<CloudSyncState>();
        AddGameClass<CloudSaveSync>(i);
        AddGameClass<ConfigEntry>(i);
        AddGameClass<ConfigSection>(i);
        AddGameClass<ConfigParser>(i);
        AddGameClass<WebRequest>(i);
        AddGameClass<GameSettings>(i);
        AddGameClass<GameFlowQuery>(i);
        AddGameClass<GameConfig>(i);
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
        // The kits' content: sprite names, pool limits, grid cells, callbacks.
        AddKitContentChecks();
        return i;
    }();
    return image;
}

}  // namespace Game
