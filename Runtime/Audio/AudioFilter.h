#pragma once
#include "Platform/Audio/System.h"
#include "Runtime/Core/Objects/Behaviour.h"

class ScriptBehaviour;

// The abstract base of the effect components (class 181): owns the kit unit
// of its DSP type, bypassed while the component is disabled; where the unit
// sits in the mix is decided by the source or the listener beside it.
class AudioFilter : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(AudioFilter, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    AudioFilter(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~AudioFilter() override;

    void OnAfterLoad(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    FMOD::DSP* GetOrCreateDSP();
    FMOD::DSP* GetDSP() const { return m_DSP; }
    void CreateDSP();
    void ReleaseDSP();

protected:
    FMOD::DSP* m_DSP = nullptr;
    int m_DSPType = FMOD_DSP_TYPE_NONE;
};

// A script component's filter unit, made when create is set and the script
// can filter (through IAudio); null otherwise or without the module.
void* GetScriptFilterDSP(ScriptBehaviour& behaviour, bool create);
// The script side's answer for GetScriptFilterDSP; the scripting bridge
// installs it. Null: script components never filter.
using ScriptFilterDSPProvider = void* (*)(ScriptBehaviour& behaviour, bool create);
void SetScriptFilterDSPProvider(ScriptFilterDSPProvider provider);
