#pragma once

// Whether the host offers a Metal device. The stand-in device exists, but the
// player's probe keeps answering no, so the real OpenGL ES road stays the
// main one; tests select Metal directly and use CreateSystemDefaultDevice.
namespace metal {

bool IsAvailable();

}  // namespace metal
