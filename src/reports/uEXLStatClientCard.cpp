/*
 * Builds the card statistics sheet, whose number of purse columns is known only at run time.
 * Prepare finds the highest purse count and creates DS with a field pair per purse, and FillData
 * fills it. Before the build, exlrptMainBeforeBuild adds a sheet column for each purse in use and
 * counts the states per client into DS_2. During the build exlrptMainFormatCell records where each
 * client footer lands, and exlrptMainAfterBuild inserts the state lines there. The n-th recorded
 * footer is matched with client number n in DS_2, so both must follow the same client order.
 */
#include "reports/uEXLStatClientCard.h"

#include "excel/ExcelConst.h"
#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TEXLStatClientCard, TEXLBaseAmountRep,
                    TClassBuilder<TEXLStatClientCard>(m)
                        .Method("exlrptMainBeforeBuild", &TEXLStatClientCard::exlrptMainBeforeBuild)
                        .Method("exlrptMainFormatCell", &TEXLStatClientCard::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TEXLStatClientCard::exlrptMainAfterBuild)
                        .Method("DataModuleDestroy", &TEXLStatClientCard::DataModuleDestroy);)

namespace {

// Sizes kStateTexts, bounds StatCardStateText and sets how many DS_2 rows a client gets; a new
// state needs its text added at the index equal to its id.
constexpr int kStateCount = 13;
// The second row of the client footer and its cell that records where the footer landed.
constexpr int kFooterSecondRow = 17;
constexpr int kFooterMarkColumn = 3;

void AddFieldDef(TDataSet* DataSet, const std::string& Name, TFieldType DataType, int Size) {
    DataSet->FieldDefs()->Add(Name, DataType, Size);
}

// Turns a column number from 1 up into sheet letters, last letter first: 8 gives H; 27 gives A,
// then (27 - 1) / 26 = 1 gives another A, so AA. Zero or less gives an empty string.
std::string Letters(int Column) {
    std::string s;
    for (int n = Column; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

// A value of a 0-based position list of states: the resource text of each card state.
const TResString* const kStateTexts[kStateCount] = {
    &rstr_st_add,      &rstr_st_InWork,   &rstr_st_AddToBL,           &rstr_st_lost,
    &rstr_st_NotGiven, &rstr_st_Blocked,  &rstr_st_Stop,              &rstr_st_FirmInBL,
    &rstr_st_AddPurce, &rstr_st_DelPurce, &rstr_st_AddPurceOnTerminal, &rstr_st_AddPurceOnCorrection,
    &rstr_st_DelPurceOnCorrection};

// Joins the client id and WHO, so that equal ids under different WHO values are counted apart: 15
// and 2 give "15,2".
std::string ClientKey(TDataSet* DS) {
    return DS->FieldByName("CLIENT_ID")->AsString() + "," + DS->FieldByName("WHO")->AsString();
}

struct TBorderSpec {
    int LineStyle;  // 0: leave the edge as it is
    int Weight;     // 0: no weight set
};

void SetEdge(TRange Cell, int Edge, TBorderSpec Spec) {
    TBorder b = Cell.Borders(Edge);
    b.SetLineStyle(Spec.LineStyle);
    // The weight follows the line style and is skipped at 0, so a spec can set a style alone.
    if (Spec.Weight != 0) b.SetWeight(Spec.Weight);
}

}  // namespace

std::string StatCardStateText(int State) {
    // The bounds check keeps an unexpected state id from reading outside kStateTexts.
    if (State < 0 || State >= kStateCount) return std::string();
    return TranslateAplText(*kStateTexts[State]);
}

void TEXLStatClientCard::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospStatClientCard = ResourceComponent<TOraStoredProc>("ospStatClientCard");
    ospStatClientCardPurseCount = ResourceComponent<TOraStoredProc>("ospStatClientCardPurseCount");
    oqServices = ResourceComponent<TOraQuery>("oqServices");
    DS_2 = ResourceComponent<TClientDataSet>("DS_2");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
}

void TEXLStatClientCard::Init() {
    DS_2->CreateDataSet();
    EXLReport = exlrptMain;
    exlrptMain->SetDataSet(DS);
    // the framework's Init first: the sheet is chosen after it
    TEXLBaseAmountRep::Init();
    SetTemplateName("AmountReport_KV.xls");
    exlrptMain->SetTemplSheet("StatClientCard");
    // Kept as a pointer so that exlrptMainFormatCell can recognise the footer by a plain
    // comparison for each cell.
    FClientFooterBand = FindBand(GroupFooterName(1));
    FFooterRows.clear();
    FUsedPurses = std::make_unique<TStringList>();
    FClientCount = 0;
    FStateCount = 0;
    // One purse is the floor: Prepare only ever raises this value, so DS has at least PURSE_1 and
    // ID_PURSE_1.
    FPurseCount = 1;
}

void TEXLStatClientCard::DataModuleDestroy(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleDestroy(Sender);
    FUsedPurses.reset();
    FFooterRows.clear();
}

void TEXLStatClientCard::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x20a));
}

