#include "Runtime/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioFilters.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/Modules/IPhysics.h"

using Orvan::Component;
using Orvan::GameObject;

AudioBehaviour::~AudioBehaviour() = default;
ORVAN_DEFINE_OBJECT_PRODUCE(AudioBehaviour)

namespace {

void LogKitError(FMOD_RESULT result) {
    if (result != FMOD_OK)
        ErrorString(FMOD_ErrorString(result));
}

FMOD_VECTOR Kit(const Vector3f& v) { return {v.x, v.y, v.z}; }

// The script filter whose unit a source plays forgets the source.
void UnlinkPlayedFilter(FMOD::DSP& played) {
    void* user = nullptr;
    if (played.getUserData(&user) == FMOD_OK && user && AudioModule::s_CustomFilters.setPlayingSource)
        AudioModule::s_CustomFilters.setPlayingSource(user, nullptr);
}

float InverseDeltaTime() {
    const ITimeManager* time = GetTimeManagerInterface();
    return time ? time->GetInvDeltaTime() : 1.0f;
}

// A one-key curve gives its value; else the curve at distance / max clamped
// to its key range.
float CurveAtDistance(AnimationCurve& curve, float distance, float maxDistance) {
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    if (curve.GetKeyCount() == 0)
        return 0;
    auto [first, last] = curve.GetRange();
    float t = maxDistance > 0 ? distance / maxDistance : 0;
    return curve.Evaluate(std::clamp(t, first, last));
}

void FillCurve(AnimationCurve& curve, std::initializer_list<std::pair<float, float>> keys) {
    if (curve.GetKeyCount() == 0) {
        for (auto [time, value] : keys)
            curve.AddKey(KeyframeTpl<float>(time, value));
    } else if (curve.GetKeyCount() == 1) {
        KeyframeTpl<float> key = curve.GetKey(0);
        key.value = std::clamp(key.value, 0.0f, 1.0f);
        curve.Assign(&key, &key + 1);
    }
}

}  // namespace

AudioSource::AudioSource(MemoryLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode) {
    if (GetAudioManagerPtr())
        ApplyAllProperties();
}

AudioSource::~AudioSource() {
    // A script filter this source plays must not stop it once it is gone.
    if (m_PlayingDSP)
        UnlinkPlayedFilter(*m_PlayingDSP);
    ReleaseGroups();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioSource(this);
    for (OneShot* shot : m_OneShots)
        delete shot;
    m_OneShots.clear();
}

template <class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kMetaFlagPlainField | kMetaFlagBoolean);
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop", kMetaFlagBoolean);
    transfer.Transfer(m_Mute, "Mute", kMetaFlagBoolean);
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan2D, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects", kMetaFlagBoolean);
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects", kMetaFlagBoolean);
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones", kMetaFlagBoolean);
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}

ORVAN_DEFINE_TRANSFER(AudioSource)
ORVAN_DEFINE_OBJECT_PRODUCE(AudioSource)

namespace {

void SourceDidAddComponent(Object* receiver, int, MessageData&) {
    static_cast<AudioSource*>(receiver)->ConnectFilterDSPs();
}

}  // namespace

void AudioSource::InitializeClass() {
    RegisterMessageHandler(kClassAudioSource, kOnDidAddComponent, &SourceDidAddComponent, 0);
}

AudioClip* AudioSource::GetAudioClip() const { return m_AudioClip.Get(); }

void AudioSource::Reset() {
    Super::Reset();
    m_PlayOnAwake = 1;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = m_Mute = 0;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan2D = 0;
    m_RolloffMode = 0;
    m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = 0;
    m_ConeInsideAngle = m_ConeOutsideAngle = 360.0f;
    m_ConeOutsideVolume = 1.0f;
    m_RolloffCustomCurve.RemoveKeys(0, m_RolloffCustomCurve.GetKeyCount());
    m_PanLevelCustomCurve.RemoveKeys(0, m_PanLevelCustomCurve.GetKeyCount());
    m_SpreadCustomCurve.RemoveKeys(0, m_SpreadCustomCurve.GetKeyCount());
    CheckConsistency();
}

