/*
 * Turns the text of a particle property list into a ParticleData. parse() fills a local record,
 * checks it and copies it to the caller's only at the very end, so a failed load leaves the output
 * untouched. "maxParticles" is required; the other numbers are optional and keep the record's
 * defaults. Every refusal goes through fail(), which logs the source with the reason.
 */
#include "engine/ParticleData.h"

#include <tinyxml2.h>

#include "engine/Log.h"
#include "engine/PropertyList.h"

namespace engine {
namespace {

const char* kTag = "particle";

// Emitters above this count are refused: a renderer would allocate them all at once.
constexpr double kMaxParticlesLimit = 100000;

// The result is false in every case, so parse() can log and return in one statement.
bool fail(const std::string& source, const std::string& why) {
    log::warn(kTag, "cannot load particle file " + source + ": " + why);
    return false;
}

// A number under key: absent keeps the default; present but not a number is an error.
bool readNumber(const tinyxml2::XMLElement* dict, const char* key, float& out, std::string& why) {
    const tinyxml2::XMLElement* e = plist::dictValue(dict, key);
    // An absent key counts as success and leaves both `out` and `why` alone; `why` is written only
    // on failure.
    if (!e) return true;
    double value = 0;
    if (!plist::numberValue(e, value)) {
        why = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

}  // namespace

bool ParticleData::parse(const std::string& text, const std::string& source, const std::string& folder,
                         ParticleData& out) {
    // The document owns the elements that `top` and the lookups below point into, so it has to
    // live until the last value is read.
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* top = plist::parseTopDict(text, doc);
    if (!top) return fail(source, "not a property list");

    double count = 0;
    if (!plist::numberValue(plist::dictValue(top, "maxParticles"), count))
        return fail(source, "no \"maxParticles\" number");
    // Checked while still a double, because converting a value too large for int is undefined.
    // Both ends are accepted: 0 and 100000 pass, -1 and 100001 are refused.
    if (count < 0 || count > kMaxParticlesLimit)
        return fail(source, "\"maxParticles\" outside 0.." + std::to_string(static_cast<int>(kMaxParticlesLimit)));

    ParticleData data;
    // The cast drops any fraction: 12.9 becomes 12.
    data.totalParticles = static_cast<int>(count);
    // Read as a float because readNumber() fills floats. The starting 0 makes a file without
    // "emitterType" a gravity emitter.
    float mode = 0;
    std::string why;
    // The && chain stops at the first bad value, so `why` names that key and later keys are not
    // read.
    const bool read = readNumber(top, "duration", data.duration, why) &&
                      readNumber(top, "emitterType", mode, why) &&
                      readNumber(top, "particleLifespan", data.life, why) &&
                      readNumber(top, "particleLifespanVariance", data.lifeVariance, why) &&
                      readNumber(top, "angle", data.angle, why) &&
                      readNumber(top, "angleVariance", data.angleVariance, why) &&
                      readNumber(top, "speed", data.speed, why) &&
                      readNumber(top, "speedVariance", data.speedVariance, why) &&
                      readNumber(top, "gravityx", data.gravity.x, why) &&
                      readNumber(top, "gravityy", data.gravity.y, why) &&
                      readNumber(top, "sourcePositionVariancex", data.sourcePositionVariance.x, why) &&
                      readNumber(top, "sourcePositionVariancey", data.sourcePositionVariance.y, why) &&
                      readNumber(top, "startParticleSize", data.startSize, why) &&
                      readNumber(top, "finishParticleSize", data.endSize, why) &&
                      readNumber(top, "startColorRed", data.startColor.r, why) &&
                      readNumber(top, "startColorGreen", data.startColor.g, why) &&
                      readNumber(top, "startColorBlue", data.startColor.b, why) &&
                      readNumber(top, "startColorAlpha", data.startColor.a, why) &&
                      readNumber(top, "finishColorRed", data.endColor.r, why) &&
                      readNumber(top, "finishColorGreen", data.endColor.g, why) &&
                      readNumber(top, "finishColorBlue", data.endColor.b, why) &&
                      readNumber(top, "finishColorAlpha", data.endColor.a, why);
    if (!read) return fail(source, why);
    // Exact comparison works here because a float holds 0 and 1 exactly; 0.5 is refused, not
    // rounded.
    if (mode != 0 && mode != 1) return fail(source, "\"emitterType\" must be 0 or 1");
    data.emitterMode = mode == 1 ? EmitterMode::RADIUS : EmitterMode::GRAVITY;
    // Any negative duration means "for ever", as -1 does.
    if (data.duration < 0) data.duration = kDurationInfinity;
    // A negative lifespan is raised to 0 and does not fail the load.
    if (data.life < 0) data.life = 0;

    const std::string picture = plist::stringValue(plist::dictValue(top, "textureFileName"));
    // Plain joining, so `folder` must bring its own trailing slash: "fx/" and "star.png" give
    // "fx/star.png". A name starting with "/" is used as it stands, and an empty one leaves
    // textureFile at its default.
    if (!picture.empty()) data.textureFile = picture[0] == '/' ? picture : folder + picture;
    out = data;
    return true;
}

}  // namespace engine
