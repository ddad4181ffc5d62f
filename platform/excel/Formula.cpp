/*
 * Turns formula text into tokens and an expression tree, writes it back as A1 or R1C1 text,
 * adjusts its references when rows or columns come and go, and computes its value. Parse reads the
 * tokens, TParser builds FNodes from them, and Finish derives the flags and the R1C1 text. Nodes
 * point to reference tokens by index, so Shifted and Fitted copy a formula, change its tokens and
 * call Finish without parsing again. Text is rendered from the tokens, values come from the tree.
 * Relative references are kept as offsets from the formula's own cell.
 */
#include "excel/Formula.h"

#include "excel/NumberFormat.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// One piece of the formula text, blanks included, so that Render can give back the spacing as
// typed. For a reference Ref counts and not Text: Shifted and Fitted change Ref and leave Text as
// it was.
struct TFormula::TToken {
    enum Kind : uint8_t { tNumber, tString, tBool, tError, tRef, tFunc, tName, tOp, tLParen, tRParen, tComma, tSpace };
    Kind K = tNumber;
    std::string Text;  // as written (numbers, operators, names, spaces); unquoted for strings
    double Num = 0;
    TReference Ref;
};

// One operand or operation of the tree. Kids and Token are indexes into the node and token lists
// instead of pointers, so the copy constructor can copy both lists and the links still hold.
struct TFormula::TNode {
    enum Kind : uint8_t { Number, String, Bool, Error, Ref, Unary, Binary, Percent, Func, Missing, Name };
    Kind K = Number;
    std::string Op;  // operator, function name (upper case) or error text
    double Num = 0;
    int Token = -1;  // reference token
    std::vector<int> Kids;
};

TFormula::TFormula() = default;
TFormula::~TFormula() = default;
// A copy is a new formula: nobody holds it yet.
TFormula::TFormula(const TFormula& o)
    : FTokens(o.FTokens), FNodes(o.FNodes), FRoot(o.FRoot), FR1C1(o.FR1C1), FCrossRow(o.FCrossRow),
      FHasReferences(o.FHasReferences), FEvaluable(o.FEvaluable) {}

// Takes the formula out of the unique_ptr and counts itself as a holder; from here on Release
// decides when it is deleted.
TFormulaPtr::TFormulaPtr(std::unique_ptr<TFormula> f) : P(f.release()) { Retain(); }

void TFormulaPtr::Retain() const noexcept {
    if (P) P->FRefs.fetch_add(1, std::memory_order_relaxed);
}

void TFormulaPtr::Release() noexcept {
    // fetch_sub returns the count before the subtraction, so 1 means this was the last holder. The
    // acquire-release order makes what other threads did with the formula visible before the
    // delete.
    if (P && P->FRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete P;
    P = nullptr;
}

namespace {

const char* const kErrors[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};

// Finish uses this list to set FEvaluable, and TEvaluator::Function has a branch for each name, so
// a new function has to be added in both places.
const char* const kKnownFunctions[] = {"SUM",   "IF",  "ROUND",   "ROUNDUP", "ROUNDDOWN", "ABS", "INT", "MIN",
                                       "MAX",   "AVERAGE", "COUNT", "COUNTA", "AND",     "OR",  "NOT"};

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) {
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so names with accented letters
    // stay in one piece; the cast is needed where char is signed.
    return IsAlpha(c) || IsDigit(c) || c == '_' || c == '.' || c == '\\' || static_cast<unsigned char>(c) >= 0x80;
}
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
std::string UpperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = Upper(c);
    return r;
}

[[noreturn]] void Fail(std::string_view text, const std::string& why) {
    throw EExcelError("Formula \"" + std::string(text) + "\": " + why);
}

// --- reading references ---------------------------------------------------------------------

// A1: "$A$1", "A1", "$A", "A", "$1", "1"; returns the number of characters read, 0 when none.
struct TA1End {
    bool HasCol = false, HasRow = false;
    bool ColAbs = false, RowAbs = false;
    int Col = 0, Row = 0;
    bool Overflow = false;
};

// Reads one end at i. "$B$12" gives column 2 and row 12, both absolute, and length 5. Letters
// without digits are a column end and digits without letters a row end; whether such an end may
// stand alone is left to Parse. After a result of 0 the contents of e are not to be used, since
// they may be half filled.
size_t ReadA1End(std::string_view s, size_t i, TA1End& e) {
    size_t start = i;
    size_t j = i;
    bool colAbs = false;
    if (j < s.size() && s[j] == '$') {
        colAbs = true;
        ++j;
    }
    size_t l = j;
    while (j < s.size() && IsAlpha(s[j])) ++j;
    if (j > l) {
        // Three letters reach the last column, XFD; a longer run is a name or a function.
        if (j - l > 3) return 0;
        e.HasCol = true;
        e.ColAbs = colAbs;
        int n = 0;
        for (size_t k = l; k < j; ++k) n = n * 26 + (Upper(s[k]) - 'A' + 1);
        e.Col = n;
        if (n > kMaxColumns) return 0;
        size_t r = j;
        bool rowAbs = false;
        if (r < s.size() && s[r] == '$') {
            rowAbs = true;
            ++r;
        }
        size_t d = r;
        while (r < s.size() && IsDigit(s[r])) ++r;
        if (r > d) {
            e.HasRow = true;
            e.RowAbs = rowAbs;
            long long row = 0;
            // Stops taking digits once the row is past kMaxRows, so a very long number cannot
            // overflow. Row then holds kMaxRows + 1, and Overflow lets Parse report the reference.
            for (size_t k = d; k < r && row <= kMaxRows; ++k) row = row * 10 + (s[k] - '0');
            e.Row = static_cast<int>(std::min<long long>(row, kMaxRows + 1LL));
            if (row < 1) return 0;
            if (row > kMaxRows) e.Overflow = true;
            return r - start;
        }
        if (rowAbs) return 0;
        return j - start;
    }
    // a row only
    if (colAbs) {
        e.RowAbs = true;
    }
    size_t d = j;
    while (j < s.size() && IsDigit(s[j])) ++j;
    if (j == d) return 0;
    long long row = 0;
    for (size_t k = d; k < j && row <= kMaxRows; ++k) row = row * 10 + (s[k] - '0');
    if (row < 1) return 0;
    e.HasRow = true;
    e.Row = static_cast<int>(std::min<long long>(row, kMaxRows + 1LL));
    if (row > kMaxRows) e.Overflow = true;
    return j - start;
}

// R1C1: "R1C1", "R[-1]C", "RC[2]", "R", "R5", "C", "C[1]"; reads the longest ref part.
struct TRCEnd {
    bool HasRow = false, HasCol = false;
    bool RowAbs = false, ColAbs = false;
    int Row = 0, Col = 0;
};

// Reads the number after R or C. "[-3]" is an offset of -3, "5" the fixed row or column 5, and no
// number at all an offset of 0, which also succeeds. False means bad brackets: empty, not closed,
// or a number beyond kMaxRows. j moves past the number on success.
bool ReadRCNumber(std::string_view s, size_t& j, bool& abs, int& value) {
    if (j < s.size() && s[j] == '[') {
        size_t k = j + 1;
        bool neg = false;
        if (k < s.size() && (s[k] == '-' || s[k] == '+')) {
            neg = s[k] == '-';
            ++k;
        }
        size_t d = k;
        long long v = 0;
        while (k < s.size() && IsDigit(s[k])) {
            v = v * 10 + (s[k] - '0');
            if (v > kMaxRows) return false;
            ++k;
        }
        if (k == d || k >= s.size() || s[k] != ']') return false;
        abs = false;
        value = static_cast<int>(neg ? -v : v);
        j = k + 1;
        return true;
    }
    size_t d = j;
    long long v = 0;
    while (j < s.size() && IsDigit(s[j])) {
        v = v * 10 + (s[j] - '0');
        // Held at one past the last row, so that v cannot overflow and the position still fails in
        // Resolve.
        if (v > kMaxRows + 1LL) v = kMaxRows + 1LL;
        ++j;
    }
    if (j > d) {
        abs = true;
        value = static_cast<int>(v);
    } else {
        abs = false;
        value = 0;
    }
    return true;
}

