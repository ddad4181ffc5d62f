/*
 * Prints the turnover of the clients' purses from stored procedures, first loading all figures and
 * then filling the template. For each client, CountItem copies the transactions into DS, derives
 * from them one balance record per card, currency and scheme in DS_OneCardItog, and sums these per
 * currency into DS_AllCardItog, so the three steps must run in that order. During the build the
 * cell events go through tables indexed by band, and the footer handlers replace cell values with
 * figures from the two balance sets. Footer rows left without a currency are marked in FRowFlags
 * while values are set and get zero height when they are formatted.
 */
#include "reports/uEXLCardEPFP.h"

#include "FormReposit/uEXLOperation.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

VCL_IMPLEMENT_CLASS(TEXLCardEPFP, TEXLBaseAmountRep,
                    TClassBuilder<TEXLCardEPFP>(m)
                        .Method("ExlRepBeforeBuild", &TEXLCardEPFP::ExlRepBeforeBuild)
                        .Method("ExlRepSetCellValue", &TEXLCardEPFP::ExlRepSetCellValue)
                        .Method("ExlRepFormatCell", &TEXLCardEPFP::ExlRepFormatCell);)

namespace {

const char* const kCardFooter = "GroupFooter3 - GH3";
const char* const kClientFooter = "GroupFooter1 - GH1";
// the last template row that the unused currency slots blank
constexpr int kSlotsLastRow = 69;

int Int(TDataSet* Set, const char* Field) { return Set->FieldByName(Field)->AsInteger(); }
double Num(TDataSet* Set, const char* Field) { return Set->FieldByName(Field)->AsFloat(); }
std::string Text(TDataSet* Set, const char* Field) { return Set->FieldByName(Field)->AsString(); }
// Rounds to the nearest whole number because the id arrives as a double: 41.9999 gives 42, where a
// plain cast would give 41 and miss the client's rows.
int ClientOf(TDBItem* Item) { return static_cast<int>(std::lround(Item->GetID())); }

}  // namespace

void TEXLCardEPFP::Loaded() {
    TEXLBaseAmountRep::Loaded();
    DS_OneCardItog = ResourceComponent<TClientDataSet>("DS_OneCardItog");
    DS_AllCardItog = ResourceComponent<TClientDataSet>("DS_AllCardItog");
    ospGET_CARD_TRN_EPFP = ResourceComponent<TOraStoredProc>("ospGET_CARD_TRN_EPFP");
    ospGET_CARDBALANCE_EPFP = ResourceComponent<TOraStoredProc>("ospGET_CARDBALANCE_EPFP");
    ospGET_CLIENTBALANCE_FULL = ResourceComponent<TOraStoredProc>("ospGET_CLIENTBALANCE_FULL");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TEXLCardEPFP::DataModuleCreate(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleCreate(Sender);
    AutoFitEnabled = true;
    AutoFitColumn = "H";
}

void TEXLCardEPFP::Init() {
    // Marks are kept by output row number, so those of an earlier build would hide unrelated rows
    // of the next one.
    FRowFlags.clear();
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    // The order G, I, K matters: CardFooterValues turns the position in this array into P1, P2 or
    // P3.
    CardFooterCells = {TCell{ConvertStrColumn("G"), 18}, TCell{ConvertStrColumn("I"), 18},
                       TCell{ConvertStrColumn("K"), 18}};
    for (int k = 0; k < kSlots; ++k) {
        // A slot takes three template rows, the name in the first and the figures in the second.
        // Slot 0 has its name in F22 and figures in row 23; slot 15 has them in rows 67 and 68,
        // and its third row is 69, the value of kSlotsLastRow. A change of the template's footer
        // must be carried into both places.
        const int nameRow = 22 + 3 * k, valueRow = 23 + 3 * k;
        ClientFooterSlots[k].Name = TCell{ConvertStrColumn("F"), nameRow};
        int j = 0;
        for (const char* col : {"G", "I", "K", "L", "M"}) ClientFooterSlots[k].Values[j++] = TCell{ConvertStrColumn(col), valueRow};
    }
    TIndexDefs* idx = DS->IndexDefs();
    // The definitions stay with the data set, so a further Init must not add them again; the first
    // name stands for the whole group.
    if (idx->IndexOf("MainIndex") < 0) {
        idx->Add("MainIndex", "ID_CLIENT;Graf_Num;ID_Currency;ID_SCHEME;");
        idx->Add("Index_CashSRV", "ID_CLIENT;Graf_Num;ID_Currency;ID_SERVICE;GroupOperation;");
        idx->Add("Index_ClientCashName", "ID_CLIENT;CURRENCY;Graf_Num;ID_SCHEME;");
    }
    TIndexDefs* one = DS_OneCardItog->IndexDefs();
    if (one->IndexOf("Currency_Itog") < 0) {
        one->Add("Currency_Itog", "ID_CLIENT;ID_Currency;");
        one->Add("Scheme_Currency_Itog", "ID_CLIENT;Graf_Num;ID_Scheme;ID_Currency;");
    }
    TEXLBaseAmountRep::Init();
    ExlRep->SetTemplSheet("EPFP");
}

void TEXLCardEPFP::Done() {
    FRowFlags.clear();
    // Clearing keeps the capacity; this call asks for the memory of the marks to be given back as
    // well.
    FRowFlags.shrink_to_fit();
    TEXLBaseAmountRep::Done();
}

void TEXLCardEPFP::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x3c1a));
}

