#pragma once
#include "Platform/ScriptRuntime/IDisposable.h"
#include "Platform/ScriptRuntime/IEnumerator.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Component.h"

namespace OrvanEngine {

// Position, rotation and scale of a game object, and its place in the
// hierarchy. Enumerable over its children in child order.
class Transform : public Component {
    SR_CLASS_IN("OrvanEngine", Transform, Component);

public:
    // Engine calls.
    sr::Ref<Transform> get_parent();
    int32_t get_childCount();
    sr::Ref<Transform> GetChild(int32_t index);
    // Re-parents keeping the world pose; null makes this a root.
    void set_parent(const sr::Ref<Transform>& parent);
    void SetParent(const sr::Ref<Transform>& parent, bool worldPositionStays = true);
    sr::Ref<Transform> get_root();
    void DetachChildren();
    // "/"-separated names below this transform; null when none matches.
    sr::Ref<Transform> Find(const sr::Ref<System::String>& path);

    // An enumerator over the children (each Current a Transform).
    sr::Ref<System::Object> GetEnumerator();
};

// The children of a transform, read one by one through the engine calls.
class TransformEnumerator final : public System::Object,
                                  public System::Collections::IEnumerator,
                                  public System::IDisposable {
    SR_CLASS_IN("OrvanEngine", TransformEnumerator, System::Object);
    SR_IMPLEMENTS(System::Collections::IEnumerator);
    SR_IMPLEMENTS(System::IDisposable);

public:
    TransformEnumerator() = default;
    explicit TransformEnumerator(sr::Ref<Transform> outer) : m_Outer(std::move(outer)) {}

    bool MoveNext() override;
    sr::Ref<System::Object> get_Current() override;
    void Reset() override { m_CurrentIndex = -1; }
    void Dispose() override {}
    SR_METHOD(MoveNext);
    SR_METHOD(get_Current);
    SR_METHOD(Reset);
    SR_METHOD(Dispose);

private:
    SR_PRIVATE_FIELD(sr::Ref<Transform>, m_Outer);
    SR_PRIVATE_FIELD(int32_t, m_CurrentIndex) = -1;
};

}  // namespace OrvanEngine
