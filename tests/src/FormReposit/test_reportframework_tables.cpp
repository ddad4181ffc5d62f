// The tables of the report framework: period, print options, legend, number formats, label groups,
// the item loop, the reference count, open modes, names, bands and cell helpers.

#include "ReportFixture.h"

#include "ComUnits/uComFunctions.h"
#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "libs/ZozODUded.h"
#include "rtl/Format.h"
#include "support/XlsxReader.h"
#include "win/Printers.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Runs F on a fresh module and frees the module afterwards.
template <class F>
void WithReport(TTestClientRep* Rep, F f) {
    // The smart pointer takes the first reference, since a new module starts with a count of zero,
    // and its release on leaving the function frees the module even when f throws. An ASSERT that
    // fails inside f leaves only the lambda, so the code after WithReport in the test still runs.
    IEXLReportDMPtr intf(Rep);
    f(*Rep);
}

}  // namespace

// --- the root's services ---------------------------------------------------------------------------------

TEST_F(ReportFrameworkTest, RootProgressMessagesAndPeriod) {
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        rep.UseProgress = false;
        // ShowProgress is called while UseProgress is off, so it creates no progress object. That
        // is why StepProgress simply returns true here but raises an assertion once the flag is
        // switched on below.
        rep.ShowProgress("x", 3);
        EXPECT_TRUE(rep.StepProgress("x")) << "without progress every step goes on";
        rep.UseProgress = true;
        try {
            rep.StepProgress("x");
            ADD_FAILURE();
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), "TOrdexBaseDM: FIProgresss is not created");
        }
        EXPECT_THROW(rep.SetProgressText("x"), EAssertionFailed);
        // Hiding must be harmless when nothing is shown, and when it is repeated.
        rep.HideProgress();
        rep.HideProgress();

        // Quiet silences both ways of showing a message; Sink would record a box if either got
        // through.
        rep.Quiet = true;
        rep.ShowMsg("hidden", 1);
        rep.ShowMessageBox("hidden", "caption", 0);
        EXPECT_TRUE(Sink.Boxes.empty());

        // the root stores any pair; the report level refuses a reversed one
        rep.TOrdexBaseDM::SetPeriod(10, 5);
        // The qualified call above goes straight to the root's version, so the pair 10 and 5 is
        // kept in the order given.
        EXPECT_EQ(rep.PeriodBegin, 10);
        EXPECT_EQ(rep.PeriodEnd, 5);
    });
}

TEST_F(ReportFrameworkTest, TheDateTimePatternWritesAMPMForTt) {
    // The local fs hides the namespace alias of the same name inside this test.
    TFormatSettings fs = FormatSettings();
    fs.LongTimeFormat = "h:mm:ss tt";
    // The changed settings are put in force before the report is created, and the scope object has
    // to outlive the report that reads them.
    TFormatSettingsScope scope(fs);
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        // The pattern is the short date, one space and the long time, with only the "tt" part
        // rewritten: "h:mm:ss tt" becomes "h:mm:ss AM/PM".
        EXPECT_EQ(rep.DateTimeFormat, fs.ShortDateFormat + " h:mm:ss AM/PM");
        EXPECT_EQ(rep.ReportDateTimeFormat(), rep.DateTimeFormat);
    });
}

TEST(ReportFrameworkTexts, PlaceholdersMatchTheirCallers) {
    struct TCase {
        // A reference is held here, not a copy, so a case may name only resource strings that
        // outlive the loop.
        const TResString& Text;
        std::vector<char> Kinds;
    };
    for (const TCase& c : {TCase{rstr_fmtmsg_ErrPeriod, {'s', 's'}}, TCase{rstr_fmtmsg_FldrNotExsts, {'s'}},
                           TCase{rstr_fmtmsg_ReportNotSaved, {'s'}}, TCase{rrstr_fmt_Period, {'s', 's'}},
                           TCase{rrstr_fmt_Emitent, {'s'}}}) {
        // The kinds are the conversion letters in order of appearance, so {'s', 's'} means two
        // string arguments. Both language texts are checked because they are filled from the same
        // argument list, and a mismatch would show only when the other language is in use.
        EXPECT_EQ(FormatArgumentKinds(c.Text.Text), c.Kinds) << c.Text.Name;
        EXPECT_EQ(FormatArgumentKinds(c.Text.EnText), c.Kinds) << c.Text.Name;
    }
    for (const TResString* r : ResourceStrings()) {
        const std::string name = r->Name;
        // rfind with position 0 can match only at the start, so this tests for a prefix without
        // searching the whole name.
        if (name.rfind("rrstr_smb_", 0) == 0 || name == "rrstrSymbols" || name == "rrstrOnlineNotConfirmedInfo" ||
            name == "rstrNoDataOnReps" || name == "rstrNoRecords" || name == "rstrLoading" ||
            name == "rstr_act_DataLoading" || name == "rstr_act_DataCounting") {
            // Not even a doubled percent sign is accepted in these texts.
            EXPECT_EQ(std::string(r->Text).find('%'), std::string::npos) << name;
        }
    }
}

TEST_F(ReportFrameworkTest, DigitsComeFromPARAM_PACKAfterAFailedCurrencyRead) {
    // a PARAM_PACK without GET_MAIN_MES: the currency falls back, the digits stay the package's
    const std::string& db = TestDatabase("no_main_mes", [](std::vector<TDbSource>& Sources) {
        for (TDbSource& s : Sources) {
            if (s.Name != "packages/PARAM_PACK.sql") continue;
            const size_t a = s.Text.find("--@routine PARAM_PACK.GET_MAIN_MES");
            // The search starts one character after the found marker, so it finds the next routine
            // and not the same one again. If the routine is the last one, b is npos and the erase
            // below simply runs to the end of the text.
            const size_t b = s.Text.find("--@routine", a + 1);
            // The erase would throw on a start position of npos, so a renamed routine has to stop
            // the callback here.
            ASSERT_NE(a, std::string::npos);
            s.Text.erase(a, b - a);
        }
    });
    TOraSession* session = New<TOraSession>(Form.get());
    session->OpenDatabase(db, "KV");
    WithReport(New<TTestClientRep>(Form.get(), session, "KV", Clients), [&](TTestClientRep& rep) {
        // The currency comes from the fallback, yet the three digit counts below must still be
        // read: a failure of the one call may not end the reading of the package.
        EXPECT_EQ(rep.FDefaultCurrency, "руб");
        EXPECT_EQ(rep.PARAM_PACK->PackageName(), "KV.PARAM_PACK");
        EXPECT_EQ(rep.DigitsAmount, 3);
        EXPECT_EQ(rep.DigitsCurrency, 2);
        EXPECT_EQ(rep.DigitsCost, 2);
        // A second read with another package name replaces PARAM_PACK; the bare name gets the
        // schema in front, giving "KV.PC_PARAM_PACK".
        rep.ReadMainCurrency("PC_PARAM_PACK");
        EXPECT_EQ(rep.PARAM_PACK->PackageName(), "KV.PC_PARAM_PACK");
        EXPECT_EQ(rep.FDefaultCurrency, "руб");
    });
}