void TEXLCardEPFP::Prepare() {
    LegendSymbols.Include(0);
    ExlRep->SetTemplSheet("EPFP");
    BuildCellValueHandlers();
    // The balance sets are created anew and empty, otherwise the footers would also find the
    // records of an earlier run.
    for (TClientDataSet* set : {DS_OneCardItog, DS_AllCardItog}) {
        set->Close();
        set->CreateDataSet();
        set->Open();
    }
    // CountItem raises the number before it loads a client, so the first client's rows carry 1.
    FOrdClient = 0;
    TEXLBaseAmountRep::Prepare();
}

// Resolves the band names once, so that the cell events need only an index. A band with no handler
// keeps an empty list and its cells stay as the report filled them. The assignments also drop the
// lists of an earlier call, without which a second Prepare would run each handler twice.
void TEXLCardEPFP::BuildCellValueHandlers() {
    TEXLReportBands* bands = ExlRep->Bands();
    FBandValueHandlers.assign(bands->Count(), {});
    FBandFormatHandlers.assign(bands->Count(), {});
    for (int i = 0; i < bands->Count(); ++i) {
        const std::string& name = bands->Items(i)->Name();
        if (name == kCardFooter) {
            FBandValueHandlers[i].push_back(&TEXLCardEPFP::CardFooterValues);
            FBandFormatHandlers[i].push_back(&TEXLCardEPFP::FormatMarkedRow);
        } else if (name == kClientFooter) {
            FBandValueHandlers[i] = {&TEXLCardEPFP::ClientFooterValues};
            FBandFormatHandlers[i].push_back(&TEXLCardEPFP::FormatMarkedRow);
        }
    }
}

void TEXLCardEPFP::CountItem(TDBItem* Item) {
    ++FOrdClient;
    LoadCardTransactions(Item);
    CollectCardBalances(Item);
    CollectClientBalances(Item);
}

void TEXLCardEPFP::LoadCardTransactions(TDBItem* Item) {
    TOraStoredProc* p = ospGET_CARD_TRN_EPFP;
    p->Close();
    p->UnPrepare();
    p->ParamByName("PID_CLIENT")->SetAsFloat(Item->GetID());
    p->ParamByName("PWHO")->SetAsInteger(ClientKind);
    p->ParamByName("PDATESTART")->SetAsDateTime(PeriodBegin);
    p->ParamByName("PDATEEND")->SetAsDateTime(PeriodEnd);
    p->Prepare();
    p->Open();
    CopyCardTransactions(p, Item);
}

