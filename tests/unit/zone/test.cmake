# The tile tests watch what the tile code spawns, whichever module owns the
# objects (the name is Object_Spawn(i32, float, float, float, float) as linked).
target_link_options(${target} PRIVATE -Wl,--wrap=_Z12Object_Spawniffff)