TCustomOraQuery* TEXLStatClientCard::GetWorkQuery() { return ospStatClientCard; }

// Sizes DS before any row is read: the purse fields must exist when FillData writes to them, so
// the counting and CreateDataSet come ahead of the base Prepare.
void TEXLStatClientCard::Prepare() {
    // the purse count of every client row, chosen or not; the current row stays
    TDataSet* clients = GetDataSet();
    if (clients != nullptr && clients->Active()) {
        // The loop below walks the client list itself, so its position is remembered here and
        // restored afterwards.
        const TBookmark here = clients->GetBookmark();
        TOraStoredProc* sp = ospStatClientCardPurseCount;
        for (clients->First(); !clients->Eof(); clients->Next()) {
            sp->UnPrepare();
            // FindParam may answer null; a parameter the procedure does not declare is then
            // skipped.
            if (TParam* p = sp->FindParam("PDATESTART")) p->SetAsDateTime(PeriodBegin);
            if (TParam* p = sp->FindParam("PDATEEND")) p->SetAsDateTime(PeriodEnd);
            if (TParam* p = sp->FindParam("PWHO")) p->SetAsInteger(ClientKind);
            if (TParam* p = sp->FindParam("PID_CLIENT")) p->SetAsInteger(clients->FieldByName("ID")->AsInteger());
            sp->ExecProc();
            const int count = sp->ParamByName("PURSE_COUNT")->AsInteger();
            // purse fields are numbered in 8 bits
            if (count > 255)
                throw Exception("TEXLStatClientCard.Prepare: purse number " + IntToStr(count) +
                                " exceeds the highest purse number 255");
            // Keeps the maximum over the clients: counts of 2, 5 and 3 leave 5. The check above
            // makes the cast to 8 bits lossless.
            if (count > FPurseCount) FPurseCount = static_cast<uint8_t>(count);
        }
        clients->GotoBookmark(here);
    }

    // The field list is rebuilt from nothing, because the number of purse fields can differ from
    // one run to the next.
    DS->Close();
    DS->FieldDefs()->Clear();
    AddFieldDef(DS, "CLIENT_ID", ftFloat, 0);
    AddFieldDef(DS, "CLIENT_NAME", ftString, 4000);
    AddFieldDef(DS, "WHO", ftFloat, 0);
    AddFieldDef(DS, "GR_NOMER", ftString, 12);
    AddFieldDef(DS, "DERJATEL", ftString, 4000);
    AddFieldDef(DS, "DATEOF", ftDateTime, 0);
    AddFieldDef(DS, "ID_STATE", ftInteger, 0);
    AddFieldDef(DS, "STATE", ftString, 46);
    AddFieldDef(DS, "EMPLOYEE", ftString, 40);
    // Each purse number has a name field for the sheet and an id field; BuildPurseColumns reads
    // the id to see whether the purse occurs at all.
    for (int i = 1; i <= FPurseCount; ++i) {
        AddFieldDef(DS, "PURSE_" + IntToStr(i), ftString, 10);
        AddFieldDef(DS, "ID_PURSE_" + IntToStr(i), ftInteger, 0);
    }
    DS->CreateDataSet();

    TEXLBaseAmountRep::Prepare();

    SetSummaryDataInfo(rrstrSymbols, 1);
    SetSummaryDataInfo(rrstr_smb_Client, 2);
}

