#pragma once

#include <string>

#include "render/FrameStats.hpp"
#include "render/GlHeaders.hpp"
#include "render/ShaderProgram.hpp"

namespace gb {

/// Smooths the jagged edges of a frame drawn without multisampling: copies what the window's
/// back buffer holds and draws it back through the edge filter, in one full-window draw. The
/// interface is drawn after it, so text keeps its crisp edges. Needs a current GL context.
class EdgeFilter {
public:
    EdgeFilter() = default;
    ~EdgeFilter();
    EdgeFilter(const EdgeFilter&) = delete;
    EdgeFilter& operator=(const EdgeFilter&) = delete;

    /// Compiles the filter; false with a reason on failure.
    bool Initialize(std::string& error);
    /// Filters the back buffer's width × height pixels in place.
    void Apply(int width, int height, FrameStats& stats);

private:
    ShaderProgram program;
    GLuint vao = 0;
    GLuint frame = 0;  // the copy of the back buffer
    int frameWidth = 0, frameHeight = 0;
};

}  // namespace gb
