/*
 * XORs the input with a keystream: the key first shuffles a 256-byte permutation, which is then
 * stepped once per byte. That state lives on the stack, so each call restarts the keystream and a
 * message split over two calls does not continue.
 */
#include "source/os/common/rc4.h"

i32 Rc4_Crypt(const void* source, void* destination, u32 length, const void* key, u32 keyLength) {
  if (length == 0) return 0;
  if (!source || !destination || !key || keyLength == 0) return -1;
  const u8* k = static_cast<const u8*>(key);
  u8 s[256];
  for (u32 i = 0; i < 256; ++i) s[i] = static_cast<u8>(i);
  u8 j = 0;
  for (u32 i = 0; i < 256; ++i) {
    // The cast wraps j modulo 256, so it stays a valid index.
    j = static_cast<u8>(j + s[i] + k[i % keyLength]);
    u8 t = s[i]; s[i] = s[j]; s[j] = t;
  }
  const u8* in = static_cast<const u8*>(source);
  u8* out = static_cast<u8*>(destination);
  u8 a = 0, b = 0;
  for (u32 n = 0; n < length; ++n) {
    a = static_cast<u8>(a + 1);
    b = static_cast<u8>(b + s[a]);
    u8 t = s[a]; s[a] = s[b]; s[b] = t;
    out[n] = in[n] ^ s[static_cast<u8>(s[a] + s[b])];
  }
  return 0;
}

i32 Rc4_Apply(const void* source, void* destination, u32 length, const void* key, u32 keyLength) {
  return Rc4_Crypt(source, destination, length, key, keyLength);
}
