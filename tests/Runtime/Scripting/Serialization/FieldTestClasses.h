#pragma once
// Script classes of the test image "FieldTest": one per group of cases, and
// stand-ins of the script API's built-in serializable classes (in the
// script namespace "OrvanEngine", which is where the engine looks for them).
#include <cstdint>
#include <cstddef>

#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/IMGUI/GUIStyleData.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/ISerializationCallbackReceiver.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/Vector4.h"

namespace fieldtest {

template <class T>
using List = System::Collections::Generic::List<T>;
template <class T>
using ArrayRef = sr::Ref<sr::Array<T>>;
template <class T>
using ListRef = sr::Ref<List<T>>;

// --- Stand-ins of the built-in classes ---

struct LayerMask {
    SR_STRUCT_IN("OrvanEngine", LayerMask);

public:
    SR_FIELD(int32_t, m_Mask) = 0;
};

using ISerializationCallbackReceiver = OrvanEngine::ISerializationCallbackReceiver;

// A wrapper holding its native value behind its first field.
template <class Native>
class NativeWrapper : public System::Object {
public:
    Native* native = nullptr;
    ~NativeWrapper() override { delete native; }
    void Construct() override { native = new Native(); }
};

class AnimationCurve : public NativeWrapper<::AnimationCurve> {
    SR_CLASS_IN("OrvanEngine", AnimationCurve, System::Object);
};
class Gradient : public NativeWrapper<::Gradient> {
    SR_CLASS_IN("OrvanEngine", Gradient, System::Object);
};
// The engine's own RectOffset and GUIStyle, with the engine value behind a
// script style.
using RectOffset = OrvanEngine::RectOffset;
using GUIStyle = OrvanEngine::GUIStyle;
inline ::GUIStyle* NativeOf(const sr::Ref<GUIStyle>& style) { return static_cast<::GUIStyle*>(style->GetNative()); }

// --- Cases ---

enum class ByteEnum : uint8_t { kA = 1 };
enum class IntEnum : int32_t { kA = 1 };
enum class LongEnum : int64_t { kA = 1 };
SR_ENUM(ByteEnum, "FieldTest", "ByteEnum");
SR_ENUM(IntEnum, "FieldTest", "IntEnum");
SR_ENUM(LongEnum, "FieldTest", "LongEnum");

class Node : public System::Object {
    SR_CLASS_IN("FieldTest", Node, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(int32_t, value) = 0;
    SR_FIELD(sr::Ref<Node>, next);  // its own class: dropped
};

using Callback = sr::Delegate<void()>;

class FilterCases : public System::Object {
    SR_CLASS_IN("FieldTest", FilterCases, System::Object);

public:
    SR_FIELD(int32_t, publicInt);
    SR_PRIVATE_FIELD(int32_t, privateInt);
    SR_SERIALIZE_FIELD(int32_t, privateSerialized);
    SR_STATIC_FIELD(int32_t, staticInt);
    SR_DETAIL_FIELD(__COUNTER__, public, sr::FieldAttr::kPublic | sr::FieldAttr::kInitOnly, int32_t, initOnly);
    SR_NONSERIALIZED_FIELD(int32_t, notSerialized);
    SR_FIELD(char16_t, charField);
    SR_FIELD(int16_t, shortField);
    SR_FIELD(uint16_t, ushortField);
    SR_FIELD(uint32_t, uintField);
    SR_FIELD(int64_t, longField);
    SR_FIELD(uint64_t, ulongField);
    SR_FIELD(ArrayRef<int16_t>, shortArray);
    SR_FIELD(ArrayRef<uint64_t>, ulongArray);
    SR_FIELD(ListRef<int16_t>, shortList);
    SR_FIELD(sr::Ref<Callback>, callback);
    SR_FIELD(sr::Ref<Node>, node);
    SR_DETAIL_MEMBER(__COUNTER__, sr_b.template FieldOf<Self, int32_t>("odd.name", offsetof(Self, oddName),
                                                                       sr::FieldAttr::kPublic, {}));

public:
    int32_t oddName = 0;
    SR_FIELD(bool, flag);
    SR_FIELD(IntEnum, intEnum);
    SR_FIELD(ByteEnum, byteEnum);
};

class PrivateVariables : public System::Object {
    SR_CLASS_IN("FieldTest", PrivateVariables, System::Object);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::SerializePrivateVariables>());

private:
    SR_PRIVATE_FIELD(int32_t, hidden) = 0;
};

class SmallBytes : public System::Object {
    SR_CLASS_IN("FieldTest", SmallBytes, System::Object);

public:
    SR_FIELD(int32_t, a) = 1;
    SR_FIELD(bool, b) = true;
    SR_FIELD(sr::Ref<System::String>, s);
    void Construct() override { s = sr::Str("ab"); }
};

class Arrays : public System::Object {
    SR_CLASS_IN("FieldTest", Arrays, System::Object);

public:
    SR_FIELD(ArrayRef<sr::Ref<System::String>>, strings);
    SR_FIELD(ListRef<int32_t>, list);
    SR_FIELD(ArrayRef<bool>, flags);
    SR_FIELD(ArrayRef<int32_t>, ints);
};

class EnumOverLong : public System::Object {
    SR_CLASS_IN("FieldTest", EnumOverLong, System::Object);

public:
    SR_FIELD(int32_t, before) = 7;
    SR_FIELD(LongEnum, wide);
    SR_FIELD(int32_t, after) = 9;
};

class Empty : public System::Object {
    SR_CLASS_IN("FieldTest", Empty, System::Object);
    SR_SERIALIZABLE();
};

class Tree : public System::Object {
    SR_CLASS_IN("FieldTest", Tree, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(int32_t, depthValue) = 0;
    SR_FIELD(ArrayRef<sr::Ref<Tree>>, children);
};

// Counts its callbacks; nests one of its kind.
class Inner : public System::Object, public ISerializationCallbackReceiver {
    SR_CLASS_IN("FieldTest", Inner, System::Object);
    SR_IMPLEMENTS(ISerializationCallbackReceiver);
    SR_SERIALIZABLE();

public:
    SR_FIELD(int32_t, value) = 0;
    void OnBeforeSerialize() override { ++before; }
    void OnAfterDeserialize() override { ++after; }
    SR_METHOD(OnBeforeSerialize);
    SR_METHOD(OnAfterDeserialize);
    int before = 0, after = 0;
};

class WithCallbacks : public System::Object, public ISerializationCallbackReceiver {
    SR_CLASS_IN("FieldTest", WithCallbacks, System::Object);
    SR_IMPLEMENTS(ISerializationCallbackReceiver);

public:
    SR_FIELD(int32_t, value) = 0;
    SR_FIELD(sr::Ref<Inner>, inner);
    void OnBeforeSerialize() override { ++before; }
    void OnAfterDeserialize() override { ++after; }
    SR_METHOD(OnBeforeSerialize);
    SR_METHOD(OnAfterDeserialize);
    int before = 0, after = 0;
};

class StyleHolder : public System::Object {
    SR_CLASS_IN("FieldTest", StyleHolder, System::Object);

public:
    SR_FIELD(sr::Ref<GUIStyle>, style);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, target);
    SR_FIELD(ArrayRef<sr::Ref<OrvanEngine::Transform>>, targets);
};

struct Point {
    SR_STRUCT_IN("FieldTest", Point);
    SR_SERIALIZABLE();

public:
    SR_FIELD(float, x) = 0;
    SR_FIELD(int8_t, tag) = 0;
};

// A value holding an array, stored inside a class: its fields' offsets
// count the header of the value's boxed form, which the embedded value lacks.
struct Samples {
    SR_STRUCT_IN("FieldTest", Samples);
    SR_SERIALIZABLE();

public:
    SR_FIELD(int32_t, first) = 0;
    SR_FIELD(ArrayRef<int32_t>, values);
    SR_FIELD(int32_t, last) = 0;
};

class SampleHolder : public System::Object {
    SR_CLASS_IN("FieldTest", SampleHolder, System::Object);

public:
    SR_FIELD(int32_t, before) = 0;
    SR_FIELD(Samples, samples);
};

// Every field kind, single and as arrays, with nested classes and structs.
class AllKinds : public System::Object {
    SR_CLASS_IN("FieldTest", AllKinds, System::Object);

public:
    SR_FIELD(int8_t, k1);
    SR_FIELD(uint8_t, k2);
    SR_FIELD(ListRef<int16_t>, k3);
    SR_FIELD(ListRef<uint16_t>, k4);
    SR_FIELD(int32_t, k5);
    SR_FIELD(ListRef<uint32_t>, k6);
    SR_FIELD(ListRef<int64_t>, k7);
    SR_FIELD(ListRef<uint64_t>, k8);
    SR_FIELD(float, k9);
    SR_FIELD(double, k10);
    SR_FIELD(sr::Ref<System::String>, k11);
    SR_FIELD(OrvanEngine::Vector3, k12);
    SR_FIELD(OrvanEngine::Vector2, k13);
    SR_FIELD(OrvanEngine::Vector4, k14);
    SR_FIELD(OrvanEngine::Rect, k15);
    SR_FIELD(OrvanEngine::Quaternion, k16);
    SR_FIELD(OrvanEngine::Matrix4x4, k17);
    SR_FIELD(OrvanEngine::Bounds, k18);
    SR_FIELD(OrvanEngine::Color, k19);
    SR_FIELD(OrvanEngine::Color32, k20);
    SR_FIELD(LayerMask, k21);
    SR_FIELD(sr::Ref<AnimationCurve>, k22);
    SR_FIELD(sr::Ref<Gradient>, k23);
    SR_FIELD(sr::Ref<RectOffset>, k24);
    SR_FIELD(sr::Ref<GUIStyle>, k25);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, k26);
    SR_FIELD(bool, flag);
    SR_FIELD(ArrayRef<int8_t>, a1);
    SR_FIELD(ArrayRef<bool>, a2);
    SR_FIELD(ArrayRef<int32_t>, a5);
    SR_FIELD(ArrayRef<double>, a10);
    SR_FIELD(ArrayRef<sr::Ref<System::String>>, a11);
    SR_FIELD(ArrayRef<OrvanEngine::Vector3>, a12);
    SR_FIELD(ArrayRef<OrvanEngine::Matrix4x4>, a17);
    SR_FIELD(ArrayRef<OrvanEngine::Color32>, a20);
    SR_FIELD(ArrayRef<sr::Ref<AnimationCurve>>, a22);
    SR_FIELD(ArrayRef<sr::Ref<Gradient>>, a23);
    SR_FIELD(ArrayRef<sr::Ref<RectOffset>>, a24);
    SR_FIELD(ArrayRef<sr::Ref<GUIStyle>>, a25);
    SR_FIELD(ArrayRef<sr::Ref<OrvanEngine::Transform>>, a26);
    SR_FIELD(sr::Ref<Inner>, nested);
    SR_FIELD(Point, point);
    SR_FIELD(ArrayRef<sr::Ref<Inner>>, nestedArray);
    SR_FIELD(ArrayRef<Point>, points);
    SR_FIELD(sr::Ref<Empty>, empty);
};

class RefHolder : public System::Object {
    SR_CLASS_IN("FieldTest", RefHolder, System::Object);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, target);
};

// A script component with fields of its own.
class Runner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("FieldTest", Runner, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, lane) = 1;
    SR_FIELD(sr::Ref<System::String>, label);
};

sr::Image* RegisterImage_FieldTest();

}  // namespace fieldtest
