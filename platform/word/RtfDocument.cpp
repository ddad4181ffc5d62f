/*
 * Reads an RTF document into a flat list of tokens, shows its text, replaces text in it and writes
 * it back. Parse runs TRtfReader, which keeps the bytes of each token in Raw and marks what the
 * token means under the group state at that point. Units turns the tokens into a sequence of
 * UTF-16 units that point back to token and byte; ReplaceAll searches this sequence and rebuilds
 * the token list around the matches. Rtf joins the Raw texts again, so what was not replaced keeps
 * its bytes, apart from blanks and "\*" marks adjusted at the seams.
 */
#include "word/RtfDocument.h"

#include "rtl/SysUtils.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace {

// Code page 42 is what word processors use for symbol fonts: bytes map to the private area U+F0xx.
constexpr int kSymbolCodePage = 42;

// Turns the number of \fcharset into a code page. Charset 1 and unknown numbers take the
// document's own page, so \fcharset204 gives 1251, while \fcharset1 under \ansicpg1250 gives 1250.
int CodePageOfCharset(int charset, int ansiCodePage) {
    switch (charset) {
        case 0: return 1252;
        case 1: return ansiCodePage;
        case 2: return kSymbolCodePage;
        case 77: return 10000;
        case 128: return 932;
        case 129: return 949;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        case 254: return 437;
        case 255: return 850;
        default: return ansiCodePage;
    }
}

using TCodePageTable = std::array<char16_t, 256>;

// The characters of the 256 bytes of a single-byte code page. Bytes of double-byte code pages and
// bytes a code page does not define read as U+FFFD, which no search text matches by accident.
const TCodePageTable& CodePageTable(int codePage) {
    // Tables are built once per code page and kept. The reference handed out outlives the lock,
    // which works because std::map does not move its elements and an entry is not changed once
    // stored.
    static std::mutex guard;
    static std::map<int, TCodePageTable> tables;
    std::lock_guard<std::mutex> lock(guard);
    auto found = tables.find(codePage);
    if (found != tables.end()) return found->second;

    TCodePageTable table;
    for (int b = 0; b < 0x80; ++b) table[b] = static_cast<char16_t>(b);
    for (int b = 0x80; b < 0x100; ++b) table[b] = 0xFFFD;
    if (codePage == kSymbolCodePage) {
        // The lower half stays ASCII even here: byte 0xB7 reads as U+F0B7, byte 0x41 still as "A".
        for (int b = 0x80; b < 0x100; ++b) table[b] = static_cast<char16_t>(0xF000 + b);
    } else {
        std::string name = codePage == 10000 ? "MACINTOSH" : "CP" + std::to_string(codePage);
        iconv_t cd = iconv_open("UTF-16LE", name.c_str());
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            for (int b = 0x80; b < 0x100; ++b) {
                char in = static_cast<char>(b);
                unsigned char out[8];
                char* inPtr = &in;
                char* outPtr = reinterpret_cast<char*>(out);
                size_t inLeft = 1, outLeft = sizeof out;
                // Resets the converter, so that a lead byte left unfinished by the previous round
                // cannot pair up with this one.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                // A lead byte alone is incomplete input and fails here; exactly two output bytes
                // mean one UTF-16 unit. Otherwise the entry stays U+FFFD, as the whole upper half
                // does when iconv does not know the page.
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
                    sizeof out - outLeft == 2)
                    table[b] = static_cast<char16_t>(out[0] | (out[1] << 8));
            }
            iconv_close(cd);
        }
    }
    return tables.emplace(codePage, table).first->second;
}

// Destinations whose characters are document text; every other destination is skipped by the search.
const std::unordered_set<std::string_view> kTextDestinations = {
    "fldrslt", "header", "headerl", "headerr", "headerf", "footer", "footerl",
    "footerr", "footerf", "footnote", "shptxt"};

