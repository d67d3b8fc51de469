#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Track/SpawnableObject.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"

namespace Game {

class PackToken : public SpawnableObject {
    SR_CLASS(PackToken, SpawnableObject);

public:
    using RendererArray = sr::Array<sr::Ref<OrvanEngine::Renderer>>;

    SR_FIELD(sr::Ref<System::String>, PackId);
    SR_FIELD(bool, PartsAssigned) = false;
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Particles);
    SR_FIELD(sr::Ref<OrvanEngine::Collider>, TokenCollider);
    SR_FIELD(sr::Ref<RendererArray>, TokenRenderers);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, CollectSound);

    sr::Ref<System::String> get_PackId() const { return PackId; }
    void set_PackId(const sr::Ref<System::String>& value) { PackId = value; }
    // Of the current pack (by id), and a ticket pack's only while a ticket
    // is asked for or in use.
    bool IsAvailable() const;
    void Collect();
    // The spawn step: finds its parts, rises one unit along its up and shows.
    void OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                   const sr::Ref<System::Object>& source) override;

private:
    void FindParts();
    void SetShown(bool shown);
};

}  // namespace Game
