# The zone builder lives in the data tool; its parser and code table are
# linked in directly.
target_sources(${target} PRIVATE
  ${CMAKE_SOURCE_DIR}/tools/datatool/zonebuild.cpp
  ${CMAKE_SOURCE_DIR}/tools/datatool/zone_codes.cpp
  ${CMAKE_SOURCE_DIR}/tools/datatool/zone_objects.cpp)
# The validator and the design table.
target_sources(${target} PRIVATE
  ${CMAKE_SOURCE_DIR}/tools/datatool/zonecheck.cpp
  ${CMAKE_SOURCE_DIR}/tools/datatool/zonedesign.cpp)
