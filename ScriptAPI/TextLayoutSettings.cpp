#include "ScriptAPI/TextLayoutSettings.h"

#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Mathf.h"

namespace OrvanEngine {

bool TextLayoutSettings::SameColor32(Color a, Color b) { return Color32(a).Packed() == Color32(b).Packed(); }

bool TextLayoutSettings::NearlySameVector2(Vector2 a, Vector2 b) {
    return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y);
}

bool TextLayoutSettings::Equals(const TextLayoutSettings& other) const {
    if (!SameColor32(color, other.color)) return false;
    if (fontSize != other.fontSize) return false;
    if (!Mathf::Approximately(secondFloat, other.secondFloat)) return false;
    if (firstInteger != other.firstInteger || secondInteger != other.secondInteger) return false;
    if (!Mathf::Approximately(firstFloat, other.firstFloat)) return false;
    if (fontStyle != other.fontStyle) return false;
    if (firstFlag != other.firstFlag) return false;
    if (anchor != other.anchor) return false;
    if (bestFit != other.bestFit) return false;
    if (firstInteger != other.firstInteger || secondInteger != other.secondInteger) return false;
    if (secondFlag != other.secondFlag) return false;
    if (fourthInteger != other.fourthInteger) return false;
    if (thirdInteger != other.thirdInteger) return false;
    if (!NearlySameVector2(extents, other.extents)) return false;
    if (!NearlySameVector2(pivot, other.pivot)) return false;
    return font == other.font;
}

}  // namespace OrvanEngine
