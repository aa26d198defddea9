/*
 * Loads skeleton and atlas files into two lists and builds displays from the skeleton list. Both
 * loaders take the same path: look for the name among the data held, read the file, parse it, look
 * again under the parsed name, then append. Names therefore stay unique within a list, and the
 * lookups can stop at the first match. A display shares ownership of its skeleton data with the
 * factory, while the loaders and getters hand out borrowed pointers.
 */
#include "engine/SkeletonFactory.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {
const char* kTag = "skeleton";
// Created by the first getInstance call; there is no locking, so that call must not race with
// another.
SkeletonFactory* g_instance = nullptr;

// Reads a data file; empty text (with a log line) when it is missing or empty.
std::string readDataFile(const std::string& path, const char* what) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    std::string text = full.empty() ? std::string() : files->getStringFromFile(full);
    const std::string line = std::string("cannot load ") + what + " " + path + ": missing or empty file";
    // An unresolved path is reported as a missing asset, whereas a file that resolves but yields
    // no text gets a plain warning. Callers see empty text in both cases.
    if (full.empty()) {
        log::missingAsset(what, path, kTag, line);
    } else if (text.empty()) {
        log::warn(kTag, line);
    }
    return text;
}
}  // namespace

SkeletonFactory* SkeletonFactory::getInstance() {
    if (!g_instance) g_instance = new SkeletonFactory();
    return g_instance;
}

// Pointers from getInstance die here. Displays built earlier keep their skeleton data alive
// through their own shared_ptr.
void SkeletonFactory::resetForTests() {
    delete g_instance;
    g_instance = nullptr;
}

SkeletonData* SkeletonFactory::loadSkeletonData(const std::string& path, const std::string& dataName, float scale) {
    // A held name returns before the file is touched, so path and scale are ignored then: data
    // loaded at scale 1 and asked for again at 0.5 stays at 1.
    if (!dataName.empty())
        if (SkeletonData* held = getSkeletonData(dataName)) return held;
    std::string text = readDataFile(path, "skeleton");
    if (text.empty()) return nullptr;
    std::shared_ptr<SkeletonData> data = SkeletonData::parse(text, dataName, scale, path);
    if (!data) return nullptr;
    // A file that names itself may already be held under that name.
    if (SkeletonData* held = getSkeletonData(data->getName())) return held;
    _skeletons.push_back(data);
    return data.get();
}

TextureAtlasData* SkeletonFactory::loadTextureAtlasData(const std::string& path, const std::string& dataName,
                                                        float scale) {
    // As with skeletons, a known name wins over path and scale. Atlases have their own list, so an
    // atlas and a skeleton may share a name.
    if (!dataName.empty())
        if (TextureAtlasData* held = getTextureAtlasData(dataName)) return held;
    std::string text = readDataFile(path, "texture atlas");
    if (text.empty()) return nullptr;
    std::shared_ptr<TextureAtlasData> atlas = TextureAtlasData::parse(text, dataName, scale, path);
    if (!atlas) return nullptr;
    if (TextureAtlasData* held = getTextureAtlasData(atlas->getName())) return held;
    _atlases.push_back(atlas);
    return atlas.get();
}

SkeletonData* SkeletonFactory::getSkeletonData(const std::string& dataName) const {
    for (const auto& d : _skeletons)
        if (d->getName() == dataName) return d.get();
    return nullptr;
}

TextureAtlasData* SkeletonFactory::getTextureAtlasData(const std::string& dataName) const {
    for (const auto& a : _atlases)
        if (a->getName() == dataName) return a.get();
    return nullptr;
}

std::vector<std::string> SkeletonFactory::getArmatureNames(const std::string& dataName) const {
    SkeletonData* data = getSkeletonData(dataName);
    return data ? data->getArmatureNames() : std::vector<std::string>();
}

SkeletonDisplay* SkeletonFactory::buildArmatureDisplay(const std::string& armatureName, const std::string& dataName,
                                                       const std::string& /*skinName*/,
                                                       const std::string& /*atlasName*/) {
    for (const auto& d : _skeletons) {
        if (!dataName.empty() && d->getName() != dataName) continue;
        // The first data with the armature decides the result. If create returns null here, later
        // data are not tried and no missing-asset line is logged.
        if (d->findArmature(armatureName)) return SkeletonDisplay::create(d, armatureName);
    }
    log::missingAsset("armature", armatureName, kTag, "no loaded skeleton has the armature \"" + armatureName + "\"");
    return nullptr;
}

}  // namespace engine