void AudioSource::CheckConsistency() {
    Super::CheckConsistency();
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + 0.000001f);
    FillCurve(m_RolloffCustomCurve, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    FillCurve(m_PanLevelCustomCurve, {{0.0f, 1.0f}});
    FillCurve(m_SpreadCustomCurve, {{0.0f, 0.0f}});
}

void AudioSource::OnAfterLoad(int mode) {
    GameObject* go = GetGameObjectPtr();
    bool active = go && go->IsActive();
    if (active)
        SetupGroups();
    ApplyAllProperties();
    if ((mode & (0x1 | 0x4 | 0x8)) && active)
        m_LastPosition = go->GetTransform().GetPosition();
    Super::OnAfterLoad(mode);
}

bool AudioSource::CanPlay() {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || manager->IsAudioDisabled())
        return false;
    GameObject* go = GetGameObjectPtr();
    if (!GetEnabled() || !go || !go->IsActive()) {
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
        return false;
    }
    SetupGroups();
    return true;
}

void AudioSource::Play(double startTime) {
    if (!CanPlay())
        return;
    AudioManager& manager = GetAudioManager();
    AudioClip* clip = m_AudioClip.Get();
    if (clip && !clip->EnsureSoundLoaded())
        return;
    if (m_Channel) {
        m_Channel->setChannelGroup(m_DryGroup);
        bool paused = false;
        if (m_Channel->getPaused(&paused) == FMOD_OK && paused) {
            ApplyAllProperties();
            bool hold = manager.GetPause();
            m_Channel->setPaused(hold);
            if (clip)
                m_Channel->setMode(clip->Is3D() ? FMOD_3D : FMOD_2D);
            m_PausedFlag = false;
            manager.MoveToPlayingOrPaused(this, hold);
            return;
        }
        Stop(false);
    }
    if (clip) {
        m_Channel = clip->CreateChannel(this);
    } else {
        std::vector<FMOD::DSP*> dsps;
        if (!GetFilterDSPs(dsps, true))
            return;
        void* user = nullptr;
        dsps[0]->getUserData(&user);
        FMOD_DSP_TYPE type = FMOD_DSP_TYPE_UNKNOWN;
        dsps[0]->getType(&type);
        if (!user || type != FMOD_DSP_TYPE_CUSTOM) {
            GameObject* go = GetGameObjectPtr();
            char text[512];
            std::snprintf(text, sizeof text,
                          "Only custom filters can be played. Please add a custom filter or an audioclip to the "
                          "audiosource (%s).",
                          go ? go->GetName() : "");
            WarningStringObject(text, GetInstanceID());
            return;
        }
        if (AudioModule::s_CustomFilters.setPlayingSource)
            AudioModule::s_CustomFilters.setPlayingSource(user, this);
        m_PlayingDSP = dsps[0];
        m_PlayingDSP->remove();
        LogKitError(manager.GetSystem()->playDSP(FMOD_CHANNEL_FREE, m_PlayingDSP, true, &m_Channel));
        if (m_Channel)
            LogKitError(m_Channel->setMode(FMOD_3D));
    }
    if (!m_Channel)
        return;
    m_Channel->setChannelGroup(m_DryGroup);
    ConnectFilterDSPs();
    m_Channel->setUserData(this);
    ApplyAllProperties();
    UpdateChannel3D(m_Channel);
    m_Channel->setPosition(0, FMOD_TIMEUNIT_PCM);
    manager.ScheduleSource(this, startTime);
    m_PausedFlag = false;
    bool hold = manager.GetPause();
    m_Channel->setPaused(hold);
    manager.MoveToPlayingOrPaused(this, hold);
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale) {
    if (!CanPlay())
        return;
    AudioManager& manager = GetAudioManager();
    auto* shot = new OneShot();
    shot->channel = clip.CreateChannel(this);
    if (!shot->channel) {
        delete shot;
        return;
    }
    ConnectFilterDSPs();
    shot->channel->setUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(shot) | 1));
    shot->clip = &clip;
    shot->volumeScale = volumeScale;
    shot->source = this;
    if (m_DryGroup)
        shot->channel->setChannelGroup(m_DryGroup);
    FMOD_VECTOR position = Kit(GetGameObject().GetTransform().GetPosition());
    shot->channel->set3DAttributes(&position, nullptr);
    m_OneShots.push_back(shot);
    ApplyAllProperties();
    bool hold = manager.GetPause();
    shot->channel->setPaused(hold);
    manager.MoveToPlayingOrPaused(this, hold);
}

