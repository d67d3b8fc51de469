#include "ScriptAPI/Random.h"

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {
constinit InternalCallCell<float(float, float)> s_Range{"OrvanEngine.Random::Range(System.Single,System.Single)"};
constinit InternalCallCell<int32_t(int32_t, int32_t)> s_RangeInt{
    "OrvanEngine.Random::RandomRangeInt(System.Int32,System.Int32)"};
constinit InternalCallCell<float()> s_Value{"OrvanEngine.Random::get_value()"};
constinit InternalCallCell<void(Vector3*)> s_OnUnitSphere{
    "OrvanEngine.Random::INTERNAL_get_onUnitSphere(OrvanEngine.Vector3&)"};
constinit InternalCallCell<void(int32_t)> s_InitState{"OrvanEngine.Random::InitState(System.Int32)"};
}  // namespace

float Random::Range(float min, float max) { return s_Range(min, max); }
int32_t Random::Range(int32_t min, int32_t max) { return s_RangeInt(min, max); }
float Random::get_value() { return s_Value(); }
void Random::InitState(int32_t seed) { s_InitState(seed); }

Vector3 Random::get_onUnitSphere() {
    Vector3 point{};
    s_OnUnitSphere(&point);
    return point;
}

}  // namespace OrvanEngine
