# A small program that the memory tests start under a low address-space
# limit, so that the default heap's arena cannot be taken.
add_executable(memory_init_probe ${CMAKE_SOURCE_DIR}/tests/unit/memory/init_probe.cc ${QUELT_NEW_OBJECT})
target_link_libraries(memory_init_probe PRIVATE quelt_core)
add_dependencies(${target} memory_init_probe)
target_compile_definitions(${target} PRIVATE MEMORY_INIT_PROBE="$<TARGET_FILE:memory_init_probe>")
