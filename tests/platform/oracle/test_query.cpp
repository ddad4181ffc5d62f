/*
 * Tests the query component from its text to its rows. A test sets a text with &macros and
 * :parameters, fills them by name, opens the query and compares the final SQL, the field types or
 * the records with the three fixture items. The later tests cover scrolling, refresh, local and
 * server filters, plain execution and the class tree. Macros and parameters are set after the
 * text, because the text is what creates them.
 */
#include "platform/oracle/OraFixture.h"

#include "oracle/OraSmart.h"

using orafixture::OraTest;

namespace {

// Reads one field over the whole result as text. It moves the cursor and leaves the data set at
// Eof, so a caller that needs a certain record must position it again.
std::vector<std::string> Column(TDataSet& ds, const char* field) {
    std::vector<std::string> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName(field)->AsString());
    return out;
}

}  // namespace

// --- macros ----------------------------------------------------------------------------------------------

TEST_F(OraTest, MacrosExpandWithoutRegardToCase) {
    auto q = Query("SELECT ID, NAME FROM &shema.item\n&ORDER &FIELD");
    // The schema macro comes out as a quoted identifier, FX becoming "FX" with its quotes, while
    // the other two go into the text as they are.
    q->MacroByName("SHEMA")->SetValue("FX");
    q->MacroByName("order")->SetValue("ORDER BY");
    q->MacroByName("Field")->SetValue("ID DESC");
    EXPECT_EQ(q->MacroCount(), 3);
    EXPECT_EQ(q->FinalSQL(), "SELECT ID, NAME FROM \"FX\".item\nORDER BY ID DESC");
    q->Open();
    EXPECT_EQ(Column(*q, "ID"), (std::vector<std::string>{"3", "2", "1"}));

    // Inactive or empty macros expand to nothing; switching them is enough, no new text is needed.
    q->Close();
    q->MacroByName("ORDER")->SetActive(false);
    q->MacroByName("FIELD")->SetActive(false);
    // The line break and the blank between the two macros belong to the text itself, so they stay
    // when both macros are off.
    EXPECT_EQ(q->FinalSQL(), "SELECT ID, NAME FROM \"FX\".item\n ");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST_F(OraTest, MacroValuesSurviveANewText) {
    auto q = Query("SELECT * FROM &shema.item &ORDER &FIELD");
    q->MacroByName("Shema")->SetValue("FX");
    q->MacroByName("ORDER")->SetValue("ORDER BY");
    q->MacroByName("FIELD")->SetValue("NAME");
    q->MacroByName("FIELD")->SetActive(false);
    // Macros are matched to the old ones by name without regard to case. SHEMA and FIELD keep
    // their state, including the inactive flag, EXTRA starts empty, and ORDER is gone because the
    // new text does not mention it.
    q->SQL()->SetText("SELECT ID FROM &SHEMA.item WHERE id > 1 &FIELD &EXTRA");
    ASSERT_EQ(q->MacroCount(), 3);
    EXPECT_EQ(q->MacroByName("shema")->Value(), "FX");
    EXPECT_EQ(q->MacroByName("FIELD")->Value(), "NAME");
    EXPECT_FALSE(q->MacroByName("FIELD")->Active());
    EXPECT_EQ(q->MacroByName("EXTRA")->Value(), "");
    EXPECT_EQ(q->FindMacro("ORDER"), nullptr);
    try {
        q->MacroByName("ORDER");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Macro 'ORDER' not found");
    }
}

TEST_F(OraTest, TheSchemaMacroTakesOnlyASchemaName) {
    auto q = Query("SELECT * FROM &Shema.item");
    // The values cover a second statement, a comment mark, quotes and a blank. The exception must
    // come before any SQL runs, and the count at the end shows that the items are still there.
    for (const char* bad : {"FX; DELETE FROM item", "FX.item --", "'FX'", "F X"}) {
        q->MacroByName("Shema")->SetValue(bad);
        EXPECT_THROW(q->Open(), EOraError) << bad;
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM item").AsInteger(), 3);
}

// SetAsString wraps the value in quotes and doubles the quotes inside it. Without the doubling,
// the first inner quote would end the literal and the OR part would become a condition that is
// true for every row; with it, the whole text is one name that no item has.
TEST_F(OraTest, AMacroAsStringIsAQuotedLiteral) {
    auto q = Query("SELECT count(*) AS N FROM item WHERE name = &NAME_QUERY");
    TMacro* m = q->MacroByName("NAME_QUERY");
    m->SetAsString("Бета' OR '1'='1");
    EXPECT_EQ(m->Value(), "'Бета'' OR ''1''=''1'");
    EXPECT_EQ(m->AsString(), "Бета' OR '1'='1");
    q->Open();
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), 0);
    q->Close();
    m->SetAsString("Бета");
    q->Open();
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), 1);
}

