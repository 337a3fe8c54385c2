#pragma once

#include "platform/backends/sdl_gl/GlApi.h"

#include <string>

namespace Platform {

// A linked vertex + fragment program. The sources are written for GLSL 330 core and GLSL ES 300
// alike: they start without a version line, which is prepended for the context (desktop or ES),
// and guard their precision statements with `#ifdef GL_ES`.
class GlShaderProgram {
public:
    // Compiles and links; std::runtime_error naming the program, the stage and the driver's log
    // when a stage does not compile or the program does not link. Needs a current context.
    // `defines` (lines such as "#define NAME\n") go after the version line: variants of one source.
    GlShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource, bool openGlEs,
                    const char* defines = "");
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    const std::string& Name() const { return name_; }
    GLuint Id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    // The location of a uniform (-1 for one the program does not use, which GL then ignores).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

    // The line put before every source.
    static const char* VersionLine(bool openGlEs);

private:
    GLuint Compile(GLenum stage, const char* source, bool openGlEs, const char* defines) const;

    std::string name_;
    GLuint program_ = 0;
};

} // namespace Platform