// Destinations that hold no document text (tables, properties, field instructions, pictures...).
const std::unordered_set<std::string_view> kSkipDestinations = {
    "colortbl", "stylesheet", "info", "title", "subject", "author", "operator", "keywords",
    "comment", "doccomm", "company", "manager", "category", "hlinkbase", "creatim", "revtim",
    "printim", "buptim", "pict", "object", "objdata", "objclass", "objname", "fldinst",
    "datafield", "listtable", "listoverridetable", "rsidtbl", "revtbl", "filetbl", "pgdsctbl",
    "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "generator",
    "userprops", "docvar", "bkmkstart", "bkmkend", "shpinst", "shprslt", "nonshppict", "sp", "sn",
    "sv", "pntext", "pntxta", "pntxtb", "listtext", "annotation", "atnid", "atnauthor", "atndate",
    "xe", "tc", "txe", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "template",
    "nextfile", "falt", "panose", "fname", "fontemb", "fontfile", "mmathPr", "blipuid", "picprop"};

// Skipped destinations that stand for something in the line (a field's code, a picture, an object,
// a comment): an occurrence does not run through them. Other skipped destinations (bookmarks,
// properties, tables at the head of the file) take no place in the text.
const std::unordered_set<std::string_view> kInlineDestinations = {
    "fldinst", "pict", "object", "shpinst", "shprslt", "nonshppict", "annotation", "atnid", "atnauthor"};

// Ch is what Text() shows for the word, 0 for nothing. A Barrier word has no searchable character:
// \par shows as CR in Text(), yet a search for CR does not find it.
struct TCharWord {
    char16_t Ch;
    bool Barrier;
};

// Control words that stand for a character of the text, and those that end a paragraph, a cell or
// a page or stand for a generated character (these break an occurrence).
const std::unordered_map<std::string_view, TCharWord> kCharWords = {
    {"tab", {u'\t', false}},        {"line", {u'\v', false}},       {"emdash", {0x2014, false}},
    {"endash", {0x2013, false}},    {"emspace", {0x2003, false}},   {"enspace", {0x2002, false}},
    {"qmspace", {0x2005, false}},   {"bullet", {0x2022, false}},    {"lquote", {0x2018, false}},
    {"rquote", {0x2019, false}},    {"ldblquote", {0x201C, false}}, {"rdblquote", {0x201D, false}},
    {"par", {u'\r', true}},         {"cell", {u'\r', true}},        {"row", {u'\r', true}},
    {"nestcell", {u'\r', true}},    {"nestrow", {u'\r', true}},     {"sect", {u'\f', true}},
    {"page", {u'\f', true}},        {"column", {u'\f', true}},      {"chftn", {0, true}},
    {"chftnsep", {0, true}},        {"chftnsepc", {0, true}},       {"chatn", {0, true}},
    {"chpgn", {0, true}},           {"chdate", {0, true}},          {"chtime", {0, true}},
    {"sectnum", {0, true}}};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Joins surrogate pairs: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half without
// its partner is passed on as it is.
void AppendUtf16(std::u32string& out, std::u16string_view units) {
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        out += c;
    }
}

}  // namespace

// Reads RTF bytes into tokens, tracking the state that decides how each token reads: the
// destination, the font's code page and the \uc count.
class __attribute__((visibility("hidden"))) TRtfReader {
public:
    // Both arguments are only referred to, so they must live until Run returns; the tokens hold
    // copies and do not depend on them afterwards.
    TRtfReader(std::string_view rtf, const std::string& source) : S(rtf), Source(source) {}

