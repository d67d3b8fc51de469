#include "Runtime/Animation/Animation.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <span>
#include <string>

#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/LayerWeights.h"
#include "Runtime/Animation/RendererTracking.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Renderer.h"

namespace {

bool SameName(const EngineString& a, const char* b) { return std::strcmp(a.c_str(), b) == 0; }

std::string Format2(const char* format, const char* a, const char* b) {
    const int length = std::snprintf(nullptr, 0, format, a, b);
    std::string text(size_t(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, a, b);
    return text;
}

constexpr const char* kNotFound =
    "The animation state %s could not be played because it couldn't be found!\nPlease attach an animation clip "
    "with the name '%s' or call this function only for existing animations.";
constexpr const char* kNotAttached =
    "The animation state %s could not be played because it is not attached to the animation component!\nYou have "
    "to provide an animation state that is attached to the same animation component.";
constexpr const char* kNotLegacy = "The AnimationClip '%s' used by the Animation component '%s' must be marked as Legacy.";

// The stored data of one object copied into another of its class.
void CopySerialized(Object& source, Object& destination) {
    DynamicArray<uint8_t> buffer;
    {
        MemoryCacheWriter sink(buffer);
        BinaryWriteTransfer write;
        write.GetCachedWriter().InitWrite(sink);
        source.TransferWrite(write);
        write.GetCachedWriter().CompleteWriting();
    }
    MemoryCacheReader bytes(buffer);
    BinaryReadTransfer read;
    read.GetCachedReader().InitRead(bytes, 0, buffer.size());
    destination.TransferRead(read);
    read.GetCachedReader().End();
}

}  // namespace

void Animation::InitializeClass() {
    AnimationClip::SetClipChangedCallback(&AnimationState::OnClipChanged);
    AnimationModuleStartup();
    RegisterFieldRename("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRename("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void Animation::CleanupClass() {
    AnimationClip::SetClipChangedCallback(nullptr);
    AnimationModuleShutdown();
}

void Animation::AddToManager() {
    m_ListNode.RemoveFromList();
    LegacyAnimationLists* lists = GetLegacyAnimationLists();
    if (!lists || !::IsPlaying()) return;
    // The added flag is set exactly while enabled in an active game object.
    if (!IsAddedToManager() || !(m_Visible || m_CullingType == kAlwaysAnimate) || m_States.empty()) return;
    (m_AnimatePhysics ? lists->physics : lists->frame).PushBack(m_ListNode);
}

void Animation::RemoveFromManager() { m_ListNode.RemoveFromList(); }

void Animation::SetVisible(bool visible) {
    m_Visible = visible;
    const bool wasListed = m_ListNode.IsInList();
    AddToManager();
    if (!wasListed && m_ListNode.IsInList()) UpdateAnimation(AnimationState::GetCurrentTime());
}

void Animation::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    UnregisterTrackedRenderers();
    if (m_CullingType == kBasedOnRenderers && !m_States.empty()) RecomputeTrackedRenderers();
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (m_PlayAutomatically && (mode & (kAfterLoadFromFile | kAfterLoadCreatedFromCode | kAfterLoadActivation)) &&
        gameObject && gameObject->IsActive() && ::IsPlaying())
        PlayDefaultAnimation(kStopAll);
}

Animation::Animation(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Animation::~Animation() {
    ReleaseBoundTargets();
    UnregisterTrackedRenderers();
    m_States.clear();
}

void Animation::UnregisterTrackedRenderers() { UntrackRenderers(m_TrackedRenderers, &OnRendererEvent, this); }

void Animation::RecomputeTrackedRenderers() {
    UnregisterTrackedRenderers();
    if (Orvan::GameObject* gameObject = GetGameObjectPtr())
        TrackHierarchyRenderers(*gameObject, &OnRendererEvent, this, m_TrackedRenderers);
    CheckRendererVisibility();
}

void Animation::CheckRendererVisibility() {
    bool visible = false;
    for (int32_t id : m_TrackedRenderers)
        if (auto* renderer = dynamic_cast<Renderer*>(ResolveInstanceID(id)); renderer && renderer->IsVisibleInScene())
            visible = true;
    SetVisible(visible);
}

void Animation::OnRendererEvent(void* userData, Object* renderer, int eventKind) {
    auto* animation = static_cast<Animation*>(userData);
    if (eventKind == 0) {
        animation->SetVisible(true);
    } else if (eventKind == 1) {
        animation->CheckRendererVisibility();
    } else if (eventKind == 2) {
        std::vector<int32_t>& tracked = animation->m_TrackedRenderers;
        for (size_t i = 0; i < tracked.size(); ++i)
            if (tracked[i] == renderer->GetInstanceID()) {
                tracked[i] = tracked.back();
                tracked.pop_back();
                break;
            }
        animation->CheckRendererVisibility();
    }
}

template <class TransferFunction>
void Animation::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", kMetaFlagPlainField);
    transfer.Transfer(m_Animations, "m_Animations", kMetaFlagPlainField);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kMetaFlagPlainField);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    if constexpr (TransferFunction::IsReading()) {
        if (m_CullingType == 2 || m_CullingType == 3) m_CullingType = kBasedOnRenderers;
    }
}

ORVAN_DEFINE_TRANSFER(Animation)
ORVAN_INSTANTIATE_TRANSFER(Animation)
ORVAN_DEFINE_OBJECT_PRODUCE(Animation)

bool Animation::WarnIfNotLegacy(AnimationClip& clip) {
    if (clip.m_AnimationType == AnimationClip::kLegacy) return false;
    const std::string text = Format2(kNotLegacy, clip.GetName(), GetName());
    LogMessage(text.c_str(), 0, __FILE__, __LINE__, kLogWarning, clip.GetInstanceID(), 0);
    return true;
}

AnimationState* Animation::NewState(const EngineString& name, AnimationClip* clip, int wrapMode, bool isClone) {
    m_States.push_back(std::make_unique<AnimationState>());
    AnimationState* state = m_States.back().get();
    state->Init(name, clip, wrapMode, isClone, AnimationState::GetCurrentTime());
    if (!clip) state->SetName(name);
    return state;
}

void Animation::BuildAnimationStates() {
    if (!m_States.empty() || m_Animations.empty()) return;
    m_States.reserve(m_Animations.size());
    for (const PPtr<AnimationClip>& reference : m_Animations) {
        AnimationClip* clip = reference;
        if (!clip || WarnIfNotLegacy(*clip)) continue;
        NewState(EngineString(clip->GetName()), clip, StateWrapMode(*clip), false);
    }
    if (m_CullingType == kBasedOnRenderers) RecomputeTrackedRenderers();
    m_DirtyBits |= kRebuildCurves;
    AddToManager();
}

AnimationState* Animation::GetState(const char* name) {
    BuildAnimationStates();
    for (auto& state : m_States)
        if (SameName(state->GetName(), name)) return state.get();
    return nullptr;
}

AnimationState* Animation::GetStateByClip(AnimationClip* clip) {
    BuildAnimationStates();
    for (auto& state : m_States)
        if (state->GetClip() == clip) return state.get();
    return nullptr;
}

AnimationState* Animation::GetStateAtIndex(int index) {
    BuildAnimationStates();
    return index >= 0 && size_t(index) < m_States.size() ? m_States[size_t(index)].get() : nullptr;
}

int Animation::GetStateCount() {
    BuildAnimationStates();
    return int(m_States.size());
}

bool Animation::IsPlaying() const {
    for (const auto& state : m_States)
        if (state->IsEnabled()) return true;
    return false;
}

bool Animation::IsPlaying(const char* name) {
    if (AnimationState* state = GetState(name); state && state->IsEnabled()) return true;
    for (const auto& state : m_States)
        if (state->HasFlag(AnimationState::kIsClone) && SameName(state->GetParentName(), name) && state->IsEnabled())
            return true;
    return false;
}

bool Animation::OwnsState(const AnimationState& state) const {
    for (const auto& owned : m_States)
        if (owned.get() == &state) return true;
    return false;
}

void Animation::CrossFade(AnimationState& target, float fadeLength, int playMode, bool clearQueue) {
    const bool allLayers = (playMode & kStopAll) != 0;
    bool found = false;
    for (auto& owned : m_States) {
        AnimationState& state = *owned;
        if (!allLayers && state.GetLayer() != target.GetLayer()) continue;
        if (&state == &target) {
            found = true;
            state.SetEnabled(true);
            if (fadeLength <= 0.001f) state.SetWeightImmediate(false, 1.0f);
            else state.Fade(false, 1.0f, fadeLength);
            state.SetEndFadeLength(fadeLength);
        } else if (fadeLength <= 0.001f) {
            state.Stop();
            state.SetWeight(0.0f);
        } else {
            state.Fade(true, 0.0f, fadeLength);
        }
    }
    if (clearQueue) {
        for (size_t i = m_Queue.size(); i-- > 0;) {
            AnimationState* clone = m_Queue[i].state;
            if (!allLayers && clone->GetLayer() != target.GetLayer()) continue;
            m_Queue.erase(m_Queue.begin() + long(i));
            clone->Stop();
            clone->SetFlag(AnimationState::kAutoCleanup, true);
            clone->SetFlag(AnimationState::kDestroyPending, true);
        }
    }
    if (!found) {
        const std::string text = Format2(kNotAttached, target.GetName().c_str(), "");
        LogMessage(text.c_str(), 0, __FILE__, __LINE__, kLogError, GetInstanceID(), 0);
    }
}

void Animation::CrossFade(const char* name, float fadeLength, int playMode) {
    AnimationState* state = GetState(name);
    if (!state) {
        const std::string text = Format2(kNotFound, name, name);
        LogMessage(text.c_str(), 0, __FILE__, __LINE__, kLogError, GetInstanceID(), 0);
        return;
    }
    CrossFade(*state, fadeLength, playMode, true);
}

bool Animation::Play(const char* name, int playMode) {
    if (playMode == kPlayQueued) PlayQueued(name, false, kStopSameLayer, 0.0f);
    else CrossFade(name, 0.0f, playMode);
    return true;
}

bool Animation::Play(AnimationState& state, int playMode) {
    if (playMode == kPlayQueued) PlayQueued(state, false, kStopSameLayer, 0.0f);
    else CrossFade(state, 0.0f, playMode, true);
    return true;
}

AnimationState* Animation::CloneForQueue(AnimationState& source) {
    EngineString name = source.GetName();
    name += kQueuedCloneSuffix;
    // The source may move when the vector grows: take what is needed first.
    AnimationClip* clip = source.GetClip();
    const int wrapMode = source.GetWrapMode();
    const int layer = source.GetLayer();
    const EngineString parent = source.GetName();
    AnimationState* clone = NewState(name, clip, wrapMode, true);
    clone->SetParentName(parent);
    clone->SetLayer(layer);
    clone->ShareCurvesFrom(source);
    clone->TakeDirtyBits();
    m_DirtyBits |= kResortStates;
    return clone;
}

AnimationState* Animation::PlayQueued(AnimationState& state, bool playNow, int playMode, float fadeLength) {
    if (!OwnsState(state)) {
        const std::string text = Format2(kNotAttached, state.GetName().c_str(), "");
        LogMessage(text.c_str(), 0, __FILE__, __LINE__, kLogError, GetInstanceID(), 0);
        return nullptr;
    }
    AnimationState* clone = CloneForQueue(state);
    clone->SetFlag(AnimationState::kAutoCleanup, true);
    if (playNow) CrossFade(*clone, fadeLength, playMode, true);
    else m_Queue.push_back({playMode, fadeLength, clone});
    return clone;
}

AnimationState* Animation::PlayQueued(const char* name, bool playNow, int playMode, float fadeLength) {
    AnimationState* state = GetState(name);
    if (!state) {
        const std::string text = Format2(kNotFound, name, name);
        LogMessage(text.c_str(), 0, __FILE__, __LINE__, kLogError, GetInstanceID(), 0);
        return nullptr;
    }
    return PlayQueued(*state, playNow, playMode, fadeLength);
}

bool Animation::PlayDefaultAnimation(int playMode) {
    AnimationClip* clip = m_Animation;
    if (!clip) return false;
    if (AnimationState* state = GetStateByClip(clip)) {
        Play(*state, playMode);
        return true;
    }
    LogMessage("Default clip could not be found in attached animations list.", 0, __FILE__, __LINE__, kLogLog,
               GetInstanceID(), 0);
    return false;
}

void Animation::Stop() {
    for (auto& state : m_States) state->Stop();
    m_Queue.clear();
}

void Animation::Stop(const char* name) {
    for (auto& state : m_States) {
        const EngineString& compared = state->HasFlag(AnimationState::kIsClone) ? state->GetParentName() : state->GetName();
        if (SameName(compared, name)) state->Stop();
    }
    for (size_t i = m_Queue.size(); i-- > 0;)
        if (SameName(m_Queue[i].state->GetParentName(), name)) m_Queue.erase(m_Queue.begin() + long(i));
}

void Animation::Rewind() {
    for (auto& state : m_States) state->SetTime(0.0f);
}

void Animation::Rewind(const char* name) {
    if (m_States.empty()) return;
    if (AnimationState* state = GetState(name)) state->SetTime(0.0f);
}

void Animation::DestroyStateAt(size_t index) {
    AnimationState* state = m_States[index].get();
    for (size_t i = m_Queue.size(); i-- > 0;)
        if (m_Queue[i].state == state) m_Queue.erase(m_Queue.begin() + long(i));
    if (m_StateWalkDepth > 0) {
        // A walk (and an event handler's caller) may still read the state.
        state->SetFlag(AnimationState::kDestroyPending, true);
        state->SetFlag(AnimationState::kEnabled, false);
        return;
    }
    m_States.erase(m_States.begin() + long(index));
}

void Animation::DestroyPendingStates() {
    for (size_t i = m_States.size(); i-- > 0;)
        if (m_States[i]->HasFlag(AnimationState::kDestroyPending)) {
            AnimationState* state = m_States[i].get();
            for (size_t q = m_Queue.size(); q-- > 0;)
                if (m_Queue[q].state == state) m_Queue.erase(m_Queue.begin() + long(q));
            m_States.erase(m_States.begin() + long(i));
        }
}

void Animation::EndStateWalk() {
    if (--m_StateWalkDepth == 0) DestroyPendingStates();
}

void Animation::AddClip(AnimationClip& clip, const char* newName, int firstFrame, int lastFrame, bool addLoopFrame) {
    if (WarnIfNotLegacy(clip)) return;
    AnimationClip* added = &clip;
    const bool ranged = firstFrame != kFirstFrameAll || lastFrame != kLastFrameAll || addLoopFrame;
    if (ranged || std::strcmp(clip.GetName(), newName) != 0) {
        // A renamed copy of the clip's stored data.
        added = NewObjectWithLabel<AnimationClip>(kMemAnimation, __FILE__, __LINE__, kMemAnimation,
                                                  kCreateObjectDefault);
        Object::AssignNewInstanceID(added);
        CopySerialized(clip, *added);
        added->SetName(newName);
        added->OnAfterLoad(0);
        if (ranged) {
            added->ClearCurves();
            AnimationClip::CopyCurveRange(clip, *added, addLoopFrame, float(firstFrame) / clip.m_SampleRate,
                                          float(lastFrame) / clip.m_SampleRate);
        }
    }
    bool replaced = false;
    for (PPtr<AnimationClip>& reference : m_Animations) {
        AnimationClip* existing = reference;
        if (existing && std::strcmp(existing->GetName(), newName) == 0) {
            reference = PPtr<AnimationClip>(added);
            replaced = true;
            break;
        }
    }
    if (!replaced) m_Animations.push_back(PPtr<AnimationClip>(added));
    if (m_States.empty()) return;
    m_DirtyBits |= kRebuildCurves;
    for (size_t i = 0; i < m_States.size(); ++i)
        if (!m_States[i]->HasFlag(AnimationState::kDestroyPending) && SameName(m_States[i]->GetName(), newName)) {
            DestroyStateAt(i);
            break;
        }
    NewState(EngineString(newName), added, StateWrapMode(*added), false);
}

void Animation::RemoveClip(AnimationClip& clip) {
    bool removed = false;
    for (size_t i = m_Animations.size(); i-- > 0;)
        if (static_cast<AnimationClip*>(m_Animations[i]) == &clip) {
            m_Animations.erase(m_Animations.begin() + long(i));
            removed = true;
        }
    if (!removed) return;
    for (size_t i = m_States.size(); i-- > 0;)
        if (m_States[i]->GetClip() == &clip) DestroyStateAt(i);
    m_DirtyBits |= kRebuildCurves;
}

void Animation::RemoveClip(const char* name) {
    bool removed = false;
    for (size_t i = m_Animations.size(); i-- > 0;) {
        AnimationClip* clip = m_Animations[i];
        if (clip && std::strcmp(clip->GetName(), name) == 0) {
            m_Animations.erase(m_Animations.begin() + long(i));
            removed = true;
        }
    }
    if (!removed) return;
    for (size_t i = m_States.size(); i-- > 0;)
        if (SameName(m_States[i]->GetName(), name)) DestroyStateAt(i);
    m_DirtyBits |= kRebuildCurves;
}

uint32_t Animation::CollectDirtyBits() {
    for (auto& state : m_States) m_DirtyBits |= state->TakeDirtyBits();
    return m_DirtyBits;
}

void Animation::Deactivate(int mode) {
    Super::Deactivate(mode);
    if (mode == 1) return;
    Stop();
    m_BoundCurves.clear();
    m_DirtyBits |= kRebuildCurves;
}

void Animation::SortStates() {
    std::stable_sort(m_States.begin(), m_States.end(), [](const auto& a, const auto& b) {
        if (a->GetLayer() != b->GetLayer()) return a->GetLayer() > b->GetLayer();
        return std::strcmp(a->GetName().c_str(), b->GetName().c_str()) > 0;
    });
    m_DirtyBits &= ~uint32_t(kResortStates);
}

void Animation::BlendAndApply() {
    // A bound target that went away (or was replaced under its ID) rebinds.
    // Watched targets say so when they are deleted; otherwise each blend
    // asks by instance ID.
    if (!m_BoundTargetsWatched)
        for (const LegacyBoundCurve& curve : m_BoundCurves)
            if (curve.target && ResolveInstanceID(curve.targetInstanceID) != curve.target) {
                m_BoundCurves.clear();
                m_DirtyBits |= kRebuildCurves;
                break;
            }
    if (m_DirtyBits & kRebuildCurves) RebindCurves();
    if (m_DirtyBits & kResortStates) SortStates();
    ++m_BlendCount;
    if (m_BoundCurves.empty()) return;
    BlendAllStates();
    BlendAdditiveStates();
    for (Transform* transform : m_AnimatedTransforms) {
        // The curves wrote the local scales in place: the kind of each scale
        // (none, uniform, other), which the world-to-local conversions read,
        // follows what they wrote.
        if (m_TransformMask & TransformChangeScale) transform->RecalculateTransformType();
        transform->SendTransformChanged(m_TransformMask | (m_AnimatePhysics ? 16u : 0u));
    }
}

void Animation::OnBoundTargetEvent(void* userData, Object* target, int eventKind) {
    if (eventKind != 2) return;
    auto* animation = static_cast<Animation*>(userData);
    // The target's callbacks go with it: it is no longer ours to release.
    std::vector<Object*>& targets = animation->m_BoundTargets;
    targets.erase(std::remove(targets.begin(), targets.end(), target), targets.end());
    animation->m_BoundCurves.clear();
    animation->m_AnimatedTransforms.clear();
    animation->m_DirtyBits |= kRebuildCurves;
}

void Animation::WatchBoundTargets() {
    ReleaseBoundTargets();
    for (const LegacyBoundCurve& curve : m_BoundCurves)
        if (curve.target) m_BoundTargets.push_back(curve.target);
    std::sort(m_BoundTargets.begin(), m_BoundTargets.end());
    m_BoundTargets.erase(std::unique(m_BoundTargets.begin(), m_BoundTargets.end()), m_BoundTargets.end());
    m_BoundTargetsWatched = true;
    for (Object* target : m_BoundTargets) {
        Object::AddEventCallback(target, &OnBoundTargetEvent, this);
        // Without the event manager nothing is watched: the blends check.
        if (!Object::HasEventCallback(target, &OnBoundTargetEvent, this)) m_BoundTargetsWatched = false;
    }
}

void Animation::ReleaseBoundTargets() {
    for (Object* target : m_BoundTargets) Object::RemoveEventCallback(target, &OnBoundTargetEvent, this);
    m_BoundTargets.clear();
    m_BoundTargetsWatched = false;
}

void Animation::RebindCurves() {
    CurveKeySet set;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject) {
        auto add = [&](const char* path, int32_t classID, const char* attribute, const Object* script) {
            CurveKey key{path, classID, attribute, script, 0};
            AddCurveKey(set, key);
        };
        for (auto& state : m_States) {
            AnimationClip* clip = state->GetClip();
            if (!clip) continue;
            for (const QuaternionCurve& c : clip->m_RotationCurves) add(c.path.c_str(), 4, "m_LocalRotation", nullptr);
            for (const Vector3Curve& c : clip->m_PositionCurves) add(c.path.c_str(), 4, "m_LocalPosition", nullptr);
            for (const Vector3Curve& c : clip->m_ScaleCurves) add(c.path.c_str(), 4, "m_LocalScale", nullptr);
            for (const FloatCurve& c : clip->m_FloatCurves)
                add(c.path.c_str(), c.classID, c.attribute.c_str(), ResolveInstanceID(c.script.GetInstanceID()));
        }
        BuildBoundCurves(GetTypeTreeCache(), set, gameObject->GetTransform(), m_BoundCurves, m_AnimatedTransforms,
                         m_TransformMask);
    }
    WatchBoundTargets();
    for (auto& state : m_States) {
        state->ReleaseCurves();
        state->AllocateCurves(int(m_BoundCurves.size()));
        AnimationClip* clip = state->GetClip();
        if (!clip || m_BoundCurves.empty()) continue;
        const void** slots = state->GetCurves();
        auto bind = [&](const void* curve, int keyCount, const char* path, int32_t classID, const char* attribute,
                        const Object* script) {
            // A single key animates nothing.
            if (keyCount <= 1) return;
            CurveKey key{path, classID, attribute, script, 0};
            key.hash = HashCurveKey(key);
            if (auto it = set.find(key); it != set.end()) slots[it->second] = curve;
        };
        for (const QuaternionCurve& c : clip->m_RotationCurves)
            bind(&c, c.curve.GetKeyCount(), c.path.c_str(), 4, "m_LocalRotation", nullptr);
        for (const Vector3Curve& c : clip->m_PositionCurves)
            bind(&c, c.curve.GetKeyCount(), c.path.c_str(), 4, "m_LocalPosition", nullptr);
        for (const Vector3Curve& c : clip->m_ScaleCurves)
            bind(&c, c.curve.GetKeyCount(), c.path.c_str(), 4, "m_LocalScale", nullptr);
        for (const FloatCurve& c : clip->m_FloatCurves)
            bind(&c, c.curve.GetKeyCount(), c.path.c_str(), c.classID, c.attribute.c_str(),
                 ResolveInstanceID(c.script.GetInstanceID()));
    }
    m_DirtyBits &= ~uint32_t(kRebuildCurves);
}

