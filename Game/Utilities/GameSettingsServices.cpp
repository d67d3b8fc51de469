#include "Game/Utilities/GameSettingsServices.h"

#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

sr::Ref<System::String> SessionInfo::GetSessionId() { return sr::Str(Names::SessionIdPlaceholder); }

}  // namespace Game
