#pragma once
// The engine's key-value preference store: ints, floats and texts under text keys, kept in the
// file "prefs.txt" in the persistent data folder.
//
// - Loaded on first use, line by line: CRLF line ends and a missing last line end read as the
//   writer meant; a damaged line loses only its own entry (an error names the line and its key).
//   A damaged file is copied aside as "prefs.txt.corrupt-<UTC time>" for inspection and written
//   whole at the next Save.
// - Each successful Save also writes the same text to "prefs.txt.bak", the last good copy. A file
//   that is missing, cannot be read (not a regular file, larger than a save may be) or is not a
//   store at all is moved aside (as above) and the copy is read instead, with a warning saying so; entries that
//   damage took from the file are taken from the copy where it holds them. Only without a usable
//   copy does the store start empty: bad data never stops the game.
// - Changes live in memory until Save(), which replaces the file atomically (see AtomicFile.h), so
//   a crash leaves either the previous store or the new one, never a mix: every change made
//   before one Save is stored together. A failed Save keeps the changes in memory for the next
//   attempt.
// - A key holds one value of one type; reading it as another type gives the caller's default.
//
// File format (UTF-8 text, one entry a line, fields separated by a tab, keys in byte order):
//   VantorPrefs 1
//   i<TAB>key<TAB>-12
//   f<TAB>key<TAB>0.25          (shortest text that reads back to the same float; inf, -inf, nan)
//   s<TAB>key<TAB>text
//   end<TAB><number of entries>
// In keys and texts a backslash, tab, line feed, carriage return and other control bytes are
// written as \\, \t, \n, \r and \xHH; all other bytes are kept as they are.
#include <optional>
#include <string>

namespace Engine {

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the store when it changed since the last load or save; false (and an error logged)
    // when the file could not be written.
    static bool Save();

    // The text the last good copy holds under `key`; none when the copy is missing, unusable or
    // lacks it. For a caller whose own check finds the store's value damaged.
    static std::optional<std::string> LastGoodCopyString(const std::string& key);

    // Where the store lives (folder chosen on first use).
    static std::string FilePath();

    // Forget the in-memory store without saving and read it again from `folder` on next use.
    static void SetFolderForTests(const std::string& folder);
    // Forget the in-memory store without saving and any folder set for tests; the next use reads
    // the store in the persistent data folder.
    static void ResetForTests();
};

}  // namespace Engine