void Animation::BlendAllStates() {
    const size_t count = m_States.size();
    // Up to 32 states a curve's states are a mask, and the layer weights of
    // one mask serve every curve animated by the same states; beyond that
    // the weights are worked out for each curve.
    constexpr size_t kMaskedStates = 32;
    int layerSlots[kMaskedStates];
    float weightSlots[kMaskedStates], blendedSlots[kMaskedStates];
    bool partSlots[kMaskedStates];
    std::vector<int> layerHeap;
    std::vector<float> weightHeap, blendedHeap;
    std::unique_ptr<bool[]> partHeap;
    int* layers = layerSlots;
    float* weights = weightSlots;
    float* blended = blendedSlots;
    bool* takesPart = partSlots;
    const bool masked = count <= kMaskedStates;
    if (!masked) {
        layerHeap.resize(count);
        weightHeap.resize(count);
        blendedHeap.resize(count);
        partHeap.reset(new bool[count]);
        layers = layerHeap.data();
        weights = weightHeap.data();
        blended = blendedHeap.data();
        takesPart = partHeap.get();
    }
    // The states that take part in the plain blend at all.
    uint32_t activeMask = 0;
    for (size_t i = 0; i < count; ++i) {
        const AnimationState& s = *m_States[i];
        layers[i] = s.GetLayer();
        weights[i] = s.GetWeight();
        const bool active = s.GetClip() && s.IsEnabled() && s.GetWeight() > 1e-4f && s.GetBlendMode() == 0 &&
                            s.GetCurves();
        takesPart[i] = active;
        if (masked && active) activeMask |= 1u << i;
    }
    if (masked && activeMask == 0) return;
    const void* const* curveSlots[kMaskedStates] = {};
    float times[kMaskedStates] = {};
    if (masked)
        for (size_t i = 0; i < count; ++i)
            if (activeMask & (1u << i)) {
                curveSlots[i] = m_States[i]->GetCurves();
                times[i] = m_States[i]->GetWrappedTime();
            }

    uint32_t weightedMask = 0;  // the mask whose weights `blended` holds
    Object* lastFieldTarget = nullptr;
    for (size_t slot = 0; slot < m_BoundCurves.size(); ++slot) {
        LegacyBoundCurve& bound = m_BoundCurves[slot];
        const int kind = bound.boundType & 0xF;
        if (kind == kBoundUnbound) continue;
        uint32_t mask = 0;
        if (masked) {
            for (uint32_t bits = activeMask; bits; bits &= bits - 1) {
                const int i = std::countr_zero(bits);
                if (curveSlots[i][slot]) mask |= 1u << i;
            }
            if (mask == 0) continue;
            if (mask != weightedMask) {
                for (size_t i = 0; i < count; ++i) takesPart[i] = (mask >> i) & 1u;
                ComputeLayerWeights(layers, weights, takesPart, count, blended);
                weightedMask = mask;
            }
        } else {
            bool any = false;
            for (size_t i = 0; i < count; ++i) {
                const AnimationState& s = *m_States[i];
                takesPart[i] = s.GetClip() && s.IsEnabled() && s.GetWeight() > 1e-4f && s.GetBlendMode() == 0 &&
                               s.GetCurves() && s.GetCurves()[slot];
                any = any || takesPart[i];
            }
            if (!any) continue;
            ComputeLayerWeights(layers, weights, takesPart, count, blended);
        }
        Vector3f vector(0, 0, 0);
        QuaternionAccumulator rotation;
        float scalar = 0.0f;
        bool contributed = false;
        for (size_t i = 0; i < count; ++i) {
            if (masked ? !((mask >> i) & 1u) : !takesPart[i]) continue;
            if (blended[i] <= 1e-4f) continue;
            const void* curve = masked ? curveSlots[i][slot] : m_States[i]->GetCurves()[slot];
            const float time = masked ? times[i] : m_States[i]->GetWrappedTime();
            contributed = true;
            if (kind == kBoundPosition || kind == kBoundScale) {
                auto* c = const_cast<Vector3Curve*>(static_cast<const Vector3Curve*>(curve));
                vector = vector + c->curve.EvaluateClamp(time) * blended[i];
            } else if (kind == kBoundRotation) {
                auto* c = const_cast<QuaternionCurve*>(static_cast<const QuaternionCurve*>(curve));
                rotation.Add(c->curve.EvaluateClamp(time), blended[i]);
            } else {
                auto* c = const_cast<FloatCurve*>(static_cast<const FloatCurve*>(curve));
                scalar += c->curve.Evaluate(time) * blended[i];
            }
        }
        if (!contributed) continue;
        if (kind == kBoundPosition || kind == kBoundScale) {
            *static_cast<Vector3f*>(bound.value) = vector;
        } else if (kind == kBoundRotation) {
            *static_cast<Quaternionf*>(bound.value) = rotation.Result();
        } else if (SetBoundCurveFloat(bound, scalar) && (kind == kBoundFloat || kind == kBoundBool)) {
            if (lastFieldTarget && lastFieldTarget != bound.target) lastFieldTarget->OnAfterLoad(0);
            lastFieldTarget = bound.target;
        }
    }
    if (lastFieldTarget) lastFieldTarget->OnAfterLoad(0);
}

