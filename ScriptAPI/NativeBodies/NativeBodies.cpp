#include "ScriptAPI/NativeBodies/NativeBodies.h"

#include <atomic>
#include <cstdlib>

#include "Platform/ScriptRuntime/Domain.h"
#include "Platform/ScriptRuntime/Thread.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/NativeBodies/MathBodies.h"

namespace OrvanEngine::NativeBodies {

namespace {

std::atomic<bool (*)()> g_IsMainThread{nullptr};
std::atomic<void (*)()> g_ExitProcess{nullptr};

// The callers have logged the exception by then. Only a report that ends its
// thread stops the process, and only on the main thread; exceptions the
// engine caught at its calls into script code are reported not terminating.
void NativeUnhandledExceptionHandler() {
    if (!sr::IsHandlingTerminatingReport()) return;
    bool (*isMain)() = g_IsMainThread.load(std::memory_order_acquire);
    if (!(isMain ? isMain() : sr::IsMainThread())) return;
    if (void (*exitProcess)() = g_ExitProcess.load(std::memory_order_acquire)) exitProcess();
    else std::exit(1);
}

}  // namespace

void Register(const Host& host) {
    using namespace InternalCalls;
    SetMathLog(host.log);
    g_IsMainThread.store(host.isMainThread, std::memory_order_release);
    g_ExitProcess.store(host.exitProcess, std::memory_order_release);

    RegisterInternalCall(Vector3_Slerp, &Vector3Slerp);
    RegisterInternalCall(Quaternion_AngleAxis, &QuaternionAngleAxis);
    RegisterInternalCall(Quaternion_LookRotation, &QuaternionLookRotation);
    RegisterInternalCall(Quaternion_Slerp, &QuaternionSlerp);
    RegisterInternalCall(Quaternion_UnclampedSlerp, &QuaternionUnclampedSlerp);
    RegisterInternalCall(Quaternion_Lerp, &QuaternionLerp);
    RegisterInternalCall(Quaternion_Inverse, &QuaternionInverse);
    RegisterInternalCall(Quaternion_ToEulerRad, &QuaternionToEulerRad);
    RegisterInternalCall(Quaternion_FromEulerRad, &QuaternionFromEulerRad);
    RegisterInternalCall(Matrix4x4_Inverse, &MatrixInverse);
    RegisterInternalCall(Matrix4x4_Transpose, &MatrixTranspose);
    RegisterInternalCall(Matrix4x4_Invert, &MatrixInvert);
    RegisterInternalCall(Matrix4x4_IsIdentity, &MatrixIsIdentity);
    RegisterInternalCall(Matrix4x4_TRS, &MatrixTRS);
    RegisterInternalCall(Matrix4x4_Ortho, &MatrixOrtho);
    RegisterInternalCall(Matrix4x4_Perspective, &MatrixPerspective);
    RegisterInternalCall(Bounds_Contains, &BoundsContains);
    RegisterInternalCall(Bounds_SqrDistance, &BoundsSqrDistance);
    RegisterInternalCall(Bounds_IntersectRay, &BoundsIntersectRay);
    RegisterInternalCall(Mathf_NextPowerOfTwo, &NextPowerOfTwo);
    RegisterInternalCall(UnhandledExceptionHandler_Native, &NativeUnhandledExceptionHandler);
}

}  // namespace OrvanEngine::NativeBodies
