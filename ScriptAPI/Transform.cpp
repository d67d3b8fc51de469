#include "ScriptAPI/Transform.h"

#include "ScriptAPI/InternalCalls.h"

namespace OrvanEngine {

sr::Ref<Transform> Transform::get_parent() { return sr::Ref<Transform>(InternalCalls::Transform_Parent(this)); }

int32_t Transform::get_childCount() { return InternalCalls::Transform_ChildCount(this); }

sr::Ref<Transform> Transform::GetChild(int32_t index) {
    return sr::Ref<Transform>(InternalCalls::Transform_GetChild(this, index));
}

sr::Ref<System::Object> Transform::GetEnumerator() {
    return sr::New<TransformEnumerator>(sr::Ref<Transform>(this));
}

bool TransformEnumerator::MoveNext() {
    int32_t count = m_Outer->get_childCount();
    return ++m_CurrentIndex < count;
}

sr::Ref<System::Object> TransformEnumerator::get_Current() { return m_Outer->GetChild(m_CurrentIndex); }

}  // namespace OrvanEngine
