#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/Audio/Scripting/AudioScriptingModule.h"

namespace {

TEST(AudioInternalCalls, TheSeventeenNamesResolveToTheirOwnBodies) {
    const size_t before = sr::InternalCallCount();
    RegisterAudioInternalCalls();
    std::set<sr::InternalCallFunction> bodies;
    for (const char* name : kAudioInternalCallNames) {
        sr::InternalCallFunction body = sr::ResolveInternalCall(name);
        EXPECT_NE(body, nullptr) << name;
        bodies.insert(body);
    }
    EXPECT_EQ(bodies.size(), 17u);
    EXPECT_EQ(sr::InternalCallCount(), before + 17);
    EXPECT_NE(sr::ResolveInternalCall("OrvanEngine.AudioSource::Play(System.UInt64)"), nullptr);
}

}  // namespace
