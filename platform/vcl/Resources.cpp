/*
 * Turns the text form of component resources into live component trees. A lexer and a recursive
 * parser build a tree of objects, properties and values, and a reader applies that tree to an
 * existing root component, creating its children as it goes. References between components are
 * noted and resolved at the end, so that they may point at something declared later. A
 * process-wide registry under one mutex holds the resource texts by class, their parse results,
 * registration faults and named integer constants. Loading an instance applies one resource per
 * class in its ancestry, ancestors first, and then finishes once for all of them.
 */
#include "vcl/Resources.h"

#include "rtl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>

// --- the parsed form of a resource ----------------------------------------------------------------

namespace {

// Needed because the types are circular: a value can hold collection items, whose properties hold
// values again.
struct TResItem;

enum class TValueKind { Integer, Float, String, Ident, Set, List, Collection };

// Kind decides which of the other fields is meaningful; the rest keep their defaults. Line is
// where the value starts, which can be below the line of its property name.
struct TResValue {
    TValueKind Kind = TValueKind::Integer;
    int Line = 0;
    int64_t Int = 0;
    double Float = 0;
    std::string Text;                // String: the text; Ident: the name
    std::vector<std::string> Names;  // Set
    std::vector<TResValue> Values;   // List
    std::vector<TResItem> Items;     // Collection
};

struct TResProperty {
    std::string Name;
    TResValue Value;
    int Line = 0;
};

// One "item ... end" entry of a collection. It carries properties but no child objects.
struct TResItem {
    std::string ClassName;  // empty: the collection's item class
    std::vector<TResProperty> Props;
    int Line = 0;
};

// One object block with its nested blocks. Name is empty when the header gives only a class, which
// is allowed for "object" but not for "inherited".
struct TResObject {
    bool Inherited = false;
    std::string Name;
    std::string ClassName;
    std::vector<TResProperty> Props;
    std::vector<TResObject> Children;
    int Line = 0;
};

// Wording for error messages only: simple values are shown as such, the composite kinds just by
// their type.
std::string DescribeValue(const TResValue& v) {
    switch (v.Kind) {
        case TValueKind::Integer: return IntToStr(v.Int);
        case TValueKind::Float: return FloatToStr(v.Float, TFormatSettings::Invariant());
        case TValueKind::String: return "'" + v.Text + "'";
        case TValueKind::Ident: return v.Text;
        case TValueKind::Set: return "a set";
        case TValueKind::List: return "a list";
        case TValueKind::Collection: return "a collection";
    }
    return {};
}

// --- lexer ---------------------------------------------------------------------------------------------

enum class TTokenKind { End, Ident, Integer, Float, String, Symbol };

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    std::string Text;  // Ident: the name; String: the decoded text; Symbol: the character
    int64_t Int = 0;
    double Float = 0;
    int Line = 1;
};

// Plain ASCII ranges, so the result does not depend on the process locale.
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes one code point in one to four bytes: the first byte carries the length mark and the top
// bits, each further one six bits under 0x80. U+20AC becomes E2 82 AC. Surrogates and values above
// 0x10FFFF are not tested here; ReadString rejects them first.
void AppendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

class TLexer {
public:
    // FText is only a view, so the caller's text has to outlive the lexer. The first token is read
    // at once, which makes Current() valid from the start but also means that construction can
    // throw EReadError.
    TLexer(std::string_view Text, std::string ResourceName) : FText(Text), FResource(std::move(ResourceName)) {
        // Skips a UTF-8 byte order mark, which would otherwise fail as an invalid character.
        if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
        Advance();
    }

    const TToken& Current() const { return FCurrent; }
    // Looks one token ahead without changing what Current() shows. Advance writes into FCurrent,
    // so the token is saved and put back. A reference from Current() therefore still reads the
    // same after Peek, but not after Next.
    const TToken& Peek() {
        if (!FHasPeek) {
            TToken saved = FCurrent;
            Advance();
            FPeek = FCurrent;
            FCurrent = saved;
            FHasPeek = true;
        }
        return FPeek;
    }
    void Next() {
        if (FHasPeek) {
            FCurrent = FPeek;
            FHasPeek = false;
        } else {
            Advance();
        }
    }

    // Errors from lexer and parser end here as EReadError with the resource name and line; nothing
    // is skipped or repaired.
    [[noreturn]] void Fail(const std::string& Message, int Line) const {
        throw EReadError("Error reading " + FResource + " (line " + IntToStr(Line) + "): " + Message);
    }
    [[noreturn]] void Fail(const std::string& Message) const { Fail(Message, FCurrent.Line); }

    static std::string Describe(const TToken& t) {
        switch (t.Kind) {
            case TTokenKind::End: return "end of resource";
            case TTokenKind::Ident: return "'" + t.Text + "'";
            case TTokenKind::Integer: return IntToStr(t.Int);
            case TTokenKind::Float: return FloatToStr(t.Float, TFormatSettings::Invariant());
            case TTokenKind::String: return "string '" + t.Text + "'";
            case TTokenKind::Symbol: return "'" + t.Text + "'";
        }
        return {};
    }

private:
    std::string_view FText;
    std::string FResource;
    size_t FPos = 0;
    int FLine = 1;
    TToken FCurrent;
    TToken FPeek;
    bool FHasPeek = false;

    // Gives '\0' past the end. As that is neither a digit nor an identifier character, the
    // scanning loops and look-aheads stop there without bounds tests of their own.
    char At(size_t i) const { return i < FText.size() ? FText[i] : '\0'; }

    void SkipBlanks() {
        while (FPos < FText.size()) {
            char c = FText[FPos];
            if (c == '\n') {
                // Only '\n' counts a line, so a CR LF pair counts once.
                ++FLine;
                ++FPos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++FPos;
            } else {
                break;
            }
        }
    }

