# The data tool's checks of authored level sources.
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tools/datatool/cocomap.cpp)
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tools/datatool/thrustmap.cpp)
