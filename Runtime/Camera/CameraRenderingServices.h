#pragma once

// Puts the render manager and its cameras behind the screenshot code's
// rendering interface (cameras named by instance ID); the render manager
// installs it while it exists.
void InstallCameraRenderingServices();
void UninstallCameraRenderingServices();
