#pragma once
// The age gate's companion on a menu: when the feature restrictions change,
// the offer button shows only while the store still has special offers
// the restrictions let through, the neighbouring layout moves by its offset
// to close the gap the button leaves, and the panel's content is asked to
// lay itself out again.
#include <string_view>

#include "Game/Panels/AnimatedPanel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// A group of menu elements shifted by an offset from where it was authored
// (its local position when it woke).
class LayoutOffset : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LayoutOffset, OrvanEngine::ScriptBehaviour);

public:
    OrvanEngine::Vector3 get_offset() const { return offset; }
    void set_offset(OrvanEngine::Vector3 value);

protected:
    SR_METHOD(Awake);
    void Awake();

private:
    SR_FIELD(OrvanEngine::Vector3, offset);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, restPosition);
    SR_NONSERIALIZED_FIELD(bool, awake) = false;
};

class OfferRestrictionToggle : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OfferRestrictionToggle, OrvanEngine::ScriptBehaviour);

public:
    // Sent twice to the panel's content; a receiver is required.
    static constexpr std::string_view kRelayoutMessage = "Refresh";

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, offerButton);
    SR_FIELD(sr::Ref<LayoutOffset>, layout);
    SR_FIELD(OrvanEngine::Vector3, offsetWithoutOffers);
    SR_FIELD(sr::Ref<AnimatedPanel>, panel);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();

private:
    SR_METHOD(OnFeatureRestrictionsChanged);
    void OnFeatureRestrictionsChanged();
};

}  // namespace Game
