#include "Kits/Panelkit/Tools/PanelkitTime.h"

#include "ScriptAPI/Time.h"

namespace Panelkit {

float PanelkitTime::get_DeltaTime() { return OrvanEngine::Time::get_unscaledDeltaTime(); }

float PanelkitTime::get_RealTime() { return OrvanEngine::Time::get_realtimeSinceStartup(); }

}  // namespace Panelkit
