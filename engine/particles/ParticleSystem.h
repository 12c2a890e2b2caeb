#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RefDictionary;
class Texture2D;

/// A gravity-mode system of textured quad particles. Particles are emitted at the node and then move in the world
/// on their own (moving the node leaves them behind). A particle whose life comes out at 0 or less is never shown. It
/// runs from its entry to its exit like any node, and all its quads go out in one draw.
class ParticleSystem : public Node
{
public:
    static constexpr float kDurationInfinity = -1;

    /// An empty system of that many particles; set it up with the setters.
    ParticleSystem();
    ~ParticleSystem() override;
    static ParticleSystem* createWithTotalParticles(unsigned count);
    /// A system described by a property-list file; null (and one log line) when it is missing or damaged.
    static ParticleSystem* create(const std::string& plist);
    bool initWithTotalParticles(unsigned count);
    bool initWithDictionary(const RefDictionary& dict, const std::string& folder);

    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform) override;

    /// Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return m_active; }
    unsigned getParticleCount() const { return static_cast<unsigned>(m_particles.size()); }

    // Settings -------------------------------------------------------------------------------------------------
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setTotalParticles(unsigned count);
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    float getEmissionRate() const { return m_emissionRate; }
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }

    // The type argument cannot take parentheses.
    // NOLINTBEGIN(bugprone-macro-parentheses)
#define ENGINE_PARTICLE_SETTING(Type, Name, member)                                                                    \
    void set##Name(Type value)                                                                                         \
    {                                                                                                                  \
        member = value;                                                                                                \
    }                                                                                                                  \
    Type get##Name() const                                                                                             \
    {                                                                                                                  \
        return member;                                                                                                 \
    }
    // NOLINTEND(bugprone-macro-parentheses)
    ENGINE_PARTICLE_SETTING(float, Angle, m_angle)
    ENGINE_PARTICLE_SETTING(float, AngleVar, m_angleVar)
    ENGINE_PARTICLE_SETTING(float, Speed, m_speed)
    ENGINE_PARTICLE_SETTING(float, SpeedVar, m_speedVar)
    ENGINE_PARTICLE_SETTING(const Vec2&, Gravity, m_gravity)
    ENGINE_PARTICLE_SETTING(float, RadialAccel, m_radialAccel)
    ENGINE_PARTICLE_SETTING(float, RadialAccelVar, m_radialAccelVar)
    ENGINE_PARTICLE_SETTING(float, TangentialAccel, m_tangentialAccel)
    ENGINE_PARTICLE_SETTING(float, TangentialAccelVar, m_tangentialAccelVar)
    ENGINE_PARTICLE_SETTING(float, Life, m_life)
    ENGINE_PARTICLE_SETTING(float, LifeVar, m_lifeVar)
    ENGINE_PARTICLE_SETTING(float, StartSize, m_startSize)
    ENGINE_PARTICLE_SETTING(float, StartSizeVar, m_startSizeVar)
    ENGINE_PARTICLE_SETTING(float, EndSize, m_endSize)
    ENGINE_PARTICLE_SETTING(float, EndSizeVar, m_endSizeVar)
    ENGINE_PARTICLE_SETTING(float, StartSpin, m_startSpin)
    ENGINE_PARTICLE_SETTING(float, StartSpinVar, m_startSpinVar)
    ENGINE_PARTICLE_SETTING(float, EndSpin, m_endSpin)
    ENGINE_PARTICLE_SETTING(float, EndSpinVar, m_endSpinVar)
    ENGINE_PARTICLE_SETTING(const Color4F&, StartColor, m_startColor)
    ENGINE_PARTICLE_SETTING(const Color4F&, StartColorVar, m_startColorVar)
    ENGINE_PARTICLE_SETTING(const Color4F&, EndColor, m_endColor)
    ENGINE_PARTICLE_SETTING(const Color4F&, EndColorVar, m_endColorVar)
    ENGINE_PARTICLE_SETTING(const Vec2&, PosVar, m_posVar)
#undef ENGINE_PARTICLE_SETTING

private:
    struct Particle
    {
        Vec2 origin{0, 0}; // where the emitter was in the world
        Vec2 pos{0, 0};    // from the origin
        Vec2 dir{0, 0};
        float radialAccel = 0, tangentialAccel = 0;
        float color[4] = {}, deltaColor[4] = {};
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    float random11();
    void emit();
    void advance(Particle& p, float dt);

    RefPtr<Texture2D> m_texture;
    BlendFunc m_blend;
    std::vector<Particle> m_particles;
    std::vector<QuadVertex> m_quads;
    unsigned m_total = 0;
    float m_emissionRate = 0, m_emitCounter = 0, m_elapsed = 0, m_duration = kDurationInfinity;
    bool m_active = true;
    std::uint32_t m_random = 0x9e3779b9u;
    float m_angle = 0, m_angleVar = 0, m_speed = 0, m_speedVar = 0;
    Vec2 m_gravity{0, 0}, m_posVar{0, 0};
    float m_radialAccel = 0, m_radialAccelVar = 0, m_tangentialAccel = 0, m_tangentialAccelVar = 0;
    float m_life = 1, m_lifeVar = 0;
    float m_startSize = 0, m_startSizeVar = 0, m_endSize = -1, m_endSizeVar = 0;
    float m_startSpin = 0, m_startSpinVar = 0, m_endSpin = 0, m_endSpinVar = 0;
    Color4F m_startColor, m_startColorVar{0, 0, 0, 0}, m_endColor, m_endColorVar{0, 0, 0, 0};
};

} // namespace engine
