#pragma once
#include <string>
#include <vector>

// Adds the internal calls of OrvanEngine.Graphics (the mesh draw), Screen and
// GL (besides the matrix push and pop of the scene bindings) to the
// internal-call table.
void RegisterDrawingInternalCalls();
// The bodies' names, in registration order.
const std::vector<std::string>& DrawingInternalCallNames();
