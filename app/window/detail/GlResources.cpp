/*
 * Makes, fills and frees the OpenGL objects the renderer draws with. The Make functions wrap each
 * new name in an owner that calls the matching GlDelete function when it goes. GlProgram compiles
 * two sources and links them, and throws with the driver's log when either step fails. GlStream
 * keeps one vertex array and one buffer together, so attributes declared once stay valid through
 * later uploads.
 */
#include "app/window/detail/GlResources.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Brezzo {

namespace GlDelete {
// OpenGL takes a count and an array here, while GlName needs a function of one name; hence these
// wrappers.
void Buffer(GLuint name) { glDeleteBuffers(1, &name); }
void VertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
void Texture(GLuint name) { glDeleteTextures(1, &name); }
void Program(GLuint name) { glDeleteProgram(name); }
void Framebuffer(GLuint name) { glDeleteFramebuffers(1, &name); }
}  // namespace GlDelete

GlBuffer MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}

GlVertexArray MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlVertexArray(name);
}

GlTexture MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return GlTexture(name);
}

GlFramebuffer MakeFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return GlFramebuffer(name);
}

namespace {
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length OpenGL reports includes the closing null, and is 0 when there is no log; one byte
    // is kept even then.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

GLuint Compile(std::string_view name, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // A source that still names its own version has the prelude's instead.
    if (std::strncmp(source, "#version", 8) == 0)
        source = std::strchr(source, '\n') ? std::strchr(source, '\n') + 1 : "";
    // OpenGL joins the parts into one source, and the version line has to come first in it, so the
    // prelude leads.
    const char* const parts[] = {GlApi::ShaderPrelude(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error("the " + std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}
}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // The vertex shader is a bare name with no owner, so it must be deleted by hand if the
    // fragment shader throws.
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    _program = GlName<GlDelete::Program>(glCreateProgram());
    glAttachShader(_program.Get(), vertex);
    glAttachShader(_program.Get(), fragment);
    glLinkProgram(_program.Get());
    // An attached shader is only marked for deletion here and goes with the program, so this
    // covers the failed link below too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program.Get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(_program.Get(), GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(_program.Get(), length, nullptr, log.data());
        throw std::runtime_error("the " + std::string(name) + " shaders do not link: " + log);
    }
}

GlStream::GlStream() : _vertexArray(MakeVertexArray()), _buffer(MakeBuffer()) {}

void GlStream::Attribute(GLuint index, int components, int stride, int offset) {
    glBindVertexArray(_vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, _buffer.Get());
    glEnableVertexAttribArray(index);
    // The pointer records the buffer bound at this moment. Stride and offset come in floats: 7 and
    // 3 become 28 and 12 bytes.
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset) * sizeof(float)));
}

void GlStream::Upload(const float* data, std::size_t floatCount) {
    glBindVertexArray(_vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, _buffer.Get());
    const std::size_t bytes = floatCount * sizeof(float);
    // Grow by doubling, and orphan the old storage each time so a frame's
    // upload never waits for the previous frame's draw.
    if (bytes > _capacity) _capacity = std::max(bytes, _capacity * 2);
    // With 1000 bytes held, a need of 1200 allocates 2000, and a need of 5000 allocates 5000.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace Brezzo
