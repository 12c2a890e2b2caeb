/*
 * Ties a GL framebuffer to a texture and lists the live objects, so that reloadAll can rebuild
 * them on a new context. Textures must be rebuilt first, because reload attaches the texture's
 * current GL name.
 */
#include "engine/render/FrameBuffer.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<FrameBuffer*>& liveFrameBuffers()
{
    // Never destroyed: framebuffers owned by other statics leave it at exit.
    static auto* live = new std::vector<FrameBuffer*>();
    return *live;
}
} // namespace

FrameBuffer::FrameBuffer(Texture2D* texture) : m_texture(texture)
{
    liveFrameBuffers().push_back(this);
    reload();
}

FrameBuffer::~FrameBuffer()
{
    std::erase(liveFrameBuffers(), this);
    if (m_name)
        glDeleteFramebuffers(1, &m_name);
}

void FrameBuffer::reload()
{
    // Forgotten, not deleted: on a new context the old number may already belong to another
    // framebuffer.
    m_name = 0;
    if (!m_texture || !Director::instance().isDrawingEnabled())
        return;
    // The binding is put back at the end, so a framebuffer made in the middle of drawing does not
    // redirect what follows.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m_name);
    glBindFramebuffer(GL_FRAMEBUFFER, m_name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getName(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        logError("render target %dx%d: incomplete framebuffer", m_texture->getPixelsWide(), m_texture->getPixelsHigh());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void FrameBuffer::reloadAll()
{
    for (FrameBuffer* fb : liveFrameBuffers())
        fb->reload();
}

} // namespace engine