TEST_F(ReportFrameworkTest, SetPeriodAcceptsEqualDatesAndRefusesAReversedPeriod) {
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        const TDateTime d = EncodeDateTime(2024, 3, 1, 12, 0, 0, 0);
        // Equal ends are a valid period, and this call also sets the known state that the refused
        // call below must leave alone.
        rep.SetPeriod(d, d);
        EXPECT_EQ(rep.PeriodBegin, d);
        // One second is enough to count as reversed, so the time of day takes part in the
        // comparison and not only the date.
        const TDateTime later = IncSecond(d, 1);
        try {
            rep.SetPeriod(later, d);
            ADD_FAILURE();
        } catch (const Exception& e) {
            // The message names the begin first and the end second, as they were passed in.
            EXPECT_EQ(e.Message(), Format(std::string(rstr_fmtmsg_ErrPeriod), {DateTimeToStr(later), DateTimeToStr(d)}));
        }
        // A refused pair changes neither end. Had the begin been stored before the check,
        // PeriodBegin would now be one second later.
        EXPECT_EQ(rep.PeriodBegin, d);
        EXPECT_EQ(rep.PeriodEnd, d);
    });
}

TEST_F(ReportFrameworkTest, SetPrintTable) {
    struct TCase {
        int Copies, Printer;
        bool AutoPrint;
        int ExpectedCopies;
        const char* PrinterName;
    };
    // No copies and printer -1 mean no automatic printing, with the copy count raised to 1. Two
    // copies turn printing on even without a printer, and the name stays empty. The count of 40000
    // is not accepted and falls back to 1, not to some upper limit, while printer 1 still gives
    // its name.
    for (const TCase& c : {TCase{0, -1, false, 1, ""}, TCase{2, -1, true, 2, ""}, TCase{40000, 1, true, 1, "Second"}}) {
        SCOPED_TRACE(c.Copies);
        WithReport(NewReport(), [&](TTestClientRep& rep) {
            rep.SetPrint(c.Copies, c.Printer);
            // SetPrint alone is not enough for the checks below; ApplyPrintOptions is called to
            // bring the values to EXLReport.
            rep.ApplyPrintOptions();
            EXPECT_EQ(rep.EXLReport->AutoPrint(), c.AutoPrint);
            EXPECT_EQ(rep.EXLReport->Copies(), c.ExpectedCopies);
            EXPECT_EQ(rep.EXLReport->PrinterName(), c.PrinterName);
        });
    }
}

TEST_F(ReportFrameworkTest, PrintedPreviewGoesToThePrinterOfTheIndex) {
    WithReport(PreparedReport(), [&](TTestClientRep& rep) {
        rep.SetPrint(2, 1);
        EXPECT_TRUE(rep.ExecuteEx(0, 0));
        // The size is asserted, not just expected, because the next lines index the first element.
        ASSERT_EQ(Printed.size(), 1u);
        EXPECT_EQ(Printed[0].Printer, "Second");
        EXPECT_EQ(Printed[0].Copies, 2);
        // Printing does not replace the preview: the same run gives one print job and one view.
        EXPECT_EQ(Viewed.size(), 1u);
    });
}

// --- number formats --------------------------------------------------------------------------------------

TEST_F(ReportFrameworkTest, MasksPerKindAndDigits) {
    struct TCase {
        int Digits;
        std::string Amount, Float;
    };
    // The two masks treat zero digits differently: the amount mask keeps a bare decimal point,
    // "#,##0.", while the float mask still shows one place, "0,.0". With 3 digits both simply get
    // three zeros.
    for (const TCase& c : {TCase{2, "#,##0.00", "0,.00"}, TCase{0, "#,##0.", "0,.0"}, TCase{3, "#,##0.000", "0,.000"}}) {
        WithReport(NewReport(), [&](TTestClientRep& rep) {
            // All three counts are equal here, so this table cannot tell whether a kind reads the
            // wrong one; SetRangeNumberFormatOnBothSheets uses different counts for that.
            rep.DigitsAmount = rep.DigitsCurrency = rep.DigitsCost = c.Digits;
            EXPECT_EQ(rep.GetAmountMask(), c.Amount);
            EXPECT_EQ(rep.GetCurrencyMask(), c.Amount);
            EXPECT_EQ(rep.GetCostMask(), c.Amount);
            for (uint8_t kind : {1, 2, 3}) EXPECT_EQ(rep.GetFloatMask(kind), c.Float);
            // A kind outside 1 to 3 gets two places whatever the digit counts are.
            EXPECT_EQ(rep.GetFloatMask(7), "0,.00");
        });
    }
}

TEST_F(ReportFrameworkTest, SetRangeNumberFormatOnBothSheets) {
    struct TCase {
        uint8_t Kind;
        Variant Cell1, Cell2;
        // For the ignored kind and the bad address the mask is the one the cell had before, so
        // "must carry" then means that it was left untouched.
        std::vector<std::string> Cells;  // template cells that must carry the mask
        std::string Mask;
    };
    // the demo database gives 3 amount and 2 currency digits; the cost digits are set to 4 below, so
    // that every kind has places of its own
    const std::vector<TCase> cases = {
        {1, "E5", Variant(), {"E5"}, "#,##0.000"},
        {2, "C5;D5", Variant(), {"C5", "D5"}, "#,##0.00"},
        {3, "B6", "C6", {"B6", "C6"}, "#,##0.0000"},
        {0, "E5", Variant(), {"E5"}, "General"},
        {5, "E5", Variant(), {"E5"}, "0.0"},
        {1, "NOT AN ADDRESS", Variant(), {"E5"}, "0.0"},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        const TCase& c = cases[k];
        TTestClientRep* rep = PreparedReport();
        // This test does not go through WithReport, so the pointer is what frees the module at the
        // end of each pass.
        IEXLReportDMPtr intf(rep);
        // The formats can be set only once the worksheets exist, so the work is hung on
        // BeforeBuild and runs inside Save. The lambda captures c by reference, which is fine
        // because Save is called in the same pass of the loop.
        rep->BeforeBuild = [&](TTestClientRep& r) {
            r.DigitsCost = 4;
            // E5 starts with a mask that no kind produces, so "0.0" afterwards proves that the
            // call did nothing, and "General" proves a real reset.
            for (TWorksheet* s : {r.EXLReport->TemplateSheet(), r.EXLReport->ResultSheet()})
                s->Range("E5").SetNumberFormat("0.0");
            r.SetRangeNumberFormat(c.Cell1, c.Cell2, c.Kind);
            for (const std::string& cell : c.Cells) {
                EXPECT_EQ(r.EXLReport->TemplateSheet()->Range(cell).NumberFormat(), c.Mask) << cell;
                EXPECT_EQ(r.EXLReport->ResultSheet()->Range(cell).NumberFormat(), c.Mask) << cell;
            }
        };
        ASSERT_EQ(intf->Save(Path("out/formats.xlsx")), 1);
        // Two cases have kind 1, and the address picks the one that did set the mask.
        if (c.Kind == 1 && c.Cell1.AsString() == "E5") {
            TXlsxFile book(Path("out/formats.xlsx"));
            const TXlsxSheet& s = book.Sheet("TestSheet");
            // The four records spread template row 5 over output rows 5 to 8, so the first and the
            // last of them must both carry the mask in the saved file.
            for (const char* cell : {"E5", "E8"}) EXPECT_EQ(book.Format(*s.Cell(cell)).NumberFormat, "#,##0.000") << cell;
        }
        // A bad address or an unknown kind is passed over in silence, without a message box.
        EXPECT_TRUE(Sink.Boxes.empty());
    }
}

