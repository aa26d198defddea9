// A program outside the project: includes the installed headers of both libraries and links
// them, then uses one piece of each.
#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "kit/GCCsvHelper.h"
#include "kit/SSJSONObject.h"

int main() {
    SSJSONObject body;
    body.setString("name", "consumer");
    const std::string json = body.toJson();
    if (json != "{\"name\":\"consumer\"}") {
        std::fprintf(stderr, "unexpected body %s\n", json.c_str());
        return 1;
    }
    GCCsvHelper csv;
    if (csv.getRowLength() != 0) return 1;
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(1.0f / 60.0f);
    engine::log::info("consumer", "linked");
    return 0;
}