    std::vector<TRtfDocument::TToken> Run() {
        size_t lead = 0;
        while (lead < S.size() && (S[lead] == ' ' || S[lead] == '\t' || S[lead] == '\r' || S[lead] == '\n')) ++lead;
        if (S.compare(lead, 5, "{\\rtf") != 0) throw EWordError(Source + ": the document is not in RTF");
        if (lead > 0) Emit(Token(TTokenKind::Ignored, 0, lead));
        // P stands on the root's "{", so the first round pushes a group, and the loop stops
        // reading tokens once that group closes. Hence Stack.back() is valid in the text and
        // control branches below.
        P = lead;
        bool rootClosed = false;
        while (P < S.size()) {
            if (rootClosed) {
                Emit(Token(TTokenKind::Ignored, P, S.size()));
                break;
            }
            char c = S[P];
            if (c == '{') {
                TGroupState g = Stack.empty() ? TGroupState{} : Stack.back();
                g.BarrierGroup = false;
                g.Starred = false;
                Emit(Token(TTokenKind::GroupOpen, P, P + 1));
                Stack.push_back(g);
                ++P;
            } else if (c == '}') {
                if (Stack.empty()) Fail("unbalanced '}'", P);
                TRtfDocument::TToken t = Token(TTokenKind::GroupClose, P, P + 1);
                // Taken before the pop, since the mark belongs to the group being closed. With it
                // a match cannot run from the end of a footnote into the body text after it.
                t.Barrier = Stack.back().BarrierGroup;
                Stack.pop_back();
                if (!Stack.empty()) LoosenStar(Stack.back());
                Emit(std::move(t));
                ++P;
                rootClosed = Stack.empty();
            } else if (c == '\\') {
                Control();
            } else if (c == '\r' || c == '\n') {
                size_t start = P;
                while (P < S.size() && (S[P] == '\r' || S[P] == '\n')) ++P;
                Emit(Token(TTokenKind::Ignored, start, P));
            } else {
                size_t start = P;
                // Every other byte, NUL included, is text; a loop that took none would never end.
                while (P < S.size() && std::string_view("{}\\\r\n").find(S[P]) == std::string_view::npos) ++P;
                LoosenStar(Stack.back());
                Emit(Token(TTokenKind::Text, start, P));
            }
        }
        if (!Stack.empty())
            throw EWordError(Source + ": the document ends inside " + std::to_string(Stack.size()) + " open group(s)");
        return std::move(Out);
    }

private:
    using TTokenKind = TRtfDocument::TTokenKind;
    // FontTable is apart from Skip because \f, \fcharset and \cpg describe fonts there. Its
    // characters are not document text either.
    enum class TDest : uint8_t { Text, Skip, FontTable };
    struct TGroupState {
        TDest Dest = TDest::Text;
        uint16_t Uc = 1;
        int Font = -1;
        bool BarrierGroup = false;  // the group holds a destination that breaks an occurrence
        bool Starred = false;    // "\*" seen: the next control word opens an ignorable destination
        size_t StarToken = 0;    // where that "\*" is
    };

    std::string_view S;
    const std::string& Source;
    size_t P = 0;
    std::vector<TGroupState> Stack;
    std::vector<TRtfDocument::TToken> Out;
    int AnsiCodePage = 1252;
    int DefaultFont = -1;
    int FontEntry = -1;
    std::unordered_map<int, int> FontCharset, FontCodePage;

    [[noreturn]] void Fail(const std::string& what, size_t at) const {
        throw EWordError(Source + ": malformed RTF: " + what + " at byte " + std::to_string(at));
    }

    // The group's font decides, or the default font when it has none. A font's \cpg goes before
    // its \fcharset, and a font with neither reads in the document's page. Font-table entries must
    // come before the text that uses them, as they are looked up while reading.
    int CurrentCodePage() const {
        int font = Stack.empty() || Stack.back().Font < 0 ? DefaultFont : Stack.back().Font;
        if (font < 0) return AnsiCodePage;
        if (auto cp = FontCodePage.find(font); cp != FontCodePage.end()) return cp->second;
        if (auto cs = FontCharset.find(font); cs != FontCharset.end()) return CodePageOfCharset(cs->second, AnsiCodePage);
        return AnsiCodePage;
    }

    // Records the state at the moment of the call, so the order of calls matters: "{" is made
    // before its group is pushed and carries the parent's state, "}" before the pop and carries
    // the inner one. A word that switches the destination is corrected by SwitchDestination. Text
    // bytes get their code page here and are decoded later, in Units and Text.
    TRtfDocument::TToken Token(TTokenKind kind, size_t from, size_t to) const {
        TRtfDocument::TToken t;
        t.Kind = kind;
        t.Raw.assign(S.substr(from, to - from));
        if (!Stack.empty()) {
            t.InText = Stack.back().Dest == TDest::Text;
            t.Uc = Stack.back().Uc;
        } else {
            t.InText = kind == TTokenKind::GroupOpen;
        }
        if (kind == TTokenKind::Text) t.CodePage = CurrentCodePage();
        return t;
    }

