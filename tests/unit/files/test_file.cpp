/*
 * Exercises the file layer on real files in a temporary folder: reads with an offset, handles,
 * path joining, the user folder and whole-file writes. Most tests prepare files with the fixture's
 * plain stdio helpers and then call the layer, so a fault in the layer cannot hide in the
 * preparation. Environment variables, the current folder and the write fault are state of the
 * whole process. The fixture restores only the variables; the tests see to the other two.
 */
#include <climits>
#include <cstring>
#include <string>

#include "source/os/linux/file.h"
#include "tests/unit/files/temp_home.h"

using FileLayer = TempHome;

TEST_F(FileLayer, ReadAllHonoursOffsetAndCapacity) {
  std::string path = root_ + "/ten.bin";
  WriteText(path, "0123456789");
  // The capacity may be larger than the 32-byte buffer below because the file has only 10 bytes.
  // Keep the file shorter than the buffer when adding cases.
  struct Case { i32 offset; u32 capacity; const char* expect; } cases[] = {
      {0, 100, "0123456789"},
      {0, 4, "0123"},      // longer than the buffer: exactly the capacity
      {4, 3, "456"},       // a record in the middle
      {7, 100, "789"},     // the tail
      {10, 100, ""},       // at the end
      {50, 100, ""},       // past the end
      {-1, 100, ""},
      {0, 0, ""},
  };
  for (const Case& c : cases) {
    char buf[32];
    memset(buf, '#', sizeof buf);
    // A value the file cannot have, so the check on size shows that it was set even when nothing
    // was read.
    u32 size = 12345;
    u32 got = File_ReadAll(path.c_str(), buf, c.capacity, &size, c.offset);
    EXPECT_EQ(std::string(buf, got), c.expect) << c.offset << "/" << c.capacity;
    EXPECT_EQ(size, 10u) << "out size is the whole file's length";
    // At most 10 bytes are read, so buf[got] lies inside the buffer and still holds its fill.
    EXPECT_EQ(buf[got], '#') << "nothing written past what was read";
  }
}

TEST_F(FileLayer, MissingFileLeavesBufferAndSize) {
  char buf[4] = {'a', 'b', 'c', 'd'};
  u32 size = 77;
  std::string missing = root_ + "/nope.bin";
  EXPECT_EQ(File_ReadAll(missing.c_str(), buf, sizeof buf, &size, 0), 0u);
  // Unlike a read past the end, which reports the length, a file that cannot be opened leaves the
  // caller's size alone.
  EXPECT_EQ(size, 77u);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  EXPECT_EQ(File_Exists(missing.c_str()), 0u);
  EXPECT_EQ(File_GetSize(missing.c_str()), 0u);
  EXPECT_EQ(File_Open(missing.c_str(), "rb"), nullptr);
  // A folder is not a file.
  EXPECT_EQ(File_Exists(root_.c_str()), 0u);
  EXPECT_EQ(File_ReadAll(root_.c_str(), buf, sizeof buf, &size, 0), 0u);
}

TEST_F(FileLayer, BackslashPathOpensRelativeToCurrentFolder) {
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  MakeFolders(root_ + "/data/sub");
  WriteText(root_ + "/data/sub/zonemap7.dat", "map!");
  // The path has to be relative, so the test moves into the folder. All results are collected
  // before moving back and checked afterwards: a check that ended the test in between would leave
  // the process in a folder that TearDown deletes.
  ASSERT_EQ(chdir(root_.c_str()), 0);
  char buf[8] = {};
  u32 size = 0;
  u32 got = File_ReadAll("data\\sub\\zonemap7.dat", buf, sizeof buf, &size, 0);
  u32 exists = File_Exists("data\\sub\\zonemap7.dat");
  u32 length = File_GetSize("data\\sub\\zonemap7.dat");
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(std::string(buf, got), "map!");
  EXPECT_EQ(exists, 1u);
  EXPECT_EQ(length, 4u);
}

TEST_F(FileLayer, HandlesSeekTellReadWrite) {
  std::string path = root_ + "/h.bin";
  FileHandle* h = File_Open(path.c_str(), "wb+");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(File_Write("abcdef", 1, 6, h), 6u);
  // The origins are 0 for the start, 1 for the current position and 2 for the end. Reading two
  // bytes from 2 ends at 4; one before the end of six is 5; one back from there is 4.
  EXPECT_EQ(File_Seek(h, 2, 0), 0);
  char c[2];
  EXPECT_EQ(File_Read(c, 1, 2, h), 2u);
  EXPECT_EQ(std::string(c, 2), "cd");
  EXPECT_EQ(File_Seek(h, -1, 2), 0);
  EXPECT_EQ(File_Tell(h), 5u);
  EXPECT_EQ(File_Seek(h, -1, 1), 0);
  EXPECT_EQ(File_Tell(h), 4u);
  EXPECT_EQ(File_Seek(h, 0, 3), -1) << "unknown origin";
  EXPECT_EQ(File_Close(h), 0);
  EXPECT_EQ(File_GetSize(path.c_str()), 6u);
}

