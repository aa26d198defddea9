# RapidJSON as the target RapidJSON::RapidJSON, after find_package(RapidJSON CONFIG): its own
# CMake file (Debian's, of version 1.1) names its header folder but makes no target. Read by the
# project's build and by the installed package alike.
if(NOT TARGET RapidJSON::RapidJSON)
  add_library(RapidJSON::RapidJSON INTERFACE IMPORTED)
  set_target_properties(RapidJSON::RapidJSON PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RAPIDJSON_INCLUDE_DIRS}")
endif()
