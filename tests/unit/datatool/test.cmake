# The data tool's checks of authored level sources.
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tools/datatool/cocomap.cpp)
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tools/datatool/thrustmap.cpp)
# The tile families and the world tiles' painter.
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tools/datatool/tilefamilies.cpp
               ${CMAKE_SOURCE_DIR}/tools/datatool/spriteart_world.cpp ${CMAKE_SOURCE_DIR}/tools/datatool/canvas.cpp)
