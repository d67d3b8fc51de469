#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"

// A fixed stack of 16 matrices for the immediate-mode push and pop calls.
// The depth counts the used slots plus one: slot depth - 1 is where the next
// push writes and what GetMatrix answers after a pop.
class MatrixSaveStack {
public:
    enum { kSlotCount = 16 };

    MatrixSaveStack() { Reset(); }

    // Depth 1, slot 0 the identity.
    void Reset();
    // At depth 16 or more: the error "Matrix stack full depth reached" and
    // nothing changes.
    void Push(const Matrix4x4f& matrix);
    // At depth 1 or less: the error "Matrix stack empty" and nothing changes.
    void Pop();
    const Matrix4x4f& GetMatrix() const { return m_Slots[m_Depth - 1]; }
    int GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Slots[kSlotCount];
    int m_Depth = 1;
};

// The process's three stacks, one per device matrix.
MatrixSaveStack& GetViewMatrixSaveStack();
MatrixSaveStack& GetWorldMatrixSaveStack();
MatrixSaveStack& GetProjectionMatrixSaveStack();
// Resets all three.
void ResetMatrixSaveStacks();

// The script push: the device's view, world and projection matrices onto
// their stacks, in that order.
void PushDeviceMatrices();
// The script pop: pops the world, view and projection stacks, then sets the
// device's view, world and projection from their tops (slot 0 after a pop of
// an empty stack).
void PopDeviceMatrices();
