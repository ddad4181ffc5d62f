/*
 * Runs stored procedures and packages against the fixture's database, from describing a routine to
 * reading its outputs. A routine name and a session are enough to fill the parameter list; values
 * are then set by name, Open or ExecProc runs the call, and outputs come back through the same
 * parameters, with cursor rows read from the procedure itself. Package calls take values by
 * position or by name and share variables through their session. Several tests count the rows of
 * log or read the session's variables, so they depend on what earlier calls in the same test did.
 */
#include "platform/oracle/OraFixture.h"

using orafixture::OraTest;

namespace {

// Gives the names in declaration order, so a comparison also fixes the position of each parameter.
std::vector<std::string> ParamList(TOraStoredProc& p) {
    std::vector<std::string> out;
    for (int i = 0; i < p.Params()->Count(); ++i) out.push_back(p.Params()->Items(i)->Name());
    return out;
}

}  // namespace

TEST_F(OraTest, PrepareDescribesTheRoutineFromTheCatalogue) {
    auto p = Proc("FX.FX_PACK.GET_ITEMS");
    p->Prepare();
    // The cursor is listed among the parameters like a scalar output, under its own name.
    EXPECT_EQ(ParamList(*p), (std::vector<std::string>{"P_MIN", "P_NAME", "P_COUNT", "DATASET"}));
    // Lookup ignores case: p_min finds P_MIN.
    TParam* min = p->ParamByName("p_min");
    EXPECT_EQ(min->ParamType(), ptInput);
    EXPECT_EQ(min->DataType(), ftFloat);
    EXPECT_EQ(p->ParamByName("P_NAME")->ParamType(), ptOutput);
    EXPECT_EQ(p->ParamByName("P_NAME")->Size(), 10);
    EXPECT_EQ(p->ParamByName("DATASET")->DataType(), ftCursor);
    // FindParam reports a missing name with null, while ParamByName raises, so code that only
    // probes for a parameter needs the former.
    EXPECT_EQ(p->FindParam("P_WHO"), nullptr);  // a parameter it does not declare is absent
    try {
        p->ParamByName("P_WHO");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("Parameter 'P_WHO' not found"), std::string::npos) << e.Message();
    }

    auto f = Proc("fx.fx_pack.price_of");
    f->Prepare();
    // A function's return value is a parameter named RESULT and stands first, before the declared
    // arguments.
    ASSERT_EQ(ParamList(*f), (std::vector<std::string>{"RESULT", "P_ID"}));
    EXPECT_EQ(f->Params()->Items(0)->ParamType(), ptResult);
}

struct NameCase {
    const char* Name;
    bool Found;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << CaseLabel(c.Name); }

class RoutineNames : public OraTest, public ::testing::WithParamInterface<NameCase> {};

