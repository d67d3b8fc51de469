#pragma once
// What the track generator asks of the hero and the tutorial, in the least
// form it needs: absent, they answer none, so that the generator runs the
// same with or without them. Their owners fill the bodies.
#include <cstdint>
#include <functional>

#include "Game/Framework/FlowServices.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackTrigger.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The tutorial's gates: while the tutorial is in play it turns a trigger
// into a gate it keeps; otherwise, or without a tutorial, there is none.
class TutorialGates : public System::Object {
    SR_CLASS(TutorialGates, System::Object);

public:
    using GateMaker = std::function<sr::Ref<System::Object>(const sr::Ref<TrackTrigger>& requirement,
                                                            const sr::Ref<System::String>& pieceName,
                                                            const sr::Ref<System::Object>& linked, float distance)>;

    static sr::Ref<System::Object> AddGate(const sr::Ref<TrackTrigger>& requirement,
                                           const sr::Ref<System::String>& pieceName,
                                           const sr::Ref<System::Object>& linked, float distance) {
        if (!maker || !TrackTutorial::get_IsInPlay()) return nullptr;
        return maker(requirement, pieceName, linked, distance);
    }

    static inline GateMaker maker;
};

// The hero's spline tracker as the generator follows it: none until the
// hero gives it.
class RunnerTracking : public System::Object {
    SR_CLASS(RunnerTracking, System::Object);

public:
    using TrackerSource = std::function<sr::Ref<SplineTracker>()>;

    static sr::Ref<SplineTracker> GetTracker() { return source ? source() : nullptr; }

    static inline TrackerSource source;
};

// The device's generation number (0: unknown) and the reward records of
// the downloadable content: none until their owners fill them.
class DeviceAndRewards : public System::Object {
    SR_CLASS(DeviceAndRewards, System::Object);

public:
    static constexpr int32_t kNoSwitchGeneration = 9;

    // A player record of status 1 with either reward flag set.
    static bool get_RewardPending() { return hasPlayerRecord && playerStatus == 1 && (rewardFlagA || rewardFlagB); }

    SR_STATIC_FIELD(int32_t, generation) = 0;
    SR_STATIC_FIELD(bool, hasPlayerRecord) = false;
    SR_STATIC_FIELD(int32_t, playerStatus) = 0;
    SR_STATIC_FIELD(bool, rewardFlagA) = false;
    SR_STATIC_FIELD(bool, rewardFlagB) = false;
};

// The camera under the scene's camera rig: none until the rig gives it.
class TrackCameraRig : public System::Object {
    SR_CLASS(TrackCameraRig, System::Object);

public:
    using CameraSource = std::function<sr::Ref<OrvanEngine::Camera>()>;

    static sr::Ref<OrvanEngine::Camera> GetCamera() { return source ? source() : nullptr; }

    static inline CameraSource source;
};

// A gameplay template being laid, row by row, on the pieces laid for it.
// Until the template generator gives real ones, a template is one row on a
// plain piece with nothing placed on it.
class TrackTemplateInstance : public System::Object {
    SR_CLASS(TrackTemplateInstance, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, Name);
    SR_NONSERIALIZED_FIELD(int32_t, Tag) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, RowsLeft) = 1;

    virtual bool HasMoreRows() { return RowsLeft > 0; }
    // The slot type of the piece the next row asks for.
    virtual int32_t ExpectedRowClass() { return 0; }
    virtual float RowLength(float) { return 1.f; }
    virtual bool IsScripted() { return false; }
    // Lays the rows that fit on the piece.
    virtual void PlaceOnPiece(const sr::Ref<TrackPiece>&) { RowsLeft = 0; }
};

// Where the generator asks for templates by tag: by position among the
// tag's templates, the next of the tag, or the next of the tag when there
// is one. The template generator fills it; without one, every asked
// template is the one-row plain form and the optional ones are none.
SR_ENUM_CLASS(TemplateAsk, int32_t, "", Indexed = 0, Next = 1, NextOrNull = 2);

class TrackTemplates : public System::Object {
    SR_CLASS(TrackTemplates, System::Object);

public:
    using TemplateSource = std::function<sr::Ref<TrackTemplateInstance>(int32_t tag, int32_t index, TemplateAsk ask)>;

    static sr::Ref<TrackTemplateInstance> NextIndexed(int32_t tag, int32_t index) {
        return Ask(tag, index, TemplateAsk::Indexed);
    }
    static sr::Ref<TrackTemplateInstance> Next(int32_t tag) { return Ask(tag, 0, TemplateAsk::Next); }
    static sr::Ref<TrackTemplateInstance> NextOrNull(int32_t tag) { return Ask(tag, 0, TemplateAsk::NextOrNull); }

    static inline TemplateSource source;

private:
    static sr::Ref<TrackTemplateInstance> Ask(int32_t tag, int32_t index, TemplateAsk ask) {
        if (source) return source(tag, index, ask);
        if (ask == TemplateAsk::NextOrNull) return nullptr;
        auto plain = sr::New<TrackTemplateInstance>();
        plain->Tag = tag;
        plain->Name = sr::Str("Plain");
        return plain;
    }
};

// A promotion's mark on a prefab: inactive until the promotion runs.
class PromotionTag : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PromotionTag, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, Active) = false;
    bool get_IsActive() const { return Active; }
};

}  // namespace Game