void TEXLCardEPFP::CopyCardTransactions(TDataSet* Cursor, TDBItem* Item) {
    // FindField returns null for a column the cursor lacks, where FieldByName raises, so a cursor
    // without SCHEME still loads and leaves that text empty.
    TField* scheme = Cursor->FindField("SCHEME");
    for (Cursor->First(); !Cursor->Eof(); Cursor->Next()) {
        // Operations 11, 24 and 25 put 1 into the last field of the record, the others 0.
        const int op = Int(Cursor, "ID_OPERATION");
        TField* date = Cursor->FieldByName("DATEOF");
        // AppendRecord fills fields by position, so the list must keep the field order of DS. An
        // empty date is passed on as null, as AsDateTime would turn it into a real date at the
        // zero of the calendar.
        DS->AppendRecord({FOrdClient, ClientOf(Item), Item->Name, Int(Cursor, "ID_CARD"), Int(Cursor, "ID_CURRENCY"),
                          Int(Cursor, "ID_SCHEME"), date->IsNull() ? Variant::Null() : Variant::FromDate(date->AsDateTime()),
                          Text(Cursor, "GRAF_NUM"), Text(Cursor, "OWNER"), Text(Cursor, "POS_FULL_NAME"), op,
                          Text(Cursor, "OPERATION"), scheme != nullptr ? scheme->AsString() : std::string(),
                          Text(Cursor, "CURRENCY"), Int(Cursor, "ID_SERVICE"), Text(Cursor, "SERVICE"),
                          Num(Cursor, "AMOUNT"), Num(Cursor, "PRICE"), Num(Cursor, "BEFORE_SUMPRICE"),
                          Num(Cursor, "DISCONT"), Num(Cursor, "AFTER_SUMPRICE"),
                          op == 11 || op == 24 || op == 25 ? 1 : 0});
    }
}

void TEXLCardEPFP::CollectCardBalances(TDBItem* Item) {
    const int mark = PARAM_PACK->GetVariable("MARK").AsInteger();
    const int id = ClientOf(Item);
    DS->SetIndexName("");
    // A client without transactions gets no balance record, and so no currency in the client
    // footer. For the others the walk starts at the first row found and ends at another client's
    // row, relying on one client's rows having been appended together.
    if (!DS->Locate("ID_CLIENT", id)) return;
    // a purse met again further down (a cursor out of order) keeps its one record
    std::set<std::tuple<int, std::string, int>> seen;
    bool first = true;
    std::string card, currency;
    int schemeId = 0;
    for (; !DS->Eof() && Int(DS, "ID_CLIENT") == id; DS->Next()) {
        const std::string c = Text(DS, "GRAF_NUM"), cur = Text(DS, "CURRENCY");
        const int s = Int(DS, "ID_SCHEME");
        // A change of card, currency or scheme may start a new purse, and the set decides whether
        // it really does. Cards 5, 5, 7, 5 in one currency and scheme give three changes but two
        // records. The flag makes the first row count even if its values equal the initial ones.
        if (first || c != card || cur != currency || s != schemeId) {
            first = false;
            card = c;
            currency = cur;
            schemeId = s;
            if (seen.emplace(Int(DS, "ID_CARD"), cur, s).second) AddCardBalance(Item, mark);
        }
    }
}

