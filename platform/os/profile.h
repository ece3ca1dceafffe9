#pragma once
// The private-profile (INI file) functions with the behaviour of their
// Windows originals: section and key names match without regard to case,
// blanks around names and values are dropped, a value enclosed in matching
// quotes (" or ') loses them, lines starting with ';' are comments, a missing
// file reads as empty and is created by the first write.
//
// Files are read as UTF-8 or Windows-1252, as textEncodingOf chooses, and
// written back in the encoding they were read in (new files: UTF-8); a
// Windows-1252 file becomes UTF-8 when a write gives it a character that
// Windows-1252 cannot hold. Otherwise a write changes only the lines it has
// to; every other byte of the file stays as it was. Files are replaced
// atomically (temporary file + rename).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What GetPrivateProfileString leaves in a buffer of `size` characters.
// `text` holds the characters copied (UTF-8) with the NULs that end them;
// `count` is the function's result: the characters copied without the final
// NUL. Truncation as in Windows: a value longer than size - 1 is cut to
// size - 1 characters; a list of names that does not fit is cut and ends
// with two NULs, count size - 2.
struct ProfileBuffer {
    std::string text;
    std::size_t count = 0;
};

// section nullptr: the list of section names; key nullptr: the list of key
// names of the section; else the value of the key, or defaultValue (without
// its trailing blanks) when the key is missing. Lists are names each followed
// by NUL, then one more NUL.
ProfileBuffer getPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                      std::size_t size, const std::string& file);

// The largest file the functions read; a larger one reads as empty.
std::uint64_t maxProfileBytes();

// As getPrivateProfileString, for a file read hundreds of times a run and
// not written by the program (the language file): its parsed form is kept
// while the file's identity, size and time stamps stay the same.
ProfileBuffer getKeptProfileString(const char* section, const char* key, const char* defaultValue,
                                   std::size_t size, const std::string& file);

// key nullptr deletes the section with its keys; value nullptr deletes the
// key; otherwise writes key=value, adding the key at the end of its section
// and the section at the end of the file when missing. Returns false, with
// the reason in error (when given) and the file as it was, when the file
// cannot be read or written, when the file would grow past the largest that
// is read (maxProfileBytes), or when a name or value would break the file's
// lines (a newline anywhere, '=' in a key, ']' in a section name, an empty
// section).
bool writePrivateProfileString(const char* section, const char* key, const char* value, const std::string& file,
                               std::string* error = nullptr);

// The same without buffers.
std::optional<std::string> readProfileValue(const std::string& file, const std::string& section,
                                            const std::string& key);
std::vector<std::string> profileSectionNames(const std::string& file);
std::vector<std::string> profileKeyNames(const std::string& file, const std::string& section);

} // namespace platform