size_t ReadRCEnd(std::string_view s, size_t i, TRCEnd& e) {
    size_t j = i;
    if (j < s.size() && (s[j] == 'R' || s[j] == 'r')) {
        ++j;
        e.HasRow = true;
        if (!ReadRCNumber(s, j, e.RowAbs, e.Row)) return 0;
    }
    if (j < s.size() && (s[j] == 'C' || s[j] == 'c')) {
        ++j;
        e.HasCol = true;
        if (!ReadRCNumber(s, j, e.ColAbs, e.Col)) return 0;
    }
    if (!e.HasRow && !e.HasCol) return 0;
    return j - i;
}

// Tells a reference from the start of a longer word. The A1 reader finds a cell in "LOG10(", and
// the R1C1 reader a bare R in "ROUND("; the next character, "(" or "O", shows that neither is a
// reference.
bool RefEndsHere(std::string_view s, size_t j) {
    if (j >= s.size()) return true;
    char c = s[j];
    return !(IsNameChar(c) || c == '(' || c == '!' || c == '$' || c == '[');
}

// Absolute position of one coordinate of an end.
int AbsRow(const TRefEnd& e, int row) { return e.RowAbs ? e.Row : row + e.Row; }
int AbsCol(const TRefEnd& e, int col) { return e.ColAbs ? e.Col : col + e.Col; }

std::string RcPart(char letter, bool abs, int v) {
    std::string s(1, letter);
    if (abs) {
        s += std::to_string(v);
    } else if (v != 0) {
        s += "[" + std::to_string(v) + "]";
    }
    return s;
}

// --- parsing into a tree ----------------------------------------------------------------------

class TParser {
public:
    // Collects the indexes of the tokens that are not blanks. The grammar works on FOrder and so
    // does not see blanks, while the token list keeps them for Render. Two operands with just a
    // blank between them, as in "=A1 B1", are therefore refused as unexpected.
    TParser(const std::vector<TFormula::TToken>& toks, std::vector<TFormula::TNode>& nodes, std::string_view text)
        : FToks(toks), FNodes(nodes), FText(text) {
        for (size_t i = 0; i < toks.size(); ++i) {
            if (toks[i].K != TFormula::TToken::tSpace) FOrder.push_back(static_cast<int>(i));
        }
    }

    // Starts at the loosest operator level. Tokens left over mean that the text goes on after a
    // complete expression, as with the ")" in "=1+2)".
    int ParseAll() {
        if (FOrder.empty()) Fail(FText, "the formula is empty");
        int root = Comparison();
        if (FPos < FOrder.size()) Fail(FText, "unexpected \"" + Tok().Text + "\"");
        return root;
    }

private:
    const std::vector<TFormula::TToken>& FToks;
    std::vector<TFormula::TNode>& FNodes;
    std::string_view FText;
    std::vector<int> FOrder;
    size_t FPos = 0;
    // Reading, writing and computing a formula recurse along its tree, so nesting and depth are
    // bounded (Excel itself nests functions 64 deep at most).
    static constexpr int kMaxNesting = 255, kMaxDepth = 4096;
    // Counts the parser's own recursion through brackets, functions and signs. FDepth measures the
    // tree, which also grows without recursion: "=1+2+3" nests nothing, yet its root has depth 3.
    int FNesting = 0;
    std::vector<int> FDepth;  // per node
    struct TNest {
        TParser& P;
        explicit TNest(TParser& p) : P(p) {
            if (++P.FNesting > kMaxNesting) Fail(P.FText, "the formula is nested too deeply");
        }
        ~TNest() { --P.FNesting; }
    };

    bool AtEnd() const { return FPos >= FOrder.size(); }
    const TFormula::TToken& Tok() const { return FToks[static_cast<size_t>(FOrder[FPos])]; }
    bool IsOp(const char* op) const { return !AtEnd() && Tok().K == TFormula::TToken::tOp && Tok().Text == op; }

    // Nodes are added here so that FDepth stays in step with FNodes; a node is one deeper than its
    // deepest child. Children have to be added first, because their depths are looked up by index.
    // The result is the index of the new node.
    int Add(TFormula::TNode n) {
        int depth = 0;
        for (int kid : n.Kids)
            if (kid >= 0 && static_cast<size_t>(kid) < FDepth.size()) depth = std::max(depth, FDepth[static_cast<size_t>(kid)]);
        if (++depth > kMaxDepth) Fail(FText, "the formula is nested too deeply");
        FDepth.resize(FNodes.size() + 1, 0);
        FDepth[FNodes.size()] = depth;
        FNodes.push_back(std::move(n));
        return static_cast<int>(FNodes.size()) - 1;
    }
    int Binary(const std::string& op, int a, int b) {
        TFormula::TNode n;
        n.K = TFormula::TNode::Binary;
        n.Op = op;
        n.Kids = {a, b};
        return Add(std::move(n));
    }

