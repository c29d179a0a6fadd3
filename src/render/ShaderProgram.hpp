#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "engine/core/Math.hpp"
#include "render/GlHeaders.hpp"

namespace gb {

/// A linked vertex + fragment program with cached uniform locations and values. Needs a current
/// GL context; Set writes the program in use, so a program is used before it is set.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; on failure returns false with the compiler's log in `error`.
    bool Create(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(program); }
    GLuint Handle() const { return program; }

    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, const Vec2& v);
    void Set(const char* name, const Vec3& v);
    void Set(const char* name, const Vec4& v);
    void Set(const char* name, const Mat4& v);

private:
    /// A uniform's location and the value last given to it: a program keeps its uniforms' values
    /// while other programs are used, so a value set again unchanged is not sent.
    struct Uniform {
        GLint location = -1;
        int floats = 0;  // how many of `value` were set; 0 before the first set
        std::array<float, 16> value{};
    };
    /// The uniform named `name`, or nullptr when `v` is what it holds already.
    Uniform* Changed(const char* name, const float* v, int floats);

    GLuint program = 0;
    std::unordered_map<std::string, Uniform> uniforms;
};

}  // namespace gb
