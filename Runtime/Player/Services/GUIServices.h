#pragma once

// The text meshes' part of the GUI services, answered by the text module on
// its own (the GUI manager's module may be another one): ageing and
// destroying the cached text layouts. The null object does nothing.
class ITextMeshServices {
public:
    // Cached texts last used more than that many frames before the frame
    // counter given.
    virtual void CollectUnusedTextMeshes(int frames, int frameCounter) = 0;
    virtual void DestroyAllTextMeshes() = 0;

protected:
    ~ITextMeshServices() = default;
};

ITextMeshServices& GetTextMeshServices();
// Null puts the null object back; answers the previous object.
ITextMeshServices* SetTextMeshServices(ITextMeshServices* services);

// What the player asks of the immediate-mode GUI. The null object keeps only
// the GUI manager's existence and the default font.
class IGUIServices {
public:
    virtual void CreateGUIManager() = 0;
    virtual void DestroyGUIManager() = 0;
    virtual bool IsGUIManagerCreated() = 0;
    virtual void Repaint() = 0;
    // Processes the queued input events; sets the mouse-used flag.
    virtual void ProcessInputEvents() = 0;
    virtual bool GetMouseUsed() = 0;
    // Text meshes last used more than that many frames ago (by the render
    // frame counter given). Both go to the text mesh services unless an
    // implementation has reason to do otherwise.
    virtual void CollectUnusedTextMeshes(int frames, int renderFrameCounter) {
        GetTextMeshServices().CollectUnusedTextMeshes(frames, renderFrameCounter);
    }
    virtual void DestroyAllTextMeshes() { GetTextMeshServices().DestroyAllTextMeshes(); }
    // The built-in "Arial.ttf" of class Font becomes the default font: it is
    // looked up in the built-in resources and its instance ID kept (0 when
    // the resource is missing).
    virtual void SetDefaultGUIFont() = 0;
    virtual int GetDefaultGUIFontInstanceID() = 0;
    // The per-frame drain of the platform input-event queue.
    virtual void DrainInputEventQueue() = 0;

protected:
    ~IGUIServices() = default;
};

// The installed services, or the null object.
IGUIServices& GetGUIServices();
// Null puts the null object back; answers the previous object.
IGUIServices* SetGUIServices(IGUIServices* services);
