// The animator's batch update: 100 Animators, each playing one layer whose
// state is a 1D blend of two dense clips animating the positions of 20
// child transforms, both passes without worker threads; against a bare loop
// that samples the same clips, blends them by the same weights and writes
// the same transforms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorAssets.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/CurveBindings.h"
#include "Runtime/Animation/Kinetra/ClipSampling.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Threads/JobScheduler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Tools/AnimationContent/AnimationContent.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kAnimatorCount = 100;
constexpr int kCurveCount = 20;
constexpr int kFrameCount = 31;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kBlend = 0.3f;

using Bytes = std::vector<uint8_t>;

template <class T>
Bytes Write(T& value, void* userData) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer;
    transfer.SetUserData(userData);
    transfer.GetCachedWriter().InitWrite(sink);
    transfer.Transfer(value, "Base");
    transfer.GetCachedWriter().CompleteWriting();
    return Bytes(buffer.begin(), buffer.end());
}

void ReadObject(Object& object, const Bytes& bytes) {
    DynamicArray<uint8_t> buffer;
    for (uint8_t b : bytes) buffer.push_back(b);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.TransferRead(transfer);
    transfer.GetCachedReader().End();
}

Orvan::GameObject* NewGameObject(const std::string& name) {
    auto* go = static_cast<Orvan::GameObject*>(Object::CreateByClassID(Orvan::GameObject::kClassID));
    go->Reset();
    go->SetName(name.c_str());
    go->OnAfterLoad(kAfterLoadCreatedFromCode);
    go->Activate();
    auto* transform = static_cast<Transform*>(Object::CreateByClassID(Transform::kClassID));
    transform->Reset();
    go->AddComponentInternal(transform);
    return go;
}

AnimationContent::MuscleClip ClipDescription(float phase) {
    AnimationContent::MuscleClip clip;
    clip.sampleRate = float(kFrameCount - 1);
    clip.loopTime = true;
    for (int c = 0; c < kCurveCount; ++c) {
        AnimationContent::DenseCurve curve{{"Bone" + std::to_string(c), "m_LocalPosition"}, {}};
        for (int f = 0; f < kFrameCount; ++f) {
            const float t = float(f) / float(kFrameCount - 1);
            curve.frames.push_back({float(c), std::sin(6.2831853f * t + phase + float(c)), t * phase});
        }
        clip.dense.push_back(curve);
    }
    return clip;
}

AnimationClip* NewClip(const char* name, float phase) {
    auto* clip =
        NewObjectWithLabel<AnimationClip>(kMemAnimation, __FILE__, __LINE__, kMemAnimation, kCreateObjectDefault);
    Object::AssignNewInstanceID(clip);
    clip->SetName(name);
    clip->m_AnimationType = AnimationClip::kGeneric;
    AnimationContent::BuiltMuscleClip built = AnimationContent::BuildMuscleClip(ClipDescription(phase), clip->GetMuscleAllocator());
    clip->m_MuscleClip = built.constant;
    clip->m_MuscleClipSize = built.blobSize;
    for (const ClipGenericBinding& b : built.bindings) clip->m_ClipBindingConstant.genericBindings.push_back(b);
    return clip;
}

AnimatorController* NewController(AnimationClip* a, AnimationClip* b) {
    AnimationContent::Controller description;
    description.parameters = {{"Blend", AnimationContent::ParameterType::kFloat, kBlend}};
    AnimationContent::Layer base;
    base.name = "Base";
    AnimationContent::State move{"Move"};
    move.loop = true;
    move.hasTree = true;
    move.tree.parameter = "Blend";
    move.tree.children = {{a->GetName(), 0}, {b->GetName(), 1}};
    base.states = {move};
    description.layers = {base};
    kinetra::memory::ChainedAllocator allocator;
    AnimationContent::BuiltController built = AnimationContent::BuildController(description, allocator);
    Bytes stream;
    auto putU32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) stream.push_back(uint8_t(v >> (8 * i)));
    };
    const std::string name = "Mover";
    putU32(uint32_t(name.size()));
    stream.insert(stream.end(), name.begin(), name.end());
    while (stream.size() % 4) stream.push_back(0);
    putU32(built.blobSize);
    const Bytes constant = Write(*built.constant, &allocator);
    stream.insert(stream.end(), constant.begin(), constant.end());
    const Bytes names = Write(built.names, nullptr);
    stream.insert(stream.end(), names.begin(), names.end());
    putU32(uint32_t(built.clips.size()));
    for (const std::string& clip : built.clips) {
        putU32(uint32_t(clip == a->GetName() ? a->GetInstanceID() : b->GetInstanceID()));
        putU32(0);
    }
    auto* controller =
        NewObjectWithLabel<AnimatorController>(kMemAnimation, __FILE__, __LINE__, kMemAnimation, kCreateObjectDefault);
    Object::AssignNewInstanceID(controller);
    ReadObject(*controller, stream);
    controller->OnAfterLoad(0);
    return controller;
}

