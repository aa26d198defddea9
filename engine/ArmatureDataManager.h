#pragma once
// Holds the frame armatures of every ".ExportJson" file added, by armature name. Adding a file
// a second time changes nothing.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    // Tests only: forgets every file and armature.
    static void resetForTests();

    // path is looked up through FileUtils. A missing or malformed file adds nothing (a log
    // line says why) and may be tried again later.
    void addArmatureFileInfo(const std::string& path);

    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& armatureName) const;

private:
    std::set<std::string> _loadedFiles;
    std::map<std::string, std::shared_ptr<const ArmatureData>> _armatures;
};

}  // namespace engine
