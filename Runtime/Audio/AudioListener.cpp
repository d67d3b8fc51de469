#include "Runtime/Audio/AudioListener.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"

using Orvan::Component;
using Orvan::GameObject;

namespace {

Vector3f UnitOrZero(const Vector3f& v) {
    float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}

}  // namespace

AudioListener::~AudioListener() {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(this);
}

template <class TransferFunction>
void AudioListener::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}

ORVAN_DEFINE_TRANSFER(AudioListener)
ORVAN_DEFINE_OBJECT_PRODUCE(AudioListener)

namespace {

void ListenerDidAddComponent(Object* receiver, int, MessageData&) {
    static_cast<AudioListener*>(receiver)->ApplyFilters();
}

}  // namespace

void AudioListener::InitializeClass() {
    RegisterMessageHandler(kClassAudioListener, kOnDidAddComponent, &ListenerDidAddComponent, 0);
}

void AudioListener::AddToManager() {
    m_LastPosition = GetGameObject().GetTransform().GetPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioListener(this);
    ApplyFilters();
}

void AudioListener::RemoveFromManager() {
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(this);
}

void AudioListener::Update() {
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == 2)
        UpdateListenerAttributes();
}

void AudioListener::FixedUpdate() {
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == 1)
        UpdateListenerAttributes();
}

void AudioListener::UpdateListenerAttributes() {
    Transform& transform = GetGameObject().GetTransform();
    Vector3f position = transform.GetPosition();
    const ITimeManager* time = GetTimeManagerInterface();
    Vector3f velocity = (position - m_LastPosition) * (time ? time->GetInvDeltaTime() : 1.0f);
    Vector3f up = UnitOrZero(transform.TransformDirection(Vector3f(0, 1, 0)));
    Vector3f forward = UnitOrZero(transform.TransformDirection(Vector3f(0, 0, 1)));
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetListenerAttributes(position, velocity, forward, up);
    m_LastPosition = position;
}

void AudioListener::ApplyFilters() {
    AudioManager* manager = GetAudioManagerPtr();
    GameObject* go = GetGameObjectPtr();
    if (!manager || !go)
        return;
    FMOD::ChannelGroup* group = manager->GetChannelGroupFXIgnoreVolume();
    for (int i = 0; i < go->GetComponentCount(); ++i) {
        Component* component = go->GetComponentAtIndex(i);
        if (!component)
            continue;
        FMOD::DSP* dsp = nullptr;
        if (Object::IsDerivedFrom(component, kClassAudioFilter))
            dsp = static_cast<AudioFilter*>(component)->GetOrCreateDSP();
        else if (Object::IsDerivedFrom(component, kClassScriptBehaviour))
            dsp = static_cast<FMOD::DSP*>(GetScriptFilterDSP(*static_cast<ScriptBehaviour*>(component), true));
        if (!dsp)
            continue;
        FMOD_RESULT result = dsp->remove();
        if (result != FMOD_OK)
            ErrorString(FMOD_ErrorString(result));
        result = group ? group->addDSP(dsp) : FMOD_ERR_UNINITIALIZED;
        if (result != FMOD_OK)
            ErrorString(FMOD_ErrorString(result));
    }
}

void AudioListener::Cleanup() {
    GameObject* go = GetGameObjectPtr();
    if (!go)
        return;
    for (int i = 0; i < go->GetComponentCount(); ++i) {
        Component* component = go->GetComponentAtIndex(i);
        if (component && Object::IsDerivedFrom(component, kClassAudioFilter))
            static_cast<AudioFilter*>(component)->ReleaseDSP();
    }
}
