#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/media/Camera.hpp"
#include "engine/ui/UiLayout.hpp"
#include "render/FontAtlas.hpp"
#include "render/FrameStats.hpp"
#include "render/ShaderProgram.hpp"
#include "render/UiBatch.hpp"
#include "render/UiTextCache.hpp"

namespace gb {

class Canvas;

/// Draws the user interface over the 3D view: canvases fitted into the window with letterbox
/// bars, images with their fills, text, buttons (normal, pressed, disabled), sliders, toggles
/// and scroll views, and the frame-statistics overlay. Needs a current GL context.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Initialize(std::string& error);
    /// Starts a frame in a window of width × height pixels.
    void BeginFrame(int width, int height);
    /// Canvases drawn with `camera` (right after its view).
    void DrawCameraCanvases(Engine& engine, Camera& camera, FrameStats& stats);
    /// Overlay canvases, over every camera.
    void DrawOverlayCanvases(Engine& engine, FrameStats& stats);
    /// The statistics panel in the top-left corner.
    void DrawStats(const FrameStats& stats);

    /// Adds the shapes of one canvas tree to `batch` (no GL), for a window laid out by `layout`;
    /// with `texts`, labels unchanged since they were kept there are copied from it.
    static void BuildCanvas(const Canvas& canvas, const UiLayout& layout, FontAtlas& fonts, UiBatch& batch,
                            UiTextCache* texts = nullptr);
    /// Adds several canvas trees to `batch`, all drawn with one atlas: when a text met later
    /// makes the atlas start again larger, the glyphs already added would show the wrong part of
    /// it, so the whole batch is made again.
    static void BuildCanvases(const std::vector<const Canvas*>& canvases, const UiLayout& layout, FontAtlas& fonts,
                              UiBatch& batch, UiTextCache* texts = nullptr);

private:
    void Flush(FrameStats* stats);
    const std::vector<Canvas*>& Roots();

    ShaderProgram shader;
    FontAtlas fonts;
    UiTextCache texts;
    UiBatch batch;
    std::vector<Canvas*> roots;         // this frame's root canvases, once found
    bool rootsFound = false;
    std::vector<const Canvas*> drawn;  // the canvases of one pass
    UiLayout layout;
    GLuint vao = 0, vbo = 0, atlas = 0;
    size_t capacity = 0;
    int atlasSize = 0;
};

}  // namespace gb