    void Emit(TRtfDocument::TToken t) { Out.push_back(std::move(t)); }

    // Something other than a control word came after "\*": the mark applies to nothing.
    void LoosenStar(TGroupState& g) {
        if (g.Starred) Out[g.StarToken].LooseStar = true;
        g.Starred = false;
    }

    // A control word at P: its name, its parameter and whether a blank delimited it.
    struct TWordInfo {
        std::string_view Name;
        bool HasParam = false;
        long long Param = 0;
        bool Delimited = false;
    };

    // Tells Rtf() how the word ends: 'a' after a letter and '0' after a number, where following
    // bytes could be read as part of it, 0 when a blank closed it.
    static char OpenEnd(const TWordInfo& w) { return w.Delimited ? 0 : w.HasParam ? '0' : 'a'; }

    TWordInfo ReadWord() {
        TWordInfo w;
        size_t nameStart = P;
        while (P < S.size() && IsLetter(S[P])) ++P;
        if (P - nameStart > 32) Fail("control word too long", nameStart - 1);
        w.Name = S.substr(nameStart, P - nameStart);
        bool negative = false;
        if (P + 1 < S.size() && S[P] == '-' && IsDigit(S[P + 1])) {
            negative = true;
            ++P;
        }
        size_t digits = P;
        while (P < S.size() && IsDigit(S[P])) {
            // Ten digits fit a long long, so the sum cannot overflow before the 32-bit check
            // below: 9999999999 gets through here and is refused there.
            if (P - digits >= 10) Fail("number too long", digits);
            w.Param = w.Param * 10 + (S[P] - '0');
            ++P;
        }
        w.HasParam = P > digits;
        if (negative) w.Param = -w.Param;
        if (w.Param > INT32_MAX || w.Param < INT32_MIN) Fail("number out of range", digits);
        if (P < S.size() && S[P] == ' ') {
            w.Delimited = true;
            ++P;
        }
        return w;
    }

    // P is at the first digit, and escape is the position of the backslash, named in errors.
    // "\'e9" gives 14 * 16 + 9 = 233.
    int ReadHexByte(size_t escape) {
        if (P + 1 >= S.size()) Fail("truncated \\' escape", escape);
        int hi = HexValue(S[P]), lo = HexValue(S[P + 1]);
        if (hi < 0 || lo < 0) Fail("bad \\' escape", escape);
        P += 2;
        return hi * 16 + lo;
    }

    // Changes the destination of the innermost group and corrects the token, which was made under
    // the old one. Text destinations and the inline ones break a match at their word and at the
    // closing brace; the others do not, so "abcd" is found in "ab{\*\bkmkstart x}cd" but not in
    // "ab{\pict 00}cd".
    void SwitchDestination(TDest dest, std::string_view name, TRtfDocument::TToken& token) {
        bool barrier = dest == TDest::Text || kInlineDestinations.count(name) > 0;
        Stack.back().Dest = dest;
        Stack.back().BarrierGroup = Stack.back().BarrierGroup || barrier;
        token.Barrier = barrier;
        token.InText = dest == TDest::Text;
        if (dest == TDest::FontTable) FontEntry = -1;
    }