TEST_F(ReportFrameworkTest, RowsNumberFormatAndRowLists) {
    // The arguments are the column, the first row and the number of rows: 5 and 3 give rows 5, 6
    // and 7. A count of zero gives an empty list, not a lone separator.
    EXPECT_EQ(TEXLBaseCorvaneReport::MakeRowList("K", 5, 3), "K5;K6;K7");
    EXPECT_EQ(TEXLBaseCorvaneReport::MakeRowList("K", 5, 0), "");
    WithReport(PreparedReport(), [&](TTestClientRep& rep) {
        rep.BeforeBuild = [](TTestClientRep& r) {
            r.DigitsCost = 4;  // places of their own for the cost kind
            // Three rows starting at 2 in steps of 2 give G2, G4 and G6 with the amount mask. The
            // empty last column keeps each target to a single cell, and G3 between them must stay
            // General.
            r.SetRowsNumberFormat(3, 2, 2, "G", 1, 2, "");
            // Here a last row and a last column are given, so the single target is the whole block
            // from H3 to I4, with the cost mask of four places.
            r.SetRowsNumberFormat(1, 1, 3, "H", 3, 4, "I");
            TWorksheet* t = r.EXLReport->TemplateSheet();
            for (const char* cell : {"G2", "G4", "G6"}) EXPECT_EQ(t->Range(cell).NumberFormat(), "#,##0.000") << cell;
            EXPECT_EQ(t->Range("G3").NumberFormat(), "General");
            for (const char* cell : {"H3", "I4", "H4"}) EXPECT_EQ(t->Range(cell).NumberFormat(), "#,##0.0000") << cell;
        };
        EXPECT_TRUE(rep.ExecuteEx(0, 0));
    });
}

// --- the label dictionary --------------------------------------------------------------------------------

TEST_F(ReportFrameworkTest, SetLabelGroupsTransitions) {
    struct TCase {
        // A case lists only the labels worth checking; a label in neither list may or may not be
        // there.
        TLabelGroups Groups;
        std::vector<const char*> Present, Absent;
    };
    // Some labels depend on a combination of groups. The client total needs 10 together with 2,
    // and with 2 alone it is absent. Adding 8 to 4 and 10 brings in the POS group labels; without
    // 8 they must be gone.
    const std::vector<TCase> cases = {
        {{1, 14}, {"resTitle", "resExecutor", "resFormingOP"}, {"resCardNum"}},
        {{3},
         {"resCard", "resClient", "resPurse", "resHolder", "resContract", "resSealHere", "resSignature", "resCardNum",
          "resFirmName"},
         {"resAddress", "resExecutor", "resTitle"}},
        {{2, 10}, {"resTotalClient", "resfmtTotal_Client"}, {}},
        {{2}, {"resClientNumber"}, {"resTotalClient", "resfmtTotal_Client"}},
        {{4, 8, 10}, {"resTotalPOSGroup", "resPOSGrp"}, {}},
        {{4, 10}, {"resTotalPOS"}, {"resTotalPOSGroup", "resPOSGrp"}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        const TCase& c = cases[k];
        // Each case gets a new report, so labels left by the case before cannot satisfy the
        // checks.
        WithReport(NewReport(), [&](TTestClientRep& rep) {
            rep.RequestedGroups = c.Groups;
            rep.AddDictionaryFields();
            // The requested set must be kept as it was, not widened by groups that the labels
            // imply.
            EXPECT_TRUE(rep.KeptGroups == c.Groups);
            for (const char* name : c.Present) EXPECT_NE(Dict(&rep, name), "<missing>") << name;
            for (const char* name : c.Absent) EXPECT_EQ(Dict(&rep, name), "<missing>") << name;
        });
    }
}

TEST_F(ReportFrameworkTest, DictionaryOperations) {
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        TEXLReportFields* d = rep.EXLReport->Dictionary();
        // The count tells a replaced field from an added one: adding a name that exists changes
        // its text and leaves the count alone.
        const int count = d->Count();
        rep.AddFieldToDict("Title", "changed");
        EXPECT_EQ(d->Count(), count);
        EXPECT_EQ(Dict(&rep, "Title"), "changed");
        // Deleting an unknown name is no error and removes nothing.
        rep.DelFieldToDict("NoSuchField");
        EXPECT_EQ(d->Count(), count);
        // The Res variants put "res" in front of the name, so "Own" is stored and deleted as
        // "resOwn".
        rep.AddResField("Own", "text");
        EXPECT_EQ(Dict(&rep, "resOwn"), "text");
        rep.DelResField("Own");
        EXPECT_EQ(Dict(&rep, "resOwn"), "<missing>");
        // An empty name is refused on adding and on deleting, and a null first argument is refused
        // as well. The std::function wrappers give the three lambdas one common type for the list.
        for (auto call : {std::function<void()>([&] { rep.AddFieldToDict("", "x"); }),
                          std::function<void()>([&] { rep.DelFieldToDict(""); }),
                          std::function<void()>([&] { rep.AddFieldToDict(nullptr, "A", "x"); })})
            EXPECT_THROW(call(), EAssertionFailed);
        // The loop above already proves that this call throws; this block looks only at the text,
        // which ends with a line break.
        try {
            rep.AddFieldToDict("", "x");
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), "TEXLBaseReportDM.AddFieldToDict: FieldName is not defined\r\n");
        }
        // a formatted label without a data field takes the plain label's text
        rep.AddFieldToDict("resTotal_Nothing", "plain");
        rep.AddFieldToDict("resfmtTotal_Nothing", "total %s");
        // a label with the prefix but without "%" is never registered
        rep.AddFieldToDict("resfmtPlain_CLIENT", "no placeholder");
        // Preparation is what registers the formatted labels, so the fields have to be added
        // before it. "resfmtPlain_CLIENT" has no placeholder, stays an ordinary field and keeps
        // its text.
        rep.PrepareDictionary();
        EXPECT_EQ(std::count(rep.FormatFields().begin(), rep.FormatFields().end(), "resfmtPlain_CLIENT"), 0);
        EXPECT_EQ(Dict(&rep, "resfmtPlain_CLIENT"), "no placeholder");
        // A non-null dummy shows that FindFormatSource itself clears the result when it finds no
        // source. The pointer must not be dereferenced.
        TField* source = reinterpret_cast<TField*>(1);
        rep.FindFormatSource(d->FindField("resfmtTotal_Nothing"), source);
        EXPECT_EQ(source, nullptr);
        // Without a data field "total %s" cannot be filled, so the text of the label without
        // "fmt", "resTotal_Nothing", is taken instead.
        EXPECT_EQ(Dict(&rep, "resfmtTotal_Nothing"), "plain");
    });
}

