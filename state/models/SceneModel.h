#pragma once
// One stage layout of the play scene. The lists are read directly by the play scene.
#include "engine/Ref.h"
#include "engine/Types.h"
#include "state/models/RecordField.h"

#include <string>
#include <vector>

class SceneModel : public engine::Ref {
public:
    SceneModel() = default;
    ~SceneModel() override = default;

    RHYTHM_RECORD_FIELD(int, Index, 0)

    // backdrop, then the overlay in front of it
    std::vector<std::string> StagePictures;

    // "home/BF" and "home/GF" stand for the skins in use
    std::vector<std::string> CharacterPaths;

    std::vector<float> CharacterScales;

    std::vector<engine::Vec2> CharacterPositions;

    // camera offset from the window centre, per character
    std::vector<engine::Vec2> CameraPoints;

    // creation order; later characters draw over earlier ones
    std::vector<int> CharacterOrder;

    // read but unused
    std::vector<std::string> Reserved;
};
