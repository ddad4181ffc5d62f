/*
 * Reads and edits INI files by turning the text into a list of lines, each kept verbatim beside
 * its parsed name and value. Every read loads the file afresh and searches that list. Every change
 * runs LoadForWrite, alters the lines, and passes them to Store, which joins the raw texts and
 * replaces the file. Lookups use the parsed fields but output uses only the raw text, so an edit
 * must keep both in step.
 */
#include "win/IniFiles.h"

#include "rtl/SysUtils.h"
#include "win/Files.h"

#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace {

// The UTF-8 byte order mark. Parse takes it off so that it does not stick to the first line, and
// Compose puts it back.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One line of the file. The section index is a position in TIniText::lines, so it holds only until
// a line is inserted or removed before that header.
struct TIniLine {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    std::string raw;    // the line as it stands in the file, without its line break
    std::string name;   // section or key name, trimmed
    std::string value;  // everything after the first "=" of a key line
    int section = -1;   // index of the section header this line belongs to (-1: before any)
};

// The whole file: its lines plus what Compose needs to write them back in the same style.
struct TIniText {
    bool bom = false;
    std::string eol = "\n";
    std::vector<TIniLine> lines;
};

TIniText Parse(std::string_view content) {
    TIniText t;
    if (content.substr(0, kBom.size()) == kBom) {
        t.bom = true;
        content.remove_prefix(kBom.size());
    }
    size_t firstLf = content.find('\n');
    // The first line break decides the style for the whole file.
    if (firstLf != std::string_view::npos && firstLf > 0 && content[firstLf - 1] == '\r') t.eol = "\r\n";
    int section = -1;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t e = content.find('\n', pos);
        // The last line may lack a break; it then runs to the end of the content. A final break
        // does not produce an extra empty line.
        std::string_view raw = content.substr(pos, e == std::string_view::npos ? std::string_view::npos : e - pos);
        pos = e == std::string_view::npos ? content.size() : e + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        TIniLine line;
        line.raw = std::string(raw);
        std::string trimmed = Trim(raw);
        if (!trimmed.empty() && trimmed[0] == '[') {
            size_t close = trimmed.find(']');
            line.kind = TIniLine::Kind::Section;
            // "[ Main ]" has its "]" at 7, so six characters from index 1 are taken and trimmed to
            // "Main". Without a "]" the rest of the line is the name.
            line.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            section = static_cast<int>(t.lines.size());
            // A header belongs to its own section, which lets EraseSection remove it together with
            // its lines.
            line.section = section;
        } else {
            line.section = section;
            size_t eq = raw.find('=');
            // A line with "=" before the first header, or one that starts with ";", stays Other:
            // no lookup finds it, but it is still written back.
            if (section >= 0 && !trimmed.empty() && trimmed[0] != ';' && eq != std::string_view::npos) {
                line.kind = TIniLine::Kind::Key;
                line.name = Trim(raw.substr(0, eq));
                // Only the first "=" separates: "a = b = c" gives the name "a" and the value " b =
                // c". Trimming is left to the readers.
                line.value = std::string(raw.substr(eq + 1));
            }
        }
        t.lines.push_back(std::move(line));
    }
    return t;
}

std::string Compose(const TIniText& t) {
    std::string out;
    if (t.bom) out += kBom;
    for (const TIniLine& l : t.lines) {
        out += l.raw;
        // Every line gets the same break, including the last, so rewriting a file with mixed
        // breaks makes them uniform.
        out += t.eol;
    }
    return out;
}

TIniText Load(const std::string& fileName) {
    std::string content;
    // The result is ignored on purpose: ReadWholeFile leaves the content empty on failure, which
    // parses to no lines.
    ReadWholeFile(fileName, content);
    return Parse(content);
}

bool SameName(std::string_view a, std::string_view b) { return AnsiSameText(a, b); }

// Compares the header's name, not its index, so repeated headers with the same name act as one
// section.
bool InSection(const TIniText& t, const TIniLine& l, std::string_view section) {
    return l.section >= 0 && SameName(t.lines[static_cast<size_t>(l.section)].name, section);
}

// The first key line of the section, or -1.
int FindKey(const TIniText& t, std::string_view section, std::string_view ident) {
    for (size_t i = 0; i < t.lines.size(); ++i) {
        const TIniLine& l = t.lines[i];
        if (l.kind == TIniLine::Kind::Key && InSection(t, l, section) && SameName(l.name, ident))
            return static_cast<int>(i);
    }
    return -1;
}