TEST_F(ReportFrameworkTest, TheReportTimeIsTheTimeOfPreparation) {
    const TDateTime prepared = EncodeDateTime(2024, 5, 6, 10, 0, 0, 0), built = EncodeDateTime(2024, 5, 6, 11, 30, 0, 0);
    // The clock is set before PreparedReport is called, so the preparation runs at 10:00 and the
    // build, after the next override, at 11:30.
    SetClockOverride(prepared);
    WithReport(PreparedReport(), [&](TTestClientRep& rep) {
        EXPECT_EQ(rep.GetReportTime(), prepared);
        SetClockOverride(built);
        ASSERT_EQ(rep.Save(Path("out/time.xlsx")), 1);
        TXlsxFile book(Path("out/time.xlsx"));
        // The cell shows 10:00, the time at which the report was prepared, although the workbook
        // is written at 11:30.
        EXPECT_EQ(book.Sheet("TestSheet").Cell("C3")->Value, FormatDateTime(rep.DateTimeFormat, prepared));
        // The build moves GetReportTime on to 11:30, so after Save it no longer agrees with the
        // time printed in the sheet.
        EXPECT_EQ(rep.GetReportTime(), built);
    });
}

// --- the item loop ---------------------------------------------------------------------------------------

TEST_F(ReportFrameworkTest, ItemLoopCases) {
    struct TCase {
        const char* Name;
        bool CurrentRecord;
        bool Duplicate;
        std::vector<int> Ids;
    };
    // The marks give 101 and 102. The current record gives 100 alone, although its row is not
    // marked. A second marked row with key 101 must not add a second item.
    for (const TCase& c : {TCase{"marks", false, false, {101, 102}}, TCase{"current record", true, false, {100}},
                           TCase{"duplicate key", false, true, {101, 102}}}) {
        SCOPED_TRACE(c.Name);
        // The rows are filled again for each case, so the extra row of the duplicate case does not
        // stay behind.
        FillClients();
        if (c.Duplicate)
            Clients->AppendRecord({101, "ООО «Автотранс»", "", 1, "7702345678", "Москва", "57-101/1", "+"});
        // The position is set after the append, because appending moves the cursor. Row 3 is also
        // the record that the second case picks.
        Clients->SetRecNo(3);
        WithReport(NewReport(), [&](TTestClientRep& rep) {
            rep.UseCurrentRecord = c.CurrentRecord;
            rep.UseProgress = false;
            TDBItemListEx list;
            rep.FillList(&list);
            std::vector<int> ids;
            for (int i = 0; i < list.Count(); ++i) ids.push_back(static_cast<int>(list.Items(i)->GetID()));
            EXPECT_EQ(ids, c.Ids);
            // The loop walks through the data set, so it has to put the cursor back to where the
            // user left it.
            EXPECT_EQ(Clients->RecNo(), 3);
        });
    }
}

TEST_F(ReportFrameworkTest, ItemLoopOverAMasterDataSet) {
    TClientDataSet* master = New<TClientDataSet>(Form.get());
    master->SetName("Groups");
    master->FieldDefs()->Add("WHO", ftInteger);
    master->FieldDefs()->Add("RCHECK", ftString, 1);
    master->CreateDataSet();
    // The master has one marked row with WHO 1 and one unmarked row with WHO 0.
    master->AppendRecord({1, "+"});
    master->AppendRecord({0, "-"});
    TDataSource* source = New<TDataSource>(Form.get());
    source->SetDataSet(master);
    // This client is marked itself but belongs to the unmarked master row, so it shows whether the
    // master's mark or the client's own mark decides. It shares the number 101 with a firm and
    // differs from it in WHO.
    Clients->AppendRecord({101, "Петренко Иван Сергеевич", "", 0, "772012345678", "Москва", "", "+"});
    Clients->SetMasterSource(source);
    // From here on Clients shows only the rows whose WHO equals that of the current master row, so
    // FillList has to move the master to reach the others.
    Clients->SetMasterFields("WHO");
    Clients->SetDetailFields("WHO");
    // The master is left on row 2, which is not the marked one, so a missing restore of the
    // position would be seen below.
    master->Last();
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        rep.UseProgress = false;
        rep.SetUseMaster(true);
        TDBItemListEx list;
        try {
            rep.FillList(&list);
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "TEXLCorvaneReportDM.FillList:\r\nMasterDataSet = nil");
        }
        // The missing master is noticed before any item is added.
        EXPECT_EQ(list.Count(), 0);
        rep.SetMasterDataSet(master);
        EXPECT_TRUE(rep.UseMaster);
        rep.FillList(&list);
        // every firm of the marked master row, marked or not; none of the unmarked row
        ASSERT_EQ(list.Count(), 3);
        // The third part of the key holds WHO, so it tells which master row an item came from.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Items(i)->Key[2].AsInteger(), 1);
        EXPECT_EQ(master->RecNo(), 2) << "the master is back where it stood";
        // with the current-record flag: every detail row of the master's current row
        rep.UseCurrentRecord = true;
        // A fresh list keeps the three items collected above out of this count.
        TDBItemListEx current;
        rep.FillList(&current);
        // The master still stands on row 2, which is unmarked; with the flag on, the marks no
        // longer matter and its one client is taken.
        ASSERT_EQ(current.Count(), 1);
        EXPECT_EQ(current.Items(0)->Name, "[101] Петренко Иван Сергеевич");
        // Passing null also switches UseMaster off, so the report does not run into the error for
        // a missing master.
        rep.SetMasterDataSet(nullptr);
        EXPECT_FALSE(rep.UseMaster);
    });
    // The link is undone so that Clients no longer follows the master created in this test.
    Clients->SetMasterSource(nullptr);
}

