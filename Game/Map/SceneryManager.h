#pragma once
#include <cstdint>
#include <functional>

#include "Game/Framework/Singleton.h"
#include "Game/Map/SceneryRecord.h"
#include "Game/Map/ScenerySet.h"
#include "Game/Utilities/ConfigParser.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class MapPath;

// Builds stages' scenery sets from their configuration and prints the
// current one back as configuration.
class SceneryManager : public Singleton<SceneryManager> {
    SR_CLASS(SceneryManager, Singleton<SceneryManager>);

public:
    using IdList = System::Collections::Generic::List<int32_t>;

    SR_FIELD(sr::Ref<IdList>, pendingRemovals);

    void Construct() override;
    // One record for every section named "scenery"; none are built yet.
    static sr::Ref<ScenerySet> BuildSet(const ConfigParser::Sections& sections, const sr::Ref<MapPath>& path);
    static sr::Ref<System::String> ExportText();
    void MarkForRemoval(int32_t id) { pendingRemovals->Add(id); }

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake() override;
    void Start();
};

}  // namespace Game