    void Control() {
        size_t start = P++;
        if (P >= S.size()) Fail("truncated control word", start);
        TGroupState& g = Stack.back();
        char c = S[P];
        if (IsLetter(c)) {
            TWordInfo w = ReadWord();
            // Handled before a token is made, because the fallback characters belong to the same
            // token.
            if (w.Name == "u" && w.HasParam) return UnicodeChar(start, w);
            TRtfDocument::TToken t = Token(TTokenKind::Word, start, P);
            t.OpenEnd = OpenEnd(w);
            if (w.Name == "bin") {
                long long n = w.HasParam ? w.Param : 0;
                if (n < 0 || static_cast<size_t>(n) > S.size() - P) Fail("binary data past the end", start);
                // The data may hold braces and backslashes, so it is passed over by its count.
                // ReadWord has already taken the blank before it.
                P += static_cast<size_t>(n);
                t = Token(TTokenKind::Ignored, start, P);
                // "\bin" without data still ends in its word: a digit put after it would become its count
                t.OpenEnd = n == 0 ? OpenEnd(w) : 0;
                g.Starred = false;
                return Emit(std::move(t));
            }
            if (g.Starred) {
                // A word after "\*" opens a destination even when its name is in neither list, and
                // is then skipped; without the mark an unknown word leaves the destination as it
                // was.
                g.Starred = false;
                SwitchDestination(kTextDestinations.count(w.Name) ? TDest::Text : TDest::Skip, w.Name, t);
            } else if (w.Name == "fonttbl") {
                SwitchDestination(TDest::FontTable, w.Name, t);
            } else if (kTextDestinations.count(w.Name)) {
                SwitchDestination(TDest::Text, w.Name, t);
            } else if (kSkipDestinations.count(w.Name)) {
                SwitchDestination(TDest::Skip, w.Name, t);
            }
            int param = static_cast<int>(w.Param);
            if (w.Name == "ansi") AnsiCodePage = 1252;
            else if (w.Name == "mac") AnsiCodePage = 10000;
            else if (w.Name == "pc") AnsiCodePage = 437;
            else if (w.Name == "pca") AnsiCodePage = 850;
            else if (w.Name == "ansicpg" && param > 0) AnsiCodePage = param;
            else if (w.Name == "deff" && w.HasParam) DefaultFont = param;
            else if (w.Name == "f" && w.HasParam) {
                // In the font table \fN names the entry that the next \fcharset and \cpg describe;
                // elsewhere it selects the font of the group.
                if (g.Dest == TDest::FontTable) FontEntry = param;
                else g.Font = param;
            } else if (w.Name == "fcharset" && g.Dest == TDest::FontTable && FontEntry >= 0) FontCharset[FontEntry] = param;
            else if (w.Name == "cpg" && g.Dest == TDest::FontTable && FontEntry >= 0 && param > 0) FontCodePage[FontEntry] = param;
            else if (w.Name == "plain") g.Font = -1;
            else if (w.Name == "uc") g.Uc = static_cast<uint16_t>(std::clamp(param, 0, 0xFFFF));
            else if (auto cw = kCharWords.find(w.Name); cw != kCharWords.end()) {
                t.Unit = cw->second.Ch;
                t.Barrier = t.Barrier || cw->second.Barrier;
                t.HasUnit = !cw->second.Barrier;
            }
            return Emit(std::move(t));
        }
        if (c == '\'') {
            ++P;
            int b = ReadHexByte(start);
            TRtfDocument::TToken t = Token(TTokenKind::Char, start, P);
            LoosenStar(g);
            t.HasUnit = true;
            // Decoded at once, while the font is known: \'e4 under page 1252 is U+00E4. Codes
            // below 0x20 become U+FFFD, so an escaped control byte does not match a tab in the
            // search text.
            t.Unit = b < 0x20 ? 0xFFFD : CodePageTable(CurrentCodePage())[b];
            return Emit(std::move(t));
        }
        ++P;
        TRtfDocument::TToken t = Token(TTokenKind::Symbol, start, P);
        LoosenStar(g);
        if (c == '*') {
            g.Starred = true;
            // The index this token gets in the Emit below; nothing may be emitted in between.
            g.StarToken = Out.size();
        }
        switch (c) {
            case '\\': case '{': case '}': t.HasUnit = true; t.Unit = static_cast<char16_t>(c); break;
            case '~': t.HasUnit = true; t.Unit = 0x00A0; break;
            case '_': t.HasUnit = true; t.Unit = 0x2011; break;
            case '\r': case '\n': t.Barrier = true; t.Unit = u'\r'; break;
            default: break;  // "\-" (optional hyphen), "\*", "\:", "\|" and unknown symbols show nothing
        }
        Emit(std::move(t));
    }

