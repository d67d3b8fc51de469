#pragma once

// Bulk 4x4 matrix work over caller memory: 16 floats per matrix, column-major
// (element (row r, column c) at index 4c + r). No allocation, no state.

void CopyMatrix4x4(const float* src, float* dst);
// dst = transpose of src; src and dst may be the same matrix.
void TransposeMatrix4x4(const float* src, float* dst);
// out = a * b; out may be the same matrix as a or b.
void MultiplyMatrices4x4(const float* a, const float* b, float* out);
// out[i] = a[i] * b[i] for i < count (count >= 1).
void MultiplyMatrixArray4x4(const float* a, const float* b, float* out, int count);
// out[i] = base * a[i] * b[i] for i < count (count >= 1); out may be the
// same array as a (skinning matrices built in place from the bone matrices).
void MultiplyMatrixArrayWithBase4x4(const float* base, const float* a, const float* b, float* out, int count);
// out = parent * TRS, where TRS is the matrix of a translation, a rotation
// quaternion (x, y, z, w) and, when scale is not null, a scale. The local
// matrix never goes through memory, which keeps a hierarchy walk from
// stalling on reloading what it has just stored. out may be parent.
void MultiplyMatrixByTRS(const float* parent, const float* position, const float* rotation, const float* scale,
                         float* out);
