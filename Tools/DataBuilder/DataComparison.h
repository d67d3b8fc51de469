#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Serialize/TypeTree.h"

// Compares two serialized forms of one class field by field, guided by its
// type tree. References are compared by what they name (the key each side's
// function gives for its instance ID), everything else byte for byte.
// Returns an empty text when they agree, else the first differing field and
// both values.
using ReferenceKey = std::function<std::string(int32_t instanceID)>;
std::string CompareSerializedData(const TypeTree& tree, const std::vector<uint8_t>& expected,
                                  const ReferenceKey& expectedKey, const std::vector<uint8_t>& actual,
                                  const ReferenceKey& actualKey);