void AudioSource::Stop(bool stopOneShots) {
    m_HasScheduledStartDelay = false;
    if (m_Channel)
        m_Channel->stop();
    m_Channel = nullptr;
    if (stopOneShots) {
        for (OneShot* shot : m_OneShots) {
            shot->channel->stop();
            delete shot;
        }
        m_OneShots.clear();
    }
    if (m_PlayingDSP) {
        m_PlayingDSP->remove();
        UnlinkPlayedFilter(*m_PlayingDSP);
        m_PlayingDSP = nullptr;
    }
    if (m_OneShots.empty()) {
        std::vector<FMOD::DSP*> dsps;
        GetFilterDSPs(dsps, false);
        for (FMOD::DSP* dsp : dsps)
            LogKitError(dsp->remove());
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->RemoveAudioSource(this);
    }
}

void AudioSource::ReleaseChannel(FMOD::Channel* channel) {
    if (channel == m_Channel) {
        m_HasScheduledStartDelay = false;
        m_Channel->stop();
        m_Channel = nullptr;
        if (m_PlayingDSP) {
            m_PlayingDSP->remove();
            m_PlayingDSP = nullptr;
        }
    } else {
        for (size_t i = 0; i < m_OneShots.size(); ++i) {
            if (m_OneShots[i]->channel == channel) {
                OneShot* shot = m_OneShots[i];
                m_OneShots.erase(m_OneShots.begin() + long(i));
                channel->stop();
                delete shot;
                break;
            }
        }
    }
    if (!m_Channel && m_OneShots.empty()) {
        std::vector<FMOD::DSP*> dsps;
        GetFilterDSPs(dsps, false);
        for (FMOD::DSP* dsp : dsps)
            LogKitError(dsp->remove());
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->RemoveAudioSource(this);
    }
}

void AudioSource::Pause() {
    m_PausedFlag = true;
    if (m_Channel)
        m_Channel->setPaused(true);
}

bool AudioSource::IsPlaying() const {
    if (!m_Channel)
        return false;
    bool playing = false, paused = false;
    m_Channel->isPlaying(&playing);
    if (m_Channel->getPaused(&paused) != FMOD_OK)
        return false;
    if (!m_PausedFlag)
        return true;
    return playing && !paused;
}

void AudioSource::SetAudioClip(AudioClip* clip) {
    if (m_AudioClip.Get() == clip)
        return;
    Stop(true);
    m_AudioClip = clip;
}

void AudioSource::SetOneShotsPaused(bool paused) {
    for (OneShot* shot : m_OneShots)
        shot->channel->setPaused(paused);
}

void AudioSource::ShiftScheduledTimes(uint64_t ticks) {
    if (!m_HasScheduledStartDelay || !m_Channel)
        return;
    unsigned high = 0, low = 0;
    m_Channel->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
    uint64_t clock = ((uint64_t(high) << 32) | low) + ticks;
    m_Channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, unsigned(clock >> 32), unsigned(clock & 0xFFFFFFFFu));
}

// Properties.

