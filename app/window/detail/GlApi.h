#pragma once

// The renderer's OpenGL: 3.3 core through libepoxy on the desktop, WebGL 2
// (OpenGL ES 3.0) in the browser. The renderer keeps to what both have; what
// differs between them is said here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Brezzo::GlApi {

// Put before every shader's own source: the language version, and on ES
// the precision its fragment shaders have no default for. The shaders are
// written in the common part of GLSL 3.30 and GLSL ES 3.00.
inline const char* ShaderPrelude() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

// Points sized by their vertex shader: a switch on the desktop, always so on ES.
inline void EnableProgramPointSize() {
#ifdef GL_PROGRAM_POINT_SIZE
    glEnable(GL_PROGRAM_POINT_SIZE);
#endif
}

}  // namespace Brezzo::GlApi
