#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"

namespace AnimationTest {

using Bytes = std::vector<uint8_t>;

// The binary form of one transferable value; userData is handed to the
// transfer (the Kinetra allocator of a constant).
template <class T>
Bytes Write(T& value, void* userData = nullptr) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer;
    transfer.SetUserData(userData);
    transfer.GetCachedWriter().InitWrite(sink);
    transfer.Transfer(value, "Base");
    transfer.GetCachedWriter().CompleteWriting();
    return Bytes(buffer.begin(), buffer.end());
}

// Reads the value back; returns the reader's final position.
template <class T>
size_t Read(T& value, const Bytes& bytes, void* userData = nullptr) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer;
    transfer.SetUserData(userData);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    transfer.Transfer(value, "Base");
    return transfer.GetCachedReader().End();
}

}  // namespace AnimationTest

#include "Runtime/Core/Objects/Object.h"
#include "tests/Runtime/Core/Support/StreamHelpers.h"

using CoreTestBytes = std::vector<uint8_t>;

namespace AnimationTest {

using CoreTest::ReadObject;
using CoreTest::WriteObject;

}  // namespace AnimationTest

#include <memory>

#include "Runtime/Animation/AnimationClip.h"

namespace AnimationTest {
struct ClipDeleter {
    void operator()(AnimationClip* clip) const { DestroySingleObject(clip); }
};
using ClipPtr = std::unique_ptr<AnimationClip, ClipDeleter>;

// A clip named so whose range is [0, 1] (a position curve), with events at
// the times.
inline ClipPtr NewNamedClip(const char* name, std::vector<float> eventTimes = {}) {
    auto* clip = NewObjectWithLabel<AnimationClip>(kMemAnimation, __FILE__, __LINE__, kMemAnimation,
                                                   kCreateObjectDefault);
    Object::AssignNewInstanceID(clip);
    clip->SetName(name);
    Vector3Curve curve;
    Vector3Keyframe keys[2] = {Vector3Keyframe(0.0f, Vector3f(0, 0, 0)), Vector3Keyframe(1.0f, Vector3f(1, 0, 0))};
    curve.curve.Assign(keys, keys + 2);
    clip->m_PositionCurves.push_back(curve);
    for (float t : eventTimes) {
        AnimationEvent event;
        event.time = t;
        clip->m_Events.push_back(event);
    }
    clip->OnAfterLoad(0);
    return ClipPtr(clip);
}
inline ClipPtr NewRangeClip(std::vector<float> eventTimes = {}) { return NewNamedClip("", std::move(eventTimes)); }
}  // namespace AnimationTest

#include <string>

#include "Runtime/Core/Logging/LogMessage.h"

namespace AnimationTest {

// Collects the texts logged while it lives.
struct LoggedTexts {
    LoggedTexts() {
        Texts().clear();
        SetLogEntryCallback(&Collect);
    }
    ~LoggedTexts() { SetLogEntryCallback(nullptr); }
    static std::vector<std::string>& Texts() {
        static std::vector<std::string> texts;
        return texts;
    }
    static void Collect(const char* text, int, const char*, int, int, int, int) { Texts().emplace_back(text); }
};

}  // namespace AnimationTest
