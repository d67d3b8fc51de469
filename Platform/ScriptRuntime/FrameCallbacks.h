#pragma once

namespace sr {

// Once-a-frame work of a kit that would otherwise be one script component per
// item (each called through the engine's update pass). A kit registers one
// callback under its own name; the engine runs every registered callback once
// per frame, in the order they were first registered, at the start of the
// script Update pass: after the behaviours enabled since the last pass have
// joined it, before the first Update is called. Behaviours a callback enables
// are first updated in the next frame, as when an Update enables them.
// Registering no game object, a callback moves no instance ID and no other
// behaviour's update order. Main thread only.
using FrameCallback = void (*)();

// Registers the owner's callback, or replaces the one it registered before
// (keeping its place); null takes it out. The owner's name is not copied: a
// string literal.
void SetFrameCallback(const char* owner, FrameCallback callback);
// Runs the registered callbacks; called by the engine only.
void RunFrameCallbacks();

}  // namespace sr
