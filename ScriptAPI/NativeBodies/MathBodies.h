#pragma once
#include <cstdint>

#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/Vector3.h"

// The engine's math behind the value types' internal calls, in float with the
// engine's order of operations; transcendental functions widen to double.
namespace OrvanEngine::NativeBodies {

Vector3 Vector3Slerp(const Vector3* a, const Vector3* b, float t);

Quaternion QuaternionAngleAxis(float degrees, const Vector3* axis);
Quaternion QuaternionLookRotation(const Vector3* forward, const Vector3* upwards);
Quaternion QuaternionSlerp(const Quaternion* a, const Quaternion* b, float t);
Quaternion QuaternionUnclampedSlerp(const Quaternion* a, const Quaternion* b, float t);
Quaternion QuaternionLerp(const Quaternion* a, const Quaternion* b, float t);
Quaternion QuaternionInverse(const Quaternion* q);
Vector3 QuaternionToEulerRad(const Quaternion* q);
Quaternion QuaternionFromEulerRad(const Vector3* euler);

Matrix4x4 MatrixInverse(const Matrix4x4* m);
Matrix4x4 MatrixTranspose(const Matrix4x4* m);
bool MatrixInvert(const Matrix4x4* m, Matrix4x4* out);
bool MatrixIsIdentity(const Matrix4x4* m);
Matrix4x4 MatrixTRS(const Vector3* position, const Quaternion* rotation, const Vector3* scale);
Matrix4x4 MatrixOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
Matrix4x4 MatrixPerspective(float fov, float aspect, float zNear, float zFar);

bool BoundsContains(const Bounds* bounds, const Vector3* point);
float BoundsSqrDistance(const Bounds* bounds, const Vector3* point);
bool BoundsIntersectRay(const Ray* ray, const Bounds* bounds, float* distance);

int32_t NextPowerOfTwo(int32_t value);

// Where LookRotation sends "Look rotation viewing vector is zero".
void SetMathLog(void (*log)(const char* message));

}  // namespace OrvanEngine::NativeBodies
