#pragma once
#include <cstdint>

#include "Game/HUD/HudElement.h"
#include "Game/HUD/PickupPopups.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// One pooled flight of a ring image.
class RingFlight : public System::Object {
    SR_CLASS(RingFlight, System::Object);

public:
    static constexpr int32_t kArc = 0;
    static constexpr int32_t kLine = 1;

    SR_NONSERIALIZED_FIELD(bool, done) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, imageObjectA);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, imageObjectB);
    SR_NONSERIALIZED_FIELD(int32_t, direction) = kArc;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UITexture>, widgetA);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UISprite>, widgetB);
    SR_NONSERIALIZED_FIELD(float, time) = 0.f;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, start) = OrvanEngine::Vector3(0.f, 0.f, 0.f);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, target) = OrvanEngine::Vector3(0.f, 0.f, 0.f);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, targetTransform);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, centre) = OrvanEngine::Vector3(0.f, 0.f, 0.f);
    SR_NONSERIALIZED_FIELD(float, semiAxis) = 0.f;
    SR_NONSERIALIZED_FIELD(float, bulge) = 0.f;
    SR_NONSERIALIZED_FIELD(float, baseAngle) = 0.f;
    SR_NONSERIALIZED_FIELD(double, sweep) = 0.0;

    sr::Ref<Panelkit::UIWidget> Widget() const;
    void SetWidgetsEnabled(bool enabled);
};

// Ring images flying from the hero's place on the HUD: one a unit when the
// rings held (counter H) grow, in a line to target B, and, on RingTransfer,
// one a ring held along an arc with a random bulge to target A. A pool of
// flights made once from two templates is reused in turn; the request
// waiting to be launched is class-wide (a transfer and a growth overwrite
// the same pair).
class RingFlightEffect : public HudElement {
    SR_CLASS(RingFlightEffect, HudElement);

public:
    using FlightArray = sr::Array<sr::Ref<RingFlight>>;
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;

    static constexpr uint8_t kArcPending = 2;
    static constexpr uint8_t kLinePending = 4;
    static constexpr float kArcDelay = 0.2f;

    RingFlightEffect() = default;
    RingFlightEffect(ObjectRef templateA, ObjectRef templateB, int32_t poolSize, sr::Ref<System::String> anchorName,
                     ObjectRef targetA, ObjectRef targetB, float duration);

    void Build() override;
    void Step() override;
    void ResetForRun() override { Reset(); }
    void SetPaused(bool paused) override { SetHidden(paused); }
    void EndRun() override { SetHidden(true); }
    void Reset();
    void SetHidden(bool hidden);
    void TransferAll();
    // Tells the ring tally to count on, once per transfer.
    void ReleaseTally();
    sr::Ref<RingFlight> GetFlight(int32_t index) const { return (*flights)[index]; }
    int32_t get_PoolSize() const { return flights->Length(); }
    HudCameras& Cameras() { return *cameras; }

    SR_STATIC_FIELD(int32_t, modeWord) = 0;  // the low byte: kArcPending, kLinePending or 0
    SR_STATIC_FIELD(float, pending) = 0.f;

private:
    SR_METHOD(OnRingTransfer);
    void OnRingTransfer() { TransferAll(); }
    void BuildPool(int32_t size);
    void DetectGrowth();
    void Launch();
    void LaunchOne();
    void Fly();
    void FlyOne(const sr::Ref<RingFlight>& flight, float dt);
    static void InitPath(const sr::Ref<RingFlight>& flight, bool randomize);
    bool ProjectAnchor(const sr::Ref<Panelkit::UIWidget>& widget, OrvanEngine::Vector3& point);

    SR_NONSERIALIZED_FIELD(ObjectRef, templateA);
    SR_NONSERIALIZED_FIELD(ObjectRef, templateB);
    SR_NONSERIALIZED_FIELD(sr::Ref<FlightArray>, flights);
    SR_NONSERIALIZED_FIELD(int32_t, cursor) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, poolSize) = 1;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, anchorName);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, targetA);
    SR_NONSERIALIZED_FIELD(float, duration) = 1.f;
    SR_NONSERIALIZED_FIELD(ObjectRef, targetB);
    SR_NONSERIALIZED_FIELD(float, lineRate) = 50.f;
    SR_NONSERIALIZED_FIELD(float, arcRate) = 0.f;
    SR_NONSERIALIZED_FIELD(bool, hidden) = false;
    SR_NONSERIALIZED_FIELD(float, arcDelay) = 0.f;
    SR_NONSERIALIZED_FIELD(bool, tallyDue) = false;  // the tally proceeds once this transfer's arcs set off
    SR_NONSERIALIZED_FIELD(int32_t, lastCounter) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<HudCameras>, cameras) = sr::New<HudCameras>();
};

}  // namespace Game
