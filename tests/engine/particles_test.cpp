// Gravity-mode quad particles: from a property list, a life of zero shows nothing, a finite system ends.

#include "EngineFixture.h"
#include "tests/support/Driver.h"

#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

// Builds a complete property list around the values a test varies. The extra text goes in as raw
// markup just before the picture's name, so it must be whole key and value pairs.
std::string emitter(float life, float lifeVariance, int maxParticles = 50, float duration = -1,
                    const std::string& extra = "")
{
    // Numbers are all written as reals, so a count of 50 becomes "50.000000" and the loader has to
    // accept that for whole values too.
    auto real = [](const char* key, float v) {
        return std::string("<key>") + key + "</key><real>" + std::to_string(v) + "</real>";
    };
    return "<plist version=\"1.0\"><dict>" + real("maxParticles", static_cast<float>(maxParticles)) +
           real("duration", duration) + real("angle", 90) + real("angleVariance", 0) + real("speed", 100) +
           real("speedVariance", 0) + real("gravityx", 0) + real("gravityy", 0) + real("particleLifespan", life) +
           real("particleLifespanVariance", lifeVariance) + real("startParticleSize", 8) +
           real("finishParticleSize", 8) + real("startColorRed", 1) + real("startColorGreen", 1) +
           real("startColorBlue", 1) + real("startColorAlpha", 1) + real("finishColorRed", 1) +
           real("finishColorGreen", 1) + real("finishColorBlue", 1) + real("finishColorAlpha", 1) +
           real("emitterType", 0) + real("blendFuncSource", 1) + real("blendFuncDestination", 771) + extra +
           "<key>textureFileName</key><string>spark.png</string></dict></plist>";
}

} // namespace

// With 50 particles at most and a life of one second without variance, half a second gives about
// 25, none of them dead yet. The tolerance of 2 leaves room for how the time is cut into frames.
TEST(Particles, EmitFromAPropertyListMoveAndDrawInOneCall)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    res.picture("spark.png", 8, 8, {255, 255, 255, 255});
    res.file("fountain.plist", emitter(1.0f, 0, 50, -1,
                                       "<key>startColorVarianceBlue</key><real>0.25</real>"
                                       "<key>finishColorVarianceAlpha</key><real>0.5</real>"));
    ParticleSystem* system = ParticleSystem::create("fountain.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50); // max over life
    EXPECT_FLOAT_EQ(system->getStartColorVar().b, 0.25f);
    EXPECT_FLOAT_EQ(system->getEndColorVar().a, 0.5f);
    system->setPosition(160, 100);
    Scene* scene = Scene::create();
    scene->addChild(system);
    d.run(scene);
    d.step(0.5f);
    EXPECT_NEAR(system->getParticleCount(), 25, 2);
    // Some 25 particles in a single call shows that they are drawn as one batch.
    EXPECT_EQ(Director::instance().getDrawCalls(), 1u);
    // The first sparks have risen about 50 points above the emitter at 100 points a second.
    const Color4B spark = enginetest::pixelAtPoint({160, 145});
    // Sparks leave 50 times a second at 100 points a second, so they are 2 points apart and 8
    // wide, and the trail has no gaps at 45 points up. Blue is not checked because its start value
    // varies.
    EXPECT_GE(spark.r, 250);
    EXPECT_GE(spark.g, 250);
}

// The burst emits for 0.2 seconds and each particle lives 0.3, so the last is gone by about 0.5,
// well before the second check at 1.1. The dead system would emit too, but its longest life is
// -0.1.
TEST(Particles, ALifeOfZeroOrLessIsNeverShownAndAFiniteSystemEnds)
{
    testsupport::Driver d;
    enginetest::ResourceFolder res;
    res.picture("spark.png", 8, 8, {255, 255, 255, 255});
    res.file("dead.plist", emitter(-0.5f, 0.4f)); // every life comes out between -0.9 and -0.1
    res.file("burst.plist", emitter(0.3f, 0, 20, 0.2f));
    Scene* scene = Scene::create();
    ParticleSystem* dead = ParticleSystem::create("dead.plist");
    ParticleSystem* burst = ParticleSystem::create("burst.plist");
    ASSERT_TRUE(dead && burst);
    scene->addChild(dead);
    scene->addChild(burst);
    d.run(scene);
    d.step(0.1f);
    EXPECT_EQ(dead->getParticleCount(), 0u);
    EXPECT_GT(burst->getParticleCount(), 0u);
    d.step(1.0f);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParticleCount(), 0u);

    res.file("broken.plist", "<plist><dict><key>maxParticles</key><real>10</real></dict></plist>");
    // This list is complete, picture included, so the maximum of 0 is the only reason left to
    // refuse it.
    res.file("zero.plist", emitter(1, 0, 0));
    EXPECT_EQ(ParticleSystem::create("broken.plist"), nullptr); // no picture
    EXPECT_EQ(ParticleSystem::create("zero.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
}