    // \uN and the fallback characters that follow it, as one token.
    void UnicodeChar(size_t start, const TWordInfo& w) {
        TGroupState& g = Stack.back();
        LoosenStar(g);
        if (w.Param < -32768 || w.Param > 65535) Fail("bad \\u value", start);
        char openEnd = OpenEnd(w);
        for (int skip = g.Uc; skip > 0 && P < S.size();) {
            char c = S[P];
            if (c == '{' || c == '}') break;
            char before = openEnd;
            openEnd = 0;
            if (c == '\r' || c == '\n') { ++P; continue; }
            if (c == '\\') {
                size_t escape = P++;
                if (P >= S.size()) Fail("truncated control word", escape);
                if (S[P] == '\'') {
                    ++P;
                    ReadHexByte(escape);
                } else if (IsLetter(S[P])) {
                    TWordInfo fw = ReadWord();
                    if (fw.Name == "bin") {
                        // The data of \bin has to be passed over by count, so the word is handed
                        // back to Control; the token then ends where it did before, openEnd
                        // included.
                        P = escape;
                        openEnd = before;
                        break;
                    }
                    openEnd = OpenEnd(fw);
                } else {
                    ++P;
                }
            } else {
                ++P;
            }
            --skip;
        }
        TRtfDocument::TToken t = Token(TTokenKind::Char, start, P);
        t.HasUnit = true;
        t.Unit = static_cast<char16_t>(w.Param < 0 ? w.Param + 65536 : w.Param);
        t.OpenEnd = openEnd;
        Emit(std::move(t));
    }
};

TRtfDocument TRtfDocument::Parse(std::string_view Rtf, const std::string& Source) {
    TRtfDocument doc;
    doc.FTokens = TRtfReader(Rtf, Source).Run();
    return doc;
}

TRtfDocument TRtfDocument::LoadFromFile(const std::string& FileName) {
    if (FileName.empty()) throw EWordError("No document file name was given");
    std::error_code ec;
    auto status = std::filesystem::status(FileName, ec);
    if (!std::filesystem::exists(status)) throw EWordError("The document " + FileName + " was not found");
    if (!std::filesystem::is_regular_file(status)) throw EWordError("The document " + FileName + " is not a file");
    std::ifstream in(FileName, std::ios::binary);
    if (!in) throw EWordError("The document " + FileName + " cannot be read: " + std::strerror(errno));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw EWordError("The document " + FileName + " cannot be read");
    return Parse(bytes.str(), FileName);
}

// Lays out the text for searching: one entry per UTF-16 unit with its token and byte offset.
// Braces, formatting words and line ends add nothing, so "total" is found across "to{\b tal}".
// Barriers add an entry that matches nothing. Inserted text counts as a barrier too, so a later
// ReplaceAll neither finds text inside an earlier replacement nor runs across it.
std::vector<TRtfDocument::TUnit> TRtfDocument::Units() const {
    std::vector<TUnit> units;
    for (uint32_t k = 0; k < FTokens.size(); ++k) {
        const TToken& t = FTokens[k];
        if (t.Barrier || t.Kind == TTokenKind::Inserted) {
            units.push_back({0, true, k, 0});
        } else if (!t.InText) {
            continue;
        } else if (t.Kind == TTokenKind::Text) {
            const TCodePageTable& table = CodePageTable(t.CodePage);
            for (uint32_t i = 0; i < t.Raw.size(); ++i) {
                unsigned char b = static_cast<unsigned char>(t.Raw[i]);
                if (b == '\t') units.push_back({u'\t', false, k, i});
                else if (b >= 0x20) units.push_back({table[b], false, k, i});
            }
        } else if (t.HasUnit) {
            units.push_back({t.Unit, false, k, 0});
        }
    }
    return units;
}

std::string TRtfDocument::Text() const {
    std::u16string text;
    for (const TToken& t : FTokens) {
        if (!t.InText) continue;
        if (t.Kind == TTokenKind::Inserted) {
            text += t.Value;
        } else if (t.Kind == TTokenKind::Text) {
            const TCodePageTable& table = CodePageTable(t.CodePage);
            for (unsigned char b : t.Raw)
                if (b == '\t' || b >= 0x20) text += b == '\t' ? u'\t' : table[b];
        } else if (t.Unit != 0 && (t.HasUnit || t.Barrier)) {
            text += t.Unit;
        }
    }
    std::u32string code;
    AppendUtf16(code, text);
    return Utf32ToUtf8(code);
}

