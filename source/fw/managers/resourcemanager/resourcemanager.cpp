/*
 * Loads whole files once and shares them by reference count. A lookup normalises the name into
 * s_ResourceName and hashes it; a hit in g_ResourceMap adds a reference, a miss reads the file and
 * records it. Resource_Release frees the bytes and the record with the last reference but leaves
 * userData alone, so whoever attached it must free it.
 */
#include "source/fw/managers/resourcemanager/resourcemanager.h"

#include <cstdio>
#include <cstring>

#include "source/os/common/crc32.h"
#include "source/os/common/memory.h"
#include "source/os/linux/file.h"

std::map<u32, ResourceRecord*> g_ResourceMap;

// The normalised form of the name being looked up.
static char s_ResourceName[RESOURCE_NAME_BUFFER_SIZE];

i32 Resource_NormalizePath(char* destination, u32 destinationSize, const char* source) {
  // In-place use skips the size test because the length never changes. A 512-byte buffer takes
  // names of up to 511 characters.
  if (destination != source && destinationSize <= strlen(source)) return -1;
  size_t i = 0;
  for (;; ++i) {
    char c = source[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    else if (c == '\\') c = '/';
    destination[i] = c;
    if (c == 0) break;
  }
  return 0;
}

i32 Resource_HashName(const char* name, u32* outHash) {
  if (!name || Resource_NormalizePath(s_ResourceName, sizeof s_ResourceName, name) != 0) return -1;
  *outHash = Crc32_Compute(s_ResourceName, static_cast<u32>(strlen(s_ResourceName)));
  return 0;
}

ResourceRecord* Resource_GetAligned(const char* name, u32 alignment) {
  u32 hash = 0;
  if (Resource_HashName(name, &hash) != 0) return nullptr;

  // The alignment matters only for the first load; a later call gets the existing buffer whatever
  // it asks for.
  auto found = g_ResourceMap.find(hash);
  if (found != g_ResourceMap.end()) {
    found->second->refCount += 1;
    return found->second;
  }

  // Opens the normalised name that Resource_HashName left in the buffer, so on a case-sensitive
  // file system the file's path must be lower case.
  FileHandle* file = File_Open(s_ResourceName, "rb");
  if (!file) return nullptr;

  File_Seek(file, 0, SEEK_END);
  u32 size = File_Tell(file);
  File_Seek(file, 0, SEEK_SET);
  // An empty file still gets a buffer, so data is never NULL for a record.
  void* data = Memory_AllocAligned(size ? size : 1, alignment, g_DefaultHeap, __FILE__, __LINE__);
  ResourceRecord* record = data ? static_cast<ResourceRecord*>(MEMORY_ALLOC(sizeof(ResourceRecord))) : nullptr;
  // Reached when either allocation failed; data may already exist and must be freed.
  if (!record) {
    if (data) Memory_Free(data, g_DefaultHeap);
    File_Close(file);
    return nullptr;
  }
  if (size) File_Read(data, 1, size, file);
  File_Close(file);

  record->nameHash = hash;
  record->refCount = 1;
  record->data = data;
  record->size = size;
  record->userData = nullptr;
  // Recorded last, so a failed load leaves no entry behind.
  g_ResourceMap[hash] = record;
  return record;
}

ResourceRecord* Resource_Get(const char* name) { return Resource_GetAligned(name, 4); }

i32 Resource_Release(ResourceRecord* record) {
  if (!record) return 0;
  record->refCount -= 1;
  if (record->refCount > 0) return 0;
  Memory_Free(record->data, g_DefaultHeap);
  // The erase reads nameHash from the record, so it must come before the record is freed.
  g_ResourceMap.erase(record->nameHash);
  Memory_Free(record, g_DefaultHeap);
  return 1;
}

void* Resource_GetData(const ResourceRecord* record) { return record ? record->data : nullptr; }
u32 Resource_GetSize(const ResourceRecord* record) { return record ? record->size : 0; }
void* Resource_GetUserData(const ResourceRecord* record) { return record ? record->userData : nullptr; }
i32 Resource_SetUserData(ResourceRecord* record, void* userData) {
  if (record) record->userData = userData;
  return 1;
}
