#include "Runtime/Animation/AnimationClip.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
AnimationClip::ClipChangedCallback s_ClipChanged = nullptr;
AnimationClip::EventDispatch s_EventDispatch = nullptr;
}  // namespace

// ---- Motion ----

Motion::Motion(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_Users(this) {}
Motion::~Motion() = default;  // the user list unlinks both sides

void Motion::AddObjectUser(UserList& user) { m_Users.AddUser(user); }

template <class TransferFunction>
void Motion::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
}

ORVAN_DEFINE_TRANSFER(Motion)
ORVAN_INSTANTIATE_TRANSFER(Motion)
// Abstract: nothing is made for its ID.
Object* Motion::Produce(MemoryLabel, ObjectCreationMode) { return nullptr; }

// ---- AnimationClip ----

AnimationClip::AnimationClip(MemoryLabel label, ObjectCreationMode mode) : Motion(label, mode) {
    m_Bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

AnimationClip::~AnimationClip() {
    if (s_ClipChanged) s_ClipChanged(nullptr, m_States);
    DropMuscleClip();
    m_Users.SendNotification(kOnDidModifyMotion);
    m_Events.clear();
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    m_States.Clear();
    m_MuscleAllocator.Reset();
}

void AnimationClip::InitializeClass() {
    RegisterFieldRename("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldRename("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void AnimationClip::SetClipChangedCallback(ClipChangedCallback callback) { s_ClipChanged = callback; }
void AnimationClip::SetEventDispatch(EventDispatch dispatch) { s_EventDispatch = dispatch; }

bool AnimationClip::DispatchEvent(AnimationEvent& event, AnimationState* sender, Object* receiver) {
    return s_EventDispatch ? s_EventDispatch(event, sender, receiver) : false;
}

void AnimationClip::NotifyChanged() {
    m_Users.SendNotification(kOnDidModifyMotion);
    m_CachedRange = {kInfinity, -kInfinity};
    if (s_ClipChanged) s_ClipChanged(this, m_States);
}

void AnimationClip::DropMuscleClip() {
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_MuscleAllocator.Reset();
    m_ClipBindingConstant.genericBindings.Clear();
    m_ClipBindingConstant.pptrCurveMapping.Clear();
}

void AnimationClip::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    // A loaded muscle clip whose constant does not hold together is reported
    // once and dropped: the clip then has no runtime asset.
    if (GetRuntimeAsset() && !GetCheckedMuscleClip(*this)) DropMuscleClip();
    NotifyChanged();
}

void AnimationClip::CheckConsistency() {
    Super::CheckConsistency();
    if (m_AnimationType != kLegacy && m_AnimationType != kGeneric && m_AnimationType != kHumanoid) {
        DropMuscleClip();
        m_AnimationType = kLegacy;
    }
}

void AnimationClip::ClearCurves() {
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    DropMuscleClip();
    NotifyChanged();
}

kinetra::ClipMuscleConstant* AnimationClip::GetRuntimeAsset() {
    return m_MuscleClip && m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

std::pair<float, float> AnimationClip::GetRange() {
    if (!(m_CachedRange.first == kInfinity && m_CachedRange.second == -kInfinity)) return m_CachedRange;
    float start = kInfinity, stop = -kInfinity;
    auto widen = [&](std::pair<float, float> range) {
        start = std::min(start, range.first);
        stop = std::max(stop, range.second);
    };
    for (const QuaternionCurve& c : m_RotationCurves) widen(c.curve.GetRange());
    for (const Vector3Curve& c : m_PositionCurves) widen(c.curve.GetRange());
    for (const Vector3Curve& c : m_ScaleCurves) widen(c.curve.GetRange());
    for (const FloatCurve& c : m_FloatCurves) widen(c.curve.GetRange());
    for (const PPtrCurve& c : m_PPtrCurves) {
        if (c.curve.empty()) continue;
        // The last reference holds for one frame.
        widen({c.curve[0].time, c.curve[c.curve.size() - 1].time + 1.0f / m_SampleRate});
    }
    if (!m_Events.empty()) widen({m_Events.front().time, m_Events.back().time});
    if (start == kInfinity && stop == -kInfinity) start = 0.0f, stop = 1.0f;
    m_CachedRange = {start, stop};
    return m_CachedRange;
}

float AnimationClip::GetLength() {
    if (m_AnimationType != kLegacy && m_MuscleClip) return m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime;
    return GetRange().second;
}

void AnimationClip::FireAnimationEvents(Object* receiver, float from, float to) {
    if (from == to || !s_EventDispatch) return;
    // By index: a handler may not grow the list under the walk, but it may
    // be the reason the list is read again.
    auto fire = [&](size_t i) { s_EventDispatch(m_Events[i], nullptr, receiver); };
    if (from < to) {
        if (from == 0.0f && !m_Events.empty() && m_Events[0].time == 0.0f) fire(0);
        for (size_t i = 0; i < m_Events.size(); ++i)
            if (m_Events[i].time > from && m_Events[i].time <= to) fire(i);
    } else {
        for (size_t i = 0; i < m_Events.size(); ++i)
            if (m_Events[i].time > from) fire(i);
        for (size_t i = 0; i < m_Events.size(); ++i)
            if (m_Events[i].time < to) fire(i);
    }
}

void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& output) {
    output.resize(m_RotationCurves.size());
    bool checkNegative = true;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i) {
        const QuaternionCurve& curve = m_RotationCurves[i];
        if (checkNegative && curve.curve.GetKeyCount() > 0 && curve.curve.GetKey(0).time < -0.00001f) {
            std::string text = "Animation Clip ";
            text += GetName();
            text += " contains negative time keys. This may cause your animation to look wrong, as negative time "
                    "keys are not supported in compressed animation clips!";
            LogMessage(text.c_str(), 0, __FILE__, __LINE__, 4, GetInstanceID(), 0);
            checkNegative = false;
        }
        output[i].FromQuaternionCurve(curve);
    }
}

void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& records) {
    // A record whose counts its bytes do not back would size the curves by
    // the counts alone: the clip is refused as a whole, with one error.
    for (size_t i = 0; i < records.size(); ++i) {
        if (const char* field = records[i].FindUnbackedVector()) {
            m_RotationCurves.clear();
            ErrorStringObject(Format("Animation Clip '%s': the %s of its compressed rotation curve %zu hold fewer "
                                     "items than their count; the clip's rotation curves were dropped.",
                                     GetName(), field, i)
                                  .c_str(),
                              GetInstanceID());
            return;
        }
    }
    m_RotationCurves.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) records[i].ToQuaternionCurve(m_RotationCurves[i]);
}

