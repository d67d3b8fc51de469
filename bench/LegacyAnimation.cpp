// One step of the legacy animation component: four looping states in two
// layers animating the rotation and position of 100 transforms, against a
// bare loop evaluating the same curves at the same times into plain arrays
// and blending them by the same weights.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/CurveBindings.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kBoneCount = 100;
constexpr int kKeyCount = 5;
constexpr int kClipCount = 4;
constexpr double kStep = 1.0 / 60.0;
// Layer and weight of each clip's state: two in layer 1 over two in layer 0.
constexpr int kLayers[kClipCount] = {0, 0, 1, 1};
constexpr float kWeights[kClipCount] = {0.5f, 0.5f, 0.3f, 0.3f};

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

Quaternionf AboutAxis(float radians, int axis) {
    Quaternionf q(0, 0, 0, std::cos(radians * 0.5f));
    q[axis] = std::sin(radians * 0.5f);
    return q;
}

// A looping clip that turns and moves every bone, differently per clip.
AnimationClip* NewClip(int index) {
    auto* clip =
        NewObjectWithLabel<AnimationClip>(kMemAnimation, __FILE__, __LINE__, kMemAnimation, kCreateObjectDefault);
    Object::AssignNewInstanceID(clip);
    clip->SetName(("Clip" + std::to_string(index)).c_str());
    clip->m_WrapMode = AnimationState::kWrapLoop;
    const Quaternionf zero(0, 0, 0, 0);
    const Vector3f flat(0, 0, 0);
    for (int bone = 0; bone < kBoneCount; ++bone) {
        const std::string path = "Bone" + std::to_string(bone);
        QuaternionCurve rotation;
        Vector3Curve position;
        rotation.path = position.path = path;
        std::vector<QuaternionKeyframe> rotationKeys;
        std::vector<Vector3Keyframe> positionKeys;
        for (int k = 0; k < kKeyCount; ++k) {
            const float t = float(k) / float(kKeyCount - 1);
            const float angle = 0.7f * std::sin(6.2831853f * t + float(bone + index));
            rotationKeys.emplace_back(t, AboutAxis(angle, (bone + index) % 3), zero, zero);
            positionKeys.emplace_back(t, Vector3f(float(bone), angle, float(index) * t), flat, flat);
        }
        rotation.curve.Assign(rotationKeys.data(), rotationKeys.data() + kKeyCount);
        position.curve.Assign(positionKeys.data(), positionKeys.data() + kKeyCount);
        clip->m_RotationCurves.push_back(rotation);
        clip->m_PositionCurves.push_back(position);
    }
    clip->OnAfterLoad(0);
    return clip;
}

struct Scene {
    Orvan::GameObject* root = nullptr;
    std::vector<AnimationClip*> clips;
    Animation* animation = nullptr;

    Scene() {
        CreateTypeTreeCache();
        root = NewGameObject("Root");
        for (int bone = 0; bone < kBoneCount; ++bone)
            NewGameObject("Bone" + std::to_string(bone))->GetTransform().SetParent(&root->GetTransform(), 0);
        animation =
            NewObjectWithLabel<Animation>(kMemAnimation, __FILE__, __LINE__, kMemAnimation, kCreateObjectDefault);
        Object::AssignNewInstanceID(animation);
        for (int c = 0; c < kClipCount; ++c) {
            clips.push_back(NewClip(c));
            animation->m_Animations.push_back(PPtr<AnimationClip>(clips.back()));
        }
        root->AddComponentInternal(animation);
        for (int c = 0; c < kClipCount; ++c) {
            AnimationState* state = animation->GetState(clips[size_t(c)]->GetName());
            state->SetLayer(kLayers[c]);
            state->SetEnabled(true);
            state->SetWeight(kWeights[c]);
        }
        animation->UpdateAnimation(0.0);  // binds the curves once
    }
};

Scene& GetScene() {
    static Scene scene;
    return scene;
}

void BM_UpdateAnimation(benchmark::State& state) {
    Scene& scene = GetScene();
    double now = 0.0;
    for (auto _ : state) {
        now += kStep;
        scene.animation->UpdateAnimation(now);
    }
    benchmark::DoNotOptimize(scene.root->GetTransform().GetChild(0)->GetLocalRotation());
    state.SetItemsProcessed(state.iterations() * kBoneCount);
}
BENCHMARK(BM_UpdateAnimation);

// The same curves at the same looped times, blended by the layer weights the
// component derives (layer 1 takes 0.6, layer 0 shares the remaining 0.4),
// written into plain arrays.
void BM_BareCurveLoop(benchmark::State& state) {
    Scene& scene = GetScene();
    std::vector<Quaternionf> rotations(kBoneCount);
    std::vector<Vector3f> positions(kBoneCount);
    float weights[kClipCount];
    const float remaining = 1.0f - (kWeights[2] + kWeights[3]);
    for (int c = 0; c < kClipCount; ++c) weights[c] = kLayers[c] == 1 ? kWeights[c] : kWeights[c] * remaining;
    double now = 0.0;
    for (auto _ : state) {
        now += kStep;
        const float time = float(std::fmod(now, 1.0));
        for (int bone = 0; bone < kBoneCount; ++bone) {
            Quaternionf q(0, 0, 0, 0);
            Vector3f p(0, 0, 0);
            for (int c = 0; c < kClipCount; ++c) {
                AnimationClip& clip = *scene.clips[size_t(c)];
                Quaternionf value = clip.m_RotationCurves[size_t(bone)].curve.EvaluateClamp(time);
                const float dot = q.x * value.x + q.y * value.y + q.z * value.z + q.w * value.w;
                if (dot < 0.0f) value = value * -1.0f;
                q = q + value * weights[c];
                p = p + clip.m_PositionCurves[size_t(bone)].curve.EvaluateClamp(time) * weights[c];
            }
            const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            rotations[size_t(bone)] = length < 1e-5f ? Quaternionf(0, 0, 0, 1) : q * (1.0f / length);
            positions[size_t(bone)] = p;
        }
        benchmark::DoNotOptimize(rotations.data());
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBoneCount);
}
BENCHMARK(BM_BareCurveLoop);

}  // namespace

int main(int argc, char** argv) {
    // Target: at most 2 against the bare loop.
    return Bench::RunWithRatios(argc, argv, {
        {"legacy animation update / bare curve loop", "BM_UpdateAnimation", "BM_BareCurveLoop"},
    });
}
