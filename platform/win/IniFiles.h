#pragma once
// Profile (INI) files with the Windows semantics the system relies on:
// - sections in square brackets, then "key=value" lines; lines starting with ";" are comments;
// - sections and keys compare without case (Latin and Cyrillic); the first match wins;
// - values are trimmed, and one pair of matching surrounding quotes (" or ') is removed on read;
// - a missing key gives the default; a key with an empty value gives the empty text;
// - no cache: every call reads the file as it is now; a missing file reads as empty;
// - writing keeps every other line, comment and the file's order, and replaces the file atomically,
//   so a failed write leaves the file as it was; a write that changes no byte leaves the file alone.
// Texts are UTF-8. Integers are decimal; Booleans are integers, 0 False and any other True.

#include "rtl/Classes.h"
#include "rtl/System.h"

#include <string>
#include <string_view>

RTL_DECLARE_EXCEPTION(EIniFileException, Exception)

class TIniFile : public TObject {
public:
    explicit TIniFile(std::string fileName) : FFileName(std::move(fileName)) {}

    const std::string& FileName() const { return FFileName; }

    std::string ReadString(std::string_view section, std::string_view ident, std::string_view def) const;
    int ReadInteger(std::string_view section, std::string_view ident, int def) const;
    bool ReadBool(std::string_view section, std::string_view ident, bool def) const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view ident) const;
    // The keys of the section, in file order (without duplicates).
    void ReadSection(std::string_view section, TStringList& keys) const;
    void ReadSections(TStringList& sections) const;
    // "key=value" for every key of the section, values as ReadString gives them.
    void ReadSectionValues(std::string_view section, TStringList& values) const;

    // Writing raises EIniFileException "Unable to write to <file>: <reason>" when the file cannot
    // be read or replaced, and for a section, key or value that a profile line cannot hold (line
    // breaks; "]" in a section; "=" in a key; an empty key or section).
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view ident, int value);
    void WriteBool(std::string_view section, std::string_view ident, bool value);  // "1" or "0"
    void DeleteKey(std::string_view section, std::string_view ident);
    void EraseSection(std::string_view section);

private:
    std::string FFileName;
};
