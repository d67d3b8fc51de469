#pragma once
#include "Platform/Host/Touch.h"

// The main view's four touch callbacks hand every batch to the engine's
// touch table, with the event's set of all touches.
void AppTouchesBegan(const host::TouchSet& touches, const host::TouchEvent& event);
void AppTouchesMoved(const host::TouchSet& touches, const host::TouchEvent& event);
void AppTouchesEnded(const host::TouchSet& touches, const host::TouchEvent& event);
void AppTouchesCancelled(const host::TouchSet& touches, const host::TouchEvent& event);

// Lets the engine's touch table read the host's touches, views and device
// orientation (once; idempotent).
void InstallHostTouchPlatform();
