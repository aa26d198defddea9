/*
 * Turns the JSON text of an armature file into ArmatureData objects and finds their movements by
 * name. parseFile checks the file-wide frame rate first, then walks the armatures and the
 * movements inside each, building into a local list that replaces the caller's list once
 * everything has passed. A rejected field goes through fail, which logs the reason and supplies
 * the false that parseFile returns, so one bad movement rejects the whole file.
 */
#include "engine/ArmatureData.h"

#include <rapidjson/document.h>

#include "engine/JsonRead.h"
#include "engine/Log.h"

namespace engine {
namespace {
const char* kTag = "armature";
constexpr double kDefaultFrameRate = 60.0;
// Above this a rate is a broken file, not an animation: it would only overflow the frame
// counts computed from it.
constexpr double kMaxFrameRate = 1000.0;

bool fail(const std::string& source, const std::string& why) {
    log::warn(kTag, "cannot load armature file " + source + ": " + why);
    return false;
}
}  // namespace

const ArmatureData::Movement* ArmatureData::getMovement(const std::string& movementName) const {
    // Searches in file order, so the first of two movements with the same name wins. The result
    // points into _movements and must not outlive this object.
    for (const auto& m : _movements)
        if (m.name == movementName) return &m;
    return nullptr;
}

bool ArmatureData::parseFile(const std::string& json, const std::string& source,
                             std::vector<std::shared_ptr<ArmatureData>>& out) {
    using jsonread::Got;
    rapidjson::Document doc;
    std::string why;
    if (!jsonread::parseObject(json, doc, why)) return fail(source, why);
    double rate = kDefaultFrameRate;
    // The range test is negated as a whole so that NaN is refused too: both comparisons are false
    // for it. A rate of 1000 passes, 0 and 1000.5 do not.
    if (jsonread::getNumber(doc, "frameRate", rate) == Got::Wrong || !(rate > 0 && rate <= kMaxFrameRate))
        return fail(source, "\"frameRate\" must be a number above 0 and at most 1000");
    const rapidjson::Value* armatures = jsonread::getArray(doc, "armatures");
    if (!armatures) return fail(source, "no \"armatures\" array");

    std::vector<std::shared_ptr<ArmatureData>> parsed;
    for (const auto& av : armatures->GetArray()) {
        auto arm = std::make_shared<ArmatureData>();
        arm->_frameRate = static_cast<float>(rate);
        if (!av.IsObject() || jsonread::getString(av, "name", arm->_name) != Got::Ok || arm->_name.empty())
            return fail(source, "an armature without a name");
        double w = 0, h = 0;
        if (jsonread::getNumber(av, "width", w) == Got::Wrong || jsonread::getNumber(av, "height", h) == Got::Wrong)
            return fail(source, "armature \"" + arm->_name + "\": \"width\" and \"height\" must be numbers");
        arm->_size = Size(static_cast<float>(w), static_cast<float>(h));
        const rapidjson::Value* movements = jsonread::getArray(av, "movements");
        if (!movements) return fail(source, "armature \"" + arm->_name + "\" has no \"movements\" array");
        for (const auto& mv : movements->GetArray()) {
            Movement m;
            if (!mv.IsObject() || jsonread::getString(mv, "name", m.name) != Got::Ok || m.name.empty())
                return fail(source, "armature \"" + arm->_name + "\": a movement without a name");
            // "frames" is required, since anything but Ok fails. "loop" and "durationTo" below are
            // refused only when Wrong.
            if (jsonread::getCount(mv, "frames", m.frames) != Got::Ok)
                return fail(source, "movement \"" + m.name + "\": \"frames\" must be a whole number");
            if (jsonread::getBool(mv, "loop", m.loop) == Got::Wrong)
                return fail(source, "movement \"" + m.name + "\": \"loop\" must be true or false");
            unsigned tween = 0;
            if (jsonread::getCount(mv, "durationTo", tween) == Got::Wrong)
                return fail(source, "movement \"" + m.name + "\": \"durationTo\" must be a whole number");
            m.durationTo = static_cast<int>(tween);
            arm->_movements.push_back(std::move(m));
        }
        parsed.push_back(std::move(arm));
    }
    // The one write to out, past the last failure return. It replaces what the list held and does
    // not append.
    out = std::move(parsed);
    return true;
}

}  // namespace engine
