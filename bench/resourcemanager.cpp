// A request for a file that is already loaded is one map lookup by hash
// (plus normalising and hashing the name); a texture file's chunks are found
// by walking its headers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "source/fw/managers/rendermanager/texturefile.h"
#include "source/fw/managers/resourcemanager/resourcemanager.h"

static void BM_ResourceGetShared(benchmark::State& state) {
  const std::string path = "/tmp/quelt_bench_resource.bin";
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) {
    state.SkipWithError("cannot write the scratch file");
    return;
  }
  fputs("sample", f);
  fclose(f);
  ResourceRecord* record = Resource_Get(path.c_str());
  for (auto _ : state) {
    ResourceRecord* again = Resource_Get("/TMP/QUELT_BENCH_RESOURCE.BIN");
    benchmark::DoNotOptimize(again);
    Resource_Release(again);
  }
  Resource_Release(record);
  remove(path.c_str());
}
BENCHMARK(BM_ResourceGetShared);

static void BM_TextureFileParse(benchmark::State& state) {
  std::vector<u8> pixels(1024 * 1024 * 4);
  std::vector<u8> file(TextureFile_Size(static_cast<u32>(pixels.size())));
  TextureFile_Write({1024, 1024, 0, TEXTURE_FORMAT_RGBA8}, pixels.data(), static_cast<u32>(pixels.size()),
                    file.data(), static_cast<u32>(file.size()));
  for (auto _ : state) {
    TextureHeader header;
    const u8* data = nullptr;
    benchmark::DoNotOptimize(
        TextureFile_Parse(file.data(), static_cast<u32>(file.size()), &header, &data, nullptr));
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_TextureFileParse);

BENCHMARK_MAIN();
