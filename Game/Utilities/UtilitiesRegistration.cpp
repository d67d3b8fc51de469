#include "Game/Utilities/UtilitiesRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Utilities/DeviceUtilities.h"
#include "Game/Utilities/OrientationLock.h"
#include "Game/Utilities/Gif/GifAspectFitter.h"
#include "Game/Utilities/Gif/GifLoadPanel.h"
#include "Game/Utilities/Gif/GifPlayer.h"
#include "Game/Utilities/Gif/TextureTools.h"
#include "Game/Utilities/RelativePose.h"
#include "Game/Utilities/UnscaledClipPlayer.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Utilities/RealTimeStepClock.h"
#include "Game/Utilities/UtilityServices.h"
#include "Game/Utilities/UtilityWrappers.h"
#include "Game/Utilities/XmlNodeWrapper.h"
#include "Game/Utilities/ReflectedType.h"
#include "Game/Utilities/FileUtil.h"

namespace Game {

void RegisterUtilitiesClasses(sr::Image* i) {
    AddGameClass<ConfigEntry>(i);
    AddGameClass<ConfigSection>(i);
    AddGameClass<ConfigFile>(i);
    i->Add<BuildKind>();
    i->Add<BuildVariant>();
    AddGameClass<BuildInfo>(i);
    AddGameClass<ConfigParser>(i);
    AddGameClass<OrientationLock>(i);
    AddGameClass<TouchState>(i);
    i->Add<SceneId>();
    AddGameClass<SceneNames>(i);
    // Real-time frame timing and the reachability query.
    AddGameClass<UnscaledTime>(i);
    AddGameClass<RealTimeStepClock>(i);
    AddGameClass<NetworkStatus>(i);
    // The device's identity, the link opener and what they ask of the plug-ins.
    AddGameClass<DeviceNatives>(i);
    AddGameClass<ReportConsent>(i);
    AddGameClass<RelativePose>(i);
    // The file and XML wrappers.
    AddGameClass<FileUtil>(i);
    AddGameClass<XmlNodeWrapper>(i);
    AddGameClass<XmlNodeListWrapper>(i);
    AddGameClass<XmlDocumentWrapper>(i);
    AddGameClass<XmlAttributeWrapper>(i);
    AddGameClass<XmlAttributesWrapper>(i);
    AddGameClass<FileEntry>(i);
    AddGameClass<ReflectedType>(i);
    AddGameClass<ConstantTexts>(i);
    AddGameClass<UnscaledClipPlayer>(i);
    // The GIF decoder's frames and the picture components.
    i->Add<GifFrame>();
    AddGameClass<GifPlayer>(i);
    AddGameClass<GifAspectFitter>(i);
    AddGameClass<GifLoadPanel>(i);
}

}  // namespace Game