struct Scene {
    AnimationClip* clips[2] = {};
    AnimatorController* controller = nullptr;
    std::vector<Orvan::GameObject*> roots;
    std::vector<std::vector<Transform*>> bones;
    std::vector<Animator*> animators;

    // The jobs run inline, as without worker threads.
    JobScheduler inlineJobs{0, 4};

    Scene() {
        SetAnimatorJobScheduler(&inlineJobs);
        CreateTypeTreeCache();
        InitializeAnimatorAssetTables();
        clips[0] = NewClip("Near", 0.0f);
        clips[1] = NewClip("Far", 1.5f);
        controller = NewController(clips[0], clips[1]);
        for (int a = 0; a < kAnimatorCount; ++a) {
            Orvan::GameObject* root = NewGameObject("Mover" + std::to_string(a));
            roots.push_back(root);
            bones.emplace_back();
            for (int c = 0; c < kCurveCount; ++c) {
                Orvan::GameObject* bone = NewGameObject("Bone" + std::to_string(c));
                bone->GetTransform().SetParent(&root->GetTransform(), 0);
                bones.back().push_back(&bone->GetTransform());
            }
            auto* animator =
                NewObjectWithLabel<Animator>(kMemAnimation, __FILE__, __LINE__, kMemAnimation, kCreateObjectDefault);
            Object::AssignNewInstanceID(animator);
            animator->Reset();
            animator->m_Controller = PPtr<RuntimeAnimatorController>(controller);
            root->AddComponentInternal(animator);
            animator->InitializeVisibilityCulling();
            animators.push_back(animator);
        }
        Animator::UpdateAnimators(animators.data(), kAnimatorCount, true, true, 0.0f, 0.0f);  // binds
    }
};

Scene& GetScene() {
    static Scene scene;
    return scene;
}

void BM_UpdateAnimators(benchmark::State& state) {
    Scene& scene = GetScene();
    for (auto _ : state)
        Animator::UpdateAnimators(scene.animators.data(), kAnimatorCount, true, true, kStep, kStep);
    benchmark::DoNotOptimize(scene.bones[0][0]->GetLocalPosition());
    state.SetItemsProcessed(state.iterations() * kAnimatorCount);
}
BENCHMARK(BM_UpdateAnimators);

// The same clips sampled at the same looped times, blended by the 1D
// weights of the parameter and written into the same transforms.
void BM_BareSampleBlendWrite(benchmark::State& state) {
    Scene& scene = GetScene();
    const kinetra::Clip& near = *scene.clips[0]->GetRuntimeAsset()->m_Clip.Get();
    const kinetra::Clip& far = *scene.clips[1]->GetRuntimeAsset()->m_Clip.Get();
    std::vector<float> a(3 * kCurveCount), b(3 * kCurveCount);
    std::vector<float> times(kAnimatorCount, 0.0f);
    for (auto _ : state) {
        for (int i = 0; i < kAnimatorCount; ++i) {
            float& t = times[size_t(i)];
            t += kStep;
            if (t >= 1.0f) t -= 1.0f;
            kinetra::SampleDenseClip(near.m_DenseClip, t, a.data());
            kinetra::SampleDenseClip(far.m_DenseClip, t, b.data());
            std::vector<Transform*>& bones = scene.bones[size_t(i)];
            for (int c = 0; c < kCurveCount; ++c) {
                const float* p = &a[size_t(3 * c)];
                const float* q = &b[size_t(3 * c)];
                bones[size_t(c)]->SetLocalPositionWithoutNotification(
                    Vector3f(p[0] + kBlend * (q[0] - p[0]), p[1] + kBlend * (q[1] - p[1]), p[2] + kBlend * (q[2] - p[2])));
            }
            scene.roots[size_t(i)]->GetTransform().SendPendingTransformChanged();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kAnimatorCount);
}
BENCHMARK(BM_BareSampleBlendWrite);

}  // namespace

int main(int argc, char** argv) {
    // Target: at most 2 against the bare loop.
    return Bench::RunWithRatios(argc, argv, {
        {"animator update / bare sample, blend and write", "BM_UpdateAnimators", "BM_BareSampleBlendWrite"},
    });
}