void TEXLStatClientCard::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    TStringList purses;
    for (q->First(); !q->Eof(); q->Next()) {
        // PURSES is a comma-separated list of purse numbers; "1,4" fills PURSE_1, ID_PURSE_1,
        // PURSE_4 and ID_PURSE_4, and an empty list fills none.
        purses.SetCommaText(q->FieldByName("PURSES")->AsString());
        TField* dateOf = q->FieldByName("DATEOF");
        // kept to the precision of the report's date-time format
        const TDateTime date =
            dateOf->IsNull() ? 0.0 : StrToDateTime(FormatDateTime(ReportDateTimeFormat(), dateOf->AsDateTime()));
        // The values follow the order of the field definitions in Prepare and stop before the
        // purse fields, which the loop below sets on this same record.
        DS->AppendRecord({Item->GetID(), Item->Name, Item->Key[2], q->FieldByName("GR_NOMER")->AsString(),
                          q->FieldByName("DERJATEL")->AsString(), Variant::FromDate(date),
                          q->FieldByName("ID_STATE")->Value(), q->FieldByName("STATE")->Value(),
                          q->FieldByName("EMPLOYEE")->Value()});
        for (int i = 0; i < purses.Count(); ++i) {
            const std::string entry = purses[i];
            // The entry serves both as a number and as a field name suffix, so it must lie between
            // 1 and FPurseCount; StrToInt raises an exception on text that is not a number.
            const int number = StrToInt(entry);
            oqServices->Close();
            oqServices->ParamByName("id")->SetAsInteger(number);
            oqServices->Open();
            DS->Edit();
            // A purse number without a service row gets an empty name, but its id is still stored,
            // so its column still counts as used.
            DS->FieldByName("PURSE_" + entry)->SetAsString(oqServices->Eof() ? std::string()
                                                                             : oqServices->FieldByName("NAME")->AsString());
            DS->FieldByName("ID_PURSE_" + entry)->SetAsInteger(number);
            DS->Post();
        }
    }
}

// P is the position among the used purses, counted from 0, and not the purse number: position 2
// gives column 9, which is I.
std::string TEXLStatClientCard::PurseColumnLetter(int P) { return Letters(P + 7); }

void TEXLStatClientCard::InsertPurseColumn(TWorksheet* Sheet) {
    // Column G holds the first purse and is never moved; each insertion makes room directly to its
    // right.
    Sheet->Range("H1").EntireColumn().Insert(xlShiftToRight);
}

void TEXLStatClientCard::AddPurseColumn(TWorksheet* Sheet, const std::string& Position, const std::string& X,
                                        const std::string& PurseNumber) {
    // The heading shows the position, while the cell expression names the field by purse number.
    // If purses 1 and 4 are used, the second column is headed 2 and reads PURSE_4.
    Sheet->Range(X + "6").SetValue(Variant(std::string(rrstrPurse) + " " + Position));
    Sheet->Range(X + "12").SetValue(Variant("#ds.PURSE_" + PurseNumber));

    const TBorderSpec thin{xlContinuous, xlThin}, medium{xlContinuous, xlMedium}, line{xlContinuous, 0},
        none{xlLineStyleNone, 0};
    struct TRowBorders {
        int Row;
        TBorderSpec Left, Top, Bottom, Right;
    };
    // One entry per template row that has a cell in the purse column: title row 6, group headers 8
    // and 10, detail row 12 and footer rows 16 and 17.
    const TRowBorders rows[] = {
        {6, thin, medium, medium, medium}, {12, thin, line, line, medium}, {8, none, line, line, medium},
        {10, thin, line, line, medium},    {16, thin, line, line, medium}, {17, thin, line, medium, medium},
    };
    for (const TRowBorders& r : rows) {
        TRange cell = Sheet->Range(X + IntToStr(r.Row));
        SetEdge(cell, xlEdgeLeft, r.Left);
        SetEdge(cell, xlEdgeTop, r.Top);
        SetEdge(cell, xlEdgeBottom, r.Bottom);
        SetEdge(cell, xlEdgeRight, r.Right);
    }
}