void AudioSource::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_Channel)
        m_Channel->setVolume(m_Volume);
    for (OneShot* shot : m_OneShots)
        shot->channel->setVolume(m_Volume * shot->volumeScale);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isinf(pitch)) {
        ErrorStringObject("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!", GetInstanceID());
        return;
    }
    if (std::isnan(pitch)) {
        ErrorStringObject("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!", GetInstanceID());
        return;
    }
    m_Pitch = pitch;
    if (!m_AudioClip.Get())
        return;
    auto apply = [pitch](FMOD::Channel* channel) {
        FMOD::Sound* sound = nullptr;
        channel->getCurrentSound(&sound);
        float frequency = 0;
        if (sound)
            sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
        channel->setFrequency(pitch * frequency);
    };
    if (m_Channel)
        apply(m_Channel);
    for (OneShot* shot : m_OneShots)
        apply(shot->channel);
}

void AudioSource::SetLoop(bool loop) {
    m_Loop = loop ? 1 : 0;
    if (m_Channel)
        m_Channel->setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    for (OneShot* shot : m_OneShots)
        shot->channel->setMode(FMOD_LOOP_OFF);
}

void AudioSource::SetMute(bool mute) {
    m_Mute = mute ? 1 : 0;
    ForEveryChannel([&](FMOD::Channel* channel) { channel->setMute(mute); });
}

void AudioSource::SetPriority(int priority) {
    m_Priority = std::clamp(priority, 0, 255);
    ForEveryChannel([&](FMOD::Channel* channel) { channel->setPriority(m_Priority); });
}

void AudioSource::SetDopplerLevel(float level) {
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    ForEveryChannel([&](FMOD::Channel* channel) { channel->set3DDopplerLevel(m_DopplerLevel); });
}

