/*
 * Builds a GL program from two source strings and sends uniforms to it by name, skipping values it
 * already holds. Create compiles both stages through Compile, links them and keeps only the
 * program handle. Each Set overload passes its value as floats to Changed, which looks the name up
 * in the uniform cache and returns the entry only when a GL call is needed. The glUniform calls
 * write to whichever program is in use, so Use has to come before Set.
 */
#include "render/ShaderProgram.hpp"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

namespace gb {
namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program) glDeleteProgram(program);
}

bool ShaderProgram::Create(const char* vertexSource, const char* fragmentSource, std::string& error) {
    // Locations and values belong to one linked program; entries kept from an earlier one would
    // send to wrong locations or hold back values the new program has never received.
    uniforms.clear();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Once attached, a shader is only marked for deletion here, and GL frees it together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program);
        // Zero keeps the destructor from deleting the same handle again.
        program = 0;
        return false;
    }
    return true;
}

ShaderProgram::Uniform* ShaderProgram::Changed(const char* name, const float* v, int floats) {
    auto it = uniforms.find(name);
    // The location is asked for once per name. A name the linker dropped gives -1, which is cached
    // too, and glUniform calls ignore that location.
    if (it == uniforms.end()) it = uniforms.emplace(name, Uniform{glGetUniformLocation(program, name)}).first;
    Uniform& u = it->second;
    // The count is compared first: a new entry has floats 0, so a first value of 0.0 is sent
    // although the stored array is already zero.
    if (u.floats == floats && std::equal(v, v + floats, u.value.begin())) return nullptr;
    std::copy(v, v + floats, u.value.begin());
    u.floats = floats;
    return &u;
}

void ShaderProgram::Set(const char* name, int v) {
    // Kept as its float value, which is exact for the small ints shaders take (units, counts).
    const float f = float(v);
    if (Uniform* u = Changed(name, &f, 1)) glUniform1i(u->location, v);
}
void ShaderProgram::Set(const char* name, float v) {
    if (Uniform* u = Changed(name, &v, 1)) glUniform1f(u->location, v);
}
void ShaderProgram::Set(const char* name, const Vec2& v) {
    if (Uniform* u = Changed(name, glm::value_ptr(v), 2)) glUniform2fv(u->location, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const Vec3& v) {
    if (Uniform* u = Changed(name, glm::value_ptr(v), 3)) glUniform3fv(u->location, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const Vec4& v) {
    if (Uniform* u = Changed(name, glm::value_ptr(v), 4)) glUniform4fv(u->location, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const Mat4& v) {
    // GL_FALSE means no transpose, as glm stores matrices column by column, the way GL reads them.
    if (Uniform* u = Changed(name, glm::value_ptr(v), 16)) glUniformMatrix4fv(u->location, 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace gb
