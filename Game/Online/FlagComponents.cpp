#include "Game/Online/FlagComponents.h"

#include "Game/Settings/GameSettingsServices.h"

namespace Game {

void OnceEventFlags::Mark(int32_t bit, std::string_view event) {
    if ((flags & bit) != 0) return;
    flags |= bit;
    if (!event.empty()) NativeAnalytics::LogEvent(sr::Str(event));
}

}  // namespace Game