// The results stay in the output parameters of the procedure, so the caller has to read them
// before the next call. The row's own scheme is not passed on: two schemes of one card and
// currency ask for the same figures, which is why CollectClientBalances must not add both.
void TEXLCardEPFP::ExecCardBalance(TDataSet* Set, double ClientID) {
    TOraStoredProc* p = ospGET_CARDBALANCE_EPFP;
    p->Close();
    p->UnPrepare();
    p->ParamByName("PSERVICE")->SetAsInteger(Int(Set, "ID_CURRENCY"));
    p->ParamByName("PID_CARD")->SetAsInteger(Int(Set, "ID_CARD"));
    p->ParamByName("PID_CLIENT")->SetAsFloat(ClientID);
    p->ParamByName("PWHO")->SetAsInteger(ClientKind);
    p->ParamByName("PDATEOFSTART")->SetAsDateTime(PeriodBegin);
    p->ParamByName("PDATEOFEND")->SetAsDateTime(PeriodEnd);
    p->ParamByName("PSCHEME")->SetAsInteger(4);
    p->Prepare();
    p->ExecProc();
}

// Mark 0 turns the sign of the outflow: a P_OUT of 250 is stored as -250, and as 250 with another
// mark. The totals in CollectClientBalances add the stored, signed value.
void TEXLCardEPFP::AddCardBalance(TDBItem* Item, int Mark) {
    ExecCardBalance(DS, Item->GetID());
    TOraStoredProc* p = ospGET_CARDBALANCE_EPFP;
    const double out = p->ParamByName("P_OUT")->AsFloat();
    DS_OneCardItog->AppendRecord({ClientOf(Item), Text(DS, "GRAF_NUM"), Int(DS, "ID_CURRENCY"), Text(DS, "CURRENCY"),
                                  Text(DS, "SCHEME"), Int(DS, "ID_SCHEME"), p->ParamByName("P_IN")->AsFloat(),
                                  Mark == 0 ? -out : out, p->ParamByName("P_SALDO")->AsFloat()});
}

// Sums the card records of one client by currency; the index brings equal currencies together, and
// a change of currency closes a total. If card A holds 100 under each of two schemes and card B
// holds 50, the total is 150, not 250.
void TEXLCardEPFP::CollectClientBalances(TDBItem* Item) {
    const int id = ClientOf(Item);
    DS_OneCardItog->SetIndexName("Currency_Itog");
    if (!DS_OneCardItog->Locate("ID_CLIENT", id)) return;
    int currency = Int(DS_OneCardItog, "ID_Currency");
    std::string name = Text(DS_OneCardItog, "Currency");
    double s1 = 0, s2 = 0, s3 = 0;
    // every scheme record of a card carries the whole purse of that currency: a card counts once
    std::set<std::string> counted;
    while (!DS_OneCardItog->Eof() && Int(DS_OneCardItog, "ID_CLIENT") == id) {
        if (counted.insert(Text(DS_OneCardItog, "Graf_Num")).second) {
            s1 += Num(DS_OneCardItog, "P1");
            s2 += Num(DS_OneCardItog, "P2");
            s3 += Num(DS_OneCardItog, "P3");
        }
        // The step comes before the test because a currency ends only when the next record is
        // another one, or there is none. By then the cursor has left the group, so the total is
        // written from the saved currency and name.
        DS_OneCardItog->Next();
        if (DS_OneCardItog->Eof() || Int(DS_OneCardItog, "ID_CLIENT") != id ||
            Int(DS_OneCardItog, "ID_Currency") != currency) {
            TOraStoredProc* p = ospGET_CLIENTBALANCE_FULL;
            p->Close();
            p->UnPrepare();
            p->ParamByName("PSERVICE")->SetAsFloat(currency);
            p->ParamByName("PID_CLIENT")->SetAsFloat(Item->GetID());
            p->ParamByName("PWHO")->SetAsInteger(ClientKind);
            p->ParamByName("PDATEOFSTART")->SetAsDateTime(PeriodBegin);
            p->ParamByName("PDATEOFEND")->SetAsDateTime(PeriodEnd);
            p->ParamByName("PONLYACCOUNT")->SetAsInteger(1);
            p->Prepare();
            p->ExecProc();
            const double account = p->ParamByName("P6")->AsFloat();
            // The last figure joins cards and account: a card balance of 150 and an account of 40
            // give 190.
            DS_AllCardItog->AppendRecord({id, currency, name, s1, s2, s3, account, s3 + account});
            s1 = s2 = s3 = 0;
            // The same card may hold a purse in the next currency too and has to count again
            // there.
            counted.clear();
            if (!DS_OneCardItog->Eof()) {
                currency = Int(DS_OneCardItog, "ID_Currency");
                name = Text(DS_OneCardItog, "Currency");
            }
        }
    }
}

