#pragma once

#include "engine/math/Geometry.h"

#include <string>

namespace engine {

/// A linked GL ES 2.0 program with the engine's fixed attribute slots (position 0, texture coordinates 1,
/// colour 2) and its two uniforms (`u_mvp`, `u_texture`). It keeps its sources, so `reload()` on a new context
/// builds it again.
class GLProgram
{
public:
    enum Attribute : unsigned
    {
        kPosition = 0,
        kTexCoord = 1,
        kColor = 2,
    };

    GLProgram(std::string vertexSource, std::string fragmentSource);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    /// Compiles and links on the current context; false (and one log line) on failure.
    bool reload();
    void use() const;
    void setMvp(const Mat4& mvp) const;
    unsigned name() const { return m_program; }

private:
    std::string m_vertexSource;
    std::string m_fragmentSource;
    unsigned m_program = 0;
    int m_mvpLocation = -1;
    int m_textureLocation = -1;
};

} // namespace engine