TEST_F(ReportFrameworkTest, ItemNamesFromTheHostParameter) {
    // The parameter is set before the report is created and prepared, since the items are named
    // during preparation.
    SetHostParam("USE_NAME_FOR_REPORT", true);
    WithReport(PreparedReport(), [&](TTestClientRep& rep) {
        EXPECT_EQ(rep.NameField, "NAME_FOR_REPORT");
        ASSERT_EQ(rep.Items->Count(), 2);
        EXPECT_EQ(rep.Items->Items(0)->Name, "[101] Автотранс для отчетов");
        // Only the shown name changes; the key keeps the client's ordinary name.
        EXPECT_EQ(rep.Items->Items(0)->Key[1].AsString(), "ООО «Автотранс»");
    });
}

TEST_F(ReportFrameworkTest, StandardParametersTakeTheFirstNameOfEachGroup) {
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        rep.ClientKind = 0;
        rep.SetPeriod(PeriodBegin(), PeriodEnd());
        auto item = TDBItem::CreateID(101, "x");
        struct TCase {
            const char* Procedure;
            std::vector<const char*> Set, Unset;
        };
        // The first procedure has several parameters for the same value, and only one of each
        // group may be filled: PDATE_OF_START is set and PDATESTART stays null. The second has no
        // client parameter and uses other spellings, which must be found too.
        for (const TCase& c : {TCase{"KV.TESTREP_PACK.ALL_NAMES", {"PDATE_OF_START", "PDATEOFEND", "P_WHO", "PID_CLIENT"},
                                     {"PDATESTART", "PDATEEND", "P_CLIENT_ID"}},
                               TCase{"KV.TESTREP_PACK.NO_CLIENT", {"PDATESTART", "PDATE_OF_END", "PWHO"}, {}}}) {
            SCOPED_TRACE(c.Procedure);
            rep.spWork->SetStoredProcName(c.Procedure);
            // Prepare comes before SetParams so that the parameters of the newly named procedure
            // are there to be found by name.
            rep.spWork->Prepare();
            rep.SetParams(item.get(), rep.spWork);
            for (const char* p : c.Set) EXPECT_FALSE(rep.spWork->ParamByName(p)->IsNull()) << p;
            for (const char* p : c.Unset) EXPECT_TRUE(rep.spWork->ParamByName(p)->IsNull()) << p;
        }
        // spWork still holds the last procedure of the table, NO_CLIENT, so the real values are
        // checked on its parameters.
        EXPECT_DOUBLE_EQ(rep.spWork->ParamByName("PDATESTART")->AsDateTime(), PeriodBegin());
        // Client kind 0 is a real value and arrives as zero, not as null.
        EXPECT_EQ(rep.spWork->ParamByName("PWHO")->AsInteger(), 0);
    });
}

TEST_F(ReportFrameworkTest, OpenModes) {
    struct TCase {
        TOpenMode Mode;
        const char* Procedure;
        bool Active;
    };
    // With both modes allowed, a procedure that returns no rows ends up not active, while one with
    // rows stays open. An empty mode does nothing at all and leaves the procedure closed.
    for (const TCase& c : {TCase{{omOpen, omExec}, "xxx.BALANCEPACK.BALANCE_OF_CLIENT", false},
                           TCase{{omOpen, omExec}, "xxx.TESTREP_PACK.GET_CLIENT_ROWS", true},
                           TCase{{omOpen}, "xxx.TESTREP_PACK.GET_CLIENT_ROWS", true},
                           TCase{{omExec}, "xxx.BALANCEPACK.BALANCE_OF_CLIENT", false},
                           TCase{{}, "xxx.TESTREP_PACK.GET_CLIENT_ROWS", false}}) {
        SCOPED_TRACE(c.Procedure);
        WithReport(NewReport(), [&](TTestClientRep& rep) {
            TOraStoredProc* proc = rep.CreateStoredProc(c.Procedure);
            ASSERT_NE(proc, nullptr);
            rep.OpenMode = c.Mode;
            // False would be right only for a procedure that may be opened but not executed and
            // does not become active. None of the five cases is like that, so the expected value
            // is true throughout: {} counts because it does not contain omOpen.
            EXPECT_EQ(rep.OpenWorkQuery(proc), c.Active || !c.Mode.Contains(omOpen) || c.Mode.Contains(omExec));
            EXPECT_EQ(proc->Active(), c.Active);
        });
    }
    // A procedure that cannot be found gives null and no exception, so a caller has to test the
    // result.
    WithReport(NewReport(), [&](TTestClientRep& rep) { EXPECT_EQ(rep.CreateStoredProc("xxx.NO_SUCH_PACK.NOTHING"), nullptr); });
}

TEST_F(ReportFrameworkTest, WithoutSetParamsTheWorkQueryIsNotRunButStillHandedOver) {
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        // The handler is what fills and runs the work query; without it CountItem skips that step
        // but still calls FillData.
        rep.OnSetParams = nullptr;
        auto item = TDBItem::CreateID(101, "x");
        rep.CountItem(item.get());
        EXPECT_FALSE(rep.spWork->Active());
        EXPECT_TRUE(rep.spWork->ParamByName("P_CLIENT_ID")->IsNull()) << "no parameters were set";
        // Trace must not be empty when back() is read on it.
        ASSERT_FALSE(rep.Trace.empty());
        EXPECT_EQ(rep.Trace.back(), "FillData x");
    });
}

TEST_F(ReportFrameworkTest, PrepareTwiceEmptiesDSAndReusesTheItems) {
    WithReport(PreparedReport(), [&](TTestClientRep& rep) {
        TDBItemList* items = rep.Items;
        // PreparedReport has already prepared once, so this is the second time. The list object is
        // kept, which means that pointers to it stay valid.
        rep.Prepare();
        EXPECT_EQ(rep.Items, items);
        // DS would hold 8 records if it were not emptied first.
        EXPECT_EQ(rep.DS->RecordCount(), 4);
        // This counter is not reset: two items in each of two preparations give 4.
        EXPECT_EQ(rep.CountedItems, 4);
        EXPECT_TRUE(Sink.Boxes.empty());
        EXPECT_EQ(rep.Save(Path("out/twice.xlsx")), 1);
    });
}

TEST(TickInfo, ElapsedText) {
    // The parts are minutes, seconds and milliseconds, and only the last is padded: 3723 ms is 3 s
    // and 723 ms, "0:3:723", and 5 ms is "0:0:005".
    for (auto [ms, text] : std::vector<std::pair<int64_t, std::string>>{
             {3723, "0:3:723"}, {999, "0:0:999"}, {60000, "1:0:000"}, {1000, "0:1:000"}, {5, "0:0:005"}})
        EXPECT_EQ(TTickInfo::ElapsedText(ms), text);
}

// --- the reference count ------------------------------------------------------------------------------------

