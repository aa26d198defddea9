/*
 * Builds skeleton data from JSON text: the frame rate, then each armature with its optional bounds
 * and animations. parse stops at the first malformed field it meets, logs the reason through fail
 * and returns null, so a caller gets complete data or none. Bounds are scaled as they are read,
 * while animation lengths stay in frames and become seconds only in SkeletonAnimation.
 */
#include "engine/SkeletonData.h"

#include <rapidjson/document.h>

#include "engine/JsonRead.h"
#include "engine/Log.h"

namespace engine {
namespace {
const char* kTag = "skeleton";
constexpr double kDefaultFrameRate = 24.0;
// Above this a rate is a broken file, not an animation: it would only overflow the frame
// counts computed from it.
constexpr double kMaxFrameRate = 1000.0;

bool fail(const std::string& source, const std::string& why) {
    log::warn(kTag, "cannot load skeleton " + source + ": " + why);
    return false;
}

bool readRect(const rapidjson::Value& v, float scale, Rect& out) {
    if (!v.IsObject()) return false;
    double x = 0, y = 0, w = 0, h = 0;
    using jsonread::Got;
    // Only Wrong fails here, so the zeros above stand in for members left out.
    if (jsonread::getNumber(v, "x", x) == Got::Wrong || jsonread::getNumber(v, "y", y) == Got::Wrong ||
        jsonread::getNumber(v, "width", w) == Got::Wrong || jsonread::getNumber(v, "height", h) == Got::Wrong)
        return false;
    // Written only once all four numbers have passed, so a failed read leaves out untouched. A
    // width of 200 at scale 0.5 becomes 100.
    out = Rect(static_cast<float>(x) * scale, static_cast<float>(y) * scale, static_cast<float>(w) * scale,
               static_cast<float>(h) * scale);
    return true;
}
}  // namespace

// Returns the first match, so a later animation with a duplicate name is never found; parse does
// not reject duplicates. The pointer refers into the animations vector and lasts only while that
// vector is unchanged.
const SkeletonData::Animation* SkeletonData::Armature::findAnimation(const std::string& animationName) const {
    for (const auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

// The result points into this object, so whoever keeps it must keep the data alive too, as
// SkeletonAnimation does with its shared pointer.
const SkeletonData::Armature* SkeletonData::findArmature(const std::string& armatureName) const {
    for (const auto& a : _armatures)
        if (a.name == armatureName) return &a;
    return nullptr;
}

std::vector<std::string> SkeletonData::getArmatureNames() const {
    std::vector<std::string> names;
    for (const auto& a : _armatures) names.push_back(a.name);
    return names;
}

std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& json, const std::string& dataName,
                                                  float scale, const std::string& source) {
    using jsonread::Got;
    rapidjson::Document doc;
    std::string why;
    auto data = std::make_shared<SkeletonData>();
    if (!jsonread::parseNamed(json, dataName, doc, data->_name, why)) {
        fail(source, why);
        return nullptr;
    }
    data->_scale = scale;
    double rate = kDefaultFrameRate;
    // Negating the accepted range also rejects NaN, which would pass a test for being too low or
    // too high. Without a rate in the file, the default of 24 stands.
    if (jsonread::getNumber(doc, "frameRate", rate) == Got::Wrong || !(rate > 0 && rate <= kMaxFrameRate)) {
        fail(source, "\"frameRate\" must be a number above 0 and at most 1000");
        return nullptr;
    }
    data->_frameRate = static_cast<float>(rate);

    const rapidjson::Value* armatures = jsonread::getArray(doc, "armatures");
    if (!armatures) {
        fail(source, "no \"armatures\" array");
        return nullptr;
    }
    for (const auto& av : armatures->GetArray()) {
        Armature arm;
        // The object test has to come first, because member lookups are only valid on a JSON
        // object.
        if (!av.IsObject() || jsonread::getString(av, "name", arm.name) != Got::Ok || arm.name.empty()) {
            fail(source, "an armature without a name");
            return nullptr;
        }
        auto bounds = av.FindMember("bounds");
        // Bounds may be left out, but a present value must be an object, so an explicit null fails
        // the load.
        if (bounds != av.MemberEnd() && !readRect(bounds->value, scale, arm.bounds)) {
            fail(source, "armature \"" + arm.name + "\" has malformed \"bounds\"");
            return nullptr;
        }
        auto anims = av.FindMember("animations");
        // An armature without this member is valid and simply has no animations.
        if (anims != av.MemberEnd()) {
            if (!anims->value.IsArray()) {
                fail(source, "armature \"" + arm.name + "\": \"animations\" is not an array");
                return nullptr;
            }
            for (const auto& nv : anims->value.GetArray()) {
                Animation anim;
                if (!nv.IsObject() || jsonread::getString(nv, "name", anim.name) != Got::Ok || anim.name.empty()) {
                    fail(source, "armature \"" + arm.name + "\": an animation without a name");
                    return nullptr;
                }
                // Anything but Ok fails, so the length is required, whereas playTimes below fails
                // only when Wrong.
                if (jsonread::getCount(nv, "duration", anim.frames) != Got::Ok) {
                    fail(source, "animation \"" + anim.name + "\": \"duration\" must be a whole number of frames");
                    return nullptr;
                }
                // One pass unless the file says otherwise; play uses this count when its caller
                // passes -1.
                unsigned times = 1;
                if (jsonread::getCount(nv, "playTimes", times) == Got::Wrong) {
                    fail(source, "animation \"" + anim.name + "\": \"playTimes\" must be a whole number");
                    return nullptr;
                }
                anim.playTimes = static_cast<int>(times);
                arm.animations.push_back(std::move(anim));
            }
        }
        // Moved last, because the error messages above still need arm.name.
        data->_armatures.push_back(std::move(arm));
    }
    return data;
}

}  // namespace engine
