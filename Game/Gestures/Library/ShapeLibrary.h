#pragma once
#include <cstdint>

#include "Game/Gestures/Library/ShapeElement.h"
#include "Game/Gestures/Library/ShapeElements.h"

namespace Game {

// The built-in shapes, one slot per shape code, and the recognition of a
// drawing against a list of candidates: every candidate in the first pass,
// then the looser passes.
class ShapeLibrary : public System::Object {
    SR_CLASS(ShapeLibrary, System::Object);

public:
    using Table = sr::Array<sr::Ref<ShapeElement>>;
    using Codes = sr::Array<ShapeCode>;

    SR_STATIC_FIELD(sr::Ref<ShapeLibrary>, instance);
    SR_NONSERIALIZED_FIELD(sr::Ref<Table>, shapes);

    void Construct() override;
    static sr::Ref<ShapeLibrary> get_Instance();

    // None for a code without a shape; a code past the table is an index error.
    sr::Ref<ShapeElement> GetShape(int32_t code) const { return (*shapes)[code]; }
    sr::Ref<ShapeElement> GetShape(ShapeCode code) const { return GetShape(int32_t(code)); }
    bool IsMultiStroke(ShapeCode code) const { return GetShape(code)->get_IsMultiStroke(); }
    int32_t GetPartCount(ShapeCode code) const { return GetShape(code)->get_PartCount(); }
    int32_t GetMaxSegmentsPerStroke(ShapeCode code) const { return GetShape(code)->get_MaxSegmentsPerStroke(); }

    ShapeCode Recognize(const sr::Ref<Codes>& candidates, const sr::Ref<ShapeElement::Strokes>& strokes,
                        int32_t maxPass, int32_t traversal, float tolerance, float lengthTolerance);
};

}  // namespace Game
