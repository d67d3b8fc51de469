#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// The children sorted by local x at start; each frame the shown ones are
// laid out centred, their measured gap apart, whenever the set shown
// changed. A row of fewer than two children is never laid out; a row whose
// children all hide keeps its positions.
class CentredRow : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CentredRow, OrvanEngine::ScriptBehaviour);

public:
    using TransformList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Transform>>;
    using ObjectList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;
    using FloatList = System::Collections::Generic::List<float>;

    SR_NONSERIALIZED_FIELD(sr::Ref<TransformList>, children);
    SR_NONSERIALIZED_FIELD(sr::Ref<ObjectList>, childObjects);
    SR_NONSERIALIZED_FIELD(sr::Ref<FloatList>, widths);
    SR_NONSERIALIZED_FIELD(int32_t, visibleMask) = -1;
    SR_NONSERIALIZED_FIELD(float, gap) = 0;

    // The widget width of the child's first UI widget (inactive ones
    // included); 0 without one.
    static float GetWidth(const sr::Ref<OrvanEngine::Transform>& child);
    static void SetLocalX(const sr::Ref<OrvanEngine::Transform>& child, float x);
    static int32_t CompareX(const sr::Ref<OrvanEngine::Transform>& a, const sr::Ref<OrvanEngine::Transform>& b);

protected:
    void Construct() override;
    SR_METHOD(Start);
    void Start();
    SR_METHOD(Update);
    void Update();

private:
    SR_PRIVATE_FIELD(bool, laidOut) = false;
};

}  // namespace Game