void TEXLCardEPFP::MarkRow(int ORow) {
    if (ORow < 0) return;
    // Grows with room to spare, so that marking row after row does not resize each time: row 1500
    // on an empty list makes it 2524 long.
    if (static_cast<size_t>(ORow) >= FRowFlags.size()) FRowFlags.resize(static_cast<size_t>(ORow) + 1024, 0);
    FRowFlags[static_cast<size_t>(ORow)] = 1;
}

bool TEXLCardEPFP::RowMarked(int ORow) const {
    return ORow >= 0 && static_cast<size_t>(ORow) < FRowFlags.size() && FRowFlags[static_cast<size_t>(ORow)] != 0;
}

// --- the build ---------------------------------------------------------------------------------------------

void TEXLCardEPFP::ExlRepBeforeBuild(TObject* /*Sender*/) {
    SetRangeNumberFormat(Variant("K15"), Variant(), 1);
    SetRangeNumberFormat(Variant("G18;I18;K18"), Variant(), 1);
    // the litres of a row, which the card footer sums, in the places of a quantity
    SetRangeNumberFormat(Variant("F15"), Variant(), 1);
    // The count, the step of three and the first row 23 repeat the slot layout set in Init and
    // must change with it.
    SetRowsNumberFormat(kSlots, 3, 23, "G", 1, 0, "");
    SetRowsNumberFormat(kSlots, 3, 23, "I", 1, 0, "");
    SetRowsNumberFormat(kSlots, 3, 23, "K", 1, 23, "M");
    // CollectCardBalances switched the index while loading. The build needs the rows sorted by
    // client, card and currency, or the groups would break apart and print several footers.
    DS->SetIndexName("MainIndex");
}

void TEXLCardEPFP::ExlRepSetCellValue(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                      int Column, Variant& Value) {
    const int i = Band->Index();
    if (i < 0 || i >= static_cast<int>(FBandValueHandlers.size())) return;
    for (TValueHandler h : FBandValueHandlers[i]) (this->*h)(Band, TemplateRow, ReportRow, Column, Value);
}

// The current row of DS names the client, card and currency of the footer. The cell is checked
// first, so other cells cost no search; when no record is found, the value stays as it came.
void TEXLCardEPFP::CardFooterValues(TEXLReportBand* /*Band*/, int TRow, int /*ORow*/, int Col, Variant& Value) {
    int j = -1;
    for (int k = 0; k < 3; ++k)
        if (CardFooterCells[k].Col == Col && CardFooterCells[k].Row == TRow) j = k;
    if (j < 0) return;
    DS_OneCardItog->SetIndexName("Scheme_Currency_Itog");
    // the client is part of the key: a card number may occur under two clients
    if (DS_OneCardItog->Locate("ID_CLIENT;Graf_Num;ID_Scheme;ID_Currency",
                               VarArrayOf({Int(DS, "ID_CLIENT"), Text(DS, "GRAF_NUM"), 1, Int(DS, "ID_CURRENCY")})))
        Value = Variant(Num(DS_OneCardItog, j == 0 ? "P1" : j == 1 ? "P2" : "P3"));
}