TEST_F(FileLayer, PathAppendJoinsWithOneSeparatorAndRefusesOverflow) {
  // Backslashes become slashes, a separator on either side is not doubled, and an empty base or
  // part adds none.
  struct Case { const char* base; const char* part; const char* expect; } cases[] = {
      {"a", "b", "a/b"},        {"a/", "b", "a/b"},      {"a", "\\b\\c", "a/b/c"},
      {"a", "/b", "a/b"},       {"", "/abs", "/abs"},    {"a", "", "a"},
  };
  for (const Case& c : cases) {
    char buf[32];
    strcpy(buf, c.base);
    EXPECT_EQ(Path_Append(buf, sizeof buf, c.part), 0);
    EXPECT_STREQ(buf, c.expect);
  }
  char small[8] = "abc";
  EXPECT_EQ(Path_Append(small, sizeof small, "defg"), -1) << "abc/defg needs 9 bytes";
  EXPECT_STREQ(small, "abc");
  // "abc/def" and its terminator fill the 8 bytes exactly. This also needs the refused call before
  // it to have left "abc" whole.
  EXPECT_EQ(Path_Append(small, sizeof small, "def"), 0);
  EXPECT_STREQ(small, "abc/def");
}

TEST_F(FileLayer, UserPathFromXdgOrHomeAndCreatesNothing) {
  char path[FILE_PATH_MAX];
  ASSERT_EQ(UserPath_Build("config.ini", path, sizeof path), USERPATH_OK);
  EXPECT_EQ(std::string(path), UserFolder() + "/config.ini");
  EXPECT_FALSE(Exists(home_)) << "building a path creates no folder";

  ASSERT_EQ(UserPath_Build("savedata\\1\\data_0.bin", path, sizeof path), USERPATH_OK);
  EXPECT_EQ(std::string(path), UserFolder() + "/savedata/1/data_0.bin");

  // An empty XDG_DATA_HOME counts as unset, so the path falls back to .local/share below HOME.
  setenv("XDG_DATA_HOME", "", 1);
  setenv("HOME", "/home/pilot", 1);
  ASSERT_EQ(UserPath_Build("config.ini", path, sizeof path), USERPATH_OK);
  EXPECT_EQ(std::string(path), "/home/pilot/.local/share/Halvern Studios/Tarvenix\xC2\xAEQuelt/config.ini");

  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  strcpy(path, "untouched");
  // With neither variable there is no base folder, and both calls report that rather than use a
  // relative path.
  EXPECT_EQ(UserPath_Build("config.ini", path, sizeof path), USERPATH_QUERY_FAILED);
  EXPECT_EQ(UserPath_GetFolder(path, sizeof path, 1), USERPATH_QUERY_FAILED);
}

TEST_F(FileLayer, UserPathTooLongIsAnErrorNotACutPath) {
  char small[24];
  EXPECT_EQ(UserPath_Build("config.ini", small, sizeof small), USERPATH_TOO_LONG);
  std::string deep = home_ + "/" + std::string(FILE_PATH_MAX, 'x');
  setenv("XDG_DATA_HOME", deep.c_str(), 1);
  char path[FILE_PATH_MAX];
  EXPECT_EQ(UserPath_Build("config.ini", path, sizeof path), USERPATH_TOO_LONG);
  // The base comes to FILE_PATH_MAX - 39 bytes and the user folder adds 32, so the folder still
  // fits and only the file name overflows. The case before it overflows on the base alone.
  std::string nearly = home_ + "/" + std::string(FILE_PATH_MAX - home_.size() - 40, 'y');
  setenv("XDG_DATA_HOME", nearly.c_str(), 1);
  EXPECT_EQ(UserPath_Build("a_name_long_enough_to_overflow.ini", path, sizeof path), USERPATH_TOO_LONG);
}

TEST_F(FileLayer, UserFolderCreatedWithItsBaseWhenAsked) {
  char path[FILE_PATH_MAX];
  // The last argument, 1, asks for the folders to be made, including the missing parents of the
  // base.
  ASSERT_EQ(UserPath_GetFolder(path, sizeof path, 1), USERPATH_OK);
  EXPECT_EQ(std::string(path), UserFolder());
  struct stat st;
  ASSERT_EQ(stat(path, &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  ASSERT_EQ(UserPath_GetFolder(path, sizeof path, 1), USERPATH_OK) << "existing folders are fine";
  // A file where a folder should be cannot be made into a folder.
  WriteText(root_ + "/blocked", "x");
  // The base now runs through a regular file, so mkdir cannot make anything below it.
  setenv("XDG_DATA_HOME", (root_ + "/blocked/data").c_str(), 1);
  EXPECT_EQ(UserPath_GetFolder(path, sizeof path, 1), USERPATH_CREATE_FAILED);
}

TEST_F(FileLayer, WriteWholeReplacesOnlyWhenEveryStepSucceeded) {
  std::string path = root_ + "/whole.bin";
  WriteText(path, "old contents");
  // The good write comes last: it has to succeed after the two failed ones, and it leaves the
  // fault set to FILE_FAULT_NONE for later tests.
  struct Case { u32 fault; i32 ok; const char* after; } cases[] = {
      {FILE_FAULT_WRITE, 0, "old contents"},
      {FILE_FAULT_BEFORE_RENAME, 0, "old contents"},
      {FILE_FAULT_NONE, 1, "new"},
  };
  for (const Case& c : cases) {
    File_SetWriteFault(c.fault);
    i32 r = File_WriteWhole(path.c_str(), "new", 3);
    // File_WriteWhole returns 0 for success, the reverse of the ok column.
    EXPECT_EQ(r == 0, c.ok != 0) << c.fault;
    EXPECT_EQ(ReadText(path), c.after) << c.fault;
  }
  EXPECT_FALSE(Exists(path + ".tmp")) << "the temporary file is gone after a good write";
  // A folder that does not exist: nothing is created.
  std::string lost = root_ + "/no/such/folder/f.bin";
  // Missing parents are an error here; only the user folder call makes them.
  EXPECT_NE(File_WriteWhole(lost.c_str(), "x", 1), 0);
  EXPECT_FALSE(Exists(root_ + "/no"));
}