    // The loosest level; each level asks the next tighter one for its operands: comparisons, &, +
    // and -, * and /, ^, signs, %. The loops group operators of one level from the left, so
    // "=8-3-2" is (8-3)-2 = 3.
    int Comparison() {
        int a = Concat();
        while (IsOp("=") || IsOp("<>") || IsOp("<") || IsOp(">") || IsOp("<=") || IsOp(">=")) {
            std::string op = Tok().Text;
            ++FPos;
            a = Binary(op, a, Concat());
        }
        return a;
    }
    int Concat() {
        int a = Additive();
        while (IsOp("&")) {
            ++FPos;
            a = Binary("&", a, Additive());
        }
        return a;
    }
    int Additive() {
        int a = Multiplicative();
        while (IsOp("+") || IsOp("-")) {
            std::string op = Tok().Text;
            ++FPos;
            a = Binary(op, a, Multiplicative());
        }
        return a;
    }
    int Multiplicative() {
        int a = Power();
        while (IsOp("*") || IsOp("/")) {
            std::string op = Tok().Text;
            ++FPos;
            a = Binary(op, a, Power());
        }
        return a;
    }
    // A sign binds tighter than ^, and ^ groups from the left: "=-2^2" is (-2)^2 = 4 and "=2^3^2"
    // is 8^2 = 64.
    int Power() {
        int a = Unary();
        while (IsOp("^")) {
            ++FPos;
            a = Binary("^", a, Unary());
        }
        return a;
    }
    int Unary() {
        if (IsOp("+") || IsOp("-")) {
            TNest nest(*this);
            std::string op = Tok().Text;
            ++FPos;
            TFormula::TNode n;
            n.K = TFormula::TNode::Unary;
            n.Op = op;
            n.Kids = {Unary()};
            return Add(std::move(n));
        }
        return Postfix();
    }
    // The percent sign follows its operand and may repeat: "50%%" is 0.005.
    int Postfix() {
        int a = Primary();
        while (IsOp("%")) {
            ++FPos;
            TFormula::TNode n;
            n.K = TFormula::TNode::Percent;
            n.Kids = {a};
            a = Add(std::move(n));
        }
        return a;
    }
    int Primary() {
        if (AtEnd()) Fail(FText, "the formula ends too early");
        const TFormula::TToken& t = Tok();
        TFormula::TNode n;
        switch (t.K) {
            case TFormula::TToken::tNumber:
                n.K = TFormula::TNode::Number;
                n.Num = t.Num;
                ++FPos;
                return Add(std::move(n));
            case TFormula::TToken::tString:
                n.K = TFormula::TNode::String;
                n.Op = t.Text;
                ++FPos;
                return Add(std::move(n));
            case TFormula::TToken::tBool:
                n.K = TFormula::TNode::Bool;
                n.Num = t.Num;
                ++FPos;
                return Add(std::move(n));
            case TFormula::TToken::tError:
                n.K = TFormula::TNode::Error;
                n.Op = t.Text;
                ++FPos;
                return Add(std::move(n));
            case TFormula::TToken::tRef:
                n.K = TFormula::TNode::Ref;
                n.Token = FOrder[FPos];
                ++FPos;
                return Add(std::move(n));
            case TFormula::TToken::tName:
                n.K = TFormula::TNode::Name;
                n.Op = t.Text;
                ++FPos;
                return Add(std::move(n));
            case TFormula::TToken::tLParen: {
                TNest nest(*this);
                ++FPos;
                int inner = Comparison();
                if (AtEnd() || Tok().K != TFormula::TToken::tRParen) Fail(FText, "a \")\" is missing");
                ++FPos;
                // Brackets leave no node: the grouping already shows in the shape of the tree, and
                // Render takes the brackets from the tokens.
                return inner;
            }
            case TFormula::TToken::tFunc: {
                TNest nest(*this);
                n.K = TFormula::TNode::Func;
                n.Op = UpperAscii(t.Text.substr(0, t.Text.size() - 1));
                ++FPos;
                if (!AtEnd() && Tok().K == TFormula::TToken::tRParen) {
                    ++FPos;
                    return Add(std::move(n));
                }
                while (true) {
                    if (!AtEnd() && (Tok().K == TFormula::TToken::tComma || Tok().K == TFormula::TToken::tRParen)) {
                        // An argument left out still takes its place, so that later ones keep
                        // their positions: "IF(A1,,2)" has three children with Missing in the
                        // middle.
                        TFormula::TNode m;
                        m.K = TFormula::TNode::Missing;
                        n.Kids.push_back(Add(std::move(m)));
                    } else {
                        n.Kids.push_back(Comparison());
                    }
                    if (AtEnd()) Fail(FText, "a \")\" is missing");
                    if (Tok().K == TFormula::TToken::tComma) {
                        ++FPos;
                        continue;
                    }
                    if (Tok().K == TFormula::TToken::tRParen) {
                        ++FPos;
                        break;
                    }
                    Fail(FText, "unexpected \"" + Tok().Text + "\"");
                }
                return Add(std::move(n));
            }
            default:
                Fail(FText, "unexpected \"" + t.Text + "\"");
        }
    }
};

// --- evaluation -----------------------------------------------------------------------------

struct TEv {
    // Holds a value in V or, with IsRef set, a rectangle not yet read. Functions such as SUM need
    // the whole area, while operators need one value, which Deref takes from it.
    TCellValue V;
    bool IsRef = false;
    bool Missing = false;
    TCellRect Rect;
};

TCellValue Err(const char* e) { return TCellValue::Error(e); }

// Apart from outer blanks the whole text must be a number: "12" passes, "12x" leaves characters
// over and fails, and a number too big for a double fails as infinite.
bool ParseNumberText(const std::string& s, double& out) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    return end && *end == 0 && std::isfinite(out);
}

// Converts for arithmetic: an empty cell is 0, TRUE is 1, and text is read as a number, so the
// text "3" plus 1 is 4. On false, err holds the error to return: an incoming error unchanged, or
// #VALUE! for text that is no number.
bool ToNumber(const TCellValue& v, double& out, TCellValue& err) {
    switch (v.Kind) {
        case TCellKind::Number:
        case TCellKind::Boolean:
            out = v.Num;
            return true;
        case TCellKind::Empty:
            out = 0;
            return true;
        case TCellKind::String:
            if (ParseNumberText(v.Str, out)) return true;
            err = Err("#VALUE!");
            return false;
        case TCellKind::Error:
            err = v;
            return false;
    }
    return false;
}

// Of texts only TRUE and FALSE convert, in any case of letters; the text "1" gives #VALUE!.
bool ToBool(const TCellValue& v, bool& out, TCellValue& err) {
    switch (v.Kind) {
        case TCellKind::Number:
        case TCellKind::Boolean:
            out = v.Num != 0;
            return true;
        case TCellKind::Empty:
            out = false;
            return true;
        case TCellKind::String: {
            std::string u = UpperAscii(v.Str);
            if (u == "TRUE" || u == "FALSE") {
                out = u == "TRUE";
                return true;
            }
            err = Err("#VALUE!");
            return false;
        }
        case TCellKind::Error:
            err = v;
            return false;
    }
    return false;
}

std::string ToText(const TCellValue& v) {
    switch (v.Kind) {
        case TCellKind::Number:
            return GeneralNumberText(v.Num);
        case TCellKind::Boolean:
            return v.Num != 0 ? "TRUE" : "FALSE";
        case TCellKind::String:
        case TCellKind::Error:
            return v.Str;
        case TCellKind::Empty:
            return {};
    }
    return {};
}

// A result that overflowed or is not a number, such as a negative number to the power 0.5, becomes
// #NUM!.
TCellValue Finite(double v) { return std::isfinite(v) ? TCellValue::Number(v) : Err("#NUM!"); }

int TypeRank(TCellKind k) {
    switch (k) {
        case TCellKind::Number:
            return 0;
        case TCellKind::String:
            return 1;
        case TCellKind::Boolean:
            return 2;
        default:
            return 0;
    }
}

// An error on either side is the result, the left one first. An empty cell takes the other side's
// kind, so it equals 0, "" and FALSE; two empty ones both become 0. Values of different kinds then
// compare by TypeRank alone, numbers below texts below Booleans, so the text "5" is greater than
// the number 10. Texts compare without regard to case.
TCellValue Compare(const std::string& op, TCellValue a, TCellValue b) {
    if (a.Kind == TCellKind::Error) return a;
    if (b.Kind == TCellKind::Error) return b;
    auto emptyAs = [](TCellValue& e, const TCellValue& other) {
        if (e.Kind != TCellKind::Empty) return;
        if (other.Kind == TCellKind::String) e = TCellValue::String("");
        else if (other.Kind == TCellKind::Boolean) e = TCellValue::Boolean(false);
        else e = TCellValue::Number(0);
    };
    emptyAs(a, b);
    emptyAs(b, a);
    int c;
    if (a.Kind != b.Kind) {
        c = TypeRank(a.Kind) < TypeRank(b.Kind) ? -1 : 1;
    } else if (a.Kind == TCellKind::String) {
        c = AnsiCompareText(a.Str, b.Str);
        c = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        c = a.Num < b.Num ? -1 : (a.Num > b.Num ? 1 : 0);
    }
    bool r = op == "=" ? c == 0 : op == "<>" ? c != 0 : op == "<" ? c < 0 : op == ">" ? c > 0 : op == "<=" ? c <= 0 : c >= 0;
    return TCellValue::Boolean(r);
}

class TEvaluator {
public:
    TEvaluator(const std::vector<TFormula::TToken>& toks, const std::vector<TFormula::TNode>& nodes,
               IFormulaContext& ctx, int row, int col)
        : FToks(toks), FNodes(nodes), FCtx(ctx), FRow(row), FCol(col) {}

    TCellValue Value(int node) { return Deref(Eval(node)); }

private:
    const std::vector<TFormula::TToken>& FToks;
    const std::vector<TFormula::TNode>& FNodes;
    IFormulaContext& FCtx;
    int FRow, FCol;

