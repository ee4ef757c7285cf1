/*
 * Draws the world into an offscreen framebuffer and copies it to the window. Begin must come
 * before Present: it rebuilds the attachments when the size differs, and Present reads the
 * framebuffer and size it left.
 */
#include "app/window/detail/WorldTarget.h"

#include <stdexcept>

namespace Brezzo {

void WorldTarget::Begin(glm::ivec2 size) {
    if (size != _size) {
        _color = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, _color.Get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        _depth = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, _depth.Get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size.x, size.y, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        _framebuffer = MakeFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Get());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color.Get(), 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth.Get(), 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            throw std::runtime_error("the OpenGL driver cannot draw the world into a picture of its own");
        }
        // Recorded only once the framebuffer is complete, so that after a throw the next Begin
        // with this size tries again.
        _size = size;
    }
    // Needed even when nothing was rebuilt, since Present leaves the window's framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Get());
    glViewport(0, 0, size.x, size.y);
}

void WorldTarget::Present(glm::ivec2 window) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour only, as OpenGL refuses linear filtering for a depth blit. A 960x540 picture in a
    // 1920x1080 window is doubled each way.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
}

}  // namespace Brezzo
