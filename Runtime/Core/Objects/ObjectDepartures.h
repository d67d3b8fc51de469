#pragma once
#include <cstdint>

// How many objects have left the instance ID map so far (any thread): a
// pointer resolved from an ID is still that ID's object while the count has
// not moved.
uint32_t GetUnregisteredObjectCount();
