#pragma once
#include <cstdint>

#include "Game/Gestures/Library/ShapeElement.h"
#include "Game/Gestures/Library/ShapeElements.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Alternative ways of drawing one shape; the first that matches counts.
class ShapeDefinition : public ShapeElement {
    SR_CLASS(ShapeDefinition, ShapeElement);

public:
    using Elements = System::Collections::Generic::List<sr::Ref<ShapeElement>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<Elements>, alternatives);
    int32_t maxPartCount = 0;
    bool anyMultiStroke = false;
    int32_t matchedIndex = -1;

    ShapeDefinition() = default;
    explicit ShapeDefinition(ShapeCode code);

    bool Match(const sr::Ref<Strokes>& strokes, int32_t traversal, int32_t pass, float tolerance,
               float lengthTolerance) override;
    bool get_IsMultiStroke() const override { return anyMultiStroke; }
    int32_t get_PartCount() const override { return maxPartCount; }
    int32_t get_MaxSegmentsPerStroke() const override { return -1; }
    sr::Ref<ShapeElement> get_MatchedElement() override;
    void AddAlternative(const sr::Ref<ShapeElement>& element);
    sr::Ref<ShapeElement> GetAlternative(int32_t i) const;
};

}  // namespace Game
