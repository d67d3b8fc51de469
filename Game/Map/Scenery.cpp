#include "Game/Map/Scenery.h"

#include "Game/Map/MapNames.h"
#include "Game/Map/MapPath.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Resources.h"

namespace Game {

using OrvanEngine::Vector3;

}  // namespace Game