// The schema may be left out, and a routine may stand outside a package, as WHOAMI does. An empty
// part (FX..PRICE_OF), a fourth part (a.b.c.d) or an unknown schema makes Prepare raise.
TEST_P(RoutineNames, ResolveWithoutRegardToCase) {
    auto p = Proc(GetParam().Name);
    if (GetParam().Found) {
        EXPECT_NO_THROW(p->Prepare()) << GetParam().Name;
    } else {
        try {
            p->Prepare();
            FAIL() << GetParam().Name;
        } catch (const EOraError& e) {
            // The message must hold the name exactly as the caller spelled it.
            EXPECT_NE(e.Message().find(GetParam().Name), std::string::npos) << e.Message();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Names, RoutineNames,
                         ::testing::Values(NameCase{"FX.FX_PACK.PRICE_OF", true}, NameCase{"fx.Fx_Pack.Price_Of", true},
                                           NameCase{"FX_PACK.PRICE_OF", true}, NameCase{"FX.WHOAMI", true},
                                           NameCase{"WHOAMI", true}, NameCase{"FX.FX_PACK.NO_SUCH", false},
                                           NameCase{"OTHER.FX_PACK.PRICE_OF", false}, NameCase{"FX.NO_PACK.PRICE_OF", false},
                                           NameCase{"FX..PRICE_OF", false}, NameCase{"a.b.c.d", false}));

TEST_F(OraTest, OpeningACursorGivesScrollableRowsAndTheOutputs) {
    auto p = Proc("FX.FX_PACK.GET_ITEMS");
    p->Prepare();
    p->ParamByName("P_MIN")->SetAsFloat(1);
    p->Open();
    ASSERT_TRUE(p->Active());
    // The count is complete right after Open, before any move to the last row.
    EXPECT_EQ(p->RecordCount(), 3);
    EXPECT_EQ(p->ParamByName("P_COUNT")->AsInteger(), 3);
    // This text has 13 characters though the parameter's Size is 10, so Size must not be used to
    // cut an output.
    EXPECT_EQ(p->ParamByName("P_NAME")->AsString(), "Гамма-длинная");
    EXPECT_EQ(p->FieldByName("MADE_DAY")->DataType(), ftDateTime);  // typed by the catalogue
    p->Last();
    EXPECT_EQ(p->RecNo(), 3);
    EXPECT_EQ(p->FieldByName("MADE_DAY")->AsDateTime(), EncodeDate(2024, 3, 31));
    p->Prior();
    EXPECT_EQ(p->RecNo(), 2);
    EXPECT_EQ(p->FieldByName("id")->AsInteger(), 2);
    // From row 2 this steps to row 3 and back, so the fields must be those of row 2 again and not
    // what was read ahead.
    p->Next();  // a look-ahead and back
    p->Prior();
    EXPECT_EQ(p->FieldByName("ID")->AsInteger(), 2);
    p->First();
    EXPECT_EQ(p->FieldByName("NAME")->AsString(), "Альфа");
}

TEST_F(OraTest, ExecProcAlsoOpensTheCursorAndRunsAgainWithNewInputs) {
    auto p = Proc("FX.FX_PACK.GET_ITEMS");
    p->Prepare();
    for (int min : {2, 3, 9}) {
        // UnPrepare comes before the new value is set, on the first pass too, where it undoes the
        // Prepare above. The parameters stay reachable after it, and the value must survive the
        // Prepare that follows.
        p->UnPrepare();
        p->ParamByName("P_MIN")->SetAsInteger(min);
        p->Prepare();
        p->ExecProc();
        EXPECT_TRUE(p->Active());
        // The ids run from 1 to 3, so a minimum of 2 leaves 4 - 2 = 2 rows, 3 leaves one, and 9
        // would give -5, which max() lifts to 0. Even with no rows the cursor counts as open.
        EXPECT_EQ(p->RecordCount(), std::max(0, 4 - min)) << min;
        EXPECT_EQ(p->ParamByName("P_COUNT")->AsInteger(), std::max(0, 4 - min));
        if (min == 9) {
            EXPECT_TRUE(p->ParamByName("P_NAME")->IsNull());  // max() of no rows
        }
    }
}

TEST_F(OraTest, ARoutineWithoutCursorRunsOnOpenAndStaysClosed) {
    auto f = Proc("FX.FX_PACK.PRICE_OF");
    f->Prepare();
    f->ParamByName("P_ID")->SetAsInteger(1);
    // With no cursor to show, Open still runs the routine and fills RESULT, so Active() cannot
    // tell whether the call took place.
    EXPECT_NO_THROW(f->Open());
    EXPECT_FALSE(f->Active());
    EXPECT_EQ(f->ParamByName("RESULT")->AsFloat(), 10.5);
    f->ParamByName("P_ID")->SetAsInteger(4);  // no row: the output is null
    f->ExecProc();
    EXPECT_TRUE(f->ParamByName("RESULT")->IsNull());
    // A null reads as 0 through AsFloat, so only IsNull tells it from a real zero.
    EXPECT_EQ(f->ParamByName("RESULT")->AsFloat(), 0);
    f->ParamByName("P_ID")->SetAsInteger(2);  // a null column
    f->ExecProc();
    // A row whose column is null looks the same to the caller as the missing row above.
    EXPECT_TRUE(f->ParamByName("RESULT")->IsNull());
}

TEST_F(OraTest, AFunctionReturningACursorOpensIt) {
    auto f = Proc("FX.FX_PACK.ITEM_CURSOR");
    // No Prepare is called here: the parameters are there as soon as the procedure has its name
    // and session, and Open does the rest.
    f->ParamByName("P_ID")->SetAsInteger(2);
    f->Open();
    ASSERT_TRUE(f->Active());
    EXPECT_EQ(f->RecordCount(), 1);
    EXPECT_EQ(f->FieldByName("NAME")->AsString(), "Бета");
}

TEST_F(OraTest, UnsetInputsTakeTheirDefaults) {
    auto p = Proc("FX.FX_PACK.ADD_LOG");
    p->ParamByName("P_TEXT")->SetAsString("a");
    p->ExecProc();
    // P_TEXT is not set again: the second call reuses "a" from the first, which gives a:2.
    p->ParamByName("P_KIND")->SetAsInteger(2);
    p->ExecProc();
    p->ParamByName("P_KIND")->Clear();  // an explicit null is no default
    p->ExecProc();
    // The first row got the default kind 7. The null kind makes the whole text null, and coalesce
    // is needed to show it, since group_concat skips nulls and the third row would otherwise go
    // unnoticed.
    EXPECT_EQ(Scalar("SELECT group_concat(coalesce(text, 'null'), ' ') FROM log").AsString(), "a:7 a:2 null");
}

// One input value and the price it must lead to: item 1 costs 10.5 and item 3 costs 7, so the
// result shows which id the value became.
struct CoercionCase {
    const char* Name;
    Variant Value;
    double Expected;
};

void PrintTo(const CoercionCase& c, std::ostream* os) { *os << CaseLabel(c.Name); }

class InputCoercion : public OraTest, public ::testing::WithParamInterface<CoercionCase> {};

TEST_P(InputCoercion, ConvertsValuesToTheDeclaredTypes) {
    auto f = Proc("FX.FX_PACK.PRICE_OF");
    // The value keeps its own type here and is converted to the declared number for the call. Text
    // may have blanks around it or a decimal comma, so " 3 " and "3,0" both find item 3, and true
    // counts as 1.
    f->ParamByName("P_ID")->SetValue(GetParam().Value);
    f->ExecProc();
    EXPECT_EQ(f->ParamByName("RESULT")->AsFloat(), GetParam().Expected) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Values, InputCoercion,
                         ::testing::Values(CoercionCase{"integer", Variant(1), 10.5}, CoercionCase{"float", Variant(3.0), 7},
                                           CoercionCase{"text", Variant("1"), 10.5}, CoercionCase{"padded text", Variant(" 3 "), 7},
                                           CoercionCase{"decimal comma", Variant("3,0"), 7},
                                           CoercionCase{"Boolean true", Variant(true), 10.5}));

TEST_F(OraTest, TextThatIsNoNumberRaisesNamingTheParameter) {
    auto f = Proc("FX.FX_PACK.PRICE_OF");
    // Setting the text raises nothing; the conversion fails only when the routine is run.
    f->ParamByName("P_ID")->SetAsString("one");
    try {
        f->ExecProc();
        FAIL();
    } catch (const EOraError& e) {
        EXPECT_NE(e.Message().find("invalid number 'one' for parameter P_ID"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("FX.FX_PACK.PRICE_OF"), std::string::npos) << e.Message();
    }
    auto add = Proc("FX.FX_PACK.ADD_LOG");
    add->ParamByName("P_TEXT")->SetAsString("x");
    // Text that merely begins with a number is refused as a whole, not cut down to 7. The row
    // count of 0 shows that the call wrote nothing before it raised.
    add->ParamByName("P_KIND")->SetAsString("7; DROP TABLE log");
    EXPECT_THROW(add->ExecProc(), EOraError);
    EXPECT_EQ(Scalar("SELECT count(*) FROM log").AsInteger(), 0);
}

// Ids holds the expected rows in order and stays empty where Allowed is false, since such a case
// ends before any row is read.
struct CheckCase {
    Variant Sort;
    Variant List;
    bool Allowed;
    std::vector<std::string> Ids;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << CaseLabel("sort " + VarToStr(c.Sort) + " list " + VarToStr(c.List)); }

class CheckRules : public OraTest, public ::testing::WithParamInterface<CheckCase> {};

// The sort must match a permitted word in exact case, so NAME passes and name does not; the list
// must be numbers with single commas, so "1,,2" fails. Empty text and null both pass and mean no
// restriction.
TEST_P(CheckRules, KeepFreeTextsInLine) {
    const CheckCase& c = GetParam();
    auto p = Proc("FX.FX_PACK.SORTED");
    p->ParamByName("P_SORT")->SetValue(c.Sort);
    p->ParamByName("P_LIST")->SetValue(c.List);
    if (!c.Allowed) {
        // The values are accepted when set and judged on Open, which must leave the procedure
        // closed when it raises.
        EXPECT_THROW(p->Open(), EOraError);
        EXPECT_FALSE(p->Active());
        return;
    }
    p->Open();
    std::vector<std::string> ids;
    for (p->First(); !p->Eof(); p->Next()) ids.push_back(p->FieldByName("ID")->AsString());
    // Order matters here: sorting by PRICE gives 2, 3, 1 because item 2 has no price and comes
    // first, followed by 7 and 10.5. The list "3,1" only selects rows and does not order them, so
    // 1 comes before 3.
    EXPECT_EQ(ids, c.Ids);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CheckRules,
    ::testing::Values(CheckCase{"NAME", "", true, {"1", "2", "3"}}, CheckCase{"PRICE", "", true, {"2", "3", "1"}},
                      CheckCase{"", "3,1", true, {"1", "3"}}, CheckCase{Variant::Null(), Variant::Null(), true, {"1", "2", "3"}},
                      CheckCase{"name", "", false, {}}, CheckCase{"NAME; DROP TABLE item", "", false, {}},
                      CheckCase{"NAME", "1) OR (1=1", false, {}}, CheckCase{"NAME", "1,,2", false, {}}));

TEST_F(OraTest, PrepareKeepsTheValuesOfParametersOfTheSameName) {
    auto p = Proc("FX.FX_PACK.GET_ITEMS");
    p->ParamByName("P_MIN")->SetAsInteger(3);
    TParams saved;
    // The copy is needed because changing the routine name replaces the parameter list and P_MIN
    // with it.
    saved.Assign(*p->Params());
    p->SetStoredProcName("FX.FX_PACK.PRICE_OF");
    p->Prepare();
    // Values are matched by name. PRICE_OF has no P_MIN, so the saved value is passed over and no
    // parameter is added.
    p->Params()->AssignValues(saved);
    EXPECT_EQ(ParamList(*p), (std::vector<std::string>{"RESULT", "P_ID"}));
    p->SetStoredProcName("FX.FX_PACK.GET_ITEMS");
    // This works before Prepare because the new name has already brought back the parameters of
    // GET_ITEMS; Prepare must then keep the 3, which leaves one row.
    p->Params()->AssignValues(saved);
    p->Prepare();
    EXPECT_EQ(p->ParamByName("P_MIN")->AsInteger(), 3);
    p->Open();
    EXPECT_EQ(p->RecordCount(), 1);
}

TEST_F(OraTest, ParametersAreDescribedAsSoonAsTheSessionIsThere) {
    TOwned<TOraStoredProc> p(New<TOraStoredProc>(nullptr));
    p->SetStoredProcName("FX.FX_PACK.PRICE_OF");
    EXPECT_EQ(p->FindParam("P_ID"), nullptr);  // no session yet
    // Assigning the session describes the routine whose name was set earlier, so name and session
    // may come in either order.
    p->SetSession(Session.get());
    ASSERT_NE(p->FindParam("P_ID"), nullptr);
    p->ParamByName("P_ID")->SetAsInteger(3);
    // Describing the routine afresh must not lose the 3 set above.
    p->UnPrepare();
    p->Prepare();
    p->ExecProc();
    EXPECT_EQ(p->ParamByName("RESULT")->AsFloat(), 7);
}

TEST_F(OraTest, PackageVariablesReadTheSessionValueFirst) {
    TOwned<TOraPackage> pk(New<TOraPackage>(nullptr));
    pk->SetSession(Session.get());
    pk->SetPackageName("FX.FX_PACK");
    // No routine has run in this session yet, so the value is the one the package declares, with
    // its type: an integer here, a fraction for RATE.
    Variant limit = pk->GetVariable("LIMIT");
    EXPECT_EQ(limit.VarType(), varInteger);
    EXPECT_EQ(limit.AsInteger(), 5);
    EXPECT_EQ(pk->GetVariable("title").AsString(), "Заголовок");
    EXPECT_EQ(pk->GetVariable("RATE").AsDouble(), 1.5);
    EXPECT_THROW(pk->GetVariable("NO_SUCH"), EOraError);

    pk->ExecProc("SET_LIMIT", {Variant(9)});  // a routine sets the session's state
    EXPECT_EQ(pk->GetVariable("LIMIT").AsInteger(), 9);
    pk->SetVariable("LIMIT", Variant(11));
    EXPECT_EQ(pk->GetVariable("LIMIT").AsInteger(), 11);
    EXPECT_THROW(pk->SetVariable("NO_SUCH", Variant(1)), EOraError);

    // A second session on the same file still sees the declared 5 and not the 11 set above, so
    // variables belong to the session and not to the database. pk2 is declared after the session
    // it points to and is therefore destroyed first.
    TOwned<TOraSession> other(New<TOraSession>(nullptr));
    other->OpenDatabase(File, "FX");
    TOwned<TOraPackage> pk2(New<TOraPackage>(nullptr));
    pk2->SetSession(other.get());
    pk2->SetPackageName("FX_PACK");
    EXPECT_EQ(pk2->GetVariable("LIMIT").AsInteger(), 5);
}

TEST_F(OraTest, APackageCallsRoutinesWithPositionalValues) {
    TOwned<TOraPackage> pk(New<TOraPackage>(nullptr));
    pk->SetName("opFX");
    pk->SetSession(Session.get());
    pk->SetPackageName("FX.FX_PACK");
    // Positional values skip RESULT, although it is item 0 of the list: the 1 goes to P_ID. The
    // function's value is both returned and left in RESULT.
    EXPECT_EQ(pk->ExecProc("PRICE_OF", {Variant(1)}).AsDouble(), 10.5);
    EXPECT_EQ(pk->ParamByName("RESULT")->AsFloat(), 10.5);
    EXPECT_EQ(pk->Params()->Items(0)->Name(), "RESULT");
    // A procedure has no result, so the call returns null.
    EXPECT_TRUE(pk->ExecProc("ADD_LOG", {Variant("p")}).IsNull());  // P_KIND takes its default
    pk->ExecProc("ADD_LOG", {Variant("q"), Variant(1)});
    pk->ExecProc("ADD_LOG", {Variant("r")});  // the earlier P_KIND is not carried over
    // Pairs are matched by name without regard to case, so their order need not follow the
    // declaration.
    pk->ExecProcEx("ADD_LOG", {{"p_kind", Variant(4)}, {"P_TEXT", Variant("s")}});
    EXPECT_EQ(Scalar("SELECT group_concat(text, ' ') FROM log").AsString(), "p:7 q:1 r:7 s:4");
    try {
        // P_TEXT and P_KIND leave no place for a third value. The message names the component,
        // opFX, so that the caller can be found.
        pk->ExecProc("ADD_LOG", {Variant("a"), Variant(1), Variant(2)});
        FAIL();
    } catch (const EOraError& e) {
        EXPECT_NE(e.Message().find("opFX"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(pk->ExecProc("NO_SUCH"), EOraError);
    // A wrong package name is accepted here and raises only at the call.
    pk->SetPackageName("FX.NO_PACK");
    EXPECT_THROW(pk->ExecProc("PRICE_OF", {Variant(1)}), EOraError);
}
