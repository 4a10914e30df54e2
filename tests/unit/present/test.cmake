# Draws with the render tests' helpers.
target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/unit/render/render_helpers.cpp)
