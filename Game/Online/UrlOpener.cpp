#include "Game/Online/UrlOpener.h"

#include "Game/Utilities/UtilityServices.h"

namespace Game {

bool UrlOpener::OpenIfPossible(const StringRef& url) { return DeviceNatives::openUrlIfPossible(url) != 0; }

}  // namespace Game
