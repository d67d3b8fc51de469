#include "Game/Track/TrackGenerationParameters.h"

#include "ScriptAPI/Mathf.h"

namespace Game {

int32_t TrackGenerationParameters::GetCurveValue(int32_t x) const {
    return OrvanEngine::Mathf::RoundToInt(ValueCurve->Evaluate(static_cast<float>(x)));
}

}  // namespace Game
