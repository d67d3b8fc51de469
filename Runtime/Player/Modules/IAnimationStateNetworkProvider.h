#pragma once
#include <cstdint>

class Animation;

// One networked animation state: 12 bytes.
struct NetworkedAnimationState {
    bool enabled;
    uint8_t padding[3];
    float weight;
    float time;
};
static_assert(sizeof(NetworkedAnimationState) == 12);

// The legacy animation module's states for network views.
class IAnimationStateNetworkProvider {
public:
    virtual int GetNetworkedAnimationStateCount(Animation& animation) = 0;
    virtual void RetrieveNetworkedAnimationStates(Animation& animation, NetworkedAnimationState* states,
                                                  int count) = 0;
    virtual void AssignNetworkedAnimationStates(Animation& animation, const NetworkedAnimationState* states,
                                                int count) = 0;

protected:
    ~IAnimationStateNetworkProvider() = default;
};

// The installed object, or the null object (no states).
IAnimationStateNetworkProvider& GetIAnimationStateNetworkProvider();
// Null puts the null object back; answers the previous object (null when the
// null object answered).
IAnimationStateNetworkProvider* SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
// Whether a module installed its object: a network view synchronises an
// Animation's states only with one.
bool HasIAnimationStateNetworkProvider();