void AnimationClip::EnsureMuscleClip() {
    if (m_MuscleClip) return;
    m_MuscleAllocator.AddBlock(m_MuscleClipSize);
    if (!m_MuscleClip) m_MuscleClip = kinetra::CreateClipMuscleConstant(m_MuscleAllocator);
}

template <class TransferFunction>
void AnimationClip::TransferMuscleClip(TransferFunction& transfer) {
    if constexpr (TransferFunction::IsBuildingTypeTree()) {
        kinetra::ClipMuscleConstant local;
        transfer.Transfer(local, "m_MuscleClip");
    } else if constexpr (TransferFunction::IsRemapping()) {
        // The muscle clip holds no references.
    } else {
        EnsureMuscleClip();
        void* previous = transfer.GetUserData();
        transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(&m_MuscleAllocator));
        if (m_MuscleClip) {
            transfer.Transfer(*m_MuscleClip, "m_MuscleClip");
        } else if constexpr (TransferFunction::IsReading()) {
            // No room for the constant: read it into a throw-away so that
            // what follows is read from the right place.
            kinetra::memory::ChainedAllocator scratch;
            transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(&scratch));
            kinetra::ClipMuscleConstant local;
            transfer.Transfer(local, "m_MuscleClip");
        }
        transfer.SetUserData(previous);
    }
}

template <class TransferFunction>
void AnimationClip::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    transfer.Transfer(m_Compressed, "m_Compressed", kMetaFlagReadOnly);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", kMetaFlagReadOnly);
    transfer.Align();

    if constexpr (TransferFunction::IsWriting()) {
        std::vector<QuaternionCurve> noCurves;
        std::vector<CompressedAnimationCurve> compressed;
        if (m_Compressed) {
            CompressRotationCurves(compressed);
            transfer.Transfer(noCurves, "m_RotationCurves", kMetaFlagInternal);
        } else {
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", kMetaFlagInternal);
        }
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kMetaFlagInternal);
    } else if constexpr (TransferFunction::IsReading()) {
        std::vector<CompressedAnimationCurve> compressed;
        if (m_Compressed) {
            std::vector<QuaternionCurve> discarded;
            transfer.Transfer(discarded, "m_RotationCurves", kMetaFlagInternal);
            transfer.Transfer(compressed, "m_CompressedRotationCurves", kMetaFlagInternal);
            DecompressRotationCurves(compressed);
        } else {
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", kMetaFlagInternal);
            transfer.Transfer(compressed, "m_CompressedRotationCurves", kMetaFlagInternal);
        }
    } else {
        std::vector<CompressedAnimationCurve> compressed;
        transfer.Transfer(m_RotationCurves, "m_RotationCurves", kMetaFlagInternal);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kMetaFlagInternal);
    }

    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kMetaFlagInternal);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kMetaFlagInternal);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kMetaFlagInternal);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kMetaFlagInternal);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    // The size is what reading the muscle clip reserves first: one beyond
    // what the bytes left could hold fails the read and reserves nothing.
    if constexpr (requires { transfer.GetCachedReader(); })
        m_MuscleClipSize = CheckStoredBlobSize(transfer.GetCachedReader(), m_MuscleClipSize);
    TransferMuscleClip(transfer);
    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    transfer.Transfer(m_Events, "m_Events", kMetaFlagInternal);
}

ORVAN_DEFINE_TRANSFER(AnimationClip)
ORVAN_INSTANTIATE_TRANSFER(AnimationClip)
ORVAN_DEFINE_OBJECT_PRODUCE(AnimationClip)
