#include "Game/GameImage.h"

#include "Game/Framework/DataBuildHooks.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Framework/ImageProbes.h"
#include "Game/Framework/KitContentChecks.h"
#include "Game/Framework/Singleton.h"
#include "Game/Utilities/GifAspectFitter.h"
#include "Game/Utilities/GifLoadPanel.h"
#include "Game/Utilities/GifPlayer.h"
#include "Game/Utilities/TextureTools.h"

namespace Game {

sr::Image* RegisterImage_Game() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("Game");
        i->AddClass(detail::SingletonDefinitionClass());
        // The image's probe classes.
        AddGameClass<GameImageProbe>(i);
        AddGameClass<GameKeptSingleton>(i);
        AddGameClass<GameSingletonReader>(i);
        AddGameClass<GameSpareProbe>(i);
        AddGameClass<GameBuildProbe>(i);
        AddDataBuildHook<GameBuildProbe>(&GameBuildProbe::PrepareForBuild);
        AddGameClass<GameResourceProbe>(i);
        AddGameClass<GameRawProbe>(i);
        // Every build probe carries a label.
        GetDataBuildHooks().AddCheck("build probe labels", [](const std::vector<BuiltObjectView>& objects,
                                                              std::vector<DataBuildFault>& faults) {
            for (const BuiltObjectView& built : objects)
                if (auto* probe = dynamic_cast<GameBuildProbe*>(built.object.get()))
                    if (!probe->label || probe->label->ToUtf8().empty())
                        faults.push_back(
                            DataBuildFault{built.file, built.name, built.line, "a GameBuildProbe needs a label"});
        });
        // The GIF decoder's frames and the picture components.
        i->Add<GifFrame>();
        AddGameClass<GifPlayer>(i);
        AddGameClass<GifAspectFitter>(i);
        AddGameClass<GifLoadPanel>(i);
        // The kits' content: sprite names, pool limits, grid cells, callbacks.
        AddKitContentChecks();
        return i;
    }();
    return image;
}

}  // namespace Game