void AudioSource::SetMinDistance(float distance) {
    m_MinDistance = std::max(0.0f, distance);
    ForEveryChannel(
        [&](FMOD::Channel* channel) { channel->set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetMaxDistance(float distance) {
    m_MaxDistance = std::max(m_MinDistance, distance);
    ForEveryChannel(
        [&](FMOD::Channel* channel) { channel->set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetPan(float pan) {
    m_Pan2D = std::clamp(pan, -1.0f, 1.0f);
    ForEveryChannel([&](FMOD::Channel* channel) { channel->setPan(m_Pan2D); });
}

void AudioSource::ApplyAllProperties() {
    m_ConeOutsideVolume = std::clamp(m_ConeOutsideVolume, 0.0f, 1.0f);
    ForEveryChannel([&](FMOD::Channel* channel) {
        channel->set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    });
    SetupGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan2D);
    SetVolume(m_Volume);
    SetLoop(m_Loop != 0);
    SetMute(m_Mute != 0);
    AudioClip* clip = m_AudioClip.Get();
    if (clip && m_Channel)
        m_Channel->setMode(clip->Is3D() ? FMOD_3D : FMOD_2D);
}

// Routing.

void AudioSource::SetupGroups() {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return;
    FMOD::System* system = manager->GetSystem();
    if (!m_DryGroup)
        LogKitError(system ? system->createChannelGroup("Dry Group", &m_DryGroup) : FMOD_ERR_UNINITIALIZED);
    if (!m_WetGroup)
        LogKitError(system ? system->createChannelGroup("Wet Group", &m_WetGroup) : FMOD_ERR_UNINITIALIZED);
    FMOD::ChannelGroup* target =
        m_BypassListenerEffects ? manager->GetChannelGroupNoFXUseVolume() : manager->GetChannelGroupFXUseVolume();
    if (target && m_DryGroup && m_WetGroup) {
        if (m_BypassEffects) {
            LogKitError(target->addGroup(m_DryGroup));
        } else {
            LogKitError(m_WetGroup->addGroup(m_DryGroup));
            LogKitError(target->addGroup(m_WetGroup));
        }
    }
    if (GameObject* go = GetGameObjectPtr()) {
        for (int i = 0; i < go->GetComponentCount(); ++i) {
            Component* component = go->GetComponentAtIndex(i);
            if (component && Object::IsDerivedFrom(component, kClassAudioFilter))
                if (FMOD::DSP* dsp = static_cast<AudioFilter*>(component)->GetOrCreateDSP())
                    dsp->setActive(!m_BypassEffects);
        }
    }
    FMOD_REVERB_CHANNELPROPERTIES reverb;
    reverb.Direct = 0;
    reverb.Room = m_BypassReverbZones ? -10000 : 0;
    ForEveryChannel([&](FMOD::Channel* channel) { channel->setReverbProperties(&reverb); });
}

void AudioSource::ReleaseGroups() {
    for (FMOD::ChannelGroup** group : {&m_DryGroup, &m_WetGroup}) {
        if (*group && GetAudioManagerPtr() && GetAudioManager().GetSystem() && GetAudioManager().GetSystem()->initialized())
            LogKitError((*group)->release());
        *group = nullptr;
    }
}

bool AudioSource::GetFilterDSPs(std::vector<FMOD::DSP*>& out, bool create) {
    out.clear();
    GameObject* go = GetGameObjectPtr();
    if (!go)
        return false;
    for (int i = 0; i < go->GetComponentCount(); ++i) {
        Component* component = go->GetComponentAtIndex(i);
        if (!component)
            continue;
        if (Object::IsDerivedFrom(component, kClassAudioFilter)) {
            if (FMOD::DSP* dsp = static_cast<AudioFilter*>(component)->GetOrCreateDSP())
                out.push_back(dsp);
        } else if (Object::IsDerivedFrom(component, kClassScriptBehaviour)) {
            if (void* dsp = GetScriptFilterDSP(*static_cast<ScriptBehaviour*>(component), create))
                out.push_back(static_cast<FMOD::DSP*>(dsp));
        }
    }
    return !out.empty();
}

void AudioSource::ConnectFilterDSPs() {
    if (!m_WetGroup)
        return;
    std::vector<FMOD::DSP*> dsps;
    GetFilterDSPs(dsps, true);
    for (FMOD::DSP* dsp : dsps) {
        if (dsp == m_PlayingDSP)
            continue;
        LogKitError(dsp->remove());
        LogKitError(m_WetGroup->addDSP(dsp));
    }
}

// The 3D update.

void AudioSource::Update() {
    GameObject* go = GetGameObjectPtr();
    if (!go)
        return;
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(*go);
    if (m_VelocityUpdateMode == 2)
        UpdateChannels();
}

void AudioSource::FixedUpdate() {
    GameObject* go = GetGameObjectPtr();
    if (!go)
        return;
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(*go);
    if (m_VelocityUpdateMode == 1)
        UpdateChannels();
}

void AudioSource::UpdateChannels() {
    GameObject* go = GetGameObjectPtr();
    if (!GetEnabled() || !go || !go->IsActive())
        return;
    for (size_t i = 0; i < m_OneShots.size();) {
        OneShot* shot = m_OneShots[i];
        bool playing = false;
        if (shot->channel->isPlaying(&playing) != FMOD_OK)
            playing = true;  // the 3D update below finds a dropped voice
        if (playing && UpdateChannel3D(shot->channel)) {
            ++i;
            continue;
        }
        shot->channel->stop();
        delete shot;
        m_OneShots.erase(m_OneShots.begin() + long(i));
    }
    if (m_Channel) {
        bool paused = false;
        FMOD_RESULT result = m_Channel->getPaused(&paused);
        if (result == FMOD_ERR_INVALID_HANDLE) {
            m_HasScheduledStartDelay = false;
            m_Channel = nullptr;
        } else if (!paused) {
            UpdateChannel3D(m_Channel);
        }
    }
}

bool AudioSource::UpdateChannel3D(FMOD::Channel* channel) {
    if (!channel)
        return false;
    bool playing = false;
    if (channel->isPlaying(&playing) == FMOD_ERR_INVALID_HANDLE)
        return false;
    GameObject& go = GetGameObject();
    Transform& transform = go.GetTransform();
    Vector3f position = transform.GetPosition();
    Vector3f velocity = (position - m_LastPosition) * InverseDeltaTime();
    if (Object* body = go.FindComponentDerivedFrom(kClassRigidbody))
        if (HasIPhysics())
            velocity = GetIPhysics().GetRigidbodyVelocity(*reinterpret_cast<Rigidbody*>(body));
    Vector3f forward = transform.TransformDirection(Vector3f(0, 0, 1));
    float length = Magnitude(forward);
    forward = length > 0.00001f ? forward / length : Vector3f(0, 0, 0);
    FMOD_VECTOR orientation = Kit(forward);
    channel->set3DConeOrientation(&orientation);
    FMOD_VECTOR p = Kit(position), v = Kit(velocity);
    channel->set3DAttributes(&p, &v);
    UpdateCurves(channel, position);
    m_LastPosition = position;
    return true;
}

void AudioSource::UpdateCurves(FMOD::Channel* channel, const Vector3f& position) {
    AudioManager* manager = GetAudioManagerPtr();
    AudioListener* listener = manager ? manager->GetActiveListener() : nullptr;
    if (!listener)
        return;
    float distance = Magnitude(position - listener->GetLastPosition());
    channel->set3DPanLevel(std::clamp(CurveAtDistance(m_PanLevelCustomCurve, distance, m_MaxDistance), 0.0f, 1.0f));
    if (m_AudioClip.Get())
        channel->set3DSpread(std::clamp(CurveAtDistance(m_SpreadCustomCurve, distance, m_MaxDistance), 0.0f, 1.0f) * 360);
    if (AudioLowPassFilter* lowPass = GetGameObject().QueryComponent<AudioLowPassFilter>()) {
        AnimationCurve& curve = lowPass->GetCustomLowpassLevelCurve();
        if (curve.GetKeyCount() >= 2) {
            lowPass->SetCutoffFrequency(22000.0f - 21990.0f * CurveAtDistance(curve, distance, m_MaxDistance));
            lowPass->Update();
        }
    }
}

AudioSource* AudioSource::GetFromChannel(FMOD::Channel* channel) {
    void* user = nullptr;
    if (!channel || channel->getUserData(&user) != FMOD_OK || !user)
        return nullptr;
    auto bits = reinterpret_cast<uintptr_t>(user);
    if (bits & 1)
        return reinterpret_cast<OneShot*>(bits & ~uintptr_t(1))->source;
    return static_cast<AudioSource*>(user);
}

float AudioSource::ComputeRolloff(float distance) const {
    const float min = m_MinDistance, max = m_MaxDistance;
    float result = 1;
    switch (m_RolloffMode) {
    case 0: {
        AudioManager* manager = GetAudioManagerPtr();
        float scale = manager ? manager->GetRolloffScale() : 1.0f;
        if (distance > min && scale != 1.0f)
            distance = min + scale * (distance - min);
        result = min / std::max(distance, 0.000001f);
        break;
    }
    case 1: result = max - min <= 0 ? 1.0f : (max - distance) / (max - min); break;
    case 2:
        result = max <= 0 ? 1.0f : const_cast<AnimationCurve&>(m_RolloffCustomCurve).Evaluate(distance / max);
        break;
    default: result = 1; break;
    }
    return std::clamp(result, 0.0f, 1.0f);
}

float AudioSource::RolloffCallback(FMOD::Channel* channel, float distance) {
    AudioSource* source = GetFromChannel(channel);
    return source ? source->ComputeRolloff(distance) : 0.0f;
}

// Life cycle.

void AudioSource::AddToManager() {
    GameObject* go = GetGameObjectPtr();
    if (m_PlayOnAwake && !IsPlaying() && go && go->IsActive() && GetEnabled())
        Play(0);
}

void AudioSource::RemoveFromManager() { Stop(true); }

void AudioSource::Deactivate(int kind) {
    if (kind == 1)
        return;
    Super::Deactivate(kind);
    ReleaseGroups();
}

void AudioSource::Cleanup() {
    Stop(true);
    if (GameObject* go = GetGameObjectPtr()) {
        for (int i = 0; i < go->GetComponentCount(); ++i) {
            Component* component = go->GetComponentAtIndex(i);
            if (component && Object::IsDerivedFrom(component, kClassAudioFilter))
                static_cast<AudioFilter*>(component)->ReleaseDSP();
        }
    }
    ReleaseGroups();
}
