#pragma once
#include "UI/Core/MaskableGraphic.h"

namespace Showcase {

// A plain panel of the overlay canvas: the graphic's default quad over its
// rectangle in its colour, clipped by the masks above it.
class ShowcasePanel final : public OrvanEngine::UI::MaskableGraphic {
    SR_CLASS_IN("Showcase", ShowcasePanel, OrvanEngine::UI::MaskableGraphic);
};

}  // namespace Showcase
