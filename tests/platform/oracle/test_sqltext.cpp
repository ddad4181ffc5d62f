/*
 * Checks the text-only SQL helpers: finding &macros and :parameters, rewriting parameters,
 * dropping a schema prefix, expanding macros, telling blocks from queries and splitting off
 * closing macros. The table-driven suites feed one text per case and compare the whole result,
 * while the plain tests below them call a helper directly. No session is opened, so a failure here
 * points at the scanning of text and not at the database layer.
 */
#include "oracle/OraFunctions.h"
#include "oracle/OraSqlText.h"

#include "platform/oracle/OraFixture.h"

#include <gtest/gtest.h>

using namespace OraSqlText;
using Names = std::vector<std::string>;

struct NamesCase {
    const char* Sql;
    Names Macros;
    Names Params;
};


void PrintTo(const NamesCase& c, std::ostream* os) { *os << CaseLabel(c.Sql); }

class SqlTextNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(SqlTextNames, FindsMacrosAndParamsOutsideLiteralsAndComments) {
    // The vectors are compared whole, so the order of first appearance counts as well as the
    // names. A repeat that differs only in case is dropped and the first spelling stays: &Shema
    // with &SHEMA gives just Shema. The colons of := and :: start no parameter, and a lone &
    // followed by a blank starts no macro.
    const NamesCase& c = GetParam();
    EXPECT_EQ(MacroNames(c.Sql), c.Macros);
    EXPECT_EQ(ParamNames(c.Sql), c.Params);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SqlTextNames,
    ::testing::Values(
        NamesCase{"SELECT * FROM &shema.V_SERVICE &ORDER &FIELD", {"shema", "ORDER", "FIELD"}, {}},
        NamesCase{"SELECT * FROM &Shema.T WHERE a = &SHEMA.b", {"Shema"}, {}},
        NamesCase{"WHERE CE.ID_CLIENT = : PID_CLIENT AND  CE.WHO = :PWHO", {}, {"PID_CLIENT", "PWHO"}},
        NamesCase{"WHERE id = :id OR id2 = :ID", {}, {"id"}},
        NamesCase{"SELECT ':x &y' AS t, \"&q\" FROM d -- :c &m\n/* :d */ WHERE a = :real", {}, {"real"}},
        NamesCase{"BEGIN x := 1; :res := pkg.f(:a); END;", {}, {"res", "a"}},
        NamesCase{"SELECT a & b, '12:30' FROM t WHERE x::int = 1", {}, {}}));

struct RewriteCase {
    const char* Sql;
    const char* Expected;
};

void PrintTo(const RewriteCase& c, std::ostream* os) { *os << CaseLabel(c.Sql); }

class SqlTextParams : public ::testing::TestWithParam<RewriteCase> {};

// Blanks between the colon and the name go and the name is upper-cased, so ": pid_client" becomes
// ":PID_CLIENT". Text in quotes keeps its case, as ':keep' shows.
TEST_P(SqlTextParams, NormalisesToUpperCaseWithoutBlank) { EXPECT_EQ(NormaliseParams(GetParam().Sql), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(Texts, SqlTextParams,
                         ::testing::Values(RewriteCase{"a = : pid_client AND b = :Who", "a = :PID_CLIENT AND b = :WHO"},
                                           RewriteCase{"x := :v || ':keep'", "x := :V || ':keep'"},
                                           RewriteCase{"no params", "no params"}));

class SqlTextUnqualify : public ::testing::TestWithParam<RewriteCase> {};

// The prefix goes only if the schema matches, the name is a registered function and an opening
// parenthesis follows. KV.NVL without one stays, as does kv.V_SERVICE.ID, while "kv".nvl (a, b)
// loses its quoted prefix despite the blank before the parenthesis.
TEST_P(SqlTextUnqualify, DropsTheSchemaOfRegisteredFunctionsOnly) {
    EXPECT_EQ(UnqualifyFunctions(GetParam().Sql, "KV", OracleFunctionNames()), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SqlTextUnqualify,
    ::testing::Values(RewriteCase{"SELECT KV.REQUEST('OBJECT', 'PACKAGE', 'PARAM_PACK', NULL) as vrequest FROM DUAL",
                                  "SELECT REQUEST('OBJECT', 'PACKAGE', 'PARAM_PACK', NULL) as vrequest FROM DUAL"},
                      RewriteCase{"SELECT \"kv\".nvl (a, b), kv.V_SERVICE.ID FROM kv.V_SERVICE",
                                  "SELECT nvl (a, b), kv.V_SERVICE.ID FROM kv.V_SERVICE"},
                      RewriteCase{"SELECT OTHER.REQUEST(1,2,3,4), 'KV.NVL(' FROM t", "SELECT OTHER.REQUEST(1,2,3,4), 'KV.NVL(' FROM t"},
                      RewriteCase{"SELECT KV.NVL FROM t", "SELECT KV.NVL FROM t"}));

TEST(SqlText, ExpandsMacrosByLookupAndLeavesUnknownOnes) {
    auto lookup = [](const std::string& n) -> std::optional<std::string> {
        if (n == "ORDER") return std::string("ORDER BY");
        if (n == "FIELD") return std::string("ID");
        // A macro with an empty value is known and vanishes from the text, unlike nullopt, which
        // leaves &other as written. Its two surrounding blanks remain, hence the double blank in
        // the expected text.
        if (n == "EMPTY") return std::string();
        return std::nullopt;
    };
    EXPECT_EQ(ExpandMacros("SELECT '&ORDER' &EMPTY FROM t &ORDER &FIELD &other", lookup),
              "SELECT '&ORDER'  FROM t ORDER BY ID &other");
}

TEST(SqlText, TellsBlocksFromQueries) {
    EXPECT_TRUE(IsPlSqlBlock("begin\nnull;\nend;"));
    // Leading blanks and comments are skipped before the first keyword is judged, in either case.
    EXPECT_TRUE(IsPlSqlBlock("  -- note\n DECLARE x number; BEGIN null; END;"));
    EXPECT_FALSE(IsPlSqlBlock("SELECT 'begin' FROM dual"));
    EXPECT_FALSE(IsPlSqlBlock(""));
}

TEST(SqlText, SplitsTheMacrosThatEndTheText) {
    // The tail keeps the line break before &ORDER and the closing blanks, so head + tail gives
    // back the exact input. &shema stays in the head because other text follows it.
    auto [head, tail] = SplitTrailingMacros("SELECT * FROM &shema.T WHERE a = 1\n&ORDER &FIELD  ");
    EXPECT_EQ(head, "SELECT * FROM &shema.T WHERE a = 1");
    EXPECT_EQ(tail, "\n&ORDER &FIELD  ");
    auto [all, none] = SplitTrailingMacros("SELECT 1 FROM dual");
    EXPECT_EQ(all, "SELECT 1 FROM dual");
    EXPECT_EQ(none, "");
}
