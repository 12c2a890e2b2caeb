/*
 * Builds a GL program from two kept sources and sets its uniforms. The constructor makes no GL
 * call, so reload must succeed before the program can draw. Call use before setMvp, since
 * glUniform calls act on the program in use.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// Returns 0, which GL gives to no shader, when the source does not compile.
GLuint compile(GLenum kind, const std::string& source)
{
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        logError("shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLProgram::GLProgram(std::string vertexSource, std::string fragmentSource)
    : m_vertexSource(std::move(vertexSource)), m_fragmentSource(std::move(fragmentSource))
{
}

GLProgram::~GLProgram()
{
    if (m_program)
        glDeleteProgram(m_program);
}

bool GLProgram::reload()
{
    // Cleared first, so that a failed build leaves 0; the old number means nothing on a new
    // context and is not deleted.
    m_program = 0;
    GLuint vs = compile(GL_VERTEX_SHADER, m_vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, m_fragmentSource);
    if (!vs || !fs)
        return false;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Slots bound by name take effect only at linking, so these calls must come before
    // glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    // GL keeps an attached shader until its program is deleted, so the names can be given up here.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logError("shader program does not link");
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    m_mvpLocation = glGetUniformLocation(program, "u_mvp");
    m_textureLocation = glGetUniformLocation(program, "u_texture");
    return true;
}

void GLProgram::use() const
{
    glUseProgram(m_program);
    // The location is -1 when the linked program has no such active uniform. The sampler reads
    // unit 0, so the texture must be bound there.
    if (m_textureLocation >= 0)
        glUniform1i(m_textureLocation, 0);
}

void GLProgram::setMvp(const Mat4& mvp) const
{
    glUniformMatrix4fv(m_mvpLocation, 1, GL_FALSE, glm::value_ptr(mvp));
}

} // namespace engine
