/*
 * Splits a SQL text into tokens and answers questions about it or rewrites it from them. Scan does
 * the lexical work for all the public functions, so what counts as a literal, comment, macro or
 * parameter is decided in one place. The name functions collect tokens of one kind; the rewriting
 * ones walk the tokens in order, replace or drop some and copy the others from the original text.
 * No state is kept between calls, so a text is scanned anew each time.
 */
#include "oracle/OraSqlText.h"

#include "rtl/SysUtils.h"

namespace OraSqlText {

namespace {

enum class TTokenKind { Other, Blank, Literal, QuotedName, Comment, Word, Macro, Param };

// Begin and End are offsets into the scanned text, so a token is of use only together with that
// same text.
struct TToken {
    TTokenKind Kind;
    size_t Begin;
    size_t End;        // one past the token
    std::string Name;  // Word, Macro and Param: the name without prefix
};

// Only ASCII letters count; bytes of a multi-byte character end a name and become Other tokens.
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

size_t NameEnd(std::string_view s, size_t i) {
    while (i < s.size() && IsNameChar(s[i])) ++i;
    return i;
}

// Tokens abut and cover the whole text: each begins where the one before ended, so copying them
// all gives back the input. The rewriting functions rely on this. A literal or block comment that
// is never closed runs to the end of the text.
std::vector<TToken> Scan(std::string_view s) {
    std::vector<TToken> out;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        size_t b = i;
        if (IsBlank(c)) {
            while (i < s.size() && IsBlank(s[i])) ++i;
            out.push_back({TTokenKind::Blank, b, i, {}});
        } else if (c == '\'' || c == '"') {
            ++i;
            while (i < s.size()) {
                if (s[i] == c) {
                    // A doubled quote stands for one quote inside the text, so 'it''s' stays a
                    // single Literal.
                    if (i + 1 < s.size() && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.push_back({c == '\'' ? TTokenKind::Literal : TTokenKind::QuotedName, b, i, {}});
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n') ++i;
            // The line feed is left out of the comment and starts the next Blank token.
            out.push_back({TTokenKind::Comment, b, i, {}});
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t e = s.find("*/", i + 2);
            i = e == std::string_view::npos ? s.size() : e + 2;
            out.push_back({TTokenKind::Comment, b, i, {}});
        } else if (c == '&' && i + 1 < s.size() && IsNameStart(s[i + 1])) {
            size_t e = NameEnd(s, i + 1);
            out.push_back({TTokenKind::Macro, b, e, std::string(s.substr(i + 1, e - i - 1))});
            i = e;
        } else if (c == ':' && (i == 0 || s[i - 1] != ':') && i + 1 < s.size() && s[i + 1] != '=' && s[i + 1] != ':') {
            // The token begins at the colon but its name begins at k, so ": PID" is one Param of
            // five characters named "PID". Only spaces and tabs are skipped; a line break after
            // the colon leaves it an Other token.
            size_t k = i + 1;
            while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) ++k;
            if (k < s.size() && IsNameStart(s[k])) {
                size_t e = NameEnd(s, k);
                out.push_back({TTokenKind::Param, b, e, std::string(s.substr(k, e - k))});
                i = e;
            } else {
                ++i;
                out.push_back({TTokenKind::Other, b, i, {}});
            }
        } else if (IsNameStart(c)) {
            size_t e = NameEnd(s, i);
            out.push_back({TTokenKind::Word, b, e, std::string(s.substr(i, e - i))});
            i = e;
        } else {
            // Digits, operators and punctuation become tokens of one character each, which lets
            // UnqualifyFunctions recognise "." and "(" by the first character alone.
            ++i;
            out.push_back({TTokenKind::Other, b, i, {}});
        }
    }
    return out;
}

// The first spelling wins: ":id + :ID" yields just "id".
std::vector<std::string> NamesOf(std::string_view Sql, TTokenKind Kind) {
    std::vector<std::string> names;
    for (const TToken& t : Scan(Sql)) {
        if (t.Kind != Kind) continue;
        bool seen = false;
        for (const std::string& n : names)
            if (SameText(n, t.Name)) {
                seen = true;
                break;
            }
        if (!seen) names.push_back(t.Name);
    }
    return names;
}

}  // namespace

std::vector<std::string> MacroNames(std::string_view Sql) { return NamesOf(Sql, TTokenKind::Macro); }

std::vector<std::string> ParamNames(std::string_view Sql) { return NamesOf(Sql, TTokenKind::Param); }

std::string ExpandMacros(std::string_view Sql,
                         const std::function<std::optional<std::string>(const std::string&)>& Lookup) {
    std::string out;
    out.reserve(Sql.size());
    for (const TToken& t : Scan(Sql)) {
        if (t.Kind == TTokenKind::Macro) {
            std::optional<std::string> v = Lookup(t.Name);
            // The replacement is not scanned again, so a macro inside it stays as written. An
            // empty replacement removes the macro, unlike nullopt, which keeps it.
            if (v) {
                out += *v;
                continue;
            }
        }
        out.append(Sql.substr(t.Begin, t.End - t.Begin));
    }
    return out;
}

std::string NormaliseParams(std::string_view Sql) {
    std::string out;
    out.reserve(Sql.size());
    for (const TToken& t : Scan(Sql)) {
        // Writing the name from the token also drops blanks after the colon: ": Pid" becomes
        // ":PID".
        if (t.Kind == TTokenKind::Param) {
            out += ':';
            out += UpperCase(t.Name);
        } else {
            out.append(Sql.substr(t.Begin, t.End - t.Begin));
        }
    }
    return out;
}

std::string UnqualifyFunctions(std::string_view Sql, std::string_view Schema, const std::set<std::string>& Functions) {
    std::vector<TToken> tokens = Scan(Sql);
    std::string out;
    out.reserve(Sql.size());
    for (size_t k = 0; k < tokens.size(); ++k) {
        const TToken& t = tokens[k];
        bool isSchema = false;
        if (t.Kind == TTokenKind::Word) {
            isSchema = SameText(t.Name, Schema);
        } else if (t.Kind == TTokenKind::QuotedName) {
            // Leaves out the two quotes, so "KV" in quotes compares as KV.
            std::string_view inner = Sql.substr(t.Begin + 1, t.End - t.Begin - 2);
            isSchema = SameText(inner, Schema);
        }
        // Schema, point and function name must be adjacent tokens; a blank or comment between them
        // prevents the match.
        if (isSchema && k + 2 < tokens.size() && tokens[k + 1].Kind == TTokenKind::Other &&
            Sql[tokens[k + 1].Begin] == '.' && tokens[k + 2].Kind == TTokenKind::Word &&
            Functions.count(UpperCase(tokens[k + 2].Name)) != 0) {
            // Blanks may stand before the parenthesis, and they are kept. Without a parenthesis
            // the name is not a call, and the schema stays.
            size_t j = k + 3;
            while (j < tokens.size() && tokens[j].Kind == TTokenKind::Blank) ++j;
            if (j < tokens.size() && tokens[j].Kind == TTokenKind::Other && Sql[tokens[j].Begin] == '(') {
                // With the schema at k = 0, this makes k 1 and the loop's own step makes it 2, the
                // function name.
                ++k;  // drop the schema and the point; the function name follows
                continue;
            }
        }
        out.append(Sql.substr(t.Begin, t.End - t.Begin));
    }
    return out;
}

// The first token that is neither blank nor comment decides; a text without one is no block.
bool IsPlSqlBlock(std::string_view Sql) {
    for (const TToken& t : Scan(Sql)) {
        if (t.Kind == TTokenKind::Blank || t.Kind == TTokenKind::Comment) continue;
        return t.Kind == TTokenKind::Word && (SameText(t.Name, "BEGIN") || SameText(t.Name, "DECLARE"));
    }
    return false;
}

// Walks back from the end over blanks and macros and stops at the first other token, even a
// comment or a semicolon. Blanks before the first trailing macro go to the second part: "A &B"
// gives "A" and " &B". The two parts joined are always the whole text.
std::pair<std::string, std::string> SplitTrailingMacros(std::string_view Sql) {
    std::vector<TToken> tokens = Scan(Sql);
    size_t cut = Sql.size();
    bool anyMacro = false;
    for (size_t k = tokens.size(); k-- > 0;) {
        const TToken& t = tokens[k];
        if (t.Kind == TTokenKind::Blank) {
            cut = t.Begin;
            continue;
        }
        if (t.Kind == TTokenKind::Macro) {
            cut = t.Begin;
            anyMacro = true;
            continue;
        }
        break;
    }
    // Without a macro the text is returned whole, its trailing blanks included, although cut may
    // have moved.
    if (!anyMacro) return {std::string(Sql), std::string()};
    return {std::string(Sql.substr(0, cut)), std::string(Sql.substr(cut))};
}

}  // namespace OraSqlText