std::string Unquote(std::string v) {
    // The length test keeps a lone quote from counting as both ends. Callers trim first, so blanks
    // inside the quotes survive.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Accepts an optional sign and digits only: "+5" is 5, while "-", "12a" and an empty text are
// refused. out is set only on success.
bool ParseDecimal(std::string_view s, int& out) {
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i >= s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        // Stops long before v itself could overflow. The extra 1 lets "-2147483648" through; the
        // same digits without the sign are refused by the range test below.
        if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (neg) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const {
    TIniText t = Load(FFileName);
    int i = FindKey(t, Trim(section), Trim(ident));
    if (i < 0) return std::string(def);
    return Unquote(Trim(t.lines[static_cast<size_t>(i)].value));
}

int TIniFile::ReadInteger(std::string_view section, std::string_view ident, int def) const {
    int v;
    // The empty default does not parse, so a missing key, an empty value and a malformed number
    // all give def.
    return ParseDecimal(ReadString(section, ident, ""), v) ? v : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) const {
    // Only numbers count, so a value such as "true" gives the default.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(std::string_view section) const {
    TIniText t = Load(FFileName);
    std::string s = Trim(section);
    // Looks for the header itself, so a section without keys exists too.
    for (const TIniLine& l : t.lines)
        if (l.kind == TIniLine::Kind::Section && SameName(l.name, s)) return true;
    return false;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    TIniText t = Load(FFileName);
    return FindKey(t, Trim(section), Trim(ident)) >= 0;
}

void TIniFile::ReadSection(std::string_view section, TStringList& keys) const {
    keys.Clear();
    TIniText t = Load(FFileName);
    std::string s = Trim(section);
    for (const TIniLine& l : t.lines) {
        if (l.kind != TIniLine::Kind::Key || !InSection(t, l, s)) continue;
        bool seen = false;
        // The first spelling in the file is kept: "Key" followed by "KEY" is listed once, as
        // "Key".
        for (int k = 0; k < keys.Count() && !seen; ++k) seen = SameName(keys[k], l.name);
        if (!seen) keys.Add(l.name);
    }
}

void TIniFile::ReadSections(TStringList& sections) const {
    sections.Clear();
    TIniText t = Load(FFileName);
    for (const TIniLine& l : t.lines) {
        if (l.kind != TIniLine::Kind::Section) continue;
        bool seen = false;
        for (int k = 0; k < sections.Count() && !seen; ++k) seen = SameName(sections[k], l.name);
        if (!seen) sections.Add(l.name);
    }
}

void TIniFile::ReadSectionValues(std::string_view section, TStringList& values) const {
    TStringList keys;
    ReadSection(section, keys);
    values.Clear();
    TIniText t = Load(FFileName);
    std::string s = Trim(section);
    for (int k = 0; k < keys.Count(); ++k) {
        int i = FindKey(t, s, keys[k]);
        // Lines "a=1" and "A=2" give the single entry "a=1", the same value ReadString finds.
        values.Add(keys[k] + "=" + Unquote(Trim(t.lines[static_cast<size_t>(i)].value)));
    }
}

namespace {

// Reads the file for a change; a file that exists but cannot be read is never overwritten.
TIniText LoadForWrite(const std::string& fileName, std::string* original = nullptr) {
    std::string content;
    bool read = ReadWholeFile(fileName, content);
    // A missing file leaves the original empty.
    if (original) *original = read ? content : std::string();
    if (!read) {
        std::error_code ec;
        // Looks at the link itself, so a symbolic link whose target is missing is refused as well,
        // not treated as a new file.
        if (std::filesystem::exists(std::filesystem::symlink_status(fileName, ec)))
            throw EIniFileException("Unable to write to " + fileName + ": the file cannot be read");
    }
    return Parse(content);
}

// A text equal to `original` (the file as read, when given) is not written again: the settings
// are saved over and over with the values they already have, and each write is a synced rename.
void Store(const std::string& fileName, const TIniText& t, const std::string* original = nullptr) {
    try {
        std::string text = Compose(t);
        // Without an original there is no comparison; the deleting methods call Store only after a
        // line has gone.
        if (original && !text.empty() && text == *original) return;
        WriteFileAtomically(fileName, text);
    } catch (const EInOutError& e) {
        // Callers of TIniFile then have one exception type to handle for writing.
        throw EIniFileException("Unable to write to " + fileName + ": " + e.Message());
    }
}

// Expects trimmed names. It refuses what Parse would read back differently: the section "a]b"
// would return as "a", and a key starting with ";" or "[" as a comment or a header. The empty test
// on the key must come before ident[0].
void CheckNames(const std::string& fileName, const std::string& section, const std::string& ident) {
    auto refuse = [&](const std::string& why) {
        throw EIniFileException("Unable to write to " + fileName + ": " + why);
    };
    if (section.empty()) refuse("empty section name");
    if (HasLineBreak(section) || section.find(']') != std::string::npos)
        refuse("invalid section name \"" + section + "\"");
    if (ident.empty()) refuse("empty key name");
    if (HasLineBreak(ident) || ident.find('=') != std::string::npos || ident[0] == ';' || ident[0] == '[')
        refuse("invalid key name \"" + ident + "\"");
}

}  // namespace

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    std::string s = Trim(section), k = Trim(ident);
    // Names and value are checked before the file is touched, so a refused call changes nothing.
    CheckNames(FFileName, s, k);
    if (HasLineBreak(value))
        throw EIniFileException("Unable to write to " + FFileName + ": the value of \"" + k +
                                "\" holds a line break");
    std::string original;
    TIniText t = LoadForWrite(FFileName, &original);
    int i = FindKey(t, s, k);
    if (i >= 0) {
        TIniLine& l = t.lines[static_cast<size_t>(i)];
        // The key keeps the file's spelling, but blanks around "=" and old quotes go: "Key = old"
        // becomes "Key=new". The value is stored as given, since trimming and unquoting happen on
        // reading.
        l.raw = l.name + "=" + std::string(value);
        l.value = std::string(value);
    } else {
        TIniLine line;
        line.kind = TIniLine::Kind::Key;
        line.name = k;
        line.value = std::string(value);
        line.raw = k + "=" + std::string(value);
        // After the last non-blank line of the first section of that name; a new section at the end.
        int header = -1;
        // FindKey has searched all sections of this name, so adding to the first one cannot create
        // a duplicate key.
        for (size_t j = 0; j < t.lines.size() && header < 0; ++j)
            if (t.lines[j].kind == TIniLine::Kind::Section && SameName(t.lines[j].name, s)) header = static_cast<int>(j);
        if (header >= 0) {
            size_t at = static_cast<size_t>(header) + 1;
            for (size_t j = at; j < t.lines.size() && t.lines[j].section == header; ++j)
                if (!Trim(t.lines[j].raw).empty()) at = j + 1;
            line.section = header;
            // The section indexes of the lines after this point are now out of step. Only Store
            // follows, and it uses just the raw texts; do not search t after this.
            t.lines.insert(t.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        } else {
            // Sets the new section apart with one blank line, unless the file is empty or already
            // ends in one.
            if (!t.lines.empty() && !Trim(t.lines.back().raw).empty()) t.lines.push_back(TIniLine{});
            TIniLine head;
            head.kind = TIniLine::Kind::Section;
            head.name = s;
            head.raw = "[" + s + "]";
            // The index the header is about to get, so it must be taken before the push.
            head.section = static_cast<int>(t.lines.size());
            line.section = head.section;
            t.lines.push_back(std::move(head));
            t.lines.push_back(std::move(line));
        }
    }
    Store(FFileName, t, &original);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

namespace {

// Keeps the lines for which drop answers False; answers whether any line went.
template <class Pred>
bool DropLines(TIniText& t, Pred drop) {
    std::vector<TIniLine> kept;
    kept.reserve(t.lines.size());
    for (const TIniLine& l : t.lines)
        if (!drop(l)) kept.push_back(l);
    bool changed = kept.size() != t.lines.size();
    t.lines = std::move(kept);
    return changed;
}

}  // namespace

void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    std::string s = Trim(section), k = Trim(ident);
    TIniText t = LoadForWrite(FFileName);
    // Removes every duplicate of the key, in all sections of that name; otherwise the next one
    // would become the value read.
    bool changed = DropLines(t, [&](const TIniLine& l) {
        return l.kind == TIniLine::Kind::Key && InSection(t, l, s) && SameName(l.name, k);
    });
    if (changed) Store(FFileName, t);
}

void TIniFile::EraseSection(std::string_view section) {
    std::string s = Trim(section);
    TIniText t = LoadForWrite(FFileName);
    // Takes the header, keys, comments and blank lines of every section with this name.
    bool changed = DropLines(t, [&](const TIniLine& l) { return InSection(t, l, s); });
    // When nothing matched the file is not written, though LoadForWrite still raises for one that
    // cannot be read.
    if (changed) Store(FFileName, t);
}
