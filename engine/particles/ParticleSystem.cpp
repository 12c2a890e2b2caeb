/*
 * Simulates and draws the particles of one emitter. Each update() first emits what is due, then
 * ages, moves or removes every live particle; draw() turns the survivors into quads for a single
 * draw call. emit() settles all random choices at birth and stores changes as rates per second, so
 * advance() only adds them up. Later changes to the settings therefore affect new particles alone,
 * apart from gravity, which is read at each step.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;
namespace {
constexpr float kRadians = 3.14159265358979f / 180.0f;
/// An end size of -1 means "the start size".
constexpr float kStartSizeEqualToEnd = -1;
} // namespace

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned count)
{
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(count)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

// Leaves the emission rate as it is, 0 in a new system, so nothing appears until a rate is set.
bool ParticleSystem::initWithTotalParticles(unsigned count)
{
    if (!Node::init())
        return false;
    // emit() uses the anchor as the emission point, so this puts it at the node's centre.
    setAnchorPoint({0.5f, 0.5f});
    setTotalParticles(count);
    scheduleUpdate();
    return true;
}

// Lowering the count removes no live particle; emission just waits until enough have died.
void ParticleSystem::setTotalParticles(unsigned count)
{
    m_total = count;
    m_particles.reserve(count);
    // Four vertices a particle, reserved ahead so that drawing need not grow the buffer.
    m_quads.reserve(static_cast<std::size_t>(count) * 4);
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    m_texture.reset(texture);
}

void ParticleSystem::stopSystem()
{
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

// Returns a value from -1 to 1, used to scale the variances: a state of 0x80000000 gives 0. The
// state must never be 0, since the shifts would then yield 0 for ever.
float ParticleSystem::random11()
{
    // xorshift32: cheap, and the same sequence each run.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    return static_cast<float>(m_random) / 2147483648.0f - 1.0f;
}

void ParticleSystem::emit()
{
    Particle p;
    p.timeToLive = m_life + m_lifeVar * random11();
    // Also keeps a zero or negative life out of the divisions below.
    if (p.timeToLive <= 0)
        return; // never shown
    // The world position is taken once, at birth, which is why a moving node leaves its particles
    // behind.
    p.origin = convertToWorldSpace(getAnchorPointInPoints());
    p.pos = Vec2(m_posVar.x * random11(), m_posVar.y * random11());
    const float start[4] = {m_startColor.r, m_startColor.g, m_startColor.b, m_startColor.a};
    const float startVar[4] = {m_startColorVar.r, m_startColorVar.g, m_startColorVar.b, m_startColorVar.a};
    const float end[4] = {m_endColor.r, m_endColor.g, m_endColor.b, m_endColor.a};
    const float endVar[4] = {m_endColorVar.r, m_endColorVar.g, m_endColorVar.b, m_endColorVar.a};
    for (int c = 0; c < 4; ++c) {
        const float from = std::clamp(start[c] + startVar[c] * random11(), 0.0f, 1.0f);
        const float to = std::clamp(end[c] + endVar[c] * random11(), 0.0f, 1.0f);
        p.color[c] = from;
        // Change per second over the whole life: from 1 to 0 in 2 seconds is -0.5.
        p.deltaColor[c] = (to - from) / p.timeToLive;
    }
    p.size = std::max(0.0f, m_startSize + m_startSizeVar * random11());
    const float endSize =
        m_endSize == kStartSizeEqualToEnd ? p.size : std::max(0.0f, m_endSize + m_endSizeVar * random11());
    p.deltaSize = (endSize - p.size) / p.timeToLive;
    p.rotation = m_startSpin + m_startSpinVar * random11();
    p.deltaRotation = (m_endSpin + m_endSpinVar * random11() - p.rotation) / p.timeToLive;
    const float angle = (m_angle + m_angleVar * random11()) * kRadians;
    const float speed = m_speed + m_speedVar * random11();
    p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = m_radialAccel + m_radialAccelVar * random11();
    p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * random11();
    m_particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt)
{
    Vec2 radial(0, 0);
    // A particle exactly on its origin has no outward direction, and normalising a zero vector
    // would divide by zero.
    if (p.pos.x != 0 || p.pos.y != 0)
        radial = glm::normalize(p.pos);
    // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
    const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
    // Velocity changes before position, so this step's acceleration already counts in the move
    // below.
    p.dir += (radial * p.radialAccel + tangential + m_gravity) * dt;
    p.pos += p.dir * dt;
    for (int c = 0; c < 4; ++c)
        p.color[c] += p.deltaColor[c] * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt)
{
    // Elapsed time counts towards the duration only while the system is active with a positive
    // rate.
    if (m_active && m_emissionRate > 0) {
        const float rate = 1.0f / m_emissionRate;
        m_emitCounter += dt;
        // Unused time carries over to the next frame: at 50 a second the interval is 0.02, so a
        // frame of 0.05 emits two and keeps 0.01.
        while (m_particles.size() < m_total && m_emitCounter > rate) {
            emit();
            m_emitCounter -= rate;
        }
        // A full system saves up no time; otherwise a burst would follow as soon as places came
        // free.
        if (m_particles.size() >= m_total)
            m_emitCounter = 0;
        m_elapsed += dt;
        if (m_duration != kDurationInfinity && m_elapsed > m_duration)
            stopSystem();
    }
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
            continue;
        }
        // The last particle fills the gap, and the index stays put so that the moved one is aged
        // too. This is quick but does not keep the drawing order.
        p = m_particles.back();
        m_particles.pop_back();
    }
}

void ParticleSystem::draw(Renderer& renderer, const Mat4& transform)
{
    if (!m_texture || m_particles.empty())
        return;
    // The length of the transformed x axis. Only this scale is taken from the transform, as the
    // particles already hold world positions.
    const float worldScale = std::sqrt(transform[0].x * transform[0].x + transform[0].y * transform[0].y);
    const bool premultiply = m_blend.src == BlendFunc::PREMULTIPLIED.src;
    m_quads.clear();
    for (const Particle& p : m_particles) {
        const Vec2 centre = p.origin + p.pos;
        const float half = p.size * worldScale / 2;
        const float r = -p.rotation * kRadians, c = std::cos(r), s = std::sin(r);
        const float a = std::clamp(p.color[3], 0.0f, 1.0f);
        // With a source factor of ONE the colour must carry its alpha: red 1 at alpha 0.5 is
        // stored as 127, otherwise as 255.
        const float k = premultiply ? a : 1.0f;
        const auto channel = [&](float v) { return static_cast<std::uint8_t>(std::clamp(v * k, 0.0f, 1.0f) * 255); };
        const float xs[4] = {-half, half, -half, half}, ys[4] = {-half, -half, half, half};
        // v runs from 1 at the bottom corners to 0 at the top.
        const float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            QuadVertex v;
            v.x = centre.x + xs[i] * c - ys[i] * s;
            v.y = centre.y + xs[i] * s + ys[i] * c;
            v.u = us[i];
            v.v = vs[i];
            v.r = channel(p.color[0]);
            v.g = channel(p.color[1]);
            v.b = channel(p.color[2]);
            v.a = static_cast<std::uint8_t>(a * 255);
            m_quads.push_back(v);
        }
    }
    // The count is in quads, not vertices.
    renderer.drawQuads(m_texture.get(), m_blend, m_quads.data(), m_particles.size());
}

} // namespace engine