    // Brings a reference down to one value. From a single column the cell in the formula's row is
    // taken, from a single row the one in its column: A1:A10 used in row 5 gives A5, in row 12
    // #VALUE!. A block of several rows and columns also gives #VALUE!.
    TCellValue Deref(const TEv& e) {
        if (!e.IsRef) return e.V;
        const TCellRect& r = e.Rect;
        if (r.Top == r.Bottom && r.Left == r.Right) return FCtx.CellValue(r.Top, r.Left);
        // implicit intersection with the formula's row or column
        if (r.Left == r.Right && FRow >= r.Top && FRow <= r.Bottom) return FCtx.CellValue(FRow, r.Left);
        if (r.Top == r.Bottom && FCol >= r.Left && FCol <= r.Right) return FCtx.CellValue(r.Top, FCol);
        return Err("#VALUE!");
    }

    // Walks the tree by recursion, which kMaxDepth keeps within bounds. Errors travel as ordinary
    // values in V and not as exceptions, so callers find them through ToNumber, ToBool or the
    // value's kind.
    TEv Eval(int index) {
        const TFormula::TNode& n = FNodes[static_cast<size_t>(index)];
        TEv e;
        switch (n.K) {
            case TFormula::TNode::Number:
                e.V = TCellValue::Number(n.Num);
                return e;
            case TFormula::TNode::String:
                e.V = TCellValue::String(n.Op);
                return e;
            case TFormula::TNode::Bool:
                e.V = TCellValue::Boolean(n.Num != 0);
                return e;
            case TFormula::TNode::Error:
                e.V = TCellValue::Error(n.Op);
                return e;
            case TFormula::TNode::Missing:
                e.Missing = true;
                return e;
            case TFormula::TNode::Name:
                e.V = Err("#NAME?");
                return e;
            case TFormula::TNode::Ref: {
                const TReference& ref = FToks[static_cast<size_t>(n.Token)].Ref;
                if (ref.Invalid || !ref.Resolve(FRow, FCol, e.Rect)) {
                    e.V = Err("#REF!");
                    return e;
                }
                e.IsRef = true;
                return e;
            }
            case TFormula::TNode::Unary: {
                TCellValue v = Value(n.Kids[0]);
                double x;
                TCellValue err;
                if (!ToNumber(v, x, err)) {
                    e.V = err;
                    return e;
                }
                e.V = TCellValue::Number(n.Op == "-" ? -x : x);
                return e;
            }
            case TFormula::TNode::Percent: {
                TCellValue v = Value(n.Kids[0]);
                double x;
                TCellValue err;
                e.V = ToNumber(v, x, err) ? TCellValue::Number(x / 100) : err;
                return e;
            }
            case TFormula::TNode::Binary:
                e.V = BinaryOp(n);
                return e;
            case TFormula::TNode::Func:
                e.V = Function(n);
                return e;
        }
        return e;
    }

    TCellValue BinaryOp(const TFormula::TNode& n) {
        // Both sides are computed before the operator is looked at; with two errors the left one
        // is returned.
        TCellValue a = Value(n.Kids[0]);
        TCellValue b = Value(n.Kids[1]);
        const std::string& op = n.Op;
        if (op == "&") {
            if (a.Kind == TCellKind::Error) return a;
            if (b.Kind == TCellKind::Error) return b;
            return TCellValue::String(ToText(a) + ToText(b));
        }
        if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") return Compare(op, a, b);
        double x, y;
        TCellValue err;
        if (!ToNumber(a, x, err)) return err;
        if (!ToNumber(b, y, err)) return err;
        if (op == "+") return Finite(x + y);
        if (op == "-") return Finite(x - y);
        if (op == "*") return Finite(x * y);
        if (op == "/") return y == 0 ? Err("#DIV/0!") : Finite(x / y);
        if (op == "^") {
            if (x == 0 && y == 0) return Err("#NUM!");
            return Finite(std::pow(x, y));
        }
        return Err("#VALUE!");
    }

    // Walks the numbers of the arguments as SUM and its kin do: numbers of referenced cells (texts
    // and Booleans there are skipped), and direct arguments converted. False on an error.
    bool Numbers(const TFormula::TNode& n, const std::function<void(double)>& fn, TCellValue& err) {
        for (int k : n.Kids) {
            TEv e = Eval(k);
            // An argument left out counts as 0, so "AVERAGE(4,)" is 2.
            if (e.Missing) {
                fn(0);
                continue;
            }
            if (e.IsRef) {
                // The callback has no way to stop ScanRect, so after an error it ignores the
                // remaining values; err keeps the first error met.
                bool failed = false;
                FCtx.ScanRect(e.Rect, [&](const TCellValue& v) {
                    if (failed) return;
                    if (v.Kind == TCellKind::Error) {
                        err = v;
                        failed = true;
                    } else if (v.Kind == TCellKind::Number) {
                        fn(v.Num);
                    }
                });
                if (failed) return false;
                continue;
            }
            double x;
            // Unlike a cell's content, a direct argument is converted: the text "3" written in the
            // call adds 3.
            if (!ToNumber(e.V, x, err)) return false;
            fn(x);
        }
        return true;
    }

