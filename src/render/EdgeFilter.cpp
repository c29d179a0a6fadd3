/*
 * Copies the back buffer into a texture and draws that texture over the window through the filter
 * shader. Initialize has to succeed first; until then Apply returns without touching GL. The
 * copy's storage is kept between frames and specified again only when the window size changes.
 */
#include "render/EdgeFilter.hpp"

#include "render/DriverClock.hpp"
#include "render/ShaderSources.hpp"

namespace gb {

EdgeFilter::~EdgeFilter() {
    if (frame) glDeleteTextures(1, &frame);
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool EdgeFilter::Initialize(std::string& error) {
    if (!program.Create(shaders::kEdgeFilterVertex, shaders::kEdgeFilterFragment, error))
        return error = "edge filter " + error, false;
    glGenVertexArrays(1, &vao);  // the triangle's corners come from the vertex number
    return true;
}

void EdgeFilter::Apply(int width, int height, FrameStats& stats) {
    if (!program.Handle() || width <= 0 || height <= 0) return;
    DriverClock::Scope driver;
    glActiveTexture(GL_TEXTURE0);
    if (!frame) glGenTextures(1, &frame);
    glBindTexture(GL_TEXTURE_2D, frame);
    if (width != frameWidth || height != frameHeight) {
#ifdef GB_GL_ES
        // RGB only: a GL ES context may copy a frame without alpha into it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
#else
        // The window's own layout, so the copy is a plain one.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
#endif
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        frameWidth = width;
        frameHeight = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The copy comes before the draw because the shader cannot read the back buffer it is writing
    // to.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);

    glViewport(0, 0, width, height);
    // These four states stay off on return, so later passes must enable what they need.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    program.Use();
    program.Set("uFrame", 0);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Clearing the depth buffer obeys this mask; left off, the next depth clear would have no
    // effect.
    glDepthMask(GL_TRUE);
    stats.AddDraw(1);
}

}  // namespace gb
