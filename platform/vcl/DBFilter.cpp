/*
 * Turns a filter text such as A = 1 AND NOT (B < 2) into a tree of nodes and tests dataset rows
 * against it. Parsing first splits the whole text into tokens, then builds the tree by recursive
 * descent, resolving field names to storage slots and converting text literals on the way. Any
 * error ends the parse through DatabaseError, so a caller never receives half a tree. Evaluation
 * then walks the nodes from the root for one row at a time, reading values from the store by slot,
 * with no further look at the text or the field names.
 */
#include "vcl/DBFilter.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <cctype>

namespace {

enum class TTok { End, LParen, RParen, Ident, Number, Text, Op, And, Or, Not };

// Num has a meaning only for Number and Op only for Op. Text is filled for every kind, because
// error messages quote it; for a quoted literal it holds the content without its quotes. Pos
// counts from 0.
struct TToken {
    TTok Kind = TTok::End;
    std::string Text;
    double Num = 0;
    TFilterExpr::TOp Op = TFilterExpr::TOp::Eq;
    size_t Pos = 0;
};

// The casts matter: isalpha and isdigit are undefined for negative char values. Bytes from 0x80 up
// count as letters, so names with UTF-8 characters need no brackets.
bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
bool IdentChar(char c) { return IdentStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '#'; }

// The default format settings get the first try and the invariant ones only when those fail, so a
// text valid under both is read by the default. Blank text is not a number.
bool ParseNumberText(std::string_view s, double& out) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    return TryStrToFloat(t, out) || TryStrToFloat(t, out, TFormatSettings::Invariant());
}

}  // namespace

// Good for a single Run: the token list and FAt are never reset. It keeps only a view of the text
// and references to the dataset and the expression, so all three must outlive it.
class TFilterParser {
public:
    TFilterParser(std::string_view text, const TDataSet& ds, TFilterExpr& expr) : FText(text), FDs(ds), FExpr(expr) {}

    void Run() {
        Lex();
        FExpr.FRoot = ParseOr();
        // ParseOr stops at the first token it cannot use. Without this check A = 1 B = 2 would be
        // accepted as just A = 1.
        if (Cur().Kind != TTok::End) Fail("unexpected '" + Cur().Text + "'", Cur().Pos);
    }

private:
    std::string_view FText;
    const TDataSet& FDs;
    TFilterExpr& FExpr;
    std::vector<TToken> FTokens;
    size_t FAt = 0;
    // Parsing and evaluating recurse along the tree: its depth is bounded so that no text can
    // exhaust the stack.
    static constexpr int kMaxDepth = 500;
    // Runs parallel to FNodes, so a node's index finds its depth here; Add must be the only place
    // that appends to either.
    std::vector<int> FDepth;  // per node
    // Counted apart from the tree depth because parentheses create no node, and because the
    // recursion for "(" and NOT goes down before any node is added.
    int FNesting = 0;         // open "(" and NOT being parsed

    [[noreturn]] void Fail(const std::string& why, size_t pos) const {
        DatabaseError("Invalid filter expression \"" + std::string(FText) + "\": " + why + " at position " +
                          IntToStr(static_cast<int64_t>(pos) + 1),
                      &FDs);
    }

    // Needs no bounds check: the list ends with an End token, and FAt moves on only after the
    // current token has proved to be of another kind.
    const TToken& Cur() const { return FTokens[FAt]; }

