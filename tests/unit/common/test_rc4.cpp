/*
 * Encrypts two short texts in place, compares the bytes as lower-case hex with known answers, then
 * applies the cipher again with the same key. RC4 XORs the data with a key stream, so the second
 * pass restores the text. A key length of 0 must return -1 and leave the buffer alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "source/os/common/rc4.h"

static std::string Hex(const u8* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) { s += digits[p[i] >> 4]; s += digits[p[i] & 15]; }
  return s;
}

TEST(Rc4, KnownAnswersInPlaceAndRoundTrip) {
  struct Case { const char* key; const char* plain; const char* cipher; } cases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
  };
  for (const Case& c : cases) {
    u8 buf[64];
    u32 n = static_cast<u32>(strlen(c.plain));
    memcpy(buf, c.plain, n);
    ASSERT_EQ(Rc4_Crypt(buf, buf, n, c.key, static_cast<u32>(strlen(c.key))), 0);
    EXPECT_EQ(Hex(buf, n), c.cipher);
    ASSERT_EQ(Rc4_Apply(buf, buf, n, c.key, static_cast<u32>(strlen(c.key))), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), c.plain);
  }
}

TEST(Rc4, EmptyKeyIsRefusedAndWritesNothing) {
  u8 buf[4] = {1, 2, 3, 4};
  EXPECT_EQ(Rc4_Crypt(buf, buf, 4, "k", 0), -1);
  EXPECT_EQ(buf[0], 1);
  EXPECT_EQ(buf[3], 4);
}