    TCellValue Function(const TFormula::TNode& n) {
        const std::string& f = n.Op;
        size_t argc = n.Kids.size();
        TCellValue err;
        if (f == "SUM") {
            double s = 0;
            if (!Numbers(n, [&](double x) { s += x; }, err)) return err;
            return Finite(s);
        }
        if (f == "COUNT") {
            // Numbers is not used here, because it ends at the first error, while COUNT leaves
            // errors out and goes on. Cells count when they hold a number, direct arguments also
            // when they convert to one.
            long count = 0;
            for (int k : n.Kids) {
                TEv e = Eval(k);
                if (e.Missing) continue;
                if (e.IsRef) {
                    FCtx.ScanRect(e.Rect, [&](const TCellValue& v) { count += v.Kind == TCellKind::Number; });
                    continue;
                }
                double x;
                TCellValue ignored;
                if (e.V.Kind != TCellKind::Error && ToNumber(e.V, x, ignored)) ++count;
            }
            return TCellValue::Number(static_cast<double>(count));
        }
        if (f == "AVERAGE" || f == "MIN" || f == "MAX") {
            double s = 0, lo = 0, hi = 0;
            long count = 0;
            bool ok = Numbers(n,
                              [&](double x) {
                                  s += x;
                                  // The first number sets both bounds, so the starting 0 does not
                                  // take part; otherwise MIN(5,7) would be 0.
                                  lo = count == 0 ? x : std::min(lo, x);
                                  hi = count == 0 ? x : std::max(hi, x);
                                  ++count;
                              },
                              err);
            if (!ok) return err;
            if (f == "AVERAGE") return count == 0 ? Err("#DIV/0!") : Finite(s / static_cast<double>(count));
            if (f == "MIN") return TCellValue::Number(count ? lo : 0);
            return TCellValue::Number(count ? hi : 0);
        }
        if (f == "COUNTA") {
            long count = 0;
            for (int k : n.Kids) {
                TEv e = Eval(k);
                if (e.Missing) continue;
                if (e.IsRef) {
                    // The kind of the value is not looked at, so errors, texts and Booleans count
                    // like numbers.
                    FCtx.ScanRect(e.Rect, [&](const TCellValue&) { ++count; });
                } else {
                    ++count;
                }
            }
            return TCellValue::Number(static_cast<double>(count));
        }
        if (f == "IF") {
            if (argc < 2 || argc > 3) return Err("#VALUE!");
            bool c;
            if (!ToBool(Value(n.Kids[0]), c, err)) return err;
            // Only the chosen branch is evaluated, so "IF(A1=0,0,1/A1)" gives 0 and no #DIV/0!
            // when A1 is 0. A chosen branch left blank gives 0, and a false condition without a
            // third argument gives FALSE.
            if (c) {
                TEv e = Eval(n.Kids[1]);
                return e.Missing ? TCellValue::Number(0) : Deref(e);
            }
            if (argc < 3) return TCellValue::Boolean(false);
            TEv e = Eval(n.Kids[2]);
            return e.Missing ? TCellValue::Number(0) : Deref(e);
        }
        if (f == "ROUND" || f == "ROUNDUP" || f == "ROUNDDOWN") {
            if (argc != 2) return Err("#VALUE!");
            double x, d;
            if (!ToNumber(Value(n.Kids[0]), x, err)) return err;
            if (!ToNumber(Value(n.Kids[1]), d, err)) return err;
            // far beyond a double's digits either way the result no longer changes
            int digits = static_cast<int>(std::trunc(std::clamp(d, -308.0, 308.0)));
            if (f == "ROUND") return Finite(RoundHalfAway(x, digits));
            double p = std::pow(10.0, digits);
            // Rounding to 9 places drops the noise of the multiplication: 1.1 * 100 is
            // 110.00000000000001 as a double, and ceil would make it 111. The sign is taken off
            // here and put back at the end, so that up means away from zero: ROUNDUP(-1.21,1) goes
            // through 12.1 and 13 to -1.3.
            double y = std::fabs(RoundHalfAway(x * p, 9));
            y = f == "ROUNDUP" ? std::ceil(y) : std::floor(y);
            return Finite(std::copysign(y / p, x));
        }
        if (f == "ABS" || f == "INT") {
            if (argc != 1) return Err("#VALUE!");
            double x;
            if (!ToNumber(Value(n.Kids[0]), x, err)) return err;
            // INT goes down and not towards zero: -2.5 gives -3.
            return TCellValue::Number(f == "ABS" ? std::fabs(x) : std::floor(x));
        }
        if (f == "AND" || f == "OR") {
            bool any = false;
            // Starts with the value that does not affect the outcome, TRUE for AND and FALSE for
            // OR. The loop does not end early, so an error in a later argument is returned even
            // when the result is already settled. any stays false when nothing usable was found,
            // as with a range of texts, and the answer is then #VALUE!.
            bool acc = f == "AND";
            for (int k : n.Kids) {
                TEv e = Eval(k);
                if (e.Missing) continue;
                if (e.IsRef) {
                    bool failed = false;
                    FCtx.ScanRect(e.Rect, [&](const TCellValue& v) {
                        if (failed) return;
                        if (v.Kind == TCellKind::Error) {
                            err = v;
                            failed = true;
                        } else if (v.Kind == TCellKind::Number || v.Kind == TCellKind::Boolean) {
                            any = true;
                            acc = f == "AND" ? (acc && v.Num != 0) : (acc || v.Num != 0);
                        }
                    });
                    if (failed) return err;
                    continue;
                }
                bool b;
                if (!ToBool(e.V, b, err)) return err;
                any = true;
                acc = f == "AND" ? (acc && b) : (acc || b);
            }
            return any ? TCellValue::Boolean(acc) : Err("#VALUE!");
        }
        if (f == "NOT") {
            if (argc != 1) return Err("#VALUE!");
            bool b;
            if (!ToBool(Value(n.Kids[0]), b, err)) return err;
            return TCellValue::Boolean(!b);
        }
        return Err("#NAME?");
    }
};

// Finds where row or column t ends up when count of them are inserted at position at, or deleted
// from there on for a negative count. With at 5 and count -2, 4 stays, 5 and 6 are gone, and 7
// becomes 5. With gone set, the returned number is not a place to point to, and Shifted marks the
// reference Invalid.
int ShiftPoint(int t, int at, int count, bool& gone) {
    gone = false;
    if (count > 0) return t >= at ? t + count : t;
    int n = -count;
    if (t >= at && t < at + n) {
        gone = true;
        return at;
    }
    return t >= at + n ? t - n : t;
}

}  // namespace

// Rounds by decimal digits, halves away from zero. 2.675 is stored a little below that value, so
// rounding the binary number to 2 places would give 2.67. Here it is printed as 2.67500000000000
// with exponent 0, 3 digits are kept, the next is a 5, and 2.67 + 0.01 gives 2.68.
double RoundHalfAway(double v, int digits) {
    if (!std::isfinite(v) || v == 0) return v;
    if (digits < 0) {
        // Negative digits round to tens, hundreds and so on by scaling: 1250 with -2 becomes 12.5,
        // then 13, then 1300.
        double p = std::pow(10.0, -digits);
        return RoundHalfAway(v / p, 0) * p;
    }
    if (digits > 15) digits = 15;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    // decimal form with 15 significant digits, then round the decimal digits
    std::string mant;
    const char* p = buf;
    bool neg = false;
    for (; *p && *p != 'e'; ++p) {
        if (*p == '-') neg = true;
        if (*p >= '0' && *p <= '9') mant += *p;
    }
    int exp = std::atoi(p + 1);
    int keep = exp + 1 + digits;  // significant digits kept
    if (keep <= 0) {
        // No digit is kept, but the first one can still round up: 0.06 to 1 place has exponent -2,
        // so keep is 0 and the 6 gives 0.1. With keep below 0 the value is too small, and the
        // result is zero.
        if (keep == 0 && mant[0] >= '5') return (neg ? -1 : 1) * std::pow(10.0, -digits);
        return 0.0 * (neg ? -1 : 1);
    }
    // The 15 printed digits hold nothing to drop, so v is returned as it is. This also limits the
    // size of r, so that its fixed-point text below fits in out.
    if (static_cast<size_t>(keep) >= mant.size()) return v;
    bool up = mant[static_cast<size_t>(keep)] >= '5';
    std::string kept = mant.substr(0, static_cast<size_t>(keep));
    std::string text = std::string(neg ? "-" : "") + "0." + kept + "e" + std::to_string(exp + 1);
    double r = std::strtod(text.c_str(), nullptr);
    if (up) r += (neg ? -1 : 1) * std::pow(10.0, exp + 1 - keep);
    // snap to the decimal grid
    char out[64];
    std::snprintf(out, sizeof out, "%.*f", std::max(0, digits), r);
    return std::strtod(out, nullptr);
}

// Turns the stored ends into a rectangle for a formula at row, col. Offsets do not wrap around: an
// end outside the sheet gives false, and out is left alone. When one end is fixed and the other
// relative, they can change sides as the formula is used elsewhere, so the ends are put in order
// again here.
bool TReference::Resolve(int row, int col, TCellRect& out) const {
    if (Invalid) return false;
    switch (Kind) {
        case TRefKind::Cell: {
            int r = AbsRow(A, row), c = AbsCol(A, col);
            if (!ValidRow(r) || !ValidColumn(c)) return false;
            out = TCellRect::Cell(r, c);
            return true;
        }
        case TRefKind::Area: {
            int r1 = AbsRow(A, row), c1 = AbsCol(A, col), r2 = AbsRow(B, row), c2 = AbsCol(B, col);
            if (!ValidRow(r1) || !ValidRow(r2) || !ValidColumn(c1) || !ValidColumn(c2)) return false;
            out = TCellRect::Span(TCellRect::Cell(r1, c1), TCellRect::Cell(r2, c2));
            return true;
        }
        case TRefKind::Rows: {
            int r1 = AbsRow(A, row), r2 = AbsRow(B, row);
            if (!ValidRow(r1) || !ValidRow(r2)) return false;
            out = TCellRect::Rows(std::min(r1, r2), std::max(r1, r2));
            return true;
        }
        case TRefKind::Columns: {
            int c1 = AbsCol(A, col), c2 = AbsCol(B, col);
            if (!ValidColumn(c1) || !ValidColumn(c2)) return false;
            out = TCellRect::Columns(std::min(c1, c2), std::max(c1, c2));
            return true;
        }
    }
    return false;
}

TFormulaPtr TFormula::FromA1(std::string_view text, int row, int col) { return Parse(text, row, col, false); }
TFormulaPtr TFormula::FromR1C1(std::string_view text, int row, int col) { return Parse(text, row, col, true); }

