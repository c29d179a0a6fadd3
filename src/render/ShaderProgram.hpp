#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Math.hpp"
#include "render/GlHeaders.hpp"

namespace gb {

/// A linked vertex + fragment program with cached uniform locations. Needs a current GL context.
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
    GLint Location(const char* name);

    GLuint program = 0;
    std::unordered_map<std::string, GLint> locations;
};

}  // namespace gb