void TEXLStatClientCard::BuildPurseColumns() {
    // Every layout change is made on both the template and the result sheet, so that their columns
    // keep the same letters.
    TWorksheet* sheets[] = {exlrptMain->TemplateSheet(), exlrptMain->ResultSheet()};
    exlrptMain->SetUseTemplateEdits(true);

    // Starts from all purses and drops by one for each unused purse, so after the loop n equals
    // the number of entries in FUsedPurses.
    int n = FPurseCount;
    FUsedPurses->Clear();
    for (int i = 1; i <= FPurseCount; ++i) {
        TField* f = DS->FieldByName("ID_PURSE_" + IntToStr(i));
        bool used = false;
        // One record with a nonzero id is enough to keep the purse, so the scan stops there.
        for (DS->First(); !DS->Eof(); DS->Next())
            if (f->AsInteger() != 0) {
                used = true;
                break;
            }
        if (used)
            FUsedPurses->Add(IntToStr(i));
        else
            --n;
    }
    // The template already has one purse column, G, so n purses need n - 1 more; for n of 0 or 1
    // nothing is inserted.
    for (int k = 0; k < n - 1; ++k)
        for (TWorksheet* sheet : sheets) InsertPurseColumn(sheet);
    for (int i = 1; i <= FPurseCount; ++i) {
        // IndexOf gives the purse's position in the list of used purses, or -1 for a purse that
        // gets no column.
        const int p = FUsedPurses->IndexOf(IntToStr(i));
        if (p < 0) continue;
        for (TWorksheet* sheet : sheets) AddPurseColumn(sheet, IntToStr(p + 1), PurseColumnLetter(p), IntToStr(i));
    }
    // Six fixed columns come before the purses: n = 3 ends at column 9, I, and n = 0 at F.
    FLastColumn = Letters(n + 6);
    const std::string& l = FLastColumn;
    // The bands are widened to the last purse column after the columns are in place; otherwise the
    // added purses would lie outside the ranges being output.
    SetBandRange("Title", "A1:" + l + "6");
    SetBandRange("GroupHeader1", "A8:" + l + "8");
    SetBandRange("GroupHeader2", "A10:" + l + "10");
    SetBandRange("MasterData", "A12:" + l + "12");
    SetBandRange("GroupFooter1 - GH1", "A16:" + l + "17");
    SetBandRange("Summary", "A19:" + l + "24");
    // the title lines span the table, so the title stays centred over the purse columns
    for (TWorksheet* sheet : sheets) sheet->Range("A1:" + l + "4").Merge(true);
}

void TEXLStatClientCard::CountStates() {
    FStateCount = kStateCount;
    for (DS->First(); !DS->Eof(); DS->Next()) {
        const std::string key = ClientKey(DS);
        // The CLIENT_NAME field of DS_2 holds the combined key from ClientKey and not a readable
        // name.
        if (!DS_2->Locate("CLIENT_NAME", Variant(key))) {
            // Clients are numbered from 1 in the order they first occur in DS; WriteStateLines
            // looks them up by this number.
            ++FClientCount;
            // All states are entered with 0 up front, so the counting below only needs to edit
            // existing rows.
            for (int s = 0; s < kStateCount; ++s)
                DS_2->AppendRecord({FClientCount, key, s, StatCardStateText(s), 0});
        }
        const int state = DS->FieldByName("ID_STATE")->AsInteger();
        // A state id outside 0 to 12 has no row here and is not counted.
        if (DS_2->Locate("CLIENT_NAME;ID_STATE", VarArrayOf({key, state}))) {
            DS_2->Edit();
            TField* amount = DS_2->FieldByName("AMOUNT");
            amount->SetAsInteger(amount->AsInteger() + 1);
            DS_2->Post();
        }
    }
}

void TEXLStatClientCard::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    // The columns come first, so the layout is final before the records are output.
    BuildPurseColumns();
    CountStates();
}

void TEXLStatClientCard::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                              int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                              const Variant& /*Value*/) {
    // The test on a single column of a single template row records each footer once, although the
    // handler runs for each cell.
    if (Band == FClientFooterBand && Column == kFooterMarkColumn && TemplateRow == kFooterSecondRow)
        FFooterRows.push_back(ReportRow);
}

int TEXLStatClientCard::WriteStateLines(TWorksheet* Sheet, int N, int R) {
    int written = 0;
    for (int s = 0; s < FStateCount; ++s) {
        if (!DS_2->Locate("Client_NumInList;ID_STATE", VarArrayOf({N, s}))) continue;
        const int amount = DS_2->FieldByName("AMOUNT")->AsInteger();
        // States the client has no rows in get no line, which keeps the block short.
        if (amount <= 0) continue;
        const std::string r = IntToStr(R + written);
        // Inserting at the recorded row pushes the second footer row down, so the state lines end
        // up between the two footer rows, in order of state id.
        Sheet->Range("D" + r + ":E" + r).EntireRow().Insert(xlShiftDown);
        Sheet->Range("D" + r).SetValue(Variant(DS_2->FieldByName("STATE")->AsString()));
        // a number cell: the client may sum the counts
        Sheet->Range("E" + r).SetValue(Variant(amount));
        ++written;
    }
    return written;
}

void TEXLStatClientCard::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                              int /*LastColumn*/) {
    int inserted = 0;
    // Each insertion shifts the footers below it. With footers recorded at rows 20 and 30 and 2
    // lines written for the first client, the second client starts at 32.
    for (size_t k = 0; k < FFooterRows.size(); ++k)
        inserted += WriteStateLines(Sheet, static_cast<int>(k) + 1, FFooterRows[k] + inserted);
    // The width is fitted only now, so that it takes in the state texts just written to column D.
    Sheet->Range("D1").EntireColumn().AutoFit();
    if (!FEmployee) DeleteColumn("F");
}