    // Tokens are pushed one by one as they are read, which ExpectOperand relies on to see the
    // previous one.
    void Lex() {
        size_t i = 0, n = FText.size();
        while (true) {
            while (i < n && std::isspace(static_cast<unsigned char>(FText[i]))) ++i;
            TToken t;
            t.Pos = i;
            if (i >= n) {
                t.Kind = TTok::End;
                t.Text = "end of text";
                FTokens.push_back(t);
                return;
            }
            char c = FText[i];
            if (c == '(' || c == ')') {
                t.Kind = c == '(' ? TTok::LParen : TTok::RParen;
                t.Text = std::string(1, c);
                ++i;
            } else if (c == '\'') {
                ++i;
                std::string s;
                bool closed = false;
                while (i < n) {
                    if (FText[i] == '\'') {
                        // A doubled quote stands for one quote inside the text: 'It''s' gives
                        // It's. Only a quote without a second one right after it closes the
                        // literal.
                        if (i + 1 < n && FText[i + 1] == '\'') {
                            s += '\'';
                            i += 2;
                            continue;
                        }
                        closed = true;
                        ++i;
                        break;
                    }
                    s += FText[i++];
                }
                if (!closed) Fail("unterminated text", t.Pos);
                t.Kind = TTok::Text;
                t.Text = s;
            } else if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(FText[i + 1]))) ||
                       (c == '-' && ExpectOperand() && i + 1 < n && (std::isdigit(static_cast<unsigned char>(FText[i + 1])) || FText[i + 1] == '.'))) {
                size_t s = i;
                if (c == '-') ++i;
                while (i < n && (std::isdigit(static_cast<unsigned char>(FText[i])) || FText[i] == '.')) ++i;
                // The exponent is taken only if a digit follows the e and its optional sign. In
                // 1e5 the whole is one number; in 1e the scan stays before the e, and the check
                // below then rejects it.
                if (i < n && (FText[i] == 'e' || FText[i] == 'E')) {
                    size_t j = i + 1;
                    if (j < n && (FText[j] == '+' || FText[j] == '-')) ++j;
                    if (j < n && std::isdigit(static_cast<unsigned char>(FText[j]))) {
                        i = j;
                        while (i < n && std::isdigit(static_cast<unsigned char>(FText[i]))) ++i;
                    }
                }
                t.Text = std::string(FText.substr(s, i - s));
                if (!TryStrToFloat(t.Text, t.Num, TFormatSettings::Invariant())) Fail("bad number '" + t.Text + "'", s);
                // A number must not run into a name: 12abc fails here instead of becoming 12
                // followed by a field abc.
                if (i < n && IdentChar(FText[i])) Fail("bad number '" + t.Text + FText[i] + "'", s);
                t.Kind = TTok::Number;
            } else if (IdentStart(c) || c == '[') {
                // Brackets allow names with spaces or other characters, and also names equal to
                // keywords: [AND] is a field, since the keyword test applies only to bare words.
                if (c == '[') {
                    size_t close = FText.find(']', i);
                    if (close == std::string_view::npos) Fail("unterminated field name", i);
                    t.Text = Trim(FText.substr(i + 1, close - i - 1));
                    i = close + 1;
                    t.Kind = TTok::Ident;
                } else {
                    size_t s = i;
                    while (i < n && IdentChar(FText[i])) ++i;
                    t.Text = std::string(FText.substr(s, i - s));
                    // The complete word is compared, ignoring case, so ORDERS stays a field name
                    // although it begins with OR.
                    if (SameText(t.Text, "AND")) t.Kind = TTok::And;
                    else if (SameText(t.Text, "OR")) t.Kind = TTok::Or;
                    else if (SameText(t.Text, "NOT")) t.Kind = TTok::Not;
                    else t.Kind = TTok::Ident;
                }
            } else if (c == '=' || c == '<' || c == '>') {
                t.Kind = TTok::Op;
                if (c == '=') {
                    t.Op = TFilterExpr::TOp::Eq;
                    ++i;
                } else if (c == '<') {
                    // The two-character operators are tried first; otherwise <> would be split
                    // into < and >.
                    if (i + 1 < n && FText[i + 1] == '>') {
                        t.Op = TFilterExpr::TOp::Ne;
                        i += 2;
                    } else if (i + 1 < n && FText[i + 1] == '=') {
                        t.Op = TFilterExpr::TOp::Le;
                        i += 2;
                    } else {
                        t.Op = TFilterExpr::TOp::Lt;
                        ++i;
                    }
                } else {
                    if (i + 1 < n && FText[i + 1] == '=') {
                        t.Op = TFilterExpr::TOp::Ge;
                        i += 2;
                    } else {
                        t.Op = TFilterExpr::TOp::Gt;
                        ++i;
                    }
                }
                t.Text = std::string(FText.substr(t.Pos, i - t.Pos));
            } else {
                Fail(std::string("unexpected character '") + c + "'", i);
            }
            FTokens.push_back(t);
        }
    }

    // A '-' starts a number where an operand is expected (at the start, after "(", an operator or
    // a keyword).
    bool ExpectOperand() const {
        // In A = -5 the last token is an operator, so the minus belongs to the number. In A -5 it
        // is a name, and the minus is reported as an unexpected character, as there is no
        // arithmetic.
        if (FTokens.empty()) return true;
        TTok k = FTokens.back().Kind;
        return k == TTok::LParen || k == TTok::Op || k == TTok::And || k == TTok::Or || k == TTok::Not;
    }

    // Children must be added before their parent, since its depth is computed from theirs. A
    // comparison has depth 1, and a chain grows to the left: A = 1 AND B = 2 AND C = 3 gives depth
    // 3. So 500 terms joined by AND still fit and 501 fail.
    int Add(TFilterExpr::TNode node) {
        int depth = 1 + std::max(node.A >= 0 ? FDepth[node.A] : 0, node.B >= 0 ? FDepth[node.B] : 0);
        if (depth > kMaxDepth) Fail("the expression is nested too deeply", Cur().Pos);
        FDepth.push_back(depth);
        FExpr.FNodes.push_back(std::move(node));
        return static_cast<int>(FExpr.FNodes.size()) - 1;
    }

    // OR calls AND, which calls the factor, so AND binds tighter: X OR Y AND Z becomes X OR (Y AND
    // Z). Equal operators group from the left.
    int ParseOr() {
        int left = ParseAnd();
        while (Cur().Kind == TTok::Or) {
            ++FAt;
            TFilterExpr::TNode n;
            n.K = TFilterExpr::TNode::Kind::Or;
            n.A = left;
            n.B = ParseAnd();
            left = Add(std::move(n));
        }
        return left;
    }

    int ParseAnd() {
        int left = ParseFactor();
        while (Cur().Kind == TTok::And) {
            ++FAt;
            TFilterExpr::TNode n;
            n.K = TFilterExpr::TNode::Kind::And;
            n.A = left;
            n.B = ParseFactor();
            left = Add(std::move(n));
        }
        return left;
    }

    // Counts one level for as long as the enclosing block runs, including when an exception leaves
    // it. If the constructor itself fails, the destructor does not run, but the parse is over by
    // then.
    struct TNestGuard {
        TFilterParser& P;
        explicit TNestGuard(TFilterParser& p) : P(p) {
            if (++P.FNesting > kMaxDepth) P.Fail("the expression is nested too deeply", P.Cur().Pos);
        }
        ~TNestGuard() { --P.FNesting; }
    };

    int ParseFactor() {
        if (Cur().Kind == TTok::Not) {
            TNestGuard guard(*this);
            ++FAt;
            TFilterExpr::TNode n;
            n.K = TFilterExpr::TNode::Kind::Not;
            // NOT takes just the next factor: NOT A = 1 AND B = 2 means (NOT A = 1) AND B = 2.
            n.A = ParseFactor();
            return Add(std::move(n));
        }
        if (Cur().Kind == TTok::LParen) {
            TNestGuard guard(*this);
            size_t pos = Cur().Pos;
            ++FAt;
            int inner = ParseOr();
            if (Cur().Kind != TTok::RParen) Fail("missing ')' for '(' at position " + IntToStr(static_cast<int64_t>(pos) + 1), Cur().Pos);
            ++FAt;
            return inner;
        }
        TFilterExpr::TNode n;
        n.K = TFilterExpr::TNode::Kind::Compare;
        n.L = ParseOperand();
        if (Cur().Kind != TTok::Op) Fail("comparison expected instead of '" + Cur().Text + "'", Cur().Pos);
        n.Op = Cur().Op;
        ++FAt;
        n.R = ParseOperand();
        // Called both ways round because the literal may stand on either side, as in '5' < A. At
        // most one call changes anything, since it needs a text on one side and a field on the
        // other.
        Reconcile(n.L, n.R);
        Reconcile(n.R, n.L);
        return Add(std::move(n));
    }

    TFilterExpr::TOperand ParseOperand() {
        const TToken& t = Cur();
        TFilterExpr::TOperand o;
        switch (t.Kind) {
            case TTok::Number:
                o.K = TFilterExpr::TOperand::Kind::Number;
                o.Num = t.Num;
                break;
            case TTok::Text:
                o.K = TFilterExpr::TOperand::Kind::Text;
                o.Text = t.Text;
                // The numeric reading is worked out once here, so that evaluation need not parse
                // the literal for each row.
                o.TextIsNumber = ParseNumberText(t.Text, o.Num);
                break;
            case TTok::Ident: {
                TField* f = FDs.FindField(t.Text);
                if (f == nullptr) DatabaseError("Field '" + t.Text + "' not found", &FDs);
                if (f->FieldKind() == fkAggregate || f->FieldKind() == fkLookup)
                    Fail("field '" + t.Text + "' cannot be filtered", t.Pos);
                o.K = TFilterExpr::TOperand::Kind::Field;
                o.Storage = StorageKindOf(f->DataType());
                o.Slot = FieldSlot(f);
                if (o.Slot < 0) Fail("field '" + t.Text + "' has no data", t.Pos);
                // Set and never cleared, so one calculated field anywhere marks the whole
                // expression.
                if (f->FieldKind() == fkCalculated) FExpr.FUsesCalc = true;
                // The field's own name replaces the spelling in the filter; Reconcile looks the
                // field up by it again.
                o.Text = f->FieldName();
                break;
            }
            default: Fail("operand expected instead of '" + t.Text + "'", t.Pos);
        }
        ++FAt;
        return o;
    }

    // A text compared with a number, date or Boolean field is read in that field's terms once.
    void Reconcile(TFilterExpr::TOperand& lit, const TFilterExpr::TOperand& other) {
        if (lit.K != TFilterExpr::TOperand::Kind::Text || other.K != TFilterExpr::TOperand::Kind::Field) return;
        TStorageKind k = other.Storage;
        // String fields are compared as text. For a variant field the type is known only row by
        // row, so the choice is left to EvalNode.
        if (k == skString || k == skVariant) return;
        TField* f = FDs.FindField(other.Text);
        TFieldType ft = f != nullptr ? f->DataType() : ftUnknown;
        double d = 0;
        bool ok = false;
        if (ft == ftDate || ft == ftTime || ft == ftDateTime || ft == ftTimeStamp) {
            TDateTime dt = 0;
            // The format settings in force have precedence; the ISO form is tried only if they do
            // not fit the text.
            ok = TryStrToDateTime(lit.Text, dt, FormatSettings()) || TryIsoToDateTime(Trim(lit.Text), dt);
            d = dt;
        } else if (k == skBool) {
            bool b = false;  // read below even when the text is no Boolean
            ok = TryStrToBool(Trim(lit.Text), b);
            d = b ? 1 : 0;
        } else {
            ok = ParseNumberText(lit.Text, d);
        }
        if (!ok) Fail("'" + lit.Text + "' does not fit field '" + other.Text + "'", 0);
        // The kind stays Text; it is this flag that makes ValueOf hand out Num, now in the field's
        // own scale, for instance 1 for a true Boolean.
        lit.TextIsNumber = true;
        lit.Num = d;
    }

    static int FieldSlot(const TField* f) { return TDataSetFieldAccess::Slot(f); }
};

