/*
 * Keeps players, unlocked achievements, boards and scores in one SQLite database behind a single
 * file-wide connection. ClientStore_Open makes the folders, connects and creates the tables; until
 * it succeeds the queries fail or find nothing. Reads go through a StoreQuery that lives for one
 * call. Writes run between BEGIN IMMEDIATE and ClientStore_Finish, so a call's changes are stored
 * together or not at all. Ranks are not stored but worked out from score and seq on each read.
 */
#include "steam/client/client_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

static sqlite3* s_Db = nullptr;

// Runs on every open: the tables are created only when absent, while the synchronous setting
// belongs to the connection and must be made again. An achievement row means unlocked.
// AUTOINCREMENT ids start at 1, which leaves 0 free for "no board". seq records upload order and
// breaks ties between equal scores.
static const char* const s_Schema =
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, persona TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements (player INTEGER NOT NULL, name TEXT NOT NULL,"
    " PRIMARY KEY (player, name));"
    "CREATE TABLE IF NOT EXISTS boards (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS entries (board INTEGER NOT NULL, player INTEGER NOT NULL,"
    " score INTEGER NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY (board, player));"
    "CREATE INDEX IF NOT EXISTS entries_rank ON entries (board, score DESC, seq);";

i32 ClientStore_MakeFolders(const char* path) {
  char partial[CLIENT_PATH_SIZE];
  size_t length = strlen(path);
  if (length >= sizeof partial) return -1;
  // Makes each parent but not the last part: "/a/b/c.sqlite" creates "/a" and then "/a/b".
  // Starting at 1 skips the leading slash, which would give an empty name.
  for (size_t i = 1; i < length; ++i) {
    if (path[i] != '/') continue;
    memcpy(partial, path, i);
    partial[i] = 0;
    if (mkdir(partial, 0755) != 0 && errno != EEXIST) return -1;
  }
  return 0;
}

// sqlite3_errmsg describes the latest call on the connection, so this must run before any other
// SQLite call.
static void ClientStore_Report(const char* what) {
  fprintf(stderr, "online stand-in: %s: %s\n", what, s_Db ? sqlite3_errmsg(s_Db) : "no database");
}

i32 ClientStore_Open(const char* path) {
  ClientStore_Close();
  if (!path || !*path || ClientStore_MakeFolders(path) != 0) {
    fprintf(stderr, "online stand-in: cannot make the folder of the store %s\n", path ? path : "");
    return -1;
  }
  if (sqlite3_open_v2(path, &s_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    ClientStore_Report(path);
    // SQLite usually hands back a connection even when opening fails, and it still has to be
    // closed.
    ClientStore_Close();
    return -1;
  }
  // Waits up to five seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(s_Db, 5000);
  char* error = nullptr;
  if (sqlite3_exec(s_Db, s_Schema, nullptr, nullptr, &error) != SQLITE_OK) {
    fprintf(stderr, "online stand-in: store %s is not usable: %s\n", path, error ? error : "?");
    sqlite3_free(error);
    ClientStore_Close();
    return -1;
  }
  return 0;
}

void ClientStore_Close(void) {
  // sqlite3_close refuses while a statement is still open, so no StoreQuery may be alive here.
  if (s_Db) sqlite3_close(s_Db);
  s_Db = nullptr;
}

u32 ClientStore_IsOpen(void) { return s_Db ? 1u : 0u; }

// One prepared statement, finalised by the destructor.
struct StoreQuery {
  // Stays null when the store is closed or the SQL does not compile. Binding then does nothing and
  // Step returns SQLITE_ERROR, so callers need to check only Step. Do not copy a StoreQuery: both
  // copies would finalise the same statement.
  sqlite3_stmt* stmt = nullptr;
  explicit StoreQuery(const char* sql) {
    if (s_Db && sqlite3_prepare_v2(s_Db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      ClientStore_Report("prepare");
      stmt = nullptr;
    }
  }
  ~StoreQuery() { sqlite3_finalize(stmt); }
  StoreQuery& Int(int index, i64 value) {
    if (stmt) sqlite3_bind_int64(stmt, index, value);
    return *this;
  }
  StoreQuery& Text(int index, const char* value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so value need not outlive the call.
    if (stmt) sqlite3_bind_text(stmt, index, value, -1, SQLITE_TRANSIENT);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return stmt ? sqlite3_step(stmt) : SQLITE_ERROR; }
  // Valid only after Step has returned SQLITE_ROW. Columns count from 0, bound parameters from 1.
  i64 Column(int index) { return sqlite3_column_int64(stmt, index); }
};

static i32 ClientStore_Exec(const char* sql) {
  if (!s_Db) return -1;
  if (sqlite3_exec(s_Db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    ClientStore_Report(sql);
    return -1;
  }
  return 0;
}

// Ends the transaction begun by the caller. A failed statement or a failed COMMIT leads to
// ROLLBACK, since a transaction left open would make the next BEGIN fail.
static i32 ClientStore_Finish(i32 result) {
  if (result == 0 && ClientStore_Exec("COMMIT") == 0) return 0;
  ClientStore_Exec("ROLLBACK");
  return -1;
}

i32 ClientStore_PutPlayers(const ClientFriend* players, u32 count) {
  if (ClientStore_Exec("BEGIN IMMEDIATE") != 0) return -1;
  i32 result = 0;
  for (u32 i = 0; i < count && result == 0; ++i) {
    // The statement is finalised at the end of each pass, before the commit. A known id gets the
    // new persona instead of a second row.
    StoreQuery q("INSERT INTO players (id, persona) VALUES (?1, ?2)"
                 " ON CONFLICT (id) DO UPDATE SET persona = excluded.persona");
    if (q.Int(1, static_cast<i64>(players[i].id)).Text(2, players[i].persona).Step() != SQLITE_DONE) result = -1;
  }
  return ClientStore_Finish(result);
}

u32 ClientStore_GetPersona(u64 id, char* out, u32 size) {
  if (!out || size == 0) return 0;
  out[0] = 0;
  StoreQuery q("SELECT persona FROM players WHERE id = ?1");
  if (q.Int(1, static_cast<i64>(id)).Step() != SQLITE_ROW) return 0;
  const unsigned char* text = sqlite3_column_text(q.stmt, 0);
  // The text belongs to the statement and is gone once q is destroyed, so it is copied out here,
  // cut to size - 1 bytes.
  if (text) snprintf(out, size, "%s", reinterpret_cast<const char*>(text));
  return 1;
}

// Calls fn while the query is still running. The name is valid only during that call, and -1 can
// follow after some names were already passed on.
i32 ClientStore_ListAchievements(u64 player, ClientStoreNameFn fn, void* context) {
  StoreQuery q("SELECT name FROM achievements WHERE player = ?1 ORDER BY name");
  q.Int(1, static_cast<i64>(player));
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(q.stmt, 0);
    if (text) fn(reinterpret_cast<const char*>(text), context);
  }
  return rc == SQLITE_DONE ? 0 : -1;
}

i32 ClientStore_AddAchievements(u64 player, const char* const* names, u32 count) {
  if (ClientStore_Exec("BEGIN IMMEDIATE") != 0) return -1;
  i32 result = 0;
  for (u32 i = 0; i < count && result == 0; ++i) {
    // A name the player already has is ignored and still counts as success.
    StoreQuery q("INSERT OR IGNORE INTO achievements (player, name) VALUES (?1, ?2)");
    if (q.Int(1, static_cast<i64>(player)).Text(2, names[i]).Step() != SQLITE_DONE) result = -1;
  }
  return ClientStore_Finish(result);
}

i32 ClientStore_EnsureBoards(const char* const* names, u32 count) {
  if (ClientStore_Exec("BEGIN IMMEDIATE") != 0) return -1;
  i32 result = 0;
  for (u32 i = 0; i < count && result == 0; ++i) {
    // A board that exists keeps its row and therefore its id, so handles stay the same from run to
    // run.
    StoreQuery q("INSERT OR IGNORE INTO boards (name) VALUES (?1)");
    if (q.Text(1, names[i]).Step() != SQLITE_DONE) result = -1;
  }
  return ClientStore_Finish(result);
}

u32 ClientStore_HasBoard(u64 board) {
  StoreQuery q("SELECT 1 FROM boards WHERE id = ?1");
  return q.Int(1, static_cast<i64>(board)).Step() == SQLITE_ROW ? 1u : 0u;
}

u64 ClientStore_FindBoard(const char* name) {
  StoreQuery q("SELECT id FROM boards WHERE name = ?1");
  if (q.Text(1, name ? name : "").Step() != SQLITE_ROW) return 0;
  return static_cast<u64>(q.Column(0));
}

i32 ClientStore_CountEntries(u64 board) {
  StoreQuery q("SELECT COUNT(*) FROM entries WHERE board = ?1");
  // 0 stands for an empty board, an unknown one and a failed query alike.
  if (q.Int(1, static_cast<i64>(board)).Step() != SQLITE_ROW) return 0;
  return static_cast<i32>(q.Column(0));
}

// Counts the entries ahead of the player and adds one, so equal scores never share a rank: scores
// 900, 800 (seq 2) and 800 (seq 7) rank 1, 2 and 3. Returns 0 when the player has no entry.
i32 ClientStore_PlayerRank(u64 board, u64 player) {
  // Better scores first; among equal scores the earlier upload first.
  StoreQuery q("SELECT 1 + (SELECT COUNT(*) FROM entries o WHERE o.board = e.board AND"
               " (o.score > e.score OR (o.score = e.score AND o.seq < e.seq)))"
               " FROM entries e WHERE e.board = ?1 AND e.player = ?2");
  if (q.Int(1, static_cast<i64>(board)).Int(2, static_cast<i64>(player)).Step() != SQLITE_ROW) return 0;
  return static_cast<i32>(q.Column(0));
}

// Leaves out untouched when it returns 0.
u32 ClientStore_ReadPlayer(u64 board, u64 player, ClientEntry* out) {
  StoreQuery q("SELECT score FROM entries WHERE board = ?1 AND player = ?2");
  if (q.Int(1, static_cast<i64>(board)).Int(2, static_cast<i64>(player)).Step() != SQLITE_ROW) return 0;
  out->userId = player;
  out->score = static_cast<i32>(q.Column(0));
  out->globalRank = ClientStore_PlayerRank(board, player);
  return 1;
}

i32 ClientStore_ReadRanks(u64 board, i32 first, i32 last, ClientEntry* out, i32 capacity) {
  if (first < 1 || last < first) return 0;
  i32 want = last - first + 1;
  // Ranks 11 to 20 with a capacity of 5 become LIMIT 5 OFFSET 10, which gives ranks 11 to 15.
  if (want > capacity) want = capacity;
  StoreQuery q("SELECT player, score FROM entries WHERE board = ?1 ORDER BY score DESC, seq ASC"
               " LIMIT ?2 OFFSET ?3");
  q.Int(1, static_cast<i64>(board)).Int(2, want).Int(3, first - 1);
  i32 n = 0;
  int rc;
  while (n < want && (rc = q.Step()) == SQLITE_ROW) {
    out[n].userId = static_cast<u64>(q.Column(0));
    out[n].score = static_cast<i32>(q.Column(1));
    // Row position can serve as the rank because the query sorts in the same order that
    // ClientStore_PlayerRank counts.
    out[n].globalRank = first + n;
    ++n;
  }
  return n;
}

i32 ClientStore_Upload(u64 board, u64 player, i32 score, u32* outChanged, i32* outNewRank, i32* outPreviousRank) {
  // Takes the write lock before the first read, so no other connection can change the board
  // between reading the old score and writing the new one.
  if (ClientStore_Exec("BEGIN IMMEDIATE") != 0) return -1;
  i32 previousRank = ClientStore_PlayerRank(board, player);
  ClientEntry old = {};
  u32 had = ClientStore_ReadPlayer(board, player, &old);
  // An equal score changes nothing and keeps its earlier seq. A better one takes a new seq and so
  // lands behind players who already had that score.
  u32 changed = !had || score > old.score;
  i32 result = 0;
  if (changed) {
    StoreQuery q("INSERT INTO entries (board, player, score, seq)"
                 " VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(seq), 0) + 1 FROM entries))"
                 " ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, seq = excluded.seq");
    if (q.Int(1, static_cast<i64>(board)).Int(2, static_cast<i64>(player)).Int(3, score).Step() != SQLITE_DONE)
      result = -1;
  }
  // Read inside the transaction, so the rank reflects this upload and no later one.
  i32 newRank = ClientStore_PlayerRank(board, player);
  if (ClientStore_Finish(result) != 0) return -1;
  // The outputs are set only after the commit; on -1 they keep their old values.
  if (outChanged) *outChanged = changed;
  if (outNewRank) *outNewRank = newRank;
  if (outPreviousRank) *outPreviousRank = previousRank;
  return 0;
}

// OFF commits without waiting for the disk, which speeds up the many small transactions of a seed
// run but can damage the database if power fails. SQLite does not allow this change inside a
// transaction, so call it between them.
i32 ClientStore_SetBulk(u32 bulk) {
  return ClientStore_Exec(bulk ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL");
}