// Runs for each cell of the footer and walks the client's currencies, counting them in n, until
// one owns the cell. The sixteenth slot also takes all further currencies: with 17, the records 15
// and 16 both land in rows 67 and 68, their names joined by " | " and their figures added to what
// the cell holds.
void TEXLCardEPFP::ClientFooterValues(TEXLReportBand* /*Band*/, int TRow, int ORow, int Col, Variant& Value) {
    const int client = Int(DS, "ID_CLIENT");
    int n = 0;
    if (DS_AllCardItog->Locate("ID_CLIENT", client)) {
        for (; !DS_AllCardItog->Eof() && Int(DS_AllCardItog, "ID_CLIENT") == client; DS_AllCardItog->Next(), ++n) {
            const TSlot& slot = ClientFooterSlots[static_cast<size_t>(std::min(n, kSlots - 1))];
            const bool more = n >= kSlots - 1;
            if (slot.Name.Col == Col && slot.Name.Row == TRow) {
                const std::string name = Text(DS_AllCardItog, "Currency");
                Value = more ? Variant(VarToStr(Value) + name + " | ") : Variant(name);
                continue;
            }
            for (int j = 0; j < 5; ++j) {
                if (slot.Values[j].Col != Col || slot.Values[j].Row != TRow) continue;
                const double v = Num(DS_AllCardItog, ("P" + IntToStr(j + 1)).c_str());
                const double before = VarToStr(Value).empty() ? 0.0 : Value.AsDouble();
                Value = Variant(more ? before + v : v);
                break;
            }
        }
    }
    // Blanks the slots after the last currency: two currencies leave rows 28 to 69 empty, and from
    // sixteen on the start is past 69 and nothing is blanked. Column A alone sets the mark, once
    // per row, and must get its value before FormatMarkedRow formats it.
    if (TRow >= 22 + 3 * n && TRow <= kSlotsLastRow) {
        Value = Variant("");
        if (Col == 1) MarkRow(ORow);
    }
}

void TEXLCardEPFP::FormatCells(TWorksheet* Sheet, const std::string& Cells, uint8_t Kind) {
    // the result sheet alone: the template's cells at these addresses belong to other rows
    const std::string mask = Kind == 3 ? GetCostMask() : GetAmountMask();
    try {
        Sheet->Range(Cells).SetNumberFormat(mask);
    } catch (const std::exception&) {
        // a format the sheet refuses leaves the cells as they are
    }
}

void TEXLCardEPFP::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow, int ReportRow,
                                    int Column, TWorksheet* Sheet, const Variant& Value) {
    // Column O is the row's marker: "1" selects the cost mask, anything else the amount mask. One
    // visit to it formats all money cells of that row, a single cell in a detail row and five in a
    // footer.
    if (Column == ColumnToNumber("O")) {
        const uint8_t kind = VarToStr(Value) == "1" ? 3 : 1;
        const std::string r = IntToStr(ReportRow);
        if (Band->BandType() == xlrbtMasterData) {
            FormatCells(Sheet, "K" + r, kind);
        } else if (Band->Name() == kCardFooter || Band->Name() == kClientFooter) {
            FormatCells(Sheet, "G" + r, kind);
            FormatCells(Sheet, "I" + r, kind);
            FormatCells(Sheet, "K" + r + ":M" + r, kind);
        }
    }
    const int i = Band->Index();
    if (i < 0 || i >= static_cast<int>(FBandFormatHandlers.size())) return;
    for (TFormatHandler h : FBandFormatHandlers[i]) (this->*h)(Band, TemplateRow, ReportRow, Column, Sheet, Value);
}

void TEXLCardEPFP::FormatMarkedRow(TEXLReportBand* /*Band*/, int /*TRow*/, int ORow, int Col, TWorksheet* Sheet,
                                   const Variant& /*Value*/) {
    // Acts on column A alone, so the row is set once and not again for each of its cells.
    if (Col == 1 && RowMarked(ORow)) Sheet->Range("A" + IntToStr(ORow)).EntireRow().SetRowHeight(0);
}
