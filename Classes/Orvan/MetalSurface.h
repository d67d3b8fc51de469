#pragma once

#include "Classes/Orvan/DisplaySurface.h"

// The Metal half of the rendering surfaces: the layer set-up, the render,
// multisample, depth and stencil textures and the engine surfaces over them,
// and the Metal frame: a drawable per display per frame, one command buffer
// per frame from the main display's queue, presented by that buffer, whose
// completion handler tells the device which frame the GPU finished.
// Main thread, except that completion handler.

// Turns multisampling on; runs where the OpenGL ES set-up would.
void InitRenderingMTL();

void CreateSystemSurfaceMTL(OrvanDisplaySurfaceMTL* surface);
void DestroySystemSurfaceMTL(OrvanDisplaySurfaceMTL* surface);
void CreateRenderSurfaceMTL(OrvanDisplaySurfaceMTL* surface);
void DestroyRenderSurfaceMTL(OrvanDisplaySurfaceMTL* surface);
void CreateDepthBufferMTL(OrvanDisplaySurfaceMTL* surface);
void DestroyDepthBufferMTL(OrvanDisplaySurfaceMTL* surface);
void CreateEngineBuffersMTL(OrvanDisplaySurfaceMTL* surface);
void DestroyEngineBuffersMTL(OrvanDisplaySurfaceMTL* surface);

// Raises the frame counter and starts that frame on the device.
void PrepareFrameRenderingMTL();
// Fetches the display's drawable; without one the frame keeps the previous
// back buffer.
void StartFrameRenderingMTL(OrvanDisplaySurfaceMTL* surface);
void PreparePresentMTL(OrvanDisplaySurfaceMTL* surface);
// Schedules the drawable on the frame's command buffer; nothing without one.
void PresentMTL(OrvanDisplaySurfaceMTL* surface);
void EndFrameRenderingMTL(OrvanDisplaySurfaceMTL* surface);
// Commits the frame's command buffer with a handler reporting its frame.
void TeardownFrameRenderingMTL();

// The process-wide frame number of the last prepared frame.
int GetMetalFrameCounter();