TEST_F(ReportFrameworkTest, ReleaseFreesTheModuleAtTheLastReference) {
    bool destroyed = false;
    TTestClientRep* rep = NewReport();
    // The flag lives outside the module, because the module itself cannot be asked once it has
    // been freed.
    rep->Destroyed = &destroyed;
    // A raw pointer takes no reference, so the first _AddRef returns 1.
    IEXLReportDM* intf = rep;
    EXPECT_EQ(intf->_AddRef(), 1);
    EXPECT_EQ(intf->_AddRef(), 2);
    void* other = nullptr;
    // A successful query counts as a reference, which raises the count to 3 and is given back by
    // the _Release further down.
    EXPECT_EQ(intf->QueryInterface(IID_IEXLReportDM, &other), S_OK);
    EXPECT_EQ(other, static_cast<void*>(intf));
    EXPECT_EQ(rep->RefCount, 3);
    // A refused query must clear the out pointer, which still holds the earlier address, and must
    // not add a reference.
    EXPECT_EQ(intf->QueryInterface("{00000000-0000-0000-0000-000000000001}", &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(intf->_Release(), 2);
    {
        // Building from the raw pointer and copying add one reference each, so 2 becomes 4; both
        // are dropped at the closing brace.
        IEXLReportDMPtr copy(intf);
        IEXLReportDMPtr second = copy;
        EXPECT_EQ(rep->RefCount, 4);
    }
    EXPECT_EQ(intf->_Release(), 1);
    EXPECT_FALSE(destroyed);
    // The last release deletes the module. After it rep and intf are dangling, and only the local
    // flag may be read.
    EXPECT_EQ(intf->_Release(), 0);
    EXPECT_TRUE(destroyed);
}

TEST_F(ReportFrameworkTest, TheModuleIsFreedOnceWithDoneAndTheDestroyHandler) {
    std::vector<std::string> trace;
    int handlerCalls = 0;
    {
        TTestClientRep* rep = NewReport();
        IEXLReportDMPtr intf(rep);
        // what the module records, read just before it goes
        rep->OnDestroy = [rep, &trace, &handlerCalls](TObject* Sender) {
            rep->DataModuleDestroy(Sender);
            handlerCalls = rep->DestroyHandlerCalls;
            trace = rep->Trace;
        };
    }
    EXPECT_EQ(handlerCalls, 1);
    ASSERT_FALSE(trace.empty());
    // The trace is copied during destruction, so "Done" must be recorded by then, once and as the
    // last entry.
    EXPECT_EQ(trace.back(), "Done");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Done"), 1);
}

// --- execute and save ---------------------------------------------------------------------------------------

TEST_F(ReportFrameworkTest, ExecuteCases) {
    struct TCase {
        const char* Name;
        bool Empty;
        std::function<void(TTestClientRep&)> BeforeBuild;
        bool Result;
        size_t Boxes, Views;
    };
    // A cancelled or terminated build counts as success and stays silent, with no box and no view.
    // Missing data is also a success but tells the user so in a box. Only a real exception gives
    // false, and its text is shown.
    const std::vector<TCase> cases = {
        {"shown", false, nullptr, true, 0, 1},
        {"no data", true, nullptr, true, 1, 0},
        {"cancelled", false, [](TTestClientRep&) { RaiseUserBreak(); }, true, 0, 0},
        {"terminated", false, [](TTestClientRep&) { throw ETerminated("stop"); }, true, 0, 0},
        {"failed", false, [](TTestClientRep&) { throw Exception("broken sheet"); }, false, 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Boxes and views pile up over the whole test, so each case starts from empty lists.
        Sink.Clear();
        Viewed.clear();
        FillClients(!c.Empty);
        WithReport(PreparedReport(), [&](TTestClientRep& rep) {
            rep.BeforeBuild = c.BeforeBuild;
            EXPECT_EQ(rep.ExecuteEx(0, 0), c.Result);
            EXPECT_EQ(Sink.Boxes.size(), c.Boxes);
            EXPECT_EQ(Viewed.size(), c.Views);
            // Name is a plain character pointer; the std::string on the right makes this a
            // comparison of texts, not of addresses.
            if (c.Name == std::string("failed") && !Sink.Boxes.empty()) {
                EXPECT_EQ(Sink.Boxes[0].Text, "broken sheet");
            }
        });
    }
}

TEST_F(ReportFrameworkTest, ASecondBuildIsRefused) {
    WithReport(PreparedReport(), [&](TTestClientRep& rep) {
        EXPECT_TRUE(rep.ExecuteEx(0, 0));
        // A report can be built once. ExecuteEx turns the refusal into false and a message box,
        // while Save passes the exception on to the caller.
        EXPECT_FALSE(rep.ExecuteEx(0, 0));
        ASSERT_EQ(Sink.Boxes.size(), 1u);
        EXPECT_NE(Sink.Boxes[0].Text.find("built"), std::string::npos) << Sink.Boxes[0].Text;
        EXPECT_THROW(rep.Save(Path("out/again.xlsx")), Exception);
        // The refusal must come before the target file is created.
        EXPECT_FALSE(fs::exists(Path("out/again.xlsx")));
    });
}

TEST_F(ReportFrameworkTest, FileNamesOfSave) {
    // The temporary stream closes at the end of the statement, so the file is complete before Save
    // looks at it.
    std::ofstream(Path("out/.xlsx")) << "keep";
    WithReport(PreparedReport(), [&](TTestClientRep& rep) {
        try {
            rep.Save(Path("out/.xlsx"));
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "TestClientRep.Save: \"" + Path("out/.xlsx") + "\" file is not define");
        }
        // A name that is only an extension is refused, and the file already there must survive.
        EXPECT_TRUE(fs::exists(Path("out/.xlsx")));
        // A name without a folder is no exception but a result of 0 and one box; the folder in its
        // text is empty.
        EXPECT_EQ(rep.Save("noFolder.xlsx"), 0);
        ASSERT_EQ(Sink.Boxes.size(), 1u);
        EXPECT_EQ(Sink.Boxes[0].Text, Format(std::string(rstr_fmtmsg_FldrNotExsts), {""}));
        // the older workbook names give Office Open XML files
        EXPECT_EQ(rep.Save(Path("out/old.xls")), 1);
        EXPECT_EQ(rep.GetFileName(), Path("out/old.xlsx"));
    });
}

TEST_F(ReportFrameworkTest, SaveToFolderNamesTheFileAfterTheTitle) {
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        rep.ClientKind = 2;
        rep.SetTitle("A/B? C");
        EXPECT_EQ(rep.GetTitle(), "A/B? C") << "client kind 2 gives no suffix";
        // The kind changes after SetTitle, and the file name below still has no suffix, so the
        // suffix is settled at the time SetTitle is called.
        rep.ClientKind = 1;
        rep.SetPeriod(PeriodBegin(), PeriodEnd());
        rep.Prepare();
        EXPECT_EQ(rep.SaveToFolder(Path("out") + "/", ".xlsx"), 1);
        // Each unsuitable character becomes one underscore: the slash gives the first, and the
        // question mark and the space give the two before C.
        EXPECT_EQ(rep.GetFileName(), Path("out/A_B__C.xlsx"));
    });
}