void Animation::ProcessQueue() {
    for (size_t i = 0; i < m_Queue.size();) {
        const QueuedEntry entry = m_Queue[i];
        const bool allLayers = (entry.playMode & kStopAll) != 0;
        float remaining = 0.0f;
        for (const auto& owned : m_States) {
            const AnimationState& state = *owned;
            if (!state.IsEnabled() || (!allLayers && state.GetLayer() != entry.state->GetLayer())) continue;
            if (state.GetWrapMode() > AnimationState::kWrapOnce) {
                remaining = std::numeric_limits<float>::infinity();
                break;
            }
            remaining = std::max(remaining, float(double(state.GetRange().second) - state.GetTime()));
        }
        if (remaining <= entry.fadeLength) {
            m_Queue.erase(m_Queue.begin() + long(i));
            CrossFade(*entry.state, entry.fadeLength, entry.playMode, false);
        } else {
            ++i;
        }
    }
}

void Animation::UpdateAnimation(double now) {
    bool blend = false;
    std::vector<AnimationState*> stopped;
    BeginStateWalk();
    // By index: handlers may append clones while the walk runs.
    for (size_t i = 0; i < m_States.size(); ++i) {
        AnimationState* state = m_States[i].get();
        if (state->IsEnabled() && state->UpdateAnimationState(now, this) &&
            !state->HasFlag(AnimationState::kDestroyPending))
            stopped.push_back(state);
        if (state->GetClip() && state->IsEnabled() && state->GetWeight() > 1e-4f) blend = true;
        m_DirtyBits |= state->TakeDirtyBits();
    }
    --m_StateWalkDepth;
    // States flagged for destruction go now (clones that finished, and
    // states removed from inside the walk), unless an outer walk still runs.
    for (size_t i = m_StateWalkDepth == 0 ? m_States.size() : 0; i-- > 0;) {
        AnimationState* state = m_States[i].get();
        if (!state->HasFlag(AnimationState::kDestroyPending)) continue;
        stopped.erase(std::remove(stopped.begin(), stopped.end(), state), stopped.end());
        for (size_t q = m_Queue.size(); q-- > 0;)
            if (m_Queue[q].state == state) m_Queue.erase(m_Queue.begin() + long(q));
        m_States.erase(m_States.begin() + long(i));
        m_DirtyBits |= kResortStates;
    }
    const size_t queued = m_Queue.size();
    ProcessQueue();
    if (m_Queue.size() != queued) blend = true;
    for (AnimationState* state : stopped) state->BeginFinalSample();
    if (!stopped.empty()) blend = true;
    if (blend) BlendAndApply();
    for (AnimationState* state : stopped) state->EndFinalSample();
}