std::string TRtfDocument::EscapeText(std::u32string_view Text, uint16_t Uc, std::u16string& Shown) {
    std::string out;
    auto word = [&out](const char* w) { out += w; out += ' '; };
    for (size_t i = 0; i < Text.size(); ++i) {
        char32_t c = Text[i];
        switch (c) {
            case '\\': out += "\\\\"; Shown += u'\\'; continue;
            case '{': out += "\\{"; Shown += u'{'; continue;
            case '}': out += "\\}"; Shown += u'}'; continue;
            case '\t': word("\\tab"); Shown += u'\t'; continue;
            case '\r':
                if (i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
                [[fallthrough]];
            case '\n': case '\v': case 0x85: case 0x2028: word("\\line"); Shown += u'\v'; continue;
            case 0x2029: word("\\par"); Shown += u'\r'; continue;
            case '\f': word("\\page"); Shown += u'\f'; continue;
            default: break;
        }
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            Shown += static_cast<char16_t>(c);
            continue;
        }
        std::u16string units;
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
        for (char16_t u : units) {
            out += "\\u" + std::to_string(u >= 0x8000 ? static_cast<int>(u) - 65536 : static_cast<int>(u));
            // Without a fallback the blank has to end the number, or a digit after it would be
            // read into it.
            if (Uc == 0) out += ' ';
            out.append(Uc, '?');
            Shown += u;
        }
    }
    return out;
}

int TRtfDocument::ReplaceAll(std::string_view FindText, std::string_view ReplaceText) {
    // An empty search text would also keep the search loop below from moving on, as i would grow
    // by 0.
    if (FindText.empty()) throw EWordError("The text to find is empty");
    if (!IsValidUtf8(FindText)) throw EWordError("The text to find is not valid UTF-8");
    if (!IsValidUtf8(ReplaceText)) throw EWordError("The replacement text is not valid UTF-8");
    const std::u16string find = Utf8ToUtf16(FindText);
    const std::u32string replacement = Utf8ToUtf32(ReplaceText);

    // Taken once before the changes, so a replacement that contains the search text is not
    // replaced again.
    const std::vector<TUnit> units = Units();
    const size_t m = find.size();
    std::vector<size_t> starts;
    for (size_t i = 0; i + m <= units.size();) {
        size_t j = 0;
        while (j < m && !units[i + j].Barrier && units[i + j].Ch == find[j]) ++j;
        if (j == m) {
            starts.push_back(i);
            i += m;
        } else {
            ++i;
        }
    }
    if (starts.empty()) return 0;

    // Per token: where replacements go in and which of its characters go out. Both come in
    // ascending order because occurrences are found left to right and do not overlap.
    struct TTokenEdit {
        std::vector<uint32_t> InsertAt, Deleted;
    };
    std::unordered_map<uint32_t, TTokenEdit> edits;
    for (size_t s : starts) {
        // The replacement goes where the first unit stood and takes the formatting there; the
        // matched units are deleted from their own tokens, while braces and formatting words in
        // between stay. Replacing "total" by "sum" in "to{\b tal}" gives "sum{\b }", with the
        // groups still balanced.
        edits[units[s].Tok].InsertAt.push_back(units[s].Off);
        for (size_t j = s; j < s + m; ++j) edits[units[j].Tok].Deleted.push_back(units[j].Off);
    }

    std::map<uint16_t, TToken> inserts;  // the escaped replacement for each \uc count met
    auto inserted = [&](const TToken& at) {
        auto found = inserts.find(at.Uc);
        if (found == inserts.end()) {
            TToken t;
            t.Kind = TTokenKind::Inserted;
            t.InText = true;
            t.Uc = at.Uc;
            t.Raw = EscapeText(replacement, at.Uc, t.Value);
            found = inserts.emplace(at.Uc, std::move(t)).first;
        }
        return found->second;
    };

    // Built aside and swapped in, so that a failure on the way leaves the document as it was.
    std::vector<TToken> tokens;
    tokens.reserve(FTokens.size() + 2 * starts.size());
    for (uint32_t k = 0; k < FTokens.size(); ++k) {
        const TToken& t = FTokens[k];
        auto e = edits.find(k);
        if (e == edits.end()) {
            tokens.push_back(t);
            continue;
        }
        const TTokenEdit& edit = e->second;
        if (t.Kind != TTokenKind::Text) {
            if (!edit.InsertAt.empty()) tokens.push_back(inserted(t));
            if (edit.Deleted.empty()) tokens.push_back(t);
            continue;
        }
        TToken kept = t;
        kept.Raw.clear();
        auto flush = [&] {
            if (!kept.Raw.empty()) tokens.push_back(kept);
            kept.Raw.clear();
        };
        size_t ins = 0, del = 0;
        // Replacing "cat" in "a cat sat" inserts at 2 and deletes 2, 3 and 4: "a " is flushed, the
        // replacement follows, and " sat" is flushed at the end. Bytes that gave no unit are kept.
        for (uint32_t off = 0; off < t.Raw.size(); ++off) {
            if (ins < edit.InsertAt.size() && edit.InsertAt[ins] == off) {
                flush();
                tokens.push_back(inserted(t));
                ++ins;
            }
            if (del < edit.Deleted.size() && edit.Deleted[del] == off) {
                ++del;
                continue;
            }
            kept.Raw += t.Raw[off];
        }
        flush();
    }
    FTokens.swap(tokens);
    return static_cast<int>(starts.size());
}

