// Every resource-string identifier that the sources name must exist in the tables, and every Format
// call that fills a resource pattern must pass what the pattern's placeholders take.

#include "libs/ResourcePack.h"
#include "rtl/Format.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Problems decides whether the scan passes. The identifiers and the call count show that it really
// found something, since a scan that read no files would have no problems either.
struct TScanResult {
    std::vector<std::string> Problems;
    std::set<std::string> Identifiers;
    int CheckedCalls = 0;
};

// The cast matters for non-ASCII bytes: where char is signed they are negative, and std::isalnum
// is undefined for such values.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int LineOf(const std::string& text, size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

// Words that begin with "rstr" or "rrst".
std::vector<std::string> ResourceTokens(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        if (!IsWordChar(text[i])) {
            ++i;
            continue;
        }
        // The whole word is taken before its prefix is tested, so "rstr" in the middle of a longer
        // name does not count. The text is not parsed, so words in comments and literals are found
        // as well.
        size_t b = i;
        while (i < text.size() && IsWordChar(text[i])) ++i;
        std::string t = text.substr(b, i - b);
        // The bare prefixes are not identifiers and would otherwise be reported as unknown
        // strings.
        if ((t.rfind("rstr", 0) == 0 || t.rfind("rrst", 0) == 0) && t != "rstr" && t != "rrst" && t != "rrstr")
            out.push_back(t);
    }
    return out;
}

std::string TrimText(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    // For blank text both searches return npos, so b is tested before the length is computed from
    // it.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Splits the bracketed list that starts after `open` at its top-level commas; `end` gets the position
// of the closing bracket. Literals are skipped whole.
std::vector<std::string> SplitArgs(const std::string& text, size_t open, size_t& end) {
    std::vector<std::string> args;
    std::string cur;
    // Depth counts the brackets opened inside the list. In "f(a, b), {c, d})" the inner commas are
    // at depth 1, so the result is two arguments, "f(a, b)" and "{c, d}".
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != c) j += text[j] == '\\' ? 2 : 1;
            cur += text.substr(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') {
            if (depth == 0) {
                // An empty list still yields one empty argument here, which the caller has to tell
                // apart from a real one.
                args.push_back(TrimText(cur));
                end = i;
                return args;
            }
            --depth;
        }
        if (c == ',' && depth == 0) {
            args.push_back(TrimText(cur));
            cur.clear();
            continue;
        }
        cur += c;
    }
    // No closing bracket was found: the arguments completed so far are returned and the unfinished
    // last one is dropped.
    end = text.size();
    return args;
}

// Judges an argument by its spelling alone: a quoted text or a listed conversion call is 's', -5
// is 'd' and 2.5 is 'f'. Variables and other expressions give '?', which the caller accepts, so
// only evident mismatches are reported.
char LiteralKind(const std::string& arg) {
    if (!arg.empty() && arg[0] == '"') return 's';
    size_t digits = 0, points = 0, other = 0;
    for (size_t j = (!arg.empty() && arg[0] == '-') ? 1 : 0; j < arg.size(); ++j) {
        if (std::isdigit(static_cast<unsigned char>(arg[j])))
            ++digits;
        else if (arg[j] == '.')
            ++points;
        else
            ++other;
    }
    if (digits > 0 && other == 0 && points <= 1) return points == 0 ? 'd' : 'f';
    for (const char* f : {"IntToStr(", "FloatToStr(", "FormatDateTime(", "std::string(", "VarToStr("})
        if (arg.rfind(f, 0) == 0) return 's';
    return '?';
}

