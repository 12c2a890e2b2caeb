/*
 * Builds one additive, never-ending particle effect, with the sizes and most of the motion taken
 * from the scale argument. It hands the result back unattached, or null when the particle system
 * cannot be made.
 */
#include "Classes/ui/ParticleUtil.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace ParticleUtil {

ParticleSystem* createStormParticle(StormType, float s)
{
    constexpr unsigned kParticles = 100;
    ParticleSystem* storm = ParticleSystem::createWithTotalParticles(kParticles);
    if (!storm)
        return nullptr;
    storm->setTexture(TextureCache::instance().addImage("particle_01.png"));
    storm->setEmissionRate(333.33f);
    storm->setDuration(ParticleSystem::kDurationInfinity);
    storm->setAngle(90);
    storm->setAngleVar(360);
    storm->setBlendFunc(BlendFunc::ADDITIVE);
    // The colour runs from gold to black. Under additive blending black adds no light, so sparks
    // fade out although their alpha stays 1.
    storm->setStartColor({0.76f, 0.65f, 0.07f, 1.0f});
    storm->setStartColorVar({0, 0, 0, 0});
    storm->setEndColor({0, 0, 0, 1.0f});
    storm->setEndColorVar({0, 0, 0, 0});
    // At s = 2 sparks shrink from about 50 to 40, while gravity and the two acceleration variances
    // keep their fixed values.
    storm->setStartSize(25 * s);
    storm->setStartSizeVar(0.7f * s);
    storm->setEndSize(20 * s);
    storm->setEndSizeVar(0);
    storm->setGravity({2, 10});
    storm->setRadialAccel(15 * s);
    storm->setRadialAccelVar(10);
    storm->setSpeed(10 * s);
    storm->setSpeedVar(0);
    storm->setTangentialAccel(120 * s);
    storm->setTangentialAccelVar(10);
    storm->setLife(0.2f);
    storm->setLifeVar(1.2f);
    storm->setStartSpin(0);
    storm->setStartSpinVar(0);
    storm->setEndSpin(0);
    storm->setEndSpinVar(0);
    storm->setPosVar({0, 0});
    return storm;
}

} // namespace ParticleUtil
