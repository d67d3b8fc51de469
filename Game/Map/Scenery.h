#pragma once
#include <cstdint>
#include <functional>

#include "Game/Framework/Singleton.h"
#include "Game/Utilities/ConfigParser.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class ScenerySet;

class MapPath;
class SceneryRoot;
class SceneryObject;

}  // namespace Game
