#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/ShaderErrors.h"

// The parse runs on the main thread only: the test process's thread is it.
class TintworkParserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Thread::SetMainThread(); }
};

inline std::vector<std::string> ErrorMessages(const ShaderErrors& errors) {
    std::vector<std::string> messages;
    for (const ShaderErrors::ShaderError& e : errors.GetErrors()) messages.push_back(e.message);
    return messages;
}
