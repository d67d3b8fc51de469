#pragma once

// Build constants naming this engine build.
inline constexpr const char* kEngineVersionText = "4.7.2f1";
inline constexpr const char* kEngineBuildIdentifier = "local";