// Blank text is an error, not an empty filter: the parser meets the End token where it wants an
// operand.
std::unique_ptr<TFilterExpr> TFilterExpr::Parse(std::string_view text, const TDataSet& ds) {
    auto expr = std::make_unique<TFilterExpr>();
    TFilterParser(text, ds, *expr).Run();
    return expr;
}

bool TFilterExpr::Eval(const TDataSetStore& store, const uint64_t* row) const {
    // Without a root there is no condition, so every row passes.
    if (FRoot < 0) return true;
    return EvalNode(store, row, FRoot);
}

namespace {

// Null means that the other members say nothing. IsNum and Text can both be set: the literal '10'
// carries its text and the number 10, and EvalNode picks one according to the other side.
struct TValue {
    bool Null = false;
    bool IsNum = false;
    double Num = 0;
    std::string_view Text;
    std::string Owned;
};

TValue ValueOf(const TDataSetStore& store, const uint64_t* row, const TFilterExpr::TOperand& o) {
    TValue v;
    switch (o.K) {
        case TFilterExpr::TOperand::Kind::Number:
            v.IsNum = true;
            v.Num = o.Num;
            return v;
        case TFilterExpr::TOperand::Kind::Text:
            if (o.TextIsNumber) {
                v.IsNum = true;
                v.Num = o.Num;
            }
            v.Text = o.Text;
            return v;
        case TFilterExpr::TOperand::Kind::Field:
            if (store.IsNull(row, o.Slot)) {
                v.Null = true;
                return v;
            }
            switch (o.Storage) {
                case skString: v.Text = store.GetString(row, o.Slot); break;
                case skVariant: {
                    const Variant& var = store.GetVariant(row, o.Slot);
                    // A variant slot can be filled and still hold an empty or null value, which
                    // must count as null like a missing one.
                    if (var.IsEmptyOrNull()) v.Null = true;
                    else if (var.IsStr()) {
                        v.Owned = var.RawString();
                        v.Text = v.Owned;
                    } else {
                        v.IsNum = true;
                        v.Num = var.AsDouble();
                    }
                    break;
                }
                default:
                    v.IsNum = true;
                    v.Num = store.NumberOf(row, o.Slot);
            }
            return v;
    }
    return v;
}

// Texts compare by their bytes, so case matters and '10' < '9' holds. Numbers compare exactly,
// without tolerance.
template <class T>
bool Apply(TFilterExpr::TOp op, const T& a, const T& b) {
    switch (op) {
        case TFilterExpr::TOp::Eq: return a == b;
        case TFilterExpr::TOp::Ne: return a != b;
        case TFilterExpr::TOp::Lt: return a < b;
        case TFilterExpr::TOp::Le: return a <= b;
        case TFilterExpr::TOp::Gt: return a > b;
        case TFilterExpr::TOp::Ge: return a >= b;
    }
    return false;
}

}  // namespace