// Works in two passes: first every resource word is looked up, then the Format calls are checked.
// Results are added to r, so one result can gather many files.
void ScanText(const std::string& where, const std::string& text, TScanResult& r) {
    for (const std::string& t : ResourceTokens(text)) {
        r.Identifiers.insert(t);
        if (!FindResourceString(t)) r.Problems.push_back(where + ": unknown resource string " + t);
    }
    for (size_t pos = text.find("Format("); pos != std::string::npos; pos = text.find("Format(", pos + 1)) {
        // Rejects names that merely end in Format, such as DoFormat, while a qualified call still
        // counts because a colon is not a word character.
        if (pos > 0 && IsWordChar(text[pos - 1])) continue;
        size_t end;
        // The offset 7 is the length of "Format(", so splitting starts just inside the bracket.
        std::vector<std::string> args = SplitArgs(text, pos + 7, end);
        if (args.size() < 2) continue;
        std::vector<std::string> ids = ResourceTokens(args[0]);
        // The pattern must name exactly one known string, directly or inside a translation call.
        // Unknown names were already reported by the first pass.
        if (ids.size() != 1 || !FindResourceString(ids[0])) continue;
        const std::string& list = args[1];
        if (list.size() < 2 || list.front() != '{' || list.back() != '}') continue;  // not a literal list
        size_t listEnd;
        std::vector<std::string> passed = SplitArgs(list, 1, listEnd);
        // "{}" comes back as one empty argument but passes none.
        if (passed.size() == 1 && passed[0].empty()) passed.clear();
        std::string at = where + ":" + std::to_string(LineOf(text, pos)) + ": " + ids[0];
        ++r.CheckedCalls;
        // Both wordings take the same arguments (checked with the table), so the Russian one speaks for both.
        std::vector<char> kinds = FormatArgumentKinds(FindResourceString(ids[0])->Text);
        if (kinds.size() != passed.size()) {
            r.Problems.push_back(at + " takes " + std::to_string(kinds.size()) + " arguments, the call passes " +
                                 std::to_string(passed.size()));
            // The comparison below indexes both lists together, so it needs equal lengths.
            continue;
        }
        for (size_t i = 0; i < kinds.size(); ++i) {
            char k = LiteralKind(passed[i]);
            // A '*' placeholder is accepted with any literal.
            if (k != '?' && k != kinds[i] && kinds[i] != '*')
                r.Problems.push_back(at + ": argument " + std::to_string(i) + " (" + passed[i] + ") is not of kind " +
                                     kinds[i]);
        }
    }
}

// Reads the source files under three top folders and skips a folder that is absent. Paths are
// reported relative to the root, so messages do not depend on where the tree lies.
TScanResult ScanSources(const std::string& root) {
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".c", ".inc", ".dfm"};
    TScanResult r;
    for (const char* top : {"src", "platform", "host"}) {
        fs::path base = fs::path(root) / top;
        if (!fs::is_directory(base)) continue;
        for (const auto& e : fs::recursive_directory_iterator(base)) {
            if (!e.is_regular_file() || !kExtensions.count(e.path().extension().string())) continue;
            std::ifstream f(e.path(), std::ios::binary);
            std::stringstream ss;
            ss << f.rdbuf();
            ScanText(fs::relative(e.path(), root).string(), ss.str(), r);
        }
    }
    return r;
}

TEST(ResourceUsage, ScannerCatchesWrongCalls) {
    TScanResult r;
    ScanText("a", "Format(TranslateAplText(rstr_fmtmsg_ServiceIsNotFound), {id});", r);
    ScanText("b", "x = DoFormat(rstr_fmtmsg_ServiceIsNotFound, {});", r);  // not a Format call
    EXPECT_TRUE(r.Problems.empty());
    // Only the call in "a" counts. The later texts add to the same result, so the problems below
    // appear in scan order.
    EXPECT_EQ(r.CheckedCalls, 1);
    // The comma inside the quoted text does not split it, so two arguments are passed where the
    // pattern takes one.
    ScanText("c", "Format(TranslateAplText(rstr_fmtmsg_ServiceIsNotFound), {id, \"x, y\"});", r);
    ScanText("d", "Format(rstr_fmtmsg_ServiceIsNotFound, {42});", r);
    ScanText("e", "TranslateAplText(rstrNoSuchThing)", r);
    ASSERT_EQ(r.Problems.size(), 3u) << ::testing::PrintToString(r.Problems);
    EXPECT_NE(r.Problems[0].find("c:1: rstr_fmtmsg_ServiceIsNotFound takes 1 arguments, the call passes 2"),
              std::string::npos);
    EXPECT_NE(r.Problems[1].find("argument 0 (42) is not of kind s"), std::string::npos);
    EXPECT_NE(r.Problems[2].find("unknown resource string rstrNoSuchThing"), std::string::npos);
}

TEST(ResourceUsage, EveryIdentifierInTheSourcesExistsAndGetsItsArguments) {
    const char* root = std::getenv("QUILLON_SOURCE_DIR");
    // Stops the test here, because building a std::string from a null pointer is undefined.
    ASSERT_NE(root, nullptr) << "QUILLON_SOURCE_DIR is not set";
    TScanResult r = ScanSources(root);
    // ADD_FAILURE does not end the test, so one run lists all the problems.
    for (const std::string& p : r.Problems) ADD_FAILURE() << p;
    // A known identifier must turn up, which guards against a wrong root that would pass by
    // finding nothing.
    EXPECT_TRUE(r.Identifiers.count("rstrAll"));
    EXPECT_GE(r.CheckedCalls, 1) << "the service-not-found box is a Format call over a resource pattern";
}

}  // namespace
