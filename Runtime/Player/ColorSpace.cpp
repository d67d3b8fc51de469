#include "Runtime/Player/ColorSpace.h"

#include "Runtime/Player/PlayerSettings.h"

int GetActiveColorSpace() {
    const PlayerSettings* settings = HasPlayerSettings();
    return settings ? settings->GetEffectiveColorSpace() : -1;
}
