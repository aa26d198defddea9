/*
 * Loads armature files on request and keeps their armatures in one map shared by the whole
 * program. A path is resolved, read and parsed, and only then is the file marked as loaded and its
 * armatures added under their names.
 */
#include "engine/ArmatureDataManager.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {
const char* kTag = "armature";
ArmatureDataManager* g_instance = nullptr;
}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!g_instance) g_instance = new ArmatureDataManager();
    return g_instance;
}

void ArmatureDataManager::resetForTests() {
    delete g_instance;
    g_instance = nullptr;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log::missingAsset("armature file", path, kTag, "cannot load armature file " + path + ": not found");
        return;
    }
    // The key is the resolved path, so two spellings that resolve to the same file load it once.
    if (_loadedFiles.count(full)) return;
    std::string text = files->getStringFromFile(full);
    if (text.empty()) {
        log::warn(kTag, "cannot load armature file " + path + ": empty file");
        return;
    }
    std::vector<std::shared_ptr<ArmatureData>> armatures;
    if (!ArmatureData::parseFile(text, path, armatures)) return;
    // Marked only after a successful parse; marking it earlier would turn a retry of a failed file
    // into a no-op.
    _loadedFiles.insert(full);
    for (auto& a : armatures) {
        // The first file to define a name keeps it: armatures already built refer to it.
        _armatures.emplace(a->getName(), std::move(a));
    }
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& armatureName) const {
    auto it = _armatures.find(armatureName);
    return it == _armatures.end() ? nullptr : it->second;
}

}  // namespace engine