// --- parameters ------------------------------------------------------------------------------------------

TEST_F(OraTest, ParametersBindByNameInAnyCaseAndWithABlankAfterTheColon) {
    // The card picker's text, four lines as written, with the blank after the first colon.
    auto q = Query("SELECT CE.ID, CE.NAME\nFROM &SHEMA.item CE\nWHERE CE.ID >= : PID_CLIENT AND  CE.QTY >= :PWHO\n&ORDER &FIELD");
    q->MacroByName("SHEMA")->SetValue("FX");
    q->MacroByName("ORDER")->SetValue("ORDER BY");
    q->MacroByName("FIELD")->SetValue("ID");
    // The blank after the colon is not part of the name, so ": PID_CLIENT" is found as PID_CLIENT.
    ASSERT_EQ(q->ParamCount(), 2);
    EXPECT_EQ(q->Params()->Items(0)->Name(), "PID_CLIENT");
    q->ParamByName("pid_client")->SetAsInteger(1);
    q->ParamByName("Pwho")->SetAsInteger(3);
    q->Open();
    // Item 2 has a null QTY, and a comparison with null is not true, so it drops out although its
    // ID fits. Items 1 and 3 have 3 and 10.
    EXPECT_EQ(Column(*q, "ID"), (std::vector<std::string>{"1", "3"}));
    EXPECT_THROW(q->ParamByName("MISSING"), EDatabaseError);
    EXPECT_EQ(q->FindParam("MISSING"), nullptr);
}

TEST_F(OraTest, ParameterValuesSurviveANewTextAndUnsetOnesAreNull) {
    auto q = Query("SELECT count(*) AS N FROM item WHERE id >= :id");
    q->ParamByName("ID")->SetAsInteger(2);
    // The parameter written :id before and :Id now is the same one and keeps the value 2.
    q->SQL()->SetText("SELECT count(*) AS N FROM item WHERE id >= :Id OR name = :name");
    ASSERT_EQ(q->ParamCount(), 2);
    EXPECT_EQ(q->ParamByName("id")->AsInteger(), 2);
    q->Open();
    // NAME is still unset and bound as null, so its half of the OR matches nothing and items 2 and
    // 3 remain. Once it is set to the name of item 1, the count rises to 3.
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), 2);
    q->Close();
    q->ParamByName("NAME")->SetAsString("Альфа");
    q->Open();
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), 3);
}

TEST_F(OraTest, DateParametersAndDateColumnsKeepMilliseconds) {
    auto q = Query("SELECT id, made FROM item WHERE made BETWEEN :b AND :e ORDER BY id");
    q->ParamByName("B")->SetAsDateTime(EncodeDate(2024, 2, 1));
    // Both bounds equal a stored value exactly, the upper one to the millisecond. A parameter cut
    // to whole seconds would lose item 3.
    q->ParamByName("E")->SetAsDateTime(EncodeDateTime(2024, 3, 31, 23, 59, 58, 999));
    q->Open();
    EXPECT_EQ(Column(*q, "ID"), (std::vector<std::string>{"2", "3"}));
    q->Last();
    EXPECT_EQ(q->FieldByName("MADE")->AsDateTime(), EncodeDateTime(2024, 3, 31, 23, 59, 58, 999));
    // The display text leaves the milliseconds out, so an exact comparison has to use AsDateTime.
    EXPECT_EQ(q->FieldByName("made")->AsString(), "31.03.2024 23:59:58");
}