std::string TRtfDocument::Rtf() const {
    std::string out;
    size_t size = 0;
    for (const TToken& t : FTokens) size += t.Raw.size() + 1;
    out.reserve(size);
    // The byte after the first of token k, looking on into the tokens that follow.
    auto secondByte = [this](size_t k) -> char {
        if (FTokens[k].Raw.size() > 1) return FTokens[k].Raw[1];
        for (size_t j = k + 1; j < FTokens.size(); ++j)
            if (!FTokens[j].Raw.empty()) return FTokens[j].Raw[0];
        return 0;
    };
    // Whether what follows token k starts with a control word that a "\*" before it would mark as
    // a destination. Line ends and other loose marks in between do not count; \uN and \binN take
    // no mark.
    auto markableWordNext = [this](size_t k) {
        for (size_t j = k + 1; j < FTokens.size(); ++j) {
            const TToken& next = FTokens[j];
            // In "{\*\'e9\b x}" the escape keeps "\*" from \b. Replacing it by nothing leaves an
            // empty token between them; without this look-ahead the output "\*\b x" would turn x
            // into skipped text.
            if (next.Raw.empty() || next.Kind == TTokenKind::Ignored || next.LooseStar) continue;
            std::string_view raw = next.Raw;
            if (raw.size() < 2 || raw[0] != '\\' || !IsLetter(raw[1])) return false;
            size_t end = 1;
            while (end < raw.size() && IsLetter(raw[end])) ++end;
            std::string_view name = raw.substr(1, end - 1);
            bool numbered = end < raw.size() && (IsDigit(raw[end]) || raw[end] == '-');
            return !(name == "bin" || (name == "u" && numbered));
        }
        return false;
    };
    char openEnd = 0;
    for (size_t k = 0; k < FTokens.size(); ++k) {
        const TToken& t = FTokens[k];
        // Tokens passed over leave openEnd alone, as it describes the last byte written.
        if (t.Raw.empty()) continue;
        // A "\*" that marked nothing must not come to mark a control word that is now next to it.
        if (t.LooseStar && markableWordNext(k)) continue;
        // Text that a replacement brought next to a control word must not read as part of it.
        char c = t.Raw[0];
        // With "x" in place of the escape in "\b\'e9", the result has to be "\b x", since "\bx" is
        // another word; likewise "\fs24" before "5" becomes "\fs24 5". A replacement that starts
        // with a blank needs one more, because the word would swallow the first.
        bool joins = openEnd == 'a' ? IsLetter(c) || IsDigit(c) || c == ' ' || (c == '-' && IsDigit(secondByte(k)))
                   : openEnd == '0' ? IsDigit(c) || c == ' '
                                    : false;
        if (joins) out += ' ';
        out += t.Raw;
        openEnd = t.OpenEnd;
    }
    return out;
}
