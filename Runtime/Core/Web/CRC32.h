#pragma once
// The CRC-32 lives with the other hashes in Runtime/Core/Misc.
#include "Runtime/Core/Misc/CRC32.h"
