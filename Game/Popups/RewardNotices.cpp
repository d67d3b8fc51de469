#include "Game/Popups/RewardNotices.h"

namespace Game {

}  // namespace Game
