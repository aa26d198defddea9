/*
 * Checks that particle systems are read from property-list files, emit for the duration given
 * there, and are refused when the file is missing or malformed. The first test goes through
 * ParticleSystem::create and then runs the emitter on the fixture's scene frame by frame. The
 * second feeds text straight to ParticleData::parse, where failure means a false result, a logged
 * reason and an unchanged output.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ParticleData.h"
#include "engine/ParticleSystem.h"
#include "tests/engine/StageWorld.h"

using namespace engine;

namespace {

class ParticleSystemTest : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/engine");
    }
};

TEST_F(ParticleSystemTest, ReadsTheFileAndStopsEmittingAfterItsDuration) {
    ParticleSystem* burst = ParticleSystem::create("particle/burst.plist");
    ASSERT_NE(burst, nullptr);
    const ParticleData& data = burst->getData();
    EXPECT_EQ(data.totalParticles, 60);
    EXPECT_FLOAT_EQ(data.duration, 0.5f);
    EXPECT_EQ(data.emitterMode, ParticleData::EmitterMode::GRAVITY);
    EXPECT_FLOAT_EQ(data.life, 1.5f);
    EXPECT_FLOAT_EQ(data.gravity.y, -300.0f);
    EXPECT_FLOAT_EQ(data.startSize, 32.0f);
    EXPECT_EQ(data.startColor, Color4F(1, 0, 0, 1));
    // The rate is derived, not read: 60 particles over a life of 1.5 s make 40 a second.
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 40.0f);
    EXPECT_EQ(burst->getTextureFile(), "particle/spark.png") << "relative to the file's folder";

    burst->setScale(1.5f);
    burst->setPosition(Vec2(40, 50));
    scene->addChild(burst, 10);
    EXPECT_TRUE(burst->isActive());
    // At 60 frames a second, 29 frames are just under the 0.5 s duration and the 30th reaches it.
    advanceFrames(29);
    EXPECT_TRUE(burst->isActive());
    advanceFrames(1);
    EXPECT_FALSE(burst->isActive()) << "0.5 s of emitting";
    EXPECT_EQ(burst->getParent(), scene) << "a stopped emitter stays where it was put";
    EXPECT_EQ(burst->getScaleX(), 1.5f);
    EXPECT_NE(burst->describe().find("stopped"), std::string::npos);

    ParticleSystem* forever = ParticleSystem::create("particle/forever.plist");
    ASSERT_NE(forever, nullptr);
    scene->addChild(forever);
    // Far longer than the burst lasted, to show that this file's emitter has no end.
    advanceSeconds(60);
    EXPECT_TRUE(forever->isActive());
    EXPECT_EQ(forever->getData().emitterMode, ParticleData::EmitterMode::RADIUS);
}

TEST_F(ParticleSystemTest, MissingAndBrokenFilesGiveNoSystem) {
    EXPECT_EQ(ParticleSystem::create("particle/none.plist"), nullptr);
    EXPECT_TRUE(logContains("particle file not found: particle/none.plist"));
    EXPECT_EQ(ParticleSystem::create(""), nullptr);

    struct Case {
        const char* text;
        const char* why;
    };
    // Each row pairs a text with a fragment its log message must contain. The rows go from text
    // that is no dictionary at all, through a missing, non-numeric, negative or overflowing
    // maxParticles, to a bad field after a valid count.
    const Case cases[] = {
        {"", "not a property list"},
        {"<plist><dict><key>maxParticles</key>", "not a property list"},
        {"<plist><array/></plist>", "not a property list"},
        {"<plist><dict><key>duration</key><real>1</real></dict></plist>", "maxParticles"},
        {"<plist><dict><key>maxParticles</key><string>many</string></dict></plist>", "maxParticles"},
        {"<plist><dict><key>maxParticles</key><integer>-4</integer></dict></plist>", "outside"},
        {"<plist><dict><key>maxParticles</key><integer>9e99</integer></dict></plist>", "maxParticles"},
        {"<plist><dict><key>maxParticles</key><integer>5</integer><key>speed</key><real>fast</real></dict></plist>",
         "\"speed\" must be a number"},
        {"<plist><dict><key>maxParticles</key><integer>5</integer><key>emitterType</key><real>7</real></dict></plist>",
         "emitterType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParticleData data;
        // A marker that appears in none of the rows. In the last two rows maxParticles is a valid
        // 5, so a parser that wrote fields as it went would leave 5 here.
        data.totalParticles = 77;
        EXPECT_FALSE(ParticleData::parse(c.text, "x.plist", "", data));
        EXPECT_EQ(data.totalParticles, 77) << "left untouched";
        EXPECT_TRUE(logContains(c.why));
    }
}

}  // namespace
