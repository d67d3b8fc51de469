#pragma once

class CullResults;

// Something the render loops draw at a render-queue position (halos,
// projectors), registered with the render manager by queue index.
class Renderable {
public:
    virtual ~Renderable() = default;
    virtual void RenderRenderable(const CullResults& cullResults) = 0;
};
