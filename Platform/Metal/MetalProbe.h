#pragma once

// Whether a Metal device can be made. The host has no Metal: the answer is
// no, and the shell falls back to OpenGL ES.
namespace metal {

bool IsAvailable();

}  // namespace metal