TEST_F(ReportFrameworkTest, NoDataWithAndWithoutNoDeleteFile) {
    FillClients(false);
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        const std::string target = Path("out/old.xlsx");
        // The old file is written anew on each pass, because the pass without the flag deletes it.
        std::ofstream(target) << "old";
        WithReport(PreparedReport(), [&](TTestClientRep& rep) {
            rep.SetNoDeleteFile(keep);
            // Without data Save returns 0 in both cases; the flag decides only whether an earlier
            // file of that name stays on disk.
            EXPECT_EQ(rep.Save(target), 0);
            EXPECT_EQ(fs::exists(target), keep);
        });
    }
}

TEST_F(ReportFrameworkTest, TitleByClientKind) {
    for (auto [kind, title] : std::vector<std::pair<int, std::string>>{
             {0, "T (" + std::string(rrstrPrivatePersons) + ")"}, {1, "T (" + std::string(rrstrFirms) + ")"}, {2, "T"}}) {
        WithReport(NewReport(), [&](TTestClientRep& rep) {
            // The kind has to be set before SetTitle, which adds the suffix from it. Kind 0 gives
            // the private persons, 1 the firms, and 2 nothing.
            rep.ClientKind = static_cast<uint8_t>(kind);
            rep.SetTitle("T");
            EXPECT_EQ(rep.GetTitle(), title);
            EXPECT_EQ(rep.EXLReport->Title(), title);
        });
    }
}

TEST_F(ReportFrameworkTest, UnplannedConnectionOfTheDesignSession) {
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        // The module's own session may not be connected: the handler that runs before connecting
        // shows the box, and the attempt ends in an exception.
        EXPECT_THROW(rep.MainSession->Connect(), Exception);
        ASSERT_EQ(Sink.Boxes.size(), 1u);
        EXPECT_EQ(Sink.Boxes[0].Text, "TEXLOraBaseReportDM.OnBeforeConnect:TestClientRep: Unplanned connection");
    });
}

// --- bands, rows, columns and cells ---------------------------------------------------------------------------

