// Whole-file resources shared by reference count. A file is known only by
// the CRC-32 of its normalised name (lower case, '/' separators); the name
// itself is never kept. Main thread only.
#pragma once
#include <map>

#include "source/os/common/types.h"

struct ResourceRecord {
  u32 nameHash;   // CRC-32 of the normalised name
  u32 refCount;   // outstanding Resource_Get results
  void* data;     // the file's bytes, exactly size long, no terminator
  u32 size;       // file length in bytes
  void* userData; // one pointer a user layer may attach (the texture layer does)
};

// Every loaded file by name hash.
extern std::map<u32, ResourceRecord*> g_ResourceMap;

enum { RESOURCE_NAME_BUFFER_SIZE = 512 };

// Copies source to destination with A-Z lowered and '\' turned into '/'.
// Returns -1 without writing when destination is not source and
// destinationSize is not greater than the source's length; 0 otherwise.
i32 Resource_NormalizePath(char* destination, u32 destinationSize, const char* source);

// Finds or loads a file; NULL when it does not open (nothing is recorded,
// so a later call tries the disk again) or the name is too long.
ResourceRecord* Resource_GetAligned(const char* name, u32 alignment);
ResourceRecord* Resource_Get(const char* name);  // alignment 4

// Drops one reference: 1 when this freed the resource, 0 when references
// remain or record is NULL. The user slot is not looked at.
i32 Resource_Release(ResourceRecord* record);

void* Resource_GetData(const ResourceRecord* record);
u32 Resource_GetSize(const ResourceRecord* record);
void* Resource_GetUserData(const ResourceRecord* record);
i32 Resource_SetUserData(ResourceRecord* record, void* userData);

// The hash under which a name is (or would be) recorded; used by the data
// tool to check that no two shipped names collide. Returns -1 for a name
// that is too long, 0 otherwise.
i32 Resource_HashName(const char* name, u32* outHash);
