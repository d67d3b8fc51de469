#pragma once
// What the track generator asks of the hero and the rest of the game, in
// the least form it needs: absent, they answer none, so that the generator
// runs the same with or without them. Their owners fill the bodies.
#include <cstdint>
#include <functional>

#include "Game/Framework/FlowServices.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackTrigger.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The hero's spline tracker as the generator follows it: none until the
// hero gives it.
class RunnerTracking : public System::Object {
    SR_CLASS(RunnerTracking, System::Object);

public:
    using TrackerSource = std::function<sr::Ref<SplineTracker>()>;

    static sr::Ref<SplineTracker> GetTracker() { return source ? source() : nullptr; }

    static inline TrackerSource source;
};

// The powerup side's zone resources: the assets its holders keep for the
// zone the track is in, registered as they are loaded and unloaded when a
// pass changes the theme. No holder registers any yet.
class ZoneResources : public System::Object {
    SR_CLASS(ZoneResources, System::Object);

public:
    using AssetList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Object>>;

    static void Register(const sr::Ref<OrvanEngine::Object>& asset) {
        if (held == nullptr) held = AssetList::New();
        held->Add(asset);
    }
    static int32_t get_Count() { return held == nullptr ? 0 : held->get_Count(); }
    // Unloads every registered asset and forgets them.
    static sr::Coro UnloadAll();

    SR_STATIC_FIELD(sr::Ref<AssetList>, held);  // made at first use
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
    // The object kinds its placements leave out (a TrackObjectKind mask).
    SR_NONSERIALIZED_FIELD(int32_t, Exclude) = 0;

    virtual bool HasMoreRows() { return RowsLeft > 0; }
    // The slot type of the piece the next row asks for.
    virtual int32_t ExpectedRowClass() { return 0; }
    virtual float RowLength(float) { return 1.f; }
    virtual bool IsScripted() { return false; }
    // Lays the rows that fit on the piece.
    virtual void PlaceOnPiece(const sr::Ref<TrackPiece>&) { RowsLeft = 0; }
    // The same spread over frames by the frame's budget, or at once.
    virtual sr::Coro PlaceOnPieceTask(sr::Ref<TrackPiece> piece, bool) {
        PlaceOnPiece(piece);
        co_return;
    }
    // Fills what is left of the spline the last row ended on with a
    // template of that length, when one fits.
    virtual void FillRemainingSpline(float) {}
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
