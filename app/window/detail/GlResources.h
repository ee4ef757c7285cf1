#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/window/detail/GlApi.h"

namespace Brezzo {

// An OpenGL object name owned like a unique_ptr: deleted with its owner,
// moved but never copied. `Delete` frees one name of its kind.
template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint name) : _name(name) {}
    GlName(GlName&& other) noexcept : _name(std::exchange(other._name, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            Reset();
            _name = std::exchange(other._name, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { Reset(); }

    GLuint Get() const { return _name; }
    explicit operator bool() const { return _name != 0; }

private:
    void Reset() {
        if (_name != 0) Delete(_name);
        _name = 0;
    }
    GLuint _name = 0;
};

namespace GlDelete {
void Buffer(GLuint name);
void VertexArray(GLuint name);
void Texture(GLuint name);
void Program(GLuint name);
void Framebuffer(GLuint name);
}  // namespace GlDelete

using GlBuffer = GlName<GlDelete::Buffer>;
using GlVertexArray = GlName<GlDelete::VertexArray>;
using GlTexture = GlName<GlDelete::Texture>;
using GlFramebuffer = GlName<GlDelete::Framebuffer>;

GlBuffer MakeBuffer();
GlVertexArray MakeVertexArray();
GlTexture MakeTexture();
GlFramebuffer MakeFramebuffer();

// A linked vertex and fragment shader pair, each source put after the
// target's shader prelude, which names the version (in place of a #version
// line the source has). Compile or link errors throw a std::runtime_error
// that names the shader and carries the driver's log: the shaders are the
// renderer's own, so this is a bug, never user input.
class GlProgram {
public:
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

    GLuint Get() const { return _program.Get(); }
    void Use() const { glUseProgram(_program.Get()); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program.Get(), name); }

private:
    GlName<GlDelete::Program> _program;
};

// The stream buffer every pass uses for vertices that change each frame:
// floats interleaved per vertex, described once by the pass's attributes.
class GlStream {
public:
    GlStream();
    // Binds the vertex array and declares float attribute `index` with
    // `components` floats at `offset` floats into a vertex of `stride` floats.
    void Attribute(GLuint index, int components, int stride, int offset);
    // Uploads the data and binds the vertex array for drawing.
    void Upload(const float* data, std::size_t floatCount);
    void Bind() const { glBindVertexArray(_vertexArray.Get()); }

private:
    GlVertexArray _vertexArray;
    GlBuffer _buffer;
    std::size_t _capacity = 0;
};

}  // namespace Brezzo