TEST(ReportGeometry, ColumnsAndCellNames) {
    // Case does not matter and only the first two letters count, so "ABC" is read as AB, 26 + 2 =
    // 28. Results stop at 256: IZ would be 9 * 26 + 26 = 260. Text that is empty or starts with a
    // digit gives 0.
    for (auto [text, number] : std::vector<std::pair<std::string, int>>{
             {"a", 1}, {"AA", 27}, {"IV", 256}, {"IZ", 256}, {"ABC", 28}, {"1A", 0}, {"", 0}, {"Z", 26}})
        EXPECT_EQ(TEXLBaseReportDM::ColumnToNumber(text), number) << text;
    // The way back is not held to 256: 702 is 26 * 26 + 26, "ZZ". The pairs 26 and 27, and 52 and
    // 53, check the steps where the last letter starts over.
    for (auto [number, text] : std::vector<std::pair<int, std::string>>{
             {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {256, "IV"}, {702, "ZZ"}})
        EXPECT_EQ(TEXLBaseReportDM::NumberToColumn(number), text) << number;
    EXPECT_EQ(TEXLBaseReportDM::CellName(12, 2, false, false), "B12");
    EXPECT_EQ(TEXLBaseReportDM::CellName(12, 2, true, true), "$B$12");
    // The row comes before the column both in the numbers and in the flags, so true and false fix
    // the row alone.
    EXPECT_EQ(TEXLBaseReportDM::CellName(12, 2, true, false), "B$12");
    // The row is cut to its first five digits, 1234567 to 12345. Column 700 is 26 * 26 + 24, "ZX".
    EXPECT_EQ(TEXLBaseReportDM::CellName(1234567, 700, true, true), "$ZX$12345");
    EXPECT_EQ(TEXLBaseReportDM::GroupFooterName(2), "GroupFooter2 - GH2");
    EXPECT_EQ(TEXLBaseReportDM::GroupFooterBandName(1, 3), "GroupFooter1 - GH3");
}

TEST_F(ReportFrameworkTest, BandOperations) {
    WithReport(NewReport(), [&](TTestClientRep& rep) {
        // Bands of one type are counted from 1, and a number beyond the last gives null.
        EXPECT_EQ(rep.GetBandOfType(xlrbtSummary, 1), rep.FindBand("Summary"));
        EXPECT_EQ(rep.GetBandOfType(xlrbtSummary, 2), nullptr);
        EXPECT_EQ(rep.FindBand("masterdata"), nullptr) << "band names compare with case";
        rep.SetBandRange("MasterData", "A5:C5");
        EXPECT_EQ(rep.FindBand("MasterData")->Range(), "A5:C5");
        struct TCase {
            std::function<void()> Call;
            std::string Message;
        };
        // The texts are compared in full because they are not alike: DeleteBand gives no method
        // name and ends with a line break, the others do the opposite.
        for (const TCase& c :
             {TCase{[&] { rep.SetBandRange("X", "A1:B1"); }, "TEXLBaseReportDM.SetBandRange: \"X\" band is not found"},
              TCase{[&] { rep.DeleteBand("X"); }, "\"X\" band is not found\r\n"},
              TCase{[&] { rep.DeleteGroup("X"); }, "TEXLBaseReportDM.DeleteGroup: \"X\" is not exists"},
              TCase{[&] { rep.GetRowInReport(1, nullptr, 1); }, "TEXLBaseReportDM.GetRowInReport: ABand = nil"}}) {
            try {
                c.Call();
                ADD_FAILURE() << c.Message;
            } catch (const EAssertionFailed& e) {
                EXPECT_EQ(e.Message(), c.Message);
            }
        }
        // The band exists but is not a group header, so this is refused in another way than an
        // unknown name.
        EXPECT_THROW(rep.DeleteGroup("MasterData"), Exception);
        TEXLReportBands* bands = rep.EXLReport->Bands();
        bands->Add("GroupHeader1", xlrbtGroupHeader, "A5:E5", 1);
        // The count is taken after the header is added, so exactly one band may go.
        const int count = bands->Count();
        rep.DeleteGroup("GroupHeader1");
        EXPECT_EQ(bands->Count(), count - 1) << "a header without footer goes alone";
        rep.DeleteBand("Title");
        EXPECT_EQ(rep.FindBand("Title"), nullptr);
        // before the build there are no worksheets to change
        EXPECT_THROW(rep.DeleteRow(1), Exception);
    });
}

TEST_F(ReportFrameworkTest, RowInReportAndRowDeletionAfterTheBuild) {
    WithReport(PreparedReport(), [&](TTestClientRep& rep) {
        TEXLReportBand* summary = rep.GetBandOfType(xlrbtSummary, 1);
        // Before the build no output row is known, so the result is -1 with a message and not an
        // exception.
        EXPECT_EQ(rep.GetRowInReport(6, summary, 1), -1);
        // The report is still unbuilt, yet the message is about the band type, so the type is
        // checked before the state of the report.
        EXPECT_EQ(rep.GetRowInReport(5, rep.FindBand("MasterData"), 1), -1);
        ASSERT_EQ(Sink.Boxes.size(), 2u);
        EXPECT_EQ(Sink.Boxes[0].Text, "TEXLBaseReportDM.GetRowInReport: RowInReport definition after creation of report - OnAfterBuild");
        EXPECT_EQ(Sink.Boxes[1].Text, "TEXLBaseReportDM.GetRowInReport: Implementation while only for BandType = xlrbtSummary");
        int row = 0;
        rep.AfterBuild = [&](TTestClientRep& r) {
            // Four records turn the single detail row into rows 5 to 8, which pushes summary row 6
            // down by three to 9. The row is read before DeleteRow(2), which would move it up by
            // one.
            row = r.GetRowInReport(6, r.GetBandOfType(xlrbtSummary, 1), 1);
            r.DeleteRow(2);
        };
        ASSERT_EQ(rep.Save(Path("out/rows.xlsx")), 1);
        EXPECT_EQ(row, 9);
        EXPECT_EQ(rep.EXLReport->TemplateSheet()->Range("A2").Value().AsString(), "#DateCaption")
            << "after the build only the output changes";
        TXlsxFile book(Path("out/rows.xlsx"));
        // The text from the row below has moved up into row 2 of the saved sheet.
        EXPECT_EQ(book.Sheet("TestSheet").Cell("A2")->Value, "Эмитент: [0057]ООО «Топливная карта»");
    });
}

TEST_F(ReportFrameworkTest, DeleteColumnBeforeTheBuildChangesBothSheets) {
    WithReport(PreparedReport(), [&](TTestClientRep& rep) {
        rep.BeforeBuild = [](TTestClientRep& r) {
            // Before the build the template must change as well, because the output is made from
            // it; the text of the next column then stands in A1.
            r.DeleteColumn("A");
            EXPECT_EQ(r.EXLReport->TemplateSheet()->Range("A1").Value().AsString(), "fixed text");
        };
        ASSERT_EQ(rep.Save(Path("out/columns.xlsx")), 1);
        TXlsxFile book(Path("out/columns.xlsx"));
        EXPECT_EQ(book.Sheet("TestSheet").Cell("A1")->Value, "fixed text");
    });
}

TEST_F(ReportFrameworkTest, SetRangeValuesFillsTheRangeOnBothSheets) {
    struct TCase {
        Variant Values;
        bool ByColumns;
        std::vector<std::pair<const char*, const char*>> Cells;
    };
    const Variant five = VarArrayOf({"1", "2", "3", "4", "5"});
    // The range has four cells for five values, so the fifth is dropped and G3 below the range
    // stays empty. By rows the order is G1, H1, G2, H2; by columns it is G1, G2, H1, H2. A single
    // value fills only the first cell and is not repeated.
    for (const TCase& c : {TCase{five, false, {{"G1", "1"}, {"H1", "2"}, {"G2", "3"}, {"H2", "4"}, {"G3", ""}}},
                           TCase{five, true, {{"G1", "1"}, {"G2", "2"}, {"H1", "3"}, {"H2", "4"}}},
                           TCase{Variant("one"), false, {{"G1", "one"}, {"H1", ""}, {"G2", ""}}}}) {
        SCOPED_TRACE(c.ByColumns);
        WithReport(PreparedReport(), [&](TTestClientRep& rep) {
            rep.BeforeBuild = [&](TTestClientRep& r) {
                r.SetRangeValues("G1:H2", c.Values, c.ByColumns);
                for (auto [cell, text] : c.Cells) {
                    EXPECT_EQ(r.EXLReport->TemplateSheet()->Range(cell).Value().AsString(), text) << cell;
                    EXPECT_EQ(r.EXLReport->ResultSheet()->Range(cell).Value().AsString(), text) << cell;
                }
            };
            EXPECT_TRUE(rep.ExecuteEx(0, 0));
        });
    }
}

TEST_F(ReportFrameworkTest, LocalisedFormulas) {
    WithReport(PreparedReport(), [&](TTestClientRep& rep) {
        Variant v("=IF(A1;1;2)");
        // The value is passed by reference and changed in place, so it is the variant itself that
        // is checked.
        rep.LocalizeFormula(nullptr, nullptr, 0, 0, 0, v);
        EXPECT_EQ(v.AsString(), "=IF(A1;1;2)") << "nothing changes while the flag is off";
        rep.UseLocalFormulas = true;
        // The name is detected during the build, when there are worksheets to work with, so the
        // conversions below have to wait until ExecuteEx has run.
        rep.BeforeBuild = [](TTestClientRep& r) { r.DetectLocalIfName(nullptr); };
        EXPECT_TRUE(rep.ExecuteEx(0, 0));
        EXPECT_EQ(rep.LocalIfName, "IF");
        // In a formula the semicolons become commas and "if" in any case becomes the detected
        // name. Text without a leading equals sign is no formula and keeps its semicolon.
        for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
                 {"=IF(A1;1;2)", "=IF(A1,1,2)"}, {"=if(x;1;2)", "=IF(x,1,2)"}, {"a;b", "a;b"}}) {
            Variant value(in);
            rep.LocalizeFormula(nullptr, nullptr, 0, 0, 0, value);
            EXPECT_EQ(value.AsString(), out) << in;
        }
    });
}

TEST_F(ReportFrameworkTest, AFormattedLabelFreedAfterPreparationIsNotRead) {
    WithReport(PreparedReport(), [&](TTestClientRep& rep) {
        ASSERT_EQ(rep.FormatFields().size(), 1u);
        // The field object is destroyed after preparation has registered it. The build must find
        // the label by name again, as a pointer kept from preparation would now be dangling.
        delete rep.EXLReport->Dictionary()->FindField("resfmtTotal_Client");
        // The new field has the same name but no placeholder, so its text must reach the cell
        // unchanged.
        rep.AddFieldToDict("resfmtTotal_Client", "replaced");
        ASSERT_EQ(rep.Save(Path("out/freed.xlsx")), 1);
        TXlsxFile book(Path("out/freed.xlsx"));
        EXPECT_EQ(book.Sheet("TestSheet").Cell("D5")->Value, "replaced");
    });
}
