#pragma once
// A small Animator scene built from descriptions, as the data builder builds
// controllers and clips: for the component's tests and the in-process runs
// of scripts driving it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Tools/AnimationContent/AnimationContent.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace animatortest {
using namespace AnimationContent;
using CoreTest::NewGameObject;

struct Deleter {
    void operator()(Object* object) const { DestroySingleObject(object); }
};
template <class T>
using Owned = std::unique_ptr<T, Deleter>;
template <class T>
Owned<T> NewAsset(const char* name) {
    T* object = NewObjectWithLabel<T>(kMemAnimation, __FILE__, __LINE__, kMemAnimation, kCreateObjectDefault);
    Object::AssignNewInstanceID(object);
    object->SetName(name);
    return Owned<T>(object);
}

inline Owned<AnimationClip> MakeClip(const char* name, const MuscleClip& description) {
    Owned<AnimationClip> clip = NewAsset<AnimationClip>(name);
    clip->m_AnimationType = AnimationClip::kGeneric;
    BuiltMuscleClip built = BuildMuscleClip(description, clip->GetMuscleAllocator());
    clip->m_MuscleClip = built.constant;
    clip->m_MuscleClipSize = built.blobSize;
    for (const ClipGenericBinding& b : built.bindings) clip->m_ClipBindingConstant.genericBindings.push_back(b);
    return clip;
}

using Bytes = std::vector<uint8_t>;

inline void PutU32(Bytes& stream, uint32_t v) {
    for (int i = 0; i < 4; ++i) stream.push_back(uint8_t(v >> (8 * i)));
}

// The stored form an avatar or a controller begins with: its name, its
// blob's size, the constant and its names.
template <class Built>
Bytes NamedConstantStream(const std::string& name, Built& built, kinetra::memory::Allocator& allocator) {
    Bytes stream;
    PutU32(stream, uint32_t(name.size()));
    stream.insert(stream.end(), name.begin(), name.end());
    while (stream.size() % 4) stream.push_back(0);
    PutU32(stream, built.blobSize);
    const Bytes constant = AnimationTest::Write(*built.constant, &allocator);
    stream.insert(stream.end(), constant.begin(), constant.end());
    const Bytes names = AnimationTest::Write(built.names);
    stream.insert(stream.end(), names.begin(), names.end());
    return stream;
}

// The stored form of a controller: name, blob size, constant, names, clips.
inline Bytes ControllerStream(const std::string& name, BuiltController& built, kinetra::memory::Allocator& allocator,
                              const std::vector<int>& clipIDs) {
    Bytes stream = NamedConstantStream(name, built, allocator);
    PutU32(stream, uint32_t(clipIDs.size()));
    for (int id : clipIDs) {
        PutU32(stream, uint32_t(id));
        PutU32(stream, 0);
    }
    return stream;
}

// "Bob" moves the root up by one unit a second and "Arm" with it; "Slide"
// moves the root along x. Bob -> Slide on the trigger "Go", at once.
struct Scene {
    explicit Scene(std::vector<float> armScale = {1, 1, 1}, bool withController = true, bool syncedLayer = false) {
        InitializeAnimatorAssetTables();
        MuscleClip bob;
        bob.sampleRate = 1;
        bob.loopTime = true;
        bob.dense.push_back({{"", "m_LocalPosition"}, {{0, 0, 0}, {0, 1, 0}}});
        bob.dense.push_back({{"Arm", "m_LocalPosition"}, {{2, 0, 0}, {2, 1, 0}}});
        bob.dense.push_back({{"", "Curve", 95}, {{0}, {1}}});
        bob.constants.push_back({{"Arm", "m_LocalScale"}, armScale});
        MuscleClip slide;
        slide.sampleRate = 1;
        slide.dense.push_back({{"", "m_LocalPosition"}, {{5, 0, 0}, {6, 0, 0}}});
        bobClip = MakeClip("Bob", bob);
        slideClip = MakeClip("Slide", slide);

        Controller description;
        description.parameters = {{"Go", ParameterType::kTrigger},
                                  {"Walking", ParameterType::kBool},
                                  {"Speed"},
                                  {"Curve"}};
        Layer base;
        base.name = "Base";
        State bobState{"Bob", "", 1, true, "Bob"};
        Transition go{"Slide", 0};
        go.conditions = {{1, "Go"}};
        bobState.transitions = {go};
        base.states = {bobState, State{"Slide", "", 1, false, "Slide"}};
        description.layers = {base};
        if (syncedLayer) {
            // Plays Base's machine with the motions swapped.
            Layer synced;
            synced.name = "Synced";
            synced.syncedLayer = "Base";
            synced.states = {State{"Bob", "", 1, true, "Slide"}, State{"Slide", "", 1, false, "Bob"}};
            description.layers.push_back(synced);
        }
        kinetra::memory::ChainedAllocator allocator;
        BuiltController built = BuildController(description, allocator);
        std::vector<int> ids;
        for (const std::string& clip : built.clips)
            ids.push_back(clip == "Bob" ? bobClip->GetInstanceID() : slideClip->GetInstanceID());
        const Bytes stream = ControllerStream("Runner", built, allocator, ids);
        controller = NewAsset<AnimatorController>("");
        AnimationTest::ReadObject(*controller, stream);
        controller->OnAfterLoad(0);

        cube = NewGameObject("Cube");
        arm = NewGameObject("Arm");
        CoreTest::Attach(arm, cube);
        CoreTest::TransformOf(arm).SetLocalScale(Vector3f(1, 1, 1));
        animator = CoreTest::CreateObject<Animator>();
        if (withController) animator->m_Controller = PPtr<RuntimeAnimatorController>(controller.get());
        cube->AddComponentInternal(animator);
    }
    ~Scene() {
        CoreTest::DestroyHierarchy(cube);
        controller.reset();
    }
    Vector3f CubePosition() const { return CoreTest::TransformOf(cube).GetLocalPosition(); }
    Vector3f ArmPosition() const { return CoreTest::TransformOf(arm).GetLocalPosition(); }

    Owned<AnimationClip> bobClip, slideClip;
    Owned<AnimatorController> controller;
    Orvan::GameObject* cube = nullptr;
    Orvan::GameObject* arm = nullptr;
    Animator* animator = nullptr;
};

}  // namespace animatortest