// A date column's texts, read at their fixed places when they have the database's own shape, read
// as the general text parser reads them: each place of a stored text changed to each kind of
// byte, at both lengths, gives the parser's date or its error.
TEST_F(OraTest, DateColumnTextsReadAsTheTextParserReadsThem) {
    // The 23 and 19 places of the two base texts, each replaced by 11 bytes, give 464 texts with
    // the bases. The characters / and : stand directly before 0 and after 9 in ASCII, which
    // catches a digit check that is off by one. The leap day turns invalid when the year changes,
    // as in 2029-02-29.
    std::vector<std::string> texts;
    for (std::string base : {std::string("2024-02-29 23:59:58.999"), std::string("2023-12-31 09:05:07")}) {
        texts.push_back(base);
        for (size_t i = 0; i < base.size(); ++i)
            for (char c : {'0', '9', '/', ':', '-', '.', ' ', 'T', 'a', '\x80', '\xD0'}) {
                std::string t = base;
                t[i] = c;
                texts.push_back(t);
            }
    }
    // These mostly have the right shape but a month, day or time out of range; the last two have a
    // T as separator and leading blanks.
    for (const char* t : {"2024-02-30 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00", "2024-01-01 00:60:00",
                          "2024-01-01 00:00:60", "0000-01-01 00:00:00", "2024-01-01T10:20:30.040", "  2024-01-01 10:20:30"})
        texts.emplace_back(t);
    auto update = Query("UPDATE item SET made = :t WHERE id = 1");
    auto read = Query("SELECT made FROM item WHERE id = 1");
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        update->ParamByName("T")->SetAsString(t);
        update->ExecSQL();
        TDateTime want;
        // The general parser is the reference. A text it refuses must already fail at Open, since
        // the rows are read there, and not at the first access to the field.
        const bool parses = TrySqlTextToDateTime(t, want);
        // The same query object serves every text, so it is closed first; the next Open then runs
        // the select again on the changed row.
        read->Close();
        if (!parses) {
            EXPECT_THROW(read->Open(), EConvertError);
            continue;
        }
        read->Open();
        ASSERT_EQ(read->FieldByName("MADE")->DataType(), ftDateTime);
        EXPECT_EQ(read->FieldByName("MADE")->AsDateTime(), want);
    }
}

// --- result fields ---------------------------------------------------------------------------------------

TEST_F(OraTest, ColumnTypesComeFromTheDeclaredTypesThenFromTheFirstValue) {
    // The plain columns take their types from the table. The expressions have no declared type, so
    // their first value that is not null decides: CALC is null in row 1 and 3.0 in row 2, which
    // makes it a float. NADA has no value at all and falls back to a string.
    auto q = Query(
        "SELECT id, name, price, made, qty, note, CASE WHEN id = 1 THEN NULL ELSE id * 1.5 END AS calc,"
        " name || '!' AS shout, NULL AS nada FROM item ORDER BY id");
    q->Open();
    struct Expect {
        const char* Name;
        TFieldType Type;
        int Size;
    };
    for (const Expect& e : {Expect{"ID", ftInteger, 0}, Expect{"NAME", ftString, 10}, Expect{"PRICE", ftFloat, 0},
                            Expect{"MADE", ftDateTime, 0}, Expect{"QTY", ftInteger, 0}, Expect{"NOTE", ftString, 4000},
                            Expect{"CALC", ftFloat, 0}, Expect{"SHOUT", ftString, 4000}, Expect{"NADA", ftString, 4000}}) {
        TField* f = q->FieldByName(e.Name);
        EXPECT_EQ(f->DataType(), e.Type) << e.Name;
        // A size of 0 in the table means that the size is not checked.
        if (e.Size) {
            EXPECT_EQ(f->Size(), e.Size) << e.Name;
        }
    }
    // The leading null of CALC was read ahead without losing the row.
    EXPECT_EQ(q->RecordCount(), 3);
    q->First();
    EXPECT_TRUE(q->FieldByName("CALC")->IsNull());
    EXPECT_TRUE(q->FieldByName("PRICE")->AsFloat() == 10.5);
    q->Next();
    EXPECT_TRUE(q->FieldByName("PRICE")->IsNull());
    EXPECT_EQ(q->FieldByName("PRICE")->AsFloat(), 0);  // a null number reads as 0
    EXPECT_EQ(q->FieldByName("CALC")->AsFloat(), 3.0);
}