// AND and OR skip the right side once the left one decides. The recursion goes no deeper than the
// limit enforced in Add.
bool TFilterExpr::EvalNode(const TDataSetStore& store, const uint64_t* row, int n) const {
    const TNode& node = FNodes[static_cast<size_t>(n)];
    switch (node.K) {
        case TNode::Kind::Or: return EvalNode(store, row, node.A) || EvalNode(store, row, node.B);
        case TNode::Kind::And: return EvalNode(store, row, node.A) && EvalNode(store, row, node.B);
        case TNode::Kind::Not: return !EvalNode(store, row, node.A);
        case TNode::Kind::Compare: break;
    }
    TValue a = ValueOf(store, row, node.L), b = ValueOf(store, row, node.R);
    // A null makes any comparison false, even <>. NOT turns that false into true, so for a null A
    // the filter A <> 1 drops the row while NOT (A = 1) keeps it.
    if (a.Null || b.Null) return false;
    // A literal counts as text by its kind even if it also reads as a number, whereas a field is
    // judged by the value found in this row. Thus '10' is compared as text with a string field,
    // but as 10 with a numeric one.
    bool aText = node.L.K == TOperand::Kind::Field ? !a.IsNum : node.L.K == TOperand::Kind::Text;
    bool bText = node.R.K == TOperand::Kind::Field ? !b.IsNum : node.R.K == TOperand::Kind::Text;
    if (aText && bText) return Apply(node.Op, a.Text, b.Text);
    // A number against a text: the text must read as a number.
    if (aText && !a.IsNum) {
        // Unreadable text fails under every operator: with 'abc' in string field S, both S = 5 and
        // S <> 5 are false.
        if (!ParseNumberText(a.Text, a.Num)) return false;
    }
    if (bText && !b.IsNum) {
        if (!ParseNumberText(b.Text, b.Num)) return false;
    }
    return Apply(node.Op, a.Num, b.Num);
}