    void Advance() {
        SkipBlanks();
        FCurrent = TToken();
        // Taken after the blanks, so the token has its own line even when Peek has moved FLine
        // further on.
        FCurrent.Line = FLine;
        // The fresh token is already of kind End; calling Advance again at the end gives End
        // again.
        if (FPos >= FText.size()) return;
        char c = FText[FPos];
        if (IsIdentStart(c)) return ReadIdent();
        // A sign belongs to the number only when a digit or '$' follows directly. Otherwise '+'
        // goes on to the symbols, where it joins strings, and a lone '-' is an invalid character.
        if (IsDigit(c) || c == '$' || ((c == '-' || c == '+') && (IsDigit(At(FPos + 1)) || At(FPos + 1) == '$')))
            return ReadNumber();
        if (c == '\'' || c == '#') return ReadString();
        if (std::string_view("=:[](),<>+").find(c) != std::string_view::npos) {
            FCurrent.Kind = TTokenKind::Symbol;
            FCurrent.Text = std::string(1, c);
            ++FPos;
            return;
        }
        if (c == '{') Fail("binary data is not supported", FLine);
        // Characters outside printable ASCII are reported by code. The cast matters where char is
        // signed: bytes from 0x80 up would otherwise be negative.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            Fail("invalid character (code " + IntToStr(static_cast<unsigned char>(c)) + ")", FLine);
        Fail(std::string("invalid character '") + c + "'", FLine);
    }

    void ReadIdent() {
        size_t start = FPos;
        while (FPos < FText.size()) {
            // A dot is taken in only when a letter or underscore follows, so "Font.Color" is one
            // token. Places that need a plain name reject the dot later, in ExpectSimpleIdent.
            if (IsIdentChar(FText[FPos])) ++FPos;
            else if (FText[FPos] == '.' && IsIdentStart(At(FPos + 1))) ++FPos;
            else break;
        }
        FCurrent.Kind = TTokenKind::Ident;
        FCurrent.Text = std::string(FText.substr(start, FPos - start));
    }

    void ReadNumber() {
        size_t start = FPos;
        bool negative = false;
        if (FText[FPos] == '-' || FText[FPos] == '+') {
            negative = FText[FPos] == '-';
            ++FPos;
        }
        if (At(FPos) == '$') {
            ++FPos;
            size_t digits = FPos;
            while (std::isxdigit(static_cast<unsigned char>(At(FPos)))) ++FPos;
            // Needs 1 to 16 hex digits; sixteen fill exactly 64 bits.
            if (FPos == digits || FPos - digits > 16) Fail("invalid number '" + std::string(FText.substr(start, FPos - start)) + "'", FLine);
            uint64_t v = std::strtoull(std::string(FText.substr(digits, FPos - digits)).c_str(), nullptr, 16);
            FCurrent.Kind = TTokenKind::Integer;
            // The digits are taken as a 64-bit pattern: $FFFFFFFF is 4294967295, $FFFFFFFFFFFFFFFF
            // is -1, and -$10 is -16.
            FCurrent.Int = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
            CheckNumberEnd(start);
            return;
        }
        while (IsDigit(At(FPos))) ++FPos;
        bool isFloat = false;
        // The dot counts only with a digit after it. "1." stays an integer here and is then turned
        // down by CheckNumberEnd.
        if (At(FPos) == '.' && IsDigit(At(FPos + 1))) {
            isFloat = true;
            ++FPos;
            while (IsDigit(At(FPos))) ++FPos;
        }
        if ((At(FPos) == 'e' || At(FPos) == 'E') &&
            (IsDigit(At(FPos + 1)) || ((At(FPos + 1) == '-' || At(FPos + 1) == '+') && IsDigit(At(FPos + 2))))) {
            isFloat = true;
            // Steps over the 'e' and the character after it, which is a sign or the first digit;
            // the condition above has made sure that a digit is there. In "1e-5" the loop then
            // reads the 5, in "1e5" nothing is left to read.
            FPos += 2;
            while (IsDigit(At(FPos))) ++FPos;
        }
        std::string text(FText.substr(start, FPos - start));
        if (isFloat) {
            double d = 0;
            // The invariant settings keep '.' as the decimal separator whatever the user's locale
            // is.
            if (!TryStrToFloat(text, d, TFormatSettings::Invariant())) Fail("invalid number '" + text + "'", FLine);
            FCurrent.Kind = TTokenKind::Float;
            FCurrent.Float = d;
        } else {
            int64_t v = 0;
            if (!TryStrToInt64(text, v)) Fail("invalid number '" + text + "'", FLine);
            FCurrent.Kind = TTokenKind::Integer;
            FCurrent.Int = v;
        }
        CheckNumberEnd(start);
    }

    // A number must not run into letters, digits or another dot. The whole run is quoted in the
    // message, so "1.2.3" is reported in full and not as 1.2 followed by a stray dot.
    void CheckNumberEnd(size_t start) {
        if (IsIdentChar(At(FPos)) || At(FPos) == '.') {
            size_t end = FPos;
            while (IsIdentChar(At(end)) || At(end) == '.') ++end;
            Fail("invalid number '" + std::string(FText.substr(start, end - start)) + "'", FLine);
        }
    }

