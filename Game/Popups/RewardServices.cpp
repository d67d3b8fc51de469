#include "Game/Popups/RewardServices.h"

#include "Game/Popups/MenuRows.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

sr::Ref<System::String> PostRunValue::GetNoticeText() const {
    return MenuRows::Format(NoticeTextKey, {sr::Box(value)});
}

}  // namespace Game