// Splits the text into tokens, then builds the tree and the derived fields. row and col are the
// formula's own cell, from which relative A1 addresses become offsets: "A7" in row 10 gets row
// offset -3. References are tried before numbers and names, because "1:3" begins like a number and
// "A1" like a name. Bad text throws EExcelError through Fail.
TFormulaPtr TFormula::Parse(std::string_view text, int row, int col, bool r1c1) {
    if (text.empty() || text[0] != '=') Fail(text, "a formula begins with \"=\"");
    auto f = std::make_unique<TFormula>();
    std::vector<TToken>& toks = f->FTokens;
    size_t i = 1;
    // Returns the new token for further filling; the pointer holds only until the next push, which
    // may move the list.
    auto push = [&](TToken::Kind k, std::string t) {
        TToken tok;
        tok.K = k;
        tok.Text = std::move(t);
        toks.push_back(std::move(tok));
        return &toks.back();
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            size_t j = i;
            while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\n' || text[j] == '\r')) ++j;
            push(TToken::tSpace, std::string(text.substr(i, j - i)));
            i = j;
            continue;
        }
        if (c == '"') {
            std::string s;
            size_t j = i + 1;
            bool closed = false;
            while (j < text.size()) {
                // A doubled quote stands for one quote inside the text. The token stores the text
                // without its quotes, and Render puts them back.
                if (text[j] == '"') {
                    if (j + 1 < text.size() && text[j + 1] == '"') {
                        s += '"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                s += text[j++];
            }
            if (!closed) Fail(text, "a text is not closed");
            push(TToken::tString, s);
            i = j;
            continue;
        }
        if (c == '#') {
            bool found = false;
            for (const char* e : kErrors) {
                std::string_view ev(e);
                if (text.size() - i >= ev.size() && UpperAscii(text.substr(i, ev.size())) == ev) {
                    push(TToken::tError, std::string(ev));
                    i += ev.size();
                    found = true;
                    break;
                }
            }
            if (!found) Fail(text, "unknown error value");
            continue;
        }
        if (c == '(' || c == ')' || c == ',') {
            push(c == '(' ? TToken::tLParen : c == ')' ? TToken::tRParen : TToken::tComma, std::string(1, c));
            ++i;
            continue;
        }
        if (c == '<' || c == '>') {
            std::string op(1, c);
            if (i + 1 < text.size() && (text[i + 1] == '=' || (c == '<' && text[i + 1] == '>'))) op += text[i + 1];
            push(TToken::tOp, op);
            i += op.size();
            continue;
        }
        if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '&' || c == '=' || c == '%') {
            push(TToken::tOp, std::string(1, c));
            ++i;
            continue;
        }
        // references (with an optional sheet), numbers, names, functions
        std::string sheet;
        // i moves past a sheet name and its "!", while refStart stays, so the token's text and the
        // messages include the sheet. The two differing later means that a sheet was given.
        size_t refStart = i;
        if (c == '\'') {
            size_t j = i + 1;
            while (j < text.size()) {
                if (text[j] == '\'') {
                    if (j + 1 < text.size() && text[j + 1] == '\'') {
                        sheet += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                sheet += text[j++];
            }
            if (j + 1 >= text.size() || text[j] != '\'' || text[j + 1] != '!') Fail(text, "a sheet name is not closed");
            i = j + 2;
        } else {
            // An unquoted sheet name counts only when "!" follows directly; otherwise i stays put,
            // and the same characters are read as a reference, number or name.
            size_t j = i;
            while (j < text.size() && IsNameChar(text[j])) ++j;
            if (j < text.size() && text[j] == '!' && j > i) {
                sheet = std::string(text.substr(i, j - i));
                i = j + 1;
            }
        }
        bool haveSheet = refStart != i;
        TReference ref;
        size_t used = 0;
        if (r1c1) {
            TRCEnd a;
            size_t n = ReadRCEnd(text, i, a);
            if (n && RefEndsHere(text, i + n) ) {
                TRCEnd b;
                size_t m = 0;
                if (i + n < text.size() && text[i + n] == ':') {
                    m = ReadRCEnd(text, i + n + 1, b);
                    // Without a complete second end the first one stands alone, and the colon then
                    // fails as an unexpected character.
                    if (m && !RefEndsHere(text, i + n + 1 + m)) m = 0;
                }
                auto endOf = [](const TRCEnd& e) {
                    TRefEnd r;
                    r.Row = e.Row;
                    r.Col = e.Col;
                    r.RowAbs = e.RowAbs;
                    r.ColAbs = e.ColAbs;
                    return r;
                };
                bool ok = true;
                if (a.HasRow && a.HasCol) {
                    ref.Kind = TRefKind::Cell;
                    ref.A = endOf(a);
                    if (m) {
                        // Both ends must have the same form: "R1C1:R2" pairs a cell with a row and
                        // is not taken as a reference.
                        if (!(b.HasRow && b.HasCol)) ok = false;
                        ref.Kind = TRefKind::Area;
                        ref.B = endOf(b);
                    }
                } else if (a.HasRow) {
                    ref.Kind = TRefKind::Rows;
                    ref.A = ref.B = endOf(a);
                    if (m) {
                        if (!(b.HasRow && !b.HasCol)) ok = false;
                        ref.B = endOf(b);
                    }
                } else {
                    ref.Kind = TRefKind::Columns;
                    ref.A = ref.B = endOf(a);
                    if (m) {
                        if (!(b.HasCol && !b.HasRow)) ok = false;
                        ref.B = endOf(b);
                    }
                }
                if (ok) used = n + (m ? m + 1 : 0);
            }
        } else {
            TA1End a;
            size_t n = ReadA1End(text, i, a);
            if (n && (RefEndsHere(text, i + n) || (i + n < text.size() && text[i + n] == ':'))) {
                TA1End b;
                size_t m = 0;
                if (i + n < text.size() && text[i + n] == ':') {
                    m = ReadA1End(text, i + n + 1, b);
                    if (m && !RefEndsHere(text, i + n + 1 + m)) m = 0;
                }
                auto cellEnd = [&](const TA1End& e) {
                    TRefEnd r;
                    r.RowAbs = e.RowAbs;
                    r.ColAbs = e.ColAbs;
                    r.Row = e.RowAbs ? e.Row : e.Row - row;
                    r.Col = e.ColAbs ? e.Col : e.Col - col;
                    return r;
                };
                // A lone column or row end does not become a reference: "A" is left to be read as
                // a name and "5" as a number. They count only in pairs, as in "A:C" or "3:5".
                bool ok = false;
                if (a.HasCol && a.HasRow && RefEndsHere(text, i + n) && !m) {
                    ref.Kind = TRefKind::Cell;
                    ref.A = cellEnd(a);
                    ok = true;
                } else if (m && a.HasCol && a.HasRow && b.HasCol && b.HasRow) {
                    ref.Kind = TRefKind::Area;
                    ref.A = cellEnd(a);
                    ref.B = cellEnd(b);
                    ok = true;
                } else if (m && a.HasCol && !a.HasRow && b.HasCol && !b.HasRow) {
                    ref.Kind = TRefKind::Columns;
                    ref.A = cellEnd(a);
                    ref.B = cellEnd(b);
                    // cellEnd made 0 - row out of the absent row; clearing it keeps the stored
                    // reference independent of where the formula stands.
                    ref.A.Row = ref.B.Row = 0;
                    ok = true;
                } else if (m && !a.HasCol && a.HasRow && !b.HasCol && b.HasRow) {
                    ref.Kind = TRefKind::Rows;
                    ref.A = cellEnd(a);
                    ref.B = cellEnd(b);
                    ref.A.Col = ref.B.Col = 0;
                    ok = true;
                }
                if (ok) {
                    if (a.Overflow || (m && b.Overflow)) {
                        Fail(text, "the reference \"" + std::string(text.substr(i, n + (m ? m + 1 : 0))) +
                                       "\" lies past the end of the sheet");
                    }
                    used = n + (m ? m + 1 : 0);
                }
            }
        }
        if (used) {
            TCellRect probe;
            // A reference is stored only if it resolves from the formula's own cell. R1C1 offsets
            // need this test, as with "R[-1]C" in row 1, which would point at row 0.
            if (!ref.Resolve(row, col, probe)) {
                Fail(text, "the reference \"" + std::string(text.substr(refStart, i + used - refStart)) +
                               "\" lies outside the sheet");
            }
            // keep areas ordered top-left to bottom-right
            if (ref.Kind == TRefKind::Area) {
                // Rows and columns are swapped separately, each with its "$" flag, so "B$5:A1"
                // becomes A1:B$5. Shifted builds on this order when it takes A as the low end and
                // B as the high one.
                bool swapRows = AbsRow(ref.A, row) > AbsRow(ref.B, row);
                bool swapCols = AbsCol(ref.A, col) > AbsCol(ref.B, col);
                if (swapRows) {
                    std::swap(ref.A.Row, ref.B.Row);
                    std::swap(ref.A.RowAbs, ref.B.RowAbs);
                }
                if (swapCols) {
                    std::swap(ref.A.Col, ref.B.Col);
                    std::swap(ref.A.ColAbs, ref.B.ColAbs);
                }
            } else if (ref.Kind == TRefKind::Rows && AbsRow(ref.A, row) > AbsRow(ref.B, row)) {
                std::swap(ref.A, ref.B);
            } else if (ref.Kind == TRefKind::Columns && AbsCol(ref.A, col) > AbsCol(ref.B, col)) {
                std::swap(ref.A, ref.B);
            }
            ref.Sheet = sheet;
            TToken* t = push(TToken::tRef, std::string(text.substr(refStart, i + used - refStart)));
            t->Ref = ref;
            i += used;
            continue;
        }
        if (haveSheet) {
            // Render writes a lost reference to a named sheet as "Sheet1!#REF!"; reading that form
            // back keeps the sheet name on an Invalid reference.
            if (i + 5 <= text.size() && UpperAscii(text.substr(i, 5)) == "#REF!") {
                TReference bad;
                bad.Invalid = true;
                bad.Sheet = sheet;
                TToken* t = push(TToken::tRef, std::string(text.substr(refStart, i + 5 - refStart)));
                t->Ref = bad;
                i += 5;
                continue;
            }
            Fail(text, "a reference must follow the sheet name");
        }
        if (IsDigit(c) || c == '.') {
            size_t j = i;
            while (j < text.size() && IsDigit(text[j])) ++j;
            if (j < text.size() && text[j] == '.') {
                ++j;
                while (j < text.size() && IsDigit(text[j])) ++j;
            }
            if (j < text.size() && (text[j] == 'E' || text[j] == 'e')) {
                size_t k = j + 1;
                if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
                // The exponent is taken only if a digit follows; otherwise the number ends before
                // the E.
                if (k < text.size() && IsDigit(text[k])) {
                    while (k < text.size() && IsDigit(text[k])) ++k;
                    j = k;
                }
            }
            std::string num(text.substr(i, j - i));
            if (num == ".") Fail(text, "unexpected \".\"");
            TToken* t = push(TToken::tNumber, num);
            t->Num = std::strtod(num.c_str(), nullptr);
            i = j;
            continue;
        }
        if (IsNameChar(c) || c == '$') {
            size_t j = i;
            while (j < text.size() && (IsNameChar(text[j]) || text[j] == '$')) ++j;
            std::string word(text.substr(i, j - i));
            // A word is a function only with "(" right behind it. The bracket becomes part of the
            // token, so TParser expects no separate opening bracket.
            if (j < text.size() && text[j] == '(') {
                if (word.find('$') != std::string::npos) Fail(text, "unexpected \"" + word + "\"");
                push(TToken::tFunc, word + "(");
                i = j + 1;
                continue;
            }
            std::string up = UpperAscii(word);
            if (up == "TRUE" || up == "FALSE") {
                TToken* t = push(TToken::tBool, up);
                t->Num = up == "TRUE" ? 1 : 0;
                i = j;
                continue;
            }
            if (word.find('$') != std::string::npos) {
                Fail(text, "\"" + word + "\" is not a valid reference");
            }
            if (!r1c1) {
                // letters and digits that only miss the sheet's limits are references past its end
                size_t k = 0;
                while (k < up.size() && IsAlpha(up[k])) ++k;
                size_t d = k;
                while (d < up.size() && IsDigit(up[d])) ++d;
                if (k > 0 && k <= 3 && d == up.size() && d > k && ColumnNumber(up.substr(0, k)) > 0 &&
                    (d - k > 7 || std::stol(up.substr(k)) > kMaxRows)) {
                    Fail(text, "the reference \"" + word + "\" lies past the end of the sheet");
                }
            }
            // Other words are accepted as names, so that the formula can be kept and written back;
            // Finish marks it as not evaluable, and Eval gives #NAME? for the name.
            push(TToken::tName, word);
            i = j;
            continue;
        }
        if (c == '[') Fail(text, "\"" + std::string(text.substr(i)) + "\" is not a valid reference");
        Fail(text, "unexpected \"" + std::string(1, c) + "\"");
    }
    TParser parser(toks, f->FNodes, text);
    f->FRoot = parser.ParseAll();
    f->Finish();
    return TFormulaPtr(std::move(f));
}

// Recomputes what depends on the tokens, so it has to run after a change to them, as it does in
// Parse, Shifted and Fitted. FEvaluable is cleared by a sheet name, which Resolve does not look
// at, by a name, and by a function that is not in kKnownFunctions.
void TFormula::Finish() {
    FCrossRow = false;
    FHasReferences = false;
    FEvaluable = true;
    for (const TToken& t : FTokens) {
        if (t.K == TToken::tRef) {
            FHasReferences = true;
            if (!t.Ref.Sheet.empty()) FEvaluable = false;
            const TReference& r = t.Ref;
            if (r.Invalid) continue;
            switch (r.Kind) {
                case TRefKind::Cell:
                    if (r.A.RowAbs || r.A.Row != 0) FCrossRow = true;
                    break;
                case TRefKind::Area:
                case TRefKind::Rows:
                    if (r.A.RowAbs || r.A.Row != 0 || r.B.RowAbs || r.B.Row != 0) FCrossRow = true;
                    break;
                case TRefKind::Columns:
                    break;
            }
        } else if (t.K == TToken::tName) {
            FEvaluable = false;
        } else if (t.K == TToken::tFunc) {
            std::string name = UpperAscii(t.Text.substr(0, t.Text.size() - 1));
            bool known = false;
            for (const char* k : kKnownFunctions) known = known || name == k;
            if (!known) FEvaluable = false;
        }
    }
    // The position 1, 1 has no influence: Render uses row and col for A1 text, while R1C1 text is
    // the same wherever the formula stands.
    FR1C1 = Render(true, 1, 1);
}

// Writes token by token, so blanks, brackets and the case of function names come out as typed.
// Strings and references are rebuilt, since their stored form is not the written one.
std::string TFormula::Render(bool r1c1, int row, int col) const {
    std::string s = "=";
    for (const TToken& t : FTokens) {
        switch (t.K) {
            case TToken::tString: {
                s += '"';
                for (char c : t.Text) {
                    if (c == '"') s += '"';
                    s += c;
                }
                s += '"';
                break;
            }
            case TToken::tRef: {
                const TReference& r = t.Ref;
                if (!r.Sheet.empty()) {
                    bool plain = true;
                    for (char c : r.Sheet) plain = plain && IsNameChar(c);
                    // Quotes are added when the name has a character outside IsNameChar or begins
                    // with a digit; an apostrophe inside is doubled, so It's becomes 'It''s'.
                    if (plain && !r.Sheet.empty() && !IsDigit(r.Sheet[0])) {
                        s += r.Sheet;
                    } else {
                        s += '\'';
                        for (char c : r.Sheet) {
                            if (c == '\'') s += '\'';
                            s += c;
                        }
                        s += '\'';
                    }
                    s += '!';
                }
                TCellRect probe;
                // A1 text needs a real address, so a reference that leaves the sheet from row, col
                // is written as #REF!. R1C1 text can write the offset without looking at the
                // position.
                if (r.Invalid || (!r1c1 && !r.Resolve(row, col, probe))) {
                    s += "#REF!";
                    break;
                }
                if (r1c1) {
                    auto cell = [](const TRefEnd& e) { return RcPart('R', e.RowAbs, e.Row) + RcPart('C', e.ColAbs, e.Col); };
                    switch (r.Kind) {
                        case TRefKind::Cell:
                            s += cell(r.A);
                            break;
                        case TRefKind::Area:
                            s += cell(r.A) + ":" + cell(r.B);
                            break;
                        case TRefKind::Rows:
                            s += RcPart('R', r.A.RowAbs, r.A.Row);
                            // Equal ends shorten to "R5", which Parse reads as the whole row. The
                            // A1 form below writes both ends, "5:5", since a lone "5" is a number
                            // there.
                            if (!(r.A == r.B)) s += ":" + RcPart('R', r.B.RowAbs, r.B.Row);
                            break;
                        case TRefKind::Columns:
                            s += RcPart('C', r.A.ColAbs, r.A.Col);
                            if (!(r.A == r.B)) s += ":" + RcPart('C', r.B.ColAbs, r.B.Col);
                            break;
                    }
                } else {
                    auto cell = [&](const TRefEnd& e) {
                        return CellAddress(AbsRow(e, row), AbsCol(e, col), e.RowAbs, e.ColAbs);
                    };
                    switch (r.Kind) {
                        case TRefKind::Cell:
                            s += cell(r.A);
                            break;
                        case TRefKind::Area:
                            s += cell(r.A) + ":" + cell(r.B);
                            break;
                        case TRefKind::Rows:
                            s += std::string(r.A.RowAbs ? "$" : "") + std::to_string(AbsRow(r.A, row)) + ":" +
                                 (r.B.RowAbs ? "$" : "") + std::to_string(AbsRow(r.B, row));
                            break;
                        case TRefKind::Columns:
                            s += std::string(r.A.ColAbs ? "$" : "") + ColumnLetters(AbsCol(r.A, col)) + ":" +
                                 (r.B.ColAbs ? "$" : "") + ColumnLetters(AbsCol(r.B, col));
                            break;
                    }
                }
                break;
            }
            default:
                s += t.Text;
                break;
        }
    }
    return s;
}

std::string TFormula::A1(int row, int col) const { return Render(false, row, col); }

// Adapts references to rows or columns inserted (count above 0) or deleted (below 0) at position
// at. row, col is the formula's cell before the change and newRow, newCol its cell afterwards.
// Null means that nothing changed and the present formula still holds. References with a sheet
// name and those already Invalid are left alone.
TFormulaPtr TFormula::Shifted(bool rows, int at, int count, int row, int col, int newRow, int newCol) const {
    if (count == 0) return nullptr;
    bool changed = false;
    auto f = std::make_unique<TFormula>(*this);
    int base = rows ? row : col;
    int newBase = rows ? newRow : newCol;
    for (TToken& t : f->FTokens) {
        if (t.K != TToken::tRef || t.Ref.Invalid || !t.Ref.Sheet.empty()) continue;
        TReference& r = t.Ref;
        TReference before = r;
        auto coord = [&](TRefEnd& e) -> int& { return rows ? e.Row : e.Col; };
        auto isAbs = [&](const TRefEnd& e) { return rows ? e.RowAbs : e.ColAbs; };
        auto absOf = [&](TRefEnd& e) { return isAbs(e) ? coord(e) : base + coord(e); };
        // A relative end goes back to an offset from the new cell. A formula in row 10 pointing at
        // A3 has offset -7; after 2 rows are inserted at 5 it stands in row 12, A3 stays, and the
        // offset becomes -9.
        auto store = [&](TRefEnd& e, int v) { coord(e) = isAbs(e) ? v : v - newBase; };
        auto limit = rows ? kMaxRows : kMaxColumns;
        bool affects = r.Kind == TRefKind::Cell || r.Kind == TRefKind::Area ||
                       (rows ? r.Kind == TRefKind::Rows : r.Kind == TRefKind::Columns);
        // Row changes do not touch whole columns, nor column changes whole rows.
        if (!affects) continue;
        if (r.Kind == TRefKind::Cell) {
            bool gone;
            int v = ShiftPoint(absOf(r.A), at, count, gone);
            if (gone || v > limit) {
                r.Invalid = true;
            } else {
                store(r.A, v);
            }
        } else {
            int lo = absOf(r.A), hi = absOf(r.B);
            int nlo, nhi;
            if (count > 0) {
                // An insert inside an area widens it: rows 5 to 8 with 2 inserted at 6 become 5 to
                // 10. A high end pushed off the sheet is cut at the limit; the reference is lost
                // only when the low end is pushed off too.
                nlo = lo >= at ? lo + count : lo;
                nhi = hi >= at ? hi + count : hi;
                if (nhi > limit) nhi = limit;
                if (nlo > limit) r.Invalid = true;
            } else {
                int n = -count;
                // A deleted low end moves to the first line after the gap, a deleted high end to
                // the last one before it. Rows 5 to 8 with 7 and 8 deleted become 5 to 6. With 5
                // to 8 deleted the ends become 5 and 4, and the crossed order shows that nothing
                // is left.
                nlo = lo >= at + n ? lo - n : (lo >= at ? at : lo);
                nhi = hi >= at + n ? hi - n : (hi >= at ? at - 1 : hi);
                if (nhi < nlo) r.Invalid = true;
            }
            if (!r.Invalid) {
                store(r.A, nlo);
                store(r.B, nhi);
            }
        }
        // The stored forms are compared, so a relative reference that moved along with the formula
        // counts as unchanged.
        if (r.Invalid != before.Invalid || !(r.A == before.A) || !(r.B == before.B)) changed = true;
    }
    if (!changed) return nullptr;
    f->Finish();
    return TFormulaPtr(std::move(f));
}

// Marks the references that leave the sheet when the formula stands at row, col. The copy is made
// at the first such reference, and null means that there was none. A marked reference stays #REF!
// wherever that copy is used later.
TFormulaPtr TFormula::Fitted(int row, int col) const {
    bool changed = false;
    std::unique_ptr<TFormula> f;
    for (size_t i = 0; i < FTokens.size(); ++i) {
        const TToken& t = FTokens[i];
        if (t.K != TToken::tRef || t.Ref.Invalid) continue;
        TCellRect probe;
        if (t.Ref.Resolve(row, col, probe)) continue;
        if (!f) f = std::make_unique<TFormula>(*this);
        f->FTokens[i].Ref.Invalid = true;
        changed = true;
    }
    if (!changed) return nullptr;
    f->Finish();
    return TFormulaPtr(std::move(f));
}

// Computes the value for a formula standing at row, col. The evaluator lives for this call alone
// and the formula is not changed, so one formula can serve several cells. The root goes through
// Deref, so a bare "=A1:A10" gives the value of one cell.
TCellValue TFormula::Evaluate(IFormulaContext& ctx, int row, int col) const {
    TEvaluator ev(FTokens, FNodes, ctx, row, col);
    return ev.Value(FRoot);
}
