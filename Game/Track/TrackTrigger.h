#pragma once
// Markers laid along the track at distances from the start of the run: the
// open-side changes of the track and the records of the objects placed on
// it. An object trigger follows its object: it answers false once the
// object is gone, inactive or has a renderer switched off.
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Renderer.h"

namespace Game {

// A lane side, numbered like the sides of the pieces.
SR_ENUM_CLASS(TrackSide, int32_t, "", Left = 0, Middle = 1, Right = 2);

// What a trigger marks. The tutorial hears of every kind in
// kTutorialKinds; OpenSide marks a change of the track's open side.
SR_FLAGS_CLASS(TrackTriggerKind, int32_t, "", None = 0, Obstacle = 0x1, Barrier = 0x2, Spring = 0x4, Pickup = 0x8,
               Trail = 0x10, Enemy = 0x20, BoostPad = 0x40, Collectible = 0x80, Scenery = 0x100, Gate = 0x200,
               OpenSide = 0x400);

namespace TrackTriggerNames {
inline constexpr std::string_view KindListOpen = "[";
inline constexpr std::string_view KindListNone = "none";
inline constexpr std::string_view KindListClose = "]";
inline constexpr std::string_view TriggerLabelKind = "kind ";
inline constexpr std::string_view TriggerLabelValue = " side ";
inline constexpr std::string_view NoObjectLabel = "(no object)";
inline constexpr std::string_view NodeDescriptionSeparator = " / ";
}  // namespace TrackTriggerNames

class TrackTrigger : public System::Object {
    SR_CLASS(TrackTrigger, System::Object);

public:
    static constexpr int32_t kTutorialKinds = 0x2FF;
    static constexpr int32_t kOpenSide = 0x400;

    SR_NONSERIALIZED_FIELD(TrackSide, Value) = TrackSide::Left;
    SR_NONSERIALIZED_FIELD(int32_t, Kind) = 0;

    TrackTrigger() = default;
    TrackTrigger(int32_t kind, TrackSide value) : Value(value), Kind(kind) {}

    TrackSide GetValue() const { return Value; }
    void SetValue(TrackSide value) { Value = value; }
    int32_t GetKind() const { return Kind; }
    void SetKind(int32_t kind) { Kind = kind; }

    virtual bool Check() { return true; }
    sr::Ref<System::String> ToString() const override;

    // The names of the kinds whose bit is set, in brackets.
    static sr::Ref<System::String> KindsToText(int32_t kinds);
    // Every bit of a is in b, and a is at most one bit.
    static bool KindFits(int32_t a, int32_t b);
};

class ObjectTrigger : public TrackTrigger {
    SR_CLASS(ObjectTrigger, TrackTrigger);

public:
    using RendererArray = sr::Array<sr::Ref<OrvanEngine::Renderer>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<RendererArray>, Renderers);
    SR_NONSERIALIZED_FIELD(bool, HasObject) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, Object);

    ObjectTrigger() = default;
    ObjectTrigger(int32_t kind, TrackSide value) : TrackTrigger(kind, value) {}
    ObjectTrigger(int32_t kind, TrackSide value, const sr::Ref<OrvanEngine::GameObject>& object);

    sr::Ref<OrvanEngine::GameObject> GetObject() const { return Object; }
    // Keeps HasObject and the renderers as they were.
    void SetObject(const sr::Ref<OrvanEngine::GameObject>& object) { Object = object; }

    bool Check() override;
    sr::Ref<System::String> ToString() const override;
};

}  // namespace Game
