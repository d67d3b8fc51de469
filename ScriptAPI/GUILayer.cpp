#include "ScriptAPI/GUILayer.h"

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {
constinit InternalCallCell<GUIElement*(GUILayer*, const Vector3*)> s_HitTest{
    "OrvanEngine.GUILayer::INTERNAL_CALL_HitTest(OrvanEngine.GUILayer,OrvanEngine.Vector3&)"};
}  // namespace

sr::Ref<GUIElement> GUILayer::HitTest(Vector3 screenPosition) {
    return sr::Ref<GUIElement>(s_HitTest(this, &screenPosition));
}

}  // namespace OrvanEngine
