#pragma once
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Font.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/Texture.h"

namespace Showcase {

// Logs, once at its start, the assets its fields reference and what it can
// read of them: a level shows with it that asset references reach a script,
// and that a mesh built unreadable keeps its vertices to itself.
class AssetReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", AssetReport, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Mesh>, mesh);
    SR_FIELD(sr::Ref<OrvanEngine::Mesh>, sealedMesh);
    SR_FIELD(sr::Ref<OrvanEngine::Material>, material);
    SR_FIELD(sr::Ref<OrvanEngine::Texture2D>, texture);
    SR_FIELD(sr::Ref<OrvanEngine::Font>, font);
    SR_FIELD(sr::Ref<OrvanEngine::Sprite>, sprite);

    // "AssetReport mesh=... sealedMesh=... material=... texture=... font=... sprite=..."
    std::string Describe();

private:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Showcase