    // 'text' pieces ('' is a quote) and #code characters, adjacent, make one string.
    void ReadString() {
        // Collects the decoded text of adjacent pieces: 'a'#13#10'b' is one string of four
        // characters, and 'It''s' gives It's. A blank between pieces ends the token; longer texts
        // are joined by '+' in ParseValue.
        std::string out;
        while (FPos < FText.size()) {
            char c = FText[FPos];
            if (c == '\'') {
                ++FPos;
                while (true) {
                    // A quoted piece has to close on its own line; line breaks are written as
                    // character codes.
                    if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
                        Fail("unterminated string", FLine);
                    if (FText[FPos] == '\'') {
                        if (At(FPos + 1) == '\'') {
                            out += '\'';
                            FPos += 2;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    out += FText[FPos++];
                }
            } else if (c == '#') {
                ++FPos;
                size_t digits = FPos;
                uint64_t code = 0;
                // A '$' after '#' switches to hex, so #$41 and #65 both give 'A'.
                bool hex = At(FPos) == '$';
                if (hex) {
                    ++FPos;
                    digits = FPos;
                    while (std::isxdigit(static_cast<unsigned char>(At(FPos))) && FPos - digits < 8) ++FPos;
                    if (FPos > digits) code = std::strtoull(std::string(FText.substr(digits, FPos - digits)).c_str(), nullptr, 16);
                } else {
                    while (IsDigit(At(FPos)) && FPos - digits < 8) ++FPos;
                    if (FPos > digits) code = std::strtoull(std::string(FText.substr(digits, FPos - digits)).c_str(), nullptr, 10);
                }
                // Rejects a '#' without digits, code 0, anything beyond the last Unicode code
                // point, and the surrogate range, which has no UTF-8 form.
                if (FPos == digits || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    Fail("invalid character code in string", FLine);
                AppendUtf8(out, static_cast<uint32_t>(code));
            } else {
                break;
            }
        }
        // Quoted bytes are copied as they come, so the encoding is tested once on the finished
        // string.
        if (!IsValidUtf8(out)) Fail("string is not valid UTF-8", FLine);
        FCurrent.Kind = TTokenKind::String;
        FCurrent.Text = std::move(out);
    }
};

// --- parser ----------------------------------------------------------------------------------------------

class TParser {
public:
    // Can throw already, since the lexer reads its first token here.
    TParser(std::string_view Text, const std::string& ResourceName) : FLex(Text, ResourceName) {}

    // A resource is exactly one object; anything after its closing "end" is an error.
    TResObject ParseRoot() {
        TResObject root = ParseObject();
        if (FLex.Current().Kind != TTokenKind::End) FLex.Fail("end of resource expected but " + TLexer::Describe(FLex.Current()) + " found");
        return root;
    }

    // Reads only the first line: the keyword, the name and the class.
    void ParseHeader(TResObject& obj) { ParseObjectHeader(obj); }

private:
    TLexer FLex;
    // Objects and values nest; reading, loading and freeing them recurse, so the depth is bounded.
    static constexpr int kMaxNesting = 256;
    int FNesting = 0;
    // Counts one level for as long as it lives and gives it back on return or exception. Objects
    // and values share the count: a string in a list in a child of the root is at depth 4.
    struct TNest {
        TParser& P;
        explicit TNest(TParser& p) : P(p) {
            if (++P.FNesting > kMaxNesting) P.FLex.Fail("objects or values nested too deeply");
        }
        ~TNest() { --P.FNesting; }
    };

    // Keywords reach the parser as ordinary identifiers and are compared without regard to case,
    // so "OBJECT" works too.
    bool IsKeyword(const TToken& t, std::string_view word) const {
        return t.Kind == TTokenKind::Ident && SameText(t.Text, word);
    }
    bool IsSymbol(const TToken& t, char c) const {
        return t.Kind == TTokenKind::Symbol && t.Text.size() == 1 && t.Text[0] == c;
    }
    void ExpectSymbol(char c) {
        if (!IsSymbol(FLex.Current(), c))
            FLex.Fail(std::string("'") + c + "' expected but " + TLexer::Describe(FLex.Current()) + " found");
        FLex.Next();
    }
    std::string ExpectSimpleIdent(const char* what) {
        const TToken& t = FLex.Current();
        if (t.Kind != TTokenKind::Ident) FLex.Fail(std::string(what) + " expected but " + TLexer::Describe(t) + " found");
        if (t.Text.find('.') != std::string::npos) FLex.Fail(std::string(what) + " expected but '" + t.Text + "' found");
        // Copied before Next, because t refers to the lexer's current token and would change with
        // it.
        std::string s = t.Text;
        FLex.Next();
        return s;
    }

    void ParseObjectHeader(TResObject& obj) {
        const TToken& t = FLex.Current();
        obj.Line = t.Line;
        if (IsKeyword(t, "object")) obj.Inherited = false;
        else if (IsKeyword(t, "inherited")) obj.Inherited = true;
        else FLex.Fail("'object' or 'inherited' expected but " + TLexer::Describe(t) + " found");
        FLex.Next();
        std::string first = ExpectSimpleIdent("a name");
        // The first name is an object name only if a colon follows. "object Button1: TButton" sets
        // both fields, "object TButton" just the class.
        if (IsSymbol(FLex.Current(), ':')) {
            FLex.Next();
            obj.Name = first;
            obj.ClassName = ExpectSimpleIdent("a class name");
        } else {
            obj.ClassName = first;
        }
        // An inherited block is matched to an existing component by name, so without one the
        // reader would have nothing to look for.
        if (obj.Inherited && obj.Name.empty()) FLex.Fail("an inherited object needs a name", obj.Line);
    }

    // A keyword starts a nested object only when no "=" follows (then it is a property name).
    bool StartsObject() {
        const TToken& t = FLex.Current();
        if (!IsKeyword(t, "object") && !IsKeyword(t, "inherited")) return false;
        return !IsSymbol(FLex.Peek(), '=');
    }
    bool AtEnd() {
        // Same rule as in StartsObject: "end" followed by '=' is a property of that name and does
        // not close the block.
        return IsKeyword(FLex.Current(), "end") && !IsSymbol(FLex.Peek(), '=');
    }

    // Reads a header, then properties and nested objects in any mix up to the matching "end". The
    // two kinds go into separate lists, so their order relative to each other is lost; the reader
    // applies the properties first.
    TResObject ParseObject() {
        TNest nest(*this);
        TResObject obj;
        ParseObjectHeader(obj);
        while (true) {
            const TToken& t = FLex.Current();
            // Tested first in each round, so a missing "end" is reported for the innermost open
            // object and not as a missing property name.
            if (t.Kind == TTokenKind::End) FLex.Fail("'end' expected for object " + (obj.Name.empty() ? obj.ClassName : obj.Name));
            if (AtEnd()) {
                FLex.Next();
                break;
            }
            if (StartsObject()) obj.Children.push_back(ParseObject());
            else obj.Props.push_back(ParseProperty());
        }
        return obj;
    }

    TResProperty ParseProperty() {
        TResProperty p;
        const TToken& t = FLex.Current();
        p.Line = t.Line;
        if (t.Kind != TTokenKind::Ident) FLex.Fail("a property name expected but " + TLexer::Describe(t) + " found");
        // Name and line are stored before Next replaces the token behind t.
        p.Name = t.Text;
        FLex.Next();
        ExpectSymbol('=');
        p.Value = ParseValue();
        return p;
    }

    TResValue ParseValue() {
        TNest nest(*this);
        TResValue v;
        const TToken& t = FLex.Current();
        v.Line = t.Line;
        switch (t.Kind) {
            case TTokenKind::Integer:
                v.Kind = TValueKind::Integer;
                v.Int = t.Int;
                FLex.Next();
                return v;
            case TTokenKind::Float:
                v.Kind = TValueKind::Float;
                v.Float = t.Float;
                FLex.Next();
                return v;
            case TTokenKind::String:
                v.Kind = TValueKind::String;
                v.Text = t.Text;
                FLex.Next();
                // Joins strings across lines: 'ab' + 'cd' gives abcd. After a '+' only another
                // string will do.
                while (IsSymbol(FLex.Current(), '+')) {
                    FLex.Next();
                    if (FLex.Current().Kind != TTokenKind::String)
                        FLex.Fail("a string expected after '+' but " + TLexer::Describe(FLex.Current()) + " found");
                    v.Text += FLex.Current().Text;
                    FLex.Next();
                }
                return v;
            case TTokenKind::Ident:
                // Dots are allowed here, as the parser does not know what the name stands for;
                // ApplyValue decides by the kind of the property.
                v.Kind = TValueKind::Ident;
                v.Text = t.Text;
                FLex.Next();
                return v;
            case TTokenKind::Symbol:
                if (IsSymbol(t, '[')) return ParseSet();
                if (IsSymbol(t, '(')) return ParseList();
                if (IsSymbol(t, '<')) return ParseCollection();
                break;
            case TTokenKind::End: break;
        }
        // Only reached for tokens that cannot start a value. Fail does not return, so no result is
        // needed.
        FLex.Fail("a value expected but " + TLexer::Describe(t) + " found");
    }

    // Accepts "[]" and comma-separated names. A comma must be followed by a name, so "[a,]" is an
    // error. Whether the names exist is checked when the set is applied.
    TResValue ParseSet() {
        TResValue v;
        v.Kind = TValueKind::Set;
        v.Line = FLex.Current().Line;
        FLex.Next();
        if (IsSymbol(FLex.Current(), ']')) {
            FLex.Next();
            return v;
        }
        while (true) {
            v.Names.push_back(ExpectSimpleIdent("a set element"));
            if (IsSymbol(FLex.Current(), ']')) {
                FLex.Next();
                return v;
            }
            ExpectSymbol(',');
        }
    }

    // Elements are separated by blanks, not commas; a comma fails in ParseValue as something that
    // cannot start a value.
    TResValue ParseList() {
        TResValue v;
        v.Kind = TValueKind::List;
        v.Line = FLex.Current().Line;
        FLex.Next();
        while (!IsSymbol(FLex.Current(), ')')) {
            // Names the line of the opening bracket, as the end of the text would not help to find
            // it.
            if (FLex.Current().Kind == TTokenKind::End) FLex.Fail("')' expected", v.Line);
            v.Values.push_back(ParseValue());
        }
        FLex.Next();
        return v;
    }

    // Reads zero or more items up to '>'. Each is "item", optionally a colon and a class, then
    // properties and "end". A property value may be a collection again, which recurses through
    // ParseValue and its depth limit.
    TResValue ParseCollection() {
        TResValue v;
        v.Kind = TValueKind::Collection;
        v.Line = FLex.Current().Line;
        FLex.Next();
        while (!IsSymbol(FLex.Current(), '>')) {
            const TToken& t = FLex.Current();
            if (!IsKeyword(t, "item")) FLex.Fail("'item' or '>' expected but " + TLexer::Describe(t) + " found");
            TResItem item;
            item.Line = t.Line;
            FLex.Next();
            if (IsSymbol(FLex.Current(), ':')) {
                FLex.Next();
                item.ClassName = ExpectSimpleIdent("a class name");
            }
            while (!AtEnd()) {
                if (FLex.Current().Kind == TTokenKind::End) FLex.Fail("'end' expected for a collection item", item.Line);
                item.Props.push_back(ParseProperty());
            }
            // Takes the "end" that stopped the loop.
            FLex.Next();
            v.Items.push_back(std::move(item));
        }
        FLex.Next();
        return v;
    }
};

// --- registry --------------------------------------------------------------------------------------------

struct TRegistryEntry {
    TComponentResource Resource;
    // Stays empty until the resource is first needed, then holds the parse result for later loads.
    std::shared_ptr<const TResObject> Parsed;
};

// Lock guards all the fields below. Entries holds pointers, so the objects stay in place when the
// vector grows; ByClass and the addresses given to callers depend on that. Faults gathers problems
// found at registration, to be reported when a form is loaded or the resources are checked.
struct TResourceRegistry {
    std::mutex Lock;
    std::vector<std::unique_ptr<TRegistryEntry>> Entries;
    std::map<std::string, TRegistryEntry*> ByClass;  // upper-case class name
    std::vector<std::string> Faults;
    std::map<std::string, int64_t> Integers;  // upper-case name
};

TResourceRegistry& Registry() {
    // Created on first use, so static objects in other modules can register in whatever order they
    // are initialised.
    static TResourceRegistry* r = new TResourceRegistry();  // lives as long as the process
    return *r;
}

// Parses on the first call only; the caller must hold the registry lock. If parsing throws,
// nothing is stored, and the next call tries again and fails in the same way. The shared pointer
// lets a reader go on with the tree after the lock is released.
std::shared_ptr<const TResObject> Parsed(TRegistryEntry& e) {
    if (!e.Parsed) e.Parsed = std::make_shared<const TResObject>(TParser(e.Resource.Text, e.Resource.ResourceName).ParseRoot());
    return e.Parsed;
}

// A single fault stops every load that goes through InitInheritedComponent, even for an unrelated
// class; all faults are joined into one message.
void CheckRegistryFaults(TResourceRegistry& r) {
    if (r.Faults.empty()) return;
    std::string msg = "Form resources are not sound: " + r.Faults.front();
    for (size_t i = 1; i < r.Faults.size(); ++i) msg += "; " + r.Faults[i];
    throw EReadError(msg);
}

}  // namespace

void RegisterComponentResource(std::string_view ResourceName, std::string_view Text) {
    TResourceRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    auto e = std::make_unique<TRegistryEntry>();
    e->Resource.ResourceName = std::string(ResourceName);
    e->Resource.Text = std::string(Text);
    // Only the header is parsed, enough to learn the class name. An error further down shows when
    // the form is first loaded or by CheckComponentResources. A bad header is recorded instead of
    // thrown.
    try {
        TResObject header;
        TParser(e->Resource.Text, e->Resource.ResourceName).ParseHeader(header);
        e->Resource.ClassName = header.ClassName;
    } catch (const Exception& ex) {
        r.Faults.push_back(ex.Message());
        return;
    }
    std::string key = UpperCase(e->Resource.ClassName);
    auto it = r.ByClass.find(key);
    if (it != r.ByClass.end()) {
        const TComponentResource& old = it->second->Resource;
        // The same resource registered twice is ignored. A different name or text for a known
        // class is recorded as a fault, and the first entry stays.
        if (old.ResourceName != e->Resource.ResourceName || old.Text != e->Resource.Text)
            r.Faults.push_back("resources " + old.ResourceName + " and " + e->Resource.ResourceName + " both declare class " +
                               e->Resource.ClassName);
        return;
    }
    // The raw pointer is taken before the move; moving the unique_ptr leaves the entry at the same
    // address.
    r.ByClass[key] = e.get();
    r.Entries.push_back(std::move(e));
}

// Matches the class name without regard to case. The pointer can be used after the lock is
// released, as entries are neither removed nor moved.
const TComponentResource* FindComponentResource(std::string_view ClassName) {
    TResourceRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    auto it = r.ByClass.find(UpperCase(ClassName));
    return it == r.ByClass.end() ? nullptr : &it->second->Resource;
}

std::vector<const TComponentResource*> ComponentResources() {
    TResourceRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    std::vector<const TComponentResource*> out;
    for (const auto& e : r.Entries) out.push_back(&e->Resource);
    return out;
}

// Parses each registered resource and returns the messages instead of throwing at the first. This
// covers syntax only: unknown classes, properties or components come to light when a resource is
// applied.
std::vector<std::string> CheckComponentResources() {
    TResourceRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    std::vector<std::string> out = r.Faults;
    for (const auto& e : r.Entries) {
        try {
            // The result stays in the entry, so a later load does not parse this text again.
            Parsed(*e);
        } catch (const Exception& ex) {
            out.push_back(ex.Message());
        }
    }
    return out;
}

TResourceRegistration::TResourceRegistration(const char* ResourceName, const unsigned char* Data, size_t Size) noexcept {
    try {
        // The size is passed along, so the data needs no terminating zero.
        RegisterComponentResource(ResourceName, std::string_view(reinterpret_cast<const char*>(Data), Size));
    } catch (...) {
        // Out of memory while the library loads: nothing sensible is left to do here.
    }
}

void RegisterIntegerConstant(std::string_view Name, int64_t Value) {
    TResourceRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    // A second registration of the same name replaces the value, where a second resource for a
    // class would be refused.
    r.Integers[UpperCase(Name)] = Value;
}

// Leaves Value untouched when the name is unknown.
bool IdentToInteger(std::string_view Name, int64_t& Value) {
    TResourceRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    auto it = r.Integers.find(UpperCase(Name));
    if (it == r.Integers.end()) return false;
    Value = it->second;
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

// Reads resource levels into one root; a friend of TComponent for the loading state.
class TResourceReader {
public:
    // Expected use is ReadLevel once per resource, ancestors first, then Finish once. The root is
    // in the loading state from here on.
    explicit TResourceReader(TComponent* Root) : FRoot(Root) { BeginLoading(Root); }

    void ReadLevel(const TResObject& Doc, const std::string& ResourceName) {
        FResource = ResourceName;
        TClass cls = GetClass(Doc.ClassName);
        if (cls == nullptr) Fail(Doc.Line, Doc.Name, "", "Class " + Doc.ClassName + " not found");
        // The instance may be of the declared class or of a descendant, which is what allows an
        // ancestor's resource to be applied to a derived form.
        if (!FRoot->InheritsFrom(cls))
            Fail(Doc.Line, Doc.Name, "", "the resource declares class " + Doc.ClassName + ", not " + FRoot->ClassType()->Name);
        if (!Doc.Name.empty()) {
            try {
                // Each level with a name sets it again, so the most derived one has the last word.
                SetRootName(Doc.Name);
            } catch (const Exception& e) {
                Fail(Doc.Line, Doc.Name, "", e.Message());
            }
        }
        ReadBody(FRoot, Doc, ObjectLabel(Doc));
    }

    // Runs after all levels, when every component exists. It sets the noted references in reading
    // order, so a derived level overrides its ancestor, then ends the reading state and calls
    // Loaded.
    void Finish() {
        for (const TFixup& f : FFixups) {
            TComponent* target = nullptr;
            if (!f.Target.empty()) {
                target = FRoot->FindComponent(f.Target);
                // The root does not own itself, so FindComponent on it cannot give the root; a
                // reference to the form's own name is compared here.
                if (target == nullptr && SameText(FRoot->Name(), f.Target)) target = FRoot;
                if (target == nullptr) Fail(f.Line, f.Object, f.Property, "Component '" + f.Target + "' not found", f.Resource);
            }
            try {
                SetComponentProp(*f.Holder, f.Path, target);
            } catch (const EReadError&) {
                throw;
            } catch (const Exception& e) {
                Fail(f.Line, f.Object, f.Property, e.Message(), f.Resource);
            }
        }
        FFixups.clear();
        // Reading ends for all components before the first Loaded runs, so a Loaded that looks at
        // a sibling does not find it still reading. The components follow in the order they were
        // first met, the root last.
        for (TComponent* c : FLoaded) c->FComponentState.Exclude(csReading);
        FRoot->FComponentState.Exclude(csReading);
        for (TComponent* c : FLoaded) c->Loaded();
        FRoot->Loaded();
    }

private:
    // A component reference to be set later. Holder is a plain pointer and has to stay valid until
    // Finish; for collection items, which can be replaced by a later level, Within records the
    // enclosing collections so that the entry can be dropped.
    struct TFixup {
        TPersistent* Holder = nullptr;
        std::string Path;    // the property, relative to Holder
        std::string Target;  // empty: nil
        std::vector<TCollection*> Within;
        // Kept for each entry, because by the time of Finish FResource names the last level read.
        std::string Resource;
        int Line = 0;
        std::string Object;
        std::string Property;  // the full property path, for messages
    };

    TComponent* FRoot;
    std::string FResource;
    // Order for Finish; the set beside it only answers whether a component is already listed.
    std::vector<TComponent*> FLoaded;
    std::set<TComponent*> FLoadedSet;
    std::vector<TFixup> FFixups;
    std::vector<TCollection*> FCollections;  // the collections whose items are being read

    static std::string ObjectLabel(const TResObject& o) { return o.Name.empty() ? o.ClassName : o.Name; }

    [[noreturn]] void Fail(int Line, const std::string& Object, const std::string& Property, const std::string& Message,
                           const std::string& Resource = {}) const {
        std::string msg = "Error reading " + (Resource.empty() ? FResource : Resource) + " (line " + IntToStr(Line) + ")";
        if (!Object.empty()) msg += ", object " + Object;
        if (!Property.empty()) msg += ", property " + Property;
        throw EReadError(msg + ": " + Message);
    }

    // Components can test csLoading to hold back side effects: a menu item reports no changes and
    // puts off copying from its action while it is set.
    void BeginLoading(TComponent* c) {
        c->FComponentState.Include(csLoading);
        c->FComponentState.Include(csReading);
    }

    void AddLoaded(TComponent* c) {
        // The root is handled separately in Finish. A component that several levels touch is
        // listed once and so gets a single Loaded.
        if (c == FRoot || !FLoadedSet.insert(c).second) return;
        BeginLoading(c);
        FLoaded.push_back(c);
    }

    // Another root of the same name under the same owner makes this one "Name_1", "Name_2" ...
    void SetRootName(const std::string& Name) {
        std::string candidate = Name;
        if (TComponent* owner = FRoot->Owner()) {
            for (int i = 1;; ++i) {
                TComponent* other = owner->FindComponent(candidate);
                // The root's own current name does not count as taken, so a second level naming it
                // the same does not add a suffix. If another "Main" exists, "Main_1" is tried
                // next, then "Main_2".
                if (other == nullptr || other == FRoot) break;
                candidate = Name + "_" + IntToStr(i);
            }
        }
        FRoot->SetName(candidate);
    }

    // Applies an object's own properties before its children are created. Used for the root and,
    // through ReadChild, for each nested object.
    void ReadBody(TComponent* Instance, const TResObject& Obj, const std::string& Label) {
        for (const TResProperty& p : Obj.Props) ReadProperty(*Instance, p, Label, "");
        for (const TResObject& child : Obj.Children) ReadChild(Instance, child);
    }

    // Finds or creates one component, puts it under Parent and reads its body. An inherited block
    // changes a component from an earlier level; the other kind makes a new one.
    void ReadChild(TComponent* Parent, const TResObject& Child) {
        std::string label = ObjectLabel(Child);
        TClass cls = GetClass(Child.ClassName);
        if (cls == nullptr) Fail(Child.Line, label, "", "Class " + Child.ClassName + " not found");
        TComponent* c = nullptr;
        try {
            if (Child.Inherited) {
                c = FRoot->FindComponent(Child.Name);
                if (c == nullptr) Fail(Child.Line, label, "", "Ancestor for '" + Child.Name + "' not found");
                // The actual class may be a descendant of the one written, but not an unrelated
                // one.
                if (!c->InheritsFrom(cls))
                    Fail(Child.Line, label, "", Child.Name + " is a " + c->ClassType()->Name + ", not a " + Child.ClassName);
                AddLoaded(c);
                // Moved only if the resource nests it elsewhere than before, so an unchanged
                // parent keeps its order of children.
                if (c->HasParent() && c->GetParentComponent() != Parent) c->SetParentComponent(Parent);
            } else {
                if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->ComponentFactory)
                    Fail(Child.Line, label, "", "Class " + Child.ClassName + " cannot be created from a resource");
                // The root owns the new component at whatever depth it is nested; nesting sets the
                // parent only. That is why a search on the root finds it by name.
                c = cls->CreateComponent(FRoot);
                // Enters the loading state before name and parent are set, so that both count as
                // loading and not as changes at run time.
                AddLoaded(c);
                c->SetName(Child.Name);
                if (c->HasParent()) c->SetParentComponent(Parent);
            }
        } catch (const EReadError&) {
            // Such an error already names its resource and line; wrapping it again would add a
            // second position.
            throw;
        } catch (const Exception& e) {
            Fail(Child.Line, label, "", e.Message());
        }
        ReadBody(c, Child, label);
    }

    void AddFixup(TPersistent& Holder, const std::string& Path, const std::string& Target, int Line,
                  const std::string& Object, const std::string& Property) {
        TFixup f;
        f.Holder = &Holder;
        f.Path = Path;
        f.Target = Target;
        // A copy of the current stack, from the outermost collection to the innermost, so that
        // clearing an outer one also drops references held deeper down.
        f.Within = FCollections;
        f.Resource = FResource;
        f.Line = Line;
        f.Object = Object;
        f.Property = Property;
        FFixups.push_back(std::move(f));
    }

    // The items of a collection that is read again go, and with them their pending references.
    void DropFixupsWithin(TCollection* Collection) {
        FFixups.erase(std::remove_if(FFixups.begin(), FFixups.end(),
                                     [&](const TFixup& f) {
                                         return std::find(f.Within.begin(), f.Within.end(), Collection) != f.Within.end();
                                     }),
                      FFixups.end());
    }

    // Finds the property by its possibly dotted name and applies the value. Prefix is used for
    // messages only and leads to nested items, as in "Columns[0].Width".
    void ReadProperty(TPersistent& Holder, const TResProperty& P, const std::string& Object, const std::string& Prefix) {
        std::string name = P.Name;
        std::string full = Prefix + P.Name;
        try {
            const TPropInfo* info = GetPropInfo(Holder, name);
            // The suffix is tried only if the full name is unknown. "Items.Strings" loses its last
            // 8 characters, and "Items" is accepted if it is a string list property.
            if (info == nullptr && EndsText(".Strings", name)) {
                std::string base = name.substr(0, name.size() - 8);
                const TPropInfo* list = GetPropInfo(Holder, base);
                if (list != nullptr && list->Kind == TPropKind::pkStrings) {
                    info = list;
                    name = base;
                }
            }
            if (info == nullptr) Fail(P.Line, Object, full, "Property '" + P.Name + "' does not exist in class " + HolderClass(Holder, P.Name));
            ApplyValue(Holder, name, *info, P.Value, Object, full);
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& e) {
            Fail(P.Line, Object, full, e.Message());
        }
    }

    // The class of the object that would hold the last part of a dotted name.
    static std::string HolderClass(TPersistent& Holder, const std::string& Name) {
        // Follows the dots as far as they lead to existing objects, so the message for "Font.Foo"
        // names the class of Font. If a step fails, the last object reached is named.
        TPersistent* h = &Holder;
        std::string_view rest = Name;
        for (size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
            const TPropInfo* p = h->ClassType()->FindProp(rest.substr(0, dot));
            if (p == nullptr || p->Kind != TPropKind::pkObject) break;
            TPersistent* next = p->GetObject(*h);
            if (next == nullptr) break;
            h = next;
            rest = rest.substr(dot + 1);
        }
        return h->ClassType()->Name;
    }

    [[noreturn]] void BadValue(const TResValue& V, const std::string& Object, const std::string& Full) const {
        Fail(V.Line, Object, Full, "Invalid property value " + DescribeValue(V));
    }

    // The kind of the property decides which forms of value are accepted; a mismatch fails with
    // the line of the value. There is hardly any conversion: integers may fill a float property,
    // and named constants an integer one.
    void ApplyValue(TPersistent& Holder, const std::string& Name, const TPropInfo& Info, const TResValue& V,
                    const std::string& Object, const std::string& Full) {
        switch (Info.Kind) {
            case TPropKind::pkInteger: {
                int64_t n = 0;
                if (V.Kind == TValueKind::Integer) n = V.Int;
                else if (V.Kind != TValueKind::Ident || !IdentToInteger(V.Text, n)) BadValue(V, Object, Full);
                SetPropValue(Holder, Name, Variant(n));
                return;
            }
            case TPropKind::pkFloat:
                if (V.Kind == TValueKind::Integer) SetPropValue(Holder, Name, Variant(static_cast<double>(V.Int)));
                else if (V.Kind == TValueKind::Float) SetPropValue(Holder, Name, Variant(V.Float));
                else BadValue(V, Object, Full);
                return;
            case TPropKind::pkString:
                if (V.Kind != TValueKind::String) BadValue(V, Object, Full);
                SetPropValue(Holder, Name, Variant(V.Text));
                return;
            case TPropKind::pkBoolean:
                if (V.Kind == TValueKind::Ident && SameText(V.Text, "True")) SetPropValue(Holder, Name, Variant(true));
                else if (V.Kind == TValueKind::Ident && SameText(V.Text, "False")) SetPropValue(Holder, Name, Variant(false));
                else BadValue(V, Object, Full);
                return;
            case TPropKind::pkVariant:
                SetPropValue(Holder, Name, VariantOf(V, Object, Full));
                return;
            case TPropKind::pkEnum:
                // Checked against the enum type first, so that an unknown name is reported with
                // its position; the name itself is then passed on.
                if (V.Kind != TValueKind::Ident || Info.Enum == nullptr || Info.Enum->ValueOf(V.Text) < 0) BadValue(V, Object, Full);
                SetPropValue(Holder, Name, Variant(V.Text));
                return;
            case TPropKind::pkSet: {
                if (V.Kind != TValueKind::Set || Info.Enum == nullptr) BadValue(V, Object, Full);
                uint64_t bits = 0;
                for (const std::string& n : V.Names) {
                    int i = Info.Enum->ValueOf(n);
                    if (i < 0 || i >= 64) Fail(V.Line, Object, Full, "Invalid set element '" + n + "' for " + Info.Enum->TypeName);
                    // Each element sets the bit of its ordinal, so ordinals 0 and 2 give 1 + 4 =
                    // 5. A repeated element changes nothing, and ordinals from 64 up have no bit
                    // and are rejected above.
                    bits |= uint64_t{1} << i;
                }
                SetPropValue(Holder, Name, Variant(static_cast<int64_t>(bits)));
                return;
            }
            case TPropKind::pkComponent:
                if (V.Kind != TValueKind::Ident) BadValue(V, Object, Full);
                // Tested now, since the assignment itself happens only in Finish.
                if (Info.ReadOnly()) Fail(V.Line, Object, Full, "Property '" + Name + "' is read-only");
                // The word nil becomes an empty target, which Finish sets as a null reference
                // without a search.
                AddFixup(Holder, Name, SameText(V.Text, "nil") ? std::string() : V.Text, V.Line, Object, Full);
                return;
            case TPropKind::pkEvent:
                if (V.Kind != TValueKind::Ident || V.Text.find('.') != std::string::npos) BadValue(V, Object, Full);
                // The handler name goes to BindEvent with the root, not with the component that
                // has the event: a button's handler belongs to its form.
                BindEvent(Holder, Name, *FRoot, V.Text);
                return;
            case TPropKind::pkStrings: {
                if (V.Kind != TValueKind::List) BadValue(V, Object, Full);
                std::vector<std::string> lines;
                // All elements are checked before the list is touched, so a wrong one leaves the
                // old lines in place.
                for (const TResValue& item : V.Values) {
                    if (item.Kind != TValueKind::String) BadValue(item, Object, Full);
                    lines.push_back(item.Text);
                }
                TStringList* list = GetStringsProp(Holder, Name);
                if (list == nullptr) Fail(V.Line, Object, Full, "Property '" + Name + "' has no list");
                // BeginUpdate is matched by EndUpdate on the exception path as well, or the list
                // would stay in its updating state.
                list->BeginUpdate();
                try {
                    list->Clear();
                    for (const std::string& s : lines) list->Add(s);
                } catch (...) {
                    list->EndUpdate();
                    throw;
                }
                list->EndUpdate();
                return;
            }
            case TPropKind::pkObject:
                // An object property takes a whole value only as a collection; parts of other
                // objects are reached by dotted property names.
                if (V.Kind != TValueKind::Collection) BadValue(V, Object, Full);
                ReadCollection(Holder, Name, V, Object, Full);
                return;
        }
    }

    Variant VariantOf(const TResValue& V, const std::string& Object, const std::string& Full) const {
        switch (V.Kind) {
            case TValueKind::Integer:
                // Small numbers become a 32-bit variant and larger ones a 64-bit one: 2147483647
                // is still an int, 2147483648 is not.
                if (V.Int >= INT32_MIN && V.Int <= INT32_MAX) return Variant(static_cast<int>(V.Int));
                return Variant(V.Int);
            case TValueKind::Float: return Variant(V.Float);
            case TValueKind::String: return Variant(V.Text);
            case TValueKind::Ident:
                if (SameText(V.Text, "True")) return Variant(true);
                if (SameText(V.Text, "False")) return Variant(false);
                if (SameText(V.Text, "Null")) return Variant::Null();
                break;
            default: break;
        }
        BadValue(V, Object, Full);
    }

    // Replaces the whole content of a collection; items from an earlier level are not merged.
    void ReadCollection(TPersistent& Holder, const std::string& Name, const TResValue& V, const std::string& Object,
                        const std::string& Full) {
        auto* coll = dynamic_cast<TCollection*>(GetObjectProp(Holder, Name));
        if (coll == nullptr) Fail(V.Line, Object, Full, "Property '" + Name + "' is not a collection");
        // Must come before Clear: the pending references point at the items that are about to go,
        // and Finish would otherwise write through them.
        DropFixupsWithin(coll);
        // Holds the collection in its update state and on the stack of open collections while the
        // items are read, and undoes both even if an item fails.
        struct TUpdate {
            TCollection* C;
            std::vector<TCollection*>& Stack;
            TUpdate(TCollection* c, std::vector<TCollection*>& s) : C(c), Stack(s) {
                C->BeginUpdate();
                Stack.push_back(C);
            }
            ~TUpdate() {
                Stack.pop_back();
                C->EndUpdate();
            }
        } update(coll, FCollections);
        coll->Clear();
        for (size_t i = 0; i < V.Items.size(); ++i) {
            const TResItem& item = V.Items[i];
            std::string prefix = Full + "[" + IntToStr(static_cast<int64_t>(i)) + "].";
            TCollectionItem* it = nullptr;
            if (!item.ClassName.empty()) {
                TClass cls = GetClass(item.ClassName);
                if (cls == nullptr) Fail(item.Line, Object, Full + "[" + IntToStr(static_cast<int64_t>(i)) + "]", "Class " + item.ClassName + " not found");
                // The item class must descend from the collection's own item class and have a
                // factory.
                if (coll->ItemClass() == nullptr || !cls->InheritsFrom(coll->ItemClass()) || !cls->ItemFactory)
                    Fail(item.Line, Object, Full + "[" + IntToStr(static_cast<int64_t>(i)) + "]",
                         "Class " + item.ClassName + " is not an item class of " + coll->ClassType()->Name);
                it = coll->Add(cls);
            } else {
                it = coll->Add();
            }
            // An item's property may be another collection; the call then comes back here, and the
            // stack grows by one.
            for (const TResProperty& p : item.Props) ReadProperty(*it, p, Object, prefix);
        }
    }
};

// --- entry points -------------------------------------------------------------------------------------------

bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor) {
    Assert(Instance != nullptr, "InitInheritedComponent: Instance = nil");
    // Holds a share of the parsed tree and a copy of the name, so that nothing in the registry is
    // needed once the lock is released.
    struct TLevel {
        std::shared_ptr<const TResObject> Doc;
        std::string Name;
    };
    std::vector<TLevel> levels;
    {
        TResourceRegistry& r = Registry();
        // Held only while the levels are collected. The reader below looks up constants in the
        // same registry, and the mutex is not recursive, so reading under this lock would block
        // for ever.
        std::lock_guard<std::mutex> guard(r.Lock);
        CheckRegistryFaults(r);
        std::vector<TClass> chain;
        // Collected from the instance's class upward, leaving out RootAncestor and everything
        // above it.
        for (TClass c = Instance->ClassType(); c != nullptr && c != RootAncestor; c = c->Parent) chain.push_back(c);
        // A class that forgot its class identity would silently lose its resource.
        std::string cppName = Instance->ClassName();
        if (!SameText(cppName, Instance->ClassType()->Name) && r.ByClass.count(UpperCase(cppName)) != 0)
            throw EReadError("Class " + cppName + " has a form resource but no class identity of its own");
        // Walked in reverse, so ancestors come first and derived resources can change what they
        // created. With TChild under TBase under the root ancestor, the levels are TBase, then
        // TChild. Classes without a resource are passed over.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            auto e = r.ByClass.find(UpperCase((*it)->Name));
            if (e == r.ByClass.end()) continue;
            // Parse errors come out here, before the instance has been touched.
            levels.push_back({Parsed(*e->second), e->second->Resource.ResourceName});
        }
    }
    // Without a resource the instance is left alone: no loading state and no call of Loaded.
    if (levels.empty()) return false;
    TResourceReader reader(Instance);
    for (const TLevel& l : levels) reader.ReadLevel(*l.Doc, l.Name);
    reader.Finish();
    return true;
}

// Applies one text directly, without the registry's entries or its fault check and without
// ancestor levels. The text is parsed completely before the reader starts, so a syntax error
// leaves Root unchanged.
void ReadComponentResText(TComponent* Root, std::string_view Text, std::string_view ResourceName) {
    Assert(Root != nullptr, "ReadComponentResText: Root = nil");
    std::string name(ResourceName);
    TResObject doc = TParser(Text, name).ParseRoot();
    TResourceReader reader(Root);
    reader.ReadLevel(doc, name);
    reader.Finish();
}
