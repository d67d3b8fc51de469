#include "Game/Online/Social/SocialButtons.h"

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Online/NativeAds.h"
#include "Game/Panels/AnchorLayout.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/SocialBridge.h"
#include "Game/Online/Social/SocialHub.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Online/Social/SocialServices.h"
#include "Game/Store/StoreNames.h"
#include "Game/Utilities/GameUtil.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"

namespace Game {

// --- ShareScoreButton -------------------------------------------------------------

// --- FeatureGatedObject --------------------------------------------------------------

// --- SocialLoginLabel ----------------------------------------------------------------

}  // namespace Game