// Names are compared without regard to case. The first column keeps the bare name and the later
// ones get _1 and _2, so a lookup of RCHECK finds the '+' column.
TEST_F(OraTest, RepeatedColumnNamesGetASuffix) {
    auto q = Query("SELECT '+' AS rcheck, v.RCHECK, v.rcheck FROM (SELECT '-' AS RCHECK) v");
    q->Open();
    ASSERT_EQ(q->FieldCount(), 3);
    EXPECT_EQ(q->Fields()[1]->FieldName(), "RCHECK_1");
    EXPECT_EQ(q->Fields()[2]->FieldName(), "RCHECK_2");
    EXPECT_EQ(q->FieldByName("RCHECK")->AsString(), "+");
    EXPECT_EQ(q->FieldByName("RCHECK_1")->AsString(), "-");
}

// Fields attached before Open replace the ones the query would make from its columns. Their own
// type and size win over those of the column: ID is read as a float although the table declares an
// integer.
TEST_F(OraTest, PersistentFieldsAreTheOnlyFieldsAndAreCheckedAtOpen) {
    auto q = Query("SELECT id, name, price, note FROM item ORDER BY id");
    TField* name = CreateFieldOfType(q.get(), ftString, "NAME", 4);
    name->SetDataSet(q.get());
    TField* id = CreateFieldOfType(q.get(), ftFloat, "ID");
    id->SetDataSet(q.get());
    TField* calc = CreateFieldOfType(q.get(), ftString, "FULL_NAME", 30);
    // A calculated field has no column in the select. Its kind exempts it from the check that a
    // plain field without a column fails further down.
    calc->SetFieldKind(fkCalculated);
    calc->SetDataSet(q.get());
    q->Open();
    EXPECT_EQ(q->FieldCount(), 3);
    EXPECT_EQ(q->FindField("PRICE"), nullptr);  // other columns are not fields
    q->Last();
    // The size counts characters and not bytes; these four letters take eight bytes in UTF-8.
    EXPECT_EQ(q->FieldByName("NAME")->AsString(), "Гамм");  // cut to four characters
    EXPECT_EQ(q->FieldByName("ID")->DataType(), ftFloat);
    EXPECT_EQ(q->FieldByName("ID")->AsFloat(), 3.0);
    q->Close();

    TField* missing = CreateFieldOfType(q.get(), ftInteger, "MISSING");
    missing->SetDataSet(q.get());
    try {
        q->Open();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("Field 'MISSING' not found"), std::string::npos) << e.Message();
    }
    // A failed Open must leave the data set closed, not half open with some of its fields bound.
    EXPECT_FALSE(q->Active());
}

TEST_F(OraTest, APersistentNumberFieldRefusesText) {
    // The alias puts the item names under a field declared as an integer, so the first row already
    // fails to convert.
    auto q = Query("SELECT name AS ID FROM item");
    TField* id = CreateFieldOfType(q.get(), ftInteger, "ID");
    id->SetDataSet(q.get());
    EXPECT_THROW(q->Open(), EConvertError);
    EXPECT_FALSE(q->Active());
}

// --- navigation, refresh, filters ------------------------------------------------------------------------

TEST_F(OraTest, ResultsAreReadWholeAndScroll) {
    auto q = Query("SELECT id FROM item ORDER BY id");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->RecNo(), 1);
    q->Last();
    EXPECT_EQ(q->RecNo(), 3);
    q->Prior();
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 2);
    // From record 2 the first Next reaches record 3 and the second runs past it, which is what
    // sets Eof. SetRecNo must then find its way back from there.
    q->Next();
    q->Next();
    EXPECT_TRUE(q->Eof());
    q->SetRecNo(1);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
    q->First();
    EXPECT_TRUE(q->Bof());
}

TEST_F(OraTest, RefreshRunsTheTextAgainAndKeepsTheFilter) {
    auto q = Query("SELECT id, text FROM log WHERE id >= :m ORDER BY id");
    q->ParamByName("M")->SetAsInteger(0);
    q->Open();
    EXPECT_TRUE(q->IsEmpty());
    // Inserted through another query on the same session, so the open result still shows no rows
    // until the refresh.
    Query("INSERT INTO log (id, text) VALUES (1, 'a'), (2, 'b'), (3, 'c')")->ExecSQL();
    q->SetFilter("ID > 1");
    q->SetFiltered(true);
    // Changed while the query is open; the refresh binds the new value. Rows 1 to 3 match it, and
    // the filter leaves 2 and 3, so the first record is "b".
    q->ParamByName("M")->SetAsInteger(1);
    int executed = 0;
    q->AfterExecute = [&](TObject* sender, bool result) {
        EXPECT_EQ(sender, q.get());
        EXPECT_TRUE(result);
        ++executed;
    };
    q->Refresh();
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(q->FieldByName("TEXT")->AsString(), "b");
    EXPECT_EQ(q->Filter(), "ID > 1");
}

