# The audio tests make their Ogg files with the data tool's encoder.
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tools/datatool/oggencode.cpp)
target_link_libraries(${target} PRIVATE PkgConfig::VORBISENC)
