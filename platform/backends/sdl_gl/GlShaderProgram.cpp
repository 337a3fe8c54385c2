/*
 * Compiles a vertex and a fragment source, links them into one GL program and owns that program
 * until destruction. The constructor does the work: Compile puts the version line and the defines
 * before each source, and both shader objects are dropped after linking. A failed step turns into
 * an exception carrying the driver's log, which InfoLog fetches.
 */
#include "platform/backends/sdl_gl/GlShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace Platform {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null and is 0 when there is no log, so the buffer
    // holds at least one null and data() is a valid string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

} // namespace

const char* GlShaderProgram::VersionLine(bool openGlEs) {
    return openGlEs ? "#version 300 es\n" : "#version 330 core\n";
}

GlShaderProgram::GlShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource, bool openGlEs,
                                 const char* defines)
    : name_(std::move(name)) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, openGlEs, defines);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, openGlEs, defines);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the finished vertex shader
        // is released here.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // A shader deleted while attached lives on until it is detached; the linked program keeps its
    // own executable.
    glDetachShader(program_, vertex);
    glDetachShader(program_, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error("Shader program '" + name_ + "' does not link: " + log);
    }
}

GlShaderProgram::~GlShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

GLuint GlShaderProgram::Compile(GLenum stage, const char* source, bool openGlEs, const char* defines) const {
    const GLuint shader = glCreateShader(stage);
    // GL joins the parts without separators: the version line has to come first, and defines must
    // end in a newline. No lengths are passed, so each part must be null-terminated; defines may
    // be empty but not null.
    const char* parts[] = {VersionLine(openGlEs), defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("Shader program '" + name_ + "': the " +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

} // namespace Platform
