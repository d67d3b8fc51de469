#pragma once
// Script classes a test file declares for itself join the test image
// "GameTest" the first time the file needs them, before the fixture's
// script manager wakes: name the call in a base that comes before GameTest.
#include "Game/Framework/GameStatics.h"
#include "Platform/ScriptRuntime/Image.h"

namespace gametest {

template<class... T>
void EnterTestClasses() {
    static const bool entered = [] {
        sr::Image* image = sr::CreateImage("GameTest");
        (Game::AddGameClass<T>(image), ...);
        return true;
    }();
    (void)entered;
}

// A fixture base: `class MyTest : TestClassesOf<A, B>, public GameTest`.
template<class... T>
struct TestClassesOf {
    TestClassesOf() { EnterTestClasses<T...>(); }
};

}  // namespace gametest
