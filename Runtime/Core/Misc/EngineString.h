#pragma once
#include <string>

#include "Runtime/Core/Memory/STLAllocator.h"

// The engine's byte string (UTF-8), its storage under label 56 "String".
using EngineString = std::basic_string<char, std::char_traits<char>, STLAllocator<char, kMemString>>;