TEST_F(OraTest, AServerFilterWrapsTheTextBeforeItsTrailingMacros) {
    auto q = Query("SELECT * FROM &shema.item\n&ORDER &FIELD");
    q->MacroByName("shema")->SetValue("FX");
    q->MacroByName("ORDER")->SetValue("ORDER BY");
    q->MacroByName("FIELD")->SetValue("ID DESC");
    // A condition made only of 1=1 parts restricts nothing and is treated as no filter, whatever
    // the case of its AND, so the text is not wrapped.
    q->SetFilterSQL("((1=1)aNd(1=1))");
    EXPECT_FALSE(q->IsFilteredBySQL());
    EXPECT_EQ(q->FinalSQL(), "SELECT * FROM \"FX\".item\nORDER BY ID DESC");
    q->SetFilterSQL("ID IN (1, 3)");
    EXPECT_TRUE(q->IsFilteredBySQL());
    // The trailing macros stay outside the inner select, so the ORDER BY applies to the filtered
    // rows. Items 1 and 3 pass the filter and come out as 3, 1.
    EXPECT_EQ(q->FinalSQL(), "SELECT * FROM (SELECT * FROM \"FX\".item) WHERE (ID IN (1, 3)) \nORDER BY ID DESC");
    q->Open();
    EXPECT_EQ(Column(*q, "ID"), (std::vector<std::string>{"3", "1"}));
}

TEST_F(OraTest, ExecSQLRunsStatementsAndIsQueryTellsBlocks) {
    auto q = Query("INSERT INTO log (text) VALUES (:t)");
    q->ParamByName("T")->SetAsString("x");
    q->ExecSQL();
    // The second run needs no new setup: the parameter keeps its value, and the database assigns
    // the id of the new row.
    q->ExecSQL();
    EXPECT_EQ(Scalar("SELECT count(*) FROM log").AsInteger(), 2);
    EXPECT_TRUE(q->IsQuery());
    // IsQuery looks at the text without running it. An INSERT counts as a query here; what it
    // singles out is a block that starts with begin.
    auto block = Query("begin\nnull;\nend;");
    EXPECT_FALSE(block->IsQuery());
    block->SQLRefresh()->SetText("WHERE\n  ID = :ID");
    EXPECT_EQ(block->SQLRefresh()->Count(), 2);
}

// TSmartQuery and TOraQuery are siblings under TCustomOraQuery. Code that should accept both must
// test for the common base.
TEST_F(OraTest, ASmartQueryIsAQueryOfItsOwnClass) {
    auto q = Make<TSmartQuery>("SQ");
    q->SQL()->SetText("SELECT count(*) AS N FROM &SHEMA.item");
    q->MacroByName("shema")->SetValue("FX");
    q->Open();
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), 3);
    EXPECT_TRUE(q->InheritsFrom<TCustomOraQuery>());
    EXPECT_FALSE(q->InheritsFrom<TOraQuery>());
}

TEST(OraClasses, FormTheTreeTheBindingCodeTestsFor) {
    EXPECT_TRUE(TOraQuery::StaticClass()->InheritsFrom(TCustomOraQuery::StaticClass()));
    EXPECT_TRUE(TOraStoredProc::StaticClass()->InheritsFrom(TCustomOraQuery::StaticClass()));
    EXPECT_TRUE(TCustomOraQuery::StaticClass()->InheritsFrom(TOraDataSet::StaticClass()));
    EXPECT_TRUE(TOraDataSet::StaticClass()->InheritsFrom(TDataSet::StaticClass()));
    EXPECT_FALSE(TOraStoredProc::StaticClass()->InheritsFrom(TOraQuery::StaticClass()));
    EXPECT_FALSE(TSmartQuery::StaticClass()->InheritsFrom(TOraQuery::StaticClass()));
    // Looks the classes up by name at run time, so a class that is not registered shows up here as
    // null.
    for (const char* name : {"TOraSession", "TOraQuery", "TSmartQuery", "TOraStoredProc", "TOraPackage", "TOraErrorHandler"})
        EXPECT_NE(GetClass(name), nullptr) << name;
}