void Animation::BlendAdditiveStates() {
    auto isAdditive = [](const AnimationState& state) {
        return state.GetBlendMode() == 1 && state.GetClip() && state.IsEnabled() && state.GetWeight() > 1e-4f &&
               state.GetCurves();
    };
    // Up to 32 additive states are gathered on the stack.
    constexpr size_t kStackStates = 32;
    AnimationState* stackStates[kStackStates];
    std::vector<AnimationState*> heapStates;
    std::span<AnimationState*> additive;
    size_t additiveCount = 0;
    for (auto& state : m_States) {
        if (!isAdditive(*state)) continue;
        if (additiveCount < kStackStates) {
            stackStates[additiveCount] = state.get();
        } else {
            if (heapStates.empty()) heapStates.assign(stackStates, stackStates + kStackStates);
            heapStates.push_back(state.get());
        }
        ++additiveCount;
    }
    if (additiveCount == 0) return;
    additive = heapStates.empty() ? std::span<AnimationState*>(stackStates, additiveCount)
                                  : std::span<AnimationState*>(heapStates);
    for (size_t slot = 0; slot < m_BoundCurves.size(); ++slot) {
        LegacyBoundCurve& bound = m_BoundCurves[slot];
        const int kind = bound.boundType & 0xF;
        if (kind != kBoundPosition && kind != kBoundRotation && kind != kBoundScale) continue;
        for (AnimationState* state : additive) {
            const void* curve = state->GetCurves()[slot];
            if (!curve) continue;
            const float weight = std::min(std::max(state->GetWeight(), 0.0f), 1.0f);
            const float time = state->GetWrappedTime();
            if (kind == kBoundRotation) {
                auto* c = const_cast<QuaternionCurve*>(static_cast<const QuaternionCurve*>(curve));
                Quaternionf delta = Conjugate(c->curve.GetKey(0).value) * c->curve.EvaluateClamp(time);
                if (delta.w < 0.0f) delta = delta * -1.0f;
                // normalise(identity + weight * (delta - identity))
                QuaternionAccumulator step;
                step.Add(Quaternionf(weight * delta.x, weight * delta.y, weight * delta.z,
                                     1.0f + weight * (delta.w - 1.0f)),
                         1.0f);
                auto* target = static_cast<Quaternionf*>(bound.value);
                QuaternionAccumulator result;
                result.Add(*target * step.Result(), 1.0f);
                *target = result.Result();
            } else {
                auto* c = const_cast<Vector3Curve*>(static_cast<const Vector3Curve*>(curve));
                auto* target = static_cast<Vector3f*>(bound.value);
                *target = *target + (c->curve.EvaluateClamp(time) - c->curve.GetKey(0).value) * weight;
            }
        }
    }
}

void Animation::Sample() {
    CollectDirtyBits();
    for (const auto& state : m_States)
        if (state->GetClip() && state->IsEnabled() && state->GetWeight() > 1e-4f) {
            BeginStateWalk();
            BlendAndApply();
            EndStateWalk();
            return;
        }
}
