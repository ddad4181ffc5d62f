/*
 * Reports the operations on clients' cards and, on request, a table of totals per service.
 * FillData writes each operation to DS and adds it to DS_2, which holds one row per service,
 * price, compared price and VAT rate. Before the build, ExlRepBeforeBuild fits the template to the
 * options, and BuildServicesRows adds headings and totals to DS_2 by way of DS_SRV_BANDS. After
 * the build, ExlRepAfterBuild writes DS_2 into the range that LayOutServicesTable has chosen. DS_2
 * changes meaning on the way: SUM_NDS holds gross sums while filling and VAT amounts afterwards.
 */
#include "reports/uEXLCardClientsOperations.h"

#include "excel/ExcelConst.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TdmEXLCardClientsOperations, TEXLBaseAmountRep,
                    TClassBuilder<TdmEXLCardClientsOperations>(m)
                        .Method("DataModuleCreate", &TdmEXLCardClientsOperations::DataModuleCreate)
                        .Method("ExlRepBeforeBuild", &TdmEXLCardClientsOperations::ExlRepBeforeBuild)
                        .Method("ExlRepFormatCell", &TdmEXLCardClientsOperations::ExlRepFormatCell)
                        .Method("ExlRepAfterBuild", &TdmEXLCardClientsOperations::ExlRepAfterBuild);)

namespace {

constexpr int kServicesLineRow = 28;

// The general text of a number; empty for null.
std::string NumberText(const Variant& Value) {
    return Value.IsEmptyOrNull() ? std::string() : FloatToStr(Value.AsDouble());
}

// The reverse of NumberText: an empty text becomes null and not 0, so cells without a figure stay
// blank.
Variant NumberOrNull(const std::string& Text) { return Text.empty() ? Variant::Null() : Variant(StrToFloat(Text)); }

double Num(TField* F) { return F->AsFloat(); }

// A null field reads as 0 through AsFloat, so the first addition to an empty field simply stores
// the value.
void AddTo(TField* F, double Value) { F->SetAsFloat(F->AsFloat() + Value); }

}  // namespace

// Takes the VAT contained in a sum that already includes it; Rate is in percent. A gross of 120 at
// 20 gives 120 * 20 / 120 = 20, and a rate of 0 gives 0.
long double VatFromGross(long double Sum, long double Rate) { return Sum * Rate / (Rate + 100); }

void TdmEXLCardClientsOperations::Loaded() {
    TEXLBaseAmountRep::Loaded();
    ospGET_CARD_CLIENT_OPERATIONS = ResourceComponent<TOraStoredProc>("ospGET_CARD_CLIENT_OPERATIONS");
    ospClientBalance = ResourceComponent<TOraStoredProc>("ospClientBalance");
    ospGetMainMes = ResourceComponent<TOraStoredProc>("ospGetMainMes");
    DS_2 = ResourceComponent<TClientDataSet>("DS_2");
    DS_SRV_BANDS = ResourceComponent<TClientDataSet>("DS_SRV_BANDS");
    ExlRep = ResourceComponent<TEXLReport>("ExlRep");
}

void TdmEXLCardClientsOperations::DataModuleCreate(TObject* Sender) {
    TEXLBaseAmountRep::DataModuleCreate(Sender);
    AutoFitEnabled = true;
    AutoFitColumn = "D";
}

void TdmEXLCardClientsOperations::Init() {
    // Both memory tables must exist before FillData and BuildServicesRows append to them.
    DS_2->CreateDataSet();
    DS_SRV_BANDS->CreateDataSet();
    EXLReport = ExlRep;
    ExlRep->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    TEXLBaseAmountRep::Init();
}

void TdmEXLCardClientsOperations::BeforeFillDictionary() {
    // The discount version has a template sheet of its own, with one column more, so FShowDiscount
    // must be settled before this runs. The cell addresses in the methods below differ between the
    // two sheets for the same reason.
    ExlRep->SetTemplSheet(FShowDiscount ? "CardClientsOperations2" : "CardClientsOperations");
    TEXLBaseAmountRep::BeforeFillDictionary();
}

void TdmEXLCardClientsOperations::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups::FromValue(0x3E1A));
}

TCustomOraQuery* TdmEXLCardClientsOperations::GetWorkQuery() { return ospGET_CARD_CLIENT_OPERATIONS; }

void TdmEXLCardClientsOperations::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    q->ParamByName("P_USE_HOLDER_HISTORY")->SetAsInteger(FUseHolderHistory ? 1 : 0);
    q->ParamByName("P_ONLINE_TRN_TYPE")->SetAsInteger(FOnlineTrnType);
}

std::string TdmEXLCardClientsOperations::GetMainMes() {
    ospGetMainMes->ExecProc();
    return ospGetMainMes->ParamByName("RESULT")->AsString();
}

// Column of the amount in the finished sheet. The discount adds one column to its left and a
// missing address takes one away: M with both, L with just one of them, K with neither. It must
// stay in step with TakeOutAddressColumn, which does the shifting.
std::string TdmEXLCardClientsOperations::AmountColumn() const {
    if (FShowDiscount) return FShowAddress ? "M" : "L";
    return FShowAddress ? "L" : "K";
}

double TdmEXLCardClientsOperations::ClientRest(TDBItem* Item) {
    TOraStoredProc* p = ospClientBalance;
    p->ParamByName("P_CLIENT_ID")->SetAsFloat(Item->GetID());
    p->ParamByName("P_WHO")->SetAsFloat(ClientKind);
    p->ParamByName("P_BEGIN_DATE")->SetAsDateTime(PeriodBegin);
    p->ParamByName("P_END_DATE")->SetAsDateTime(PeriodEnd);
    p->ParamByName("P_SERVICE_ID")->SetAsInteger(1);
    p->ParamByName("P_BALANCE_TYPE")->SetAsInteger(1);
    p->ParamByName("P_ONLY_ACCOUNT")->SetAsInteger(0);
    p->ParamByName("P_IS_PROCESSING")->SetAsInteger(0);
    p->ExecProc();
    // The procedure gets the whole period, but just the balance at its beginning is used.
    return p->ParamByName("P_AMOUNT_ON_BEGIN")->AsFloat();
}

void TdmEXLCardClientsOperations::AddToServicesTotal(TCustomOraQuery* Q, const Variant& SecondSum) {
    TField* priceField = Q->FieldByName("PRICE");
    // Without the discount the compared price is the price itself, so this part of the key then
    // separates nothing further.
    TField* comparedField = FShowDiscount ? Q->FieldByName("PRICE_ON_POS") : priceField;
    // both sides of the key are the text of the column as it is, empty for a null price, so
    // operations without a compared price share their row
    const std::string priceText = NumberText(priceField->Value());
    const std::string comparedText = NumberText(comparedField->Value());
    const double s3 = Num(Q->FieldByName("AFTER_SUMPRICE_3"));
    const double s4 = Num(Q->FieldByName("AFTER_SUMPRICE_4"));
    // With the discount both sums share one column: a null third sum and a fourth of 120 give 0 +
    // 120 = 120. Without it the fourth sum arrives separately as SecondSum.
    const double firstSum = FShowDiscount ? s3 + s4 : s3;
    const double secondSum = SecondSum.IsEmptyOrNull() ? 0.0 : SecondSum.AsDouble();
    // The base for the VAT is one of the two sums: the third unless it is null, otherwise the
    // fourth.
    const double gross = Q->FieldByName("AFTER_SUMPRICE_3")->IsNull() ? s4 : s3;
    // the rate belongs to the key as well: a row holds operations of one VAT rate
    const Variant rate = Q->FieldByName("NDS")->Value();
    const std::string rateText = NumberText(rate);
    const int service = Q->FieldByName("ID_SERVICE")->AsInteger();
    bool found = false;
    // A plain scan for the row with the same service, both price texts and rate. The break leaves
    // the cursor on the match, and the Edit below relies on that.
    for (DS_2->First(); !DS_2->Eof(); DS_2->Next())
        if (DS_2->FieldByName("ID_SERVICE")->AsInteger() == service && DS_2->FieldByName("PRICE_STR")->AsString() == priceText &&
            DS_2->FieldByName("PRICE_ON_POS_STR")->AsString() == comparedText &&
            NumberText(DS_2->FieldByName("NDS")->Value()) == rateText) {
            found = true;
            break;
        }
    if (found) {
        DS_2->Edit();
        AddTo(DS_2->FieldByName("AMOUNT"), Num(Q->FieldByName("AMOUNT")));
        AddTo(DS_2->FieldByName("AFTER_SUMPRICE_3"), firstSum);
        AddTo(DS_2->FieldByName("AFTER_SUMPRICE_4"), secondSum);
        AddTo(DS_2->FieldByName("DISCOUNT"), Num(Q->FieldByName("DISCOUNT")));
        AddTo(DS_2->FieldByName("COST_ON_POS"), Num(Q->FieldByName("COST_ON_POS")));
        AddTo(DS_2->FieldByName("SUM_NDS"), gross);
        DS_2->Post();
        return;
    }
    // An operation without a service name opens no row of its own.
    if (Q->FieldByName("SERVICE")->IsNull()) return;
    DS_2->Append();
    DS_2->FieldByName("ID_SERVICE")->SetAsInteger(service);
    DS_2->FieldByName("PRICE")->SetValue(priceField->Value());
    DS_2->FieldByName("PRICE_STR")->SetAsString(priceText);
    DS_2->FieldByName("PRICE_ON_POS")->SetValue(comparedField->Value());
    DS_2->FieldByName("PRICE_ON_POS_STR")->SetAsString(comparedText);
    DS_2->FieldByName("COST_ON_POS")->SetAsFloat(Num(Q->FieldByName("COST_ON_POS")));
    DS_2->FieldByName("SERVICE")->SetAsString(Q->FieldByName("SERVICE")->AsString());
    DS_2->FieldByName("AMOUNT")->SetAsFloat(Num(Q->FieldByName("AMOUNT")));
    DS_2->FieldByName("AFTER_SUMPRICE_3")->SetAsFloat(firstSum);
    DS_2->FieldByName("AFTER_SUMPRICE_4")->SetAsFloat(secondSum);
    // Level 1 marks a detail row; BuildServicesRows adds headings as level 0 and totals as level
    // 2.
    DS_2->FieldByName("BAND_LEVEL")->SetAsInteger(1);
    DS_2->FieldByName("NDS")->SetValue(rate);
    DS_2->FieldByName("DISCOUNT")->SetAsFloat(Num(Q->FieldByName("DISCOUNT")));
    // Still the gross sum here. BuildServicesRows replaces it with the VAT part when all
    // operations have been added.
    DS_2->FieldByName("SUM_NDS")->SetAsFloat(gross);
    DS_2->Post();
}

void TdmEXLCardClientsOperations::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    double rest = 0;
    // Key[5] is read just when the contract is wanted; otherwise the column gets an empty text.
    const std::string contract =
        FIsClientContract ? TranslateAplText(rrstrContract) + ": " + VarToStr(Item->Key[5]) : std::string();
    for (; !q->Eof(); q->Next()) {
        // The client is missing from DS until its first row is appended, so the balance procedure
        // runs for the first operation and the later rows repeat the stored value. A client
        // without operations costs no call.
        if (!DS->Locate("ID", Variant(static_cast<int>(Item->GetID())))) rest = ClientRest(Item);
        TField* s3 = q->FieldByName("AFTER_SUMPRICE_3");
        TField* s4 = q->FieldByName("AFTER_SUMPRICE_4");
        std::string pos, address;
        // A row with neither sum shows no point of sale, so its name or number and its address
        // stay empty.
        if (!s3->IsNull() || !s4->IsNull()) {
            pos = q->FieldByName(FShowAddress ? "POS_NAME" : "ID_POS")->AsString();
            address = q->FieldByName("POS_ADDRESS")->AsString();
        }
        // With s3 null and s4 = 50, the discount layout shows 50 as the first sum; the plain
        // layout leaves the first sum null and shows 50 as the second.
        const Variant firstSum = !s3->IsNull() ? s3->Value() : (FShowDiscount ? s4->Value() : Variant::Null());
        const Variant secondSum = FShowDiscount ? q->FieldByName("RETURNED_TO_POS")->Value() : s4->Value();
        // The values are matched to the fields of DS by position, so a new field has to be
        // inserted at the same place in both. Nullable figures are passed with Value() to keep
        // null apart from 0.
        DS->AppendRecord({Item->GetID(), Item->Name, contract, rest, q->FieldByName("GRAF_NUM")->AsString(),
                          q->FieldByName("CARD_HOLDER")->AsString(), q->FieldByName("ID_OPERATION")->AsInteger(),
                          q->FieldByName("OPERATION")->AsString(), q->FieldByName("DATEOF")->Value(),
                          q->FieldByName("AFTER_SUMPRICE_1")->Value(), q->FieldByName("AFTER_SUMPRICE_2")->Value(), pos,
                          q->FieldByName("ID_SERVICE")->AsInteger(), q->FieldByName("SERVICE")->AsString(),
                          q->FieldByName("AMOUNT")->Value(), q->FieldByName("PRICE")->Value(), firstSum, secondSum,
                          q->FieldByName("DISCOUNT")->Value(), q->FieldByName("PRICE_ON_POS")->Value(),
                          q->FieldByName("COST_ON_POS")->Value(), q->FieldByName("NDS")->Value(), address,
                          q->FieldByName("SEL")->AsInteger()});
        // every operation of a row adds the same second sum its report row shows
        AddToServicesTotal(q, secondSum);
    }
}

// The addresses are those of the template with the address column still in place; for instance,
// the amounts are formatted in M or L, as AmountColumn gives them with the address. It therefore
// has to run before TakeOutAddressColumn.
void TdmEXLCardClientsOperations::FormatFixedCells() {
    struct TFormat {
        const char* Cells;
        uint8_t Kind;
        int When;  // 0 always, 1 with the discount, 2 without
    };
    static const TFormat formats[] = {
        {"F16;F18;F20;F22;F24;G16;G18;G20;G22;G24", 3, 0},
        {"E28;F28", 2, 0},
        {"G28:I28", 1, 0},
        {"J28:L28", 3, 0},
        {"K16:L16", 2, 1},
        {"M18;M20;M22;M24", 1, 1},
        {"N16;N18;N20;N22;N24", 3, 1},
        {"O16;O18;O20;O22;O24", 3, 1},
        {"P16;P18;P20;P22;P24", 3, 1},
        {"Q16;Q18;Q20;Q22;Q24", 3, 1},
        {"L18;L20;L22;L24", 1, 2},
        {"M16;M18;M20;M22;M24", 3, 2},
        {"N16;N18;N20;N22;N24", 3, 2},
        {"K16", 2, 2},
    };
    // For When = 2 the comparison (f.When == 1) is false, so the entry applies exactly when
    // FShowDiscount is false as well.
    for (const TFormat& f : formats)
        if (f.When == 0 || (f.When == 1) == FShowDiscount) SetRangeNumberFormat(Variant(f.Cells), Variant(), f.Kind);
}

// Removes the address by shifting the cells to its right one column left, then repairs what the
// shift disturbs: a formula, the borders and the merged headings. The caption "POS" changes too,
// since the column now shows the number of the point of sale and not its name.
void TdmEXLCardClientsOperations::TakeOutAddressColumn() {
    TWorksheet* templ = ExlRep->TemplateSheet();
    TWorksheet* result = ExlRep->ResultSheet();
    result->Range("H1").SetColumnWidth(13.57);
    AddFieldToDict("POS", TranslateAplText(rrstrPOSNum));
    // I10 is the target of J10 in the copy below, so its formula is saved first and put back
    // afterwards. The R1C1 form is read and written alike, so relative references keep their
    // meaning.
    const std::string held = templ->Range("I10").FormulaR1C1();
    const char* from = FShowDiscount ? "J7:R24" : "J7:O24";
    const char* to = FShowDiscount ? "I7:Q24" : "I7:N24";
    const std::string last = FShowDiscount ? "Q" : "N";
    templ->Range(from).Copy(templ->Range(to));
    templ->Range("I10").SetFormulaR1C1(Variant(held));
    // The copy leaves its last source column where it was and puts a twin beside it: R and Q with
    // the discount, O and N without. Deleting the twin's column removes the surplus.
    DeleteColumn(last);
    result->Range(last + "7:" + last + "24").Borders().SetLineStyle(xlLineStyleNone);
    templ->Range(last + "7:" + last + "24").Borders().SetLineStyle(xlLineStyleNone);
    // The column is now outside the table, so its own borders go and its left edge is drawn as the
    // right border of the table.
    templ->Range(last + "7:" + last + "22").Borders(xlEdgeLeft).SetLineStyle(xlContinuous);
    const std::vector<const char*> merges = FShowDiscount ? std::vector<const char*>{"I7:M7", "N7:N8", "O7:O8", "P7:P8"}
                                                          : std::vector<const char*>{"I7:L7", "M7:M8"};
    // The headings are merged again at their new, shifted places; false joins each range into one
    // cell and not row by row.
    for (const char* m : merges) templ->Range(m).Merge(false);
}

void TdmEXLCardClientsOperations::AppendServiceBandRow(int ID_SERVICE, int BAND_LEVEL, const std::string& SERVICE,
                                                       const std::string& AMOUNT, const std::string& PRICE,
                                                       const std::string& PRICE_ON_POS,
                                                       const std::string& AFTER_SUMPRICE_3,
                                                       const std::string& AFTER_SUMPRICE_4, const std::string& SUM_NDS,
                                                       const std::string& DISCOUNT, const std::string& COST_ON_POS) {
    // The order follows the fields of DS_SRV_BANDS and differs from the parameter list: the prices
    // come before the amount, and the VAT goes last.
    DS_SRV_BANDS->AppendRecord({ID_SERVICE, SERVICE, NumberOrNull(PRICE), NumberOrNull(PRICE_ON_POS), NumberOrNull(AMOUNT),
                                NumberOrNull(AFTER_SUMPRICE_3), NumberOrNull(AFTER_SUMPRICE_4), BAND_LEVEL,
                                NumberOrNull(DISCOUNT), NumberOrNull(COST_ON_POS), NumberOrNull(SUM_NDS)});
}

// Turns the sums in DS_2 into printable rows. Amounts 10 and 20 for service 1 and 5 for service 2
// give heading 1, total 30, heading 2, total 5 and a period total of 35. It may run once per
// filling: a second pass would take VAT from VAT and count the totals as details.
void TdmEXLCardClientsOperations::BuildServicesRows() {
    // amount, the two sums, VAT part, discount, POS cost
    struct TSums {
        double Amount = 0, Sum3 = 0, Sum4 = 0, Vat = 0, Discount = 0, Cost = 0;
        void Add(const TSums& o) {
            Amount += o.Amount, Sum3 += o.Sum3, Sum4 += o.Sum4, Vat += o.Vat, Discount += o.Discount, Cost += o.Cost;
        }
    };
    const std::string total = TranslateAplText(rrstrTotal) + ":";
    const std::string totalForPeriod = TranslateAplText(rrstrTotalForPeriod) + ":";
    // The prices stay empty in a total, since its rows may have different ones.
    auto appendTotal = [&](int Service, const std::string& Caption, const TSums& S) {
        AppendServiceBandRow(Service, 2, Caption, FloatToStr(S.Amount), "", "", FloatToStr(S.Sum3), FloatToStr(S.Sum4),
                             FloatToStr(S.Vat), FloatToStr(S.Discount), FloatToStr(S.Cost));
    };
    auto heading = [&](int Service, const std::string& Name) {
        AppendServiceBandRow(Service, 0, Name, "", "", "", "", "", "", "", "");
    };
    TSums service, period;
    int current = 0;
    bool first = true;
    // A change of ID closes a group, so the rows of one service must follow one another; scattered
    // rows would give a service several headings and partial totals. New rows go to DS_SRV_BANDS
    // and not to DS_2, because this loop could otherwise run into them.
    for (DS_2->First(); !DS_2->Eof(); DS_2->Next()) {
        const int id = DS_2->FieldByName("ID_SERVICE")->AsInteger();
        const double vat = static_cast<double>(
            VatFromGross(DS_2->FieldByName("SUM_NDS")->AsFloat(), DS_2->FieldByName("NDS")->AsFloat()));
        // The values fill TSums by position: amount, both sums, VAT, discount, cost.
        const TSums row{DS_2->FieldByName("AMOUNT")->AsFloat(), DS_2->FieldByName("AFTER_SUMPRICE_3")->AsFloat(),
                        DS_2->FieldByName("AFTER_SUMPRICE_4")->AsFloat(), vat, DS_2->FieldByName("DISCOUNT")->AsFloat(),
                        DS_2->FieldByName("COST_ON_POS")->AsFloat()};
        if (first) {
            current = id;
            heading(current, DS_2->FieldByName("SERVICE")->AsString());
            first = false;
        } else if (id != current) {
            // The total must go out before current and service are reset, as it uses both for the
            // service just finished.
            appendTotal(current, total, service);
            current = id;
            heading(current, DS_2->FieldByName("SERVICE")->AsString());
            service = TSums{};
        }
        service.Add(row);
        period.Add(row);
        DS_2->Edit();
        // The heading already carries the name, so the detail row drops it; this must come after
        // heading() has read it.
        DS_2->FieldByName("SERVICE")->SetAsString("");
        DS_2->FieldByName("SUM_NDS")->SetAsFloat(vat);
        DS_2->Post();
    }
    // without any service row the table still closes with its period total, of zeros
    if (!first) appendTotal(current, total, service);
    appendTotal(current, totalForPeriod, period);
    for (DS_SRV_BANDS->First(); !DS_SRV_BANDS->Eof(); DS_SRV_BANDS->Next()) {
        DS_2->Append();
        // Fields are copied by name, as the two tables need not share an order. NDS is not among
        // them, so headings and totals carry no rate.
        for (const char* f : {"ID_SERVICE", "SERVICE", "AMOUNT", "PRICE", "PRICE_ON_POS", "AFTER_SUMPRICE_3",
                              "AFTER_SUMPRICE_4", "BAND_LEVEL", "SUM_NDS", "DISCOUNT", "COST_ON_POS"})
            DS_2->FieldByName(f)->SetValue(DS_SRV_BANDS->FieldByName(f)->Value());
        DS_2->Post();
    }
}

// Narrows the services table to the columns the options ask for and records its extent in
// FServicesTotalRange, which ExlRepAfterBuild needs. The full width D:L serves VAT with discount;
// the others end at I, K or H. Each narrower case shortens the title merge, empties the unused
// cells on both sheets and draws the closing border at the left of the first unused column.
void TdmEXLCardClientsOperations::LayOutServicesTable() {
    TWorksheet* templ = ExlRep->TemplateSheet();
    TWorksheet* result = ExlRep->ResultSheet();
    auto emptyFormulas = [&](const char* Range) {
        templ->Range(Range).SetFormula(Variant(""));
        result->Range(Range).SetFormula(Variant(""));
    };
    auto removeBorders = [&](const char* Range) {
        result->Range(Range).Borders().SetLineStyle(xlLineStyleNone);
        templ->Range(Range).Borders().SetLineStyle(xlLineStyleNone);
    };
    auto leftBorder = [&](const char* Range) { templ->Range(Range).Borders(xlEdgeLeft).SetLineStyle(xlContinuous); };
    if (FShowNDS && FShowDiscount) {
        FServicesTotalRange = "D28:L28";
    } else if (FShowNDS) {
        FServicesTotalRange = "D28:I28";
        templ->Range("D26:L26").UnMerge();
        templ->Range("D26:I26").Merge(false);
        templ->Range("F27:I28").Copy(templ->Range("E27:H28"));
        // Must follow the copy above, which still reads the old column I, and precede the emptying
        // of J:L, which wipes the source.
        templ->Range("L27:L28").Copy(templ->Range("I27:I28"));
        emptyFormulas("J26:L28");
        removeBorders("J26:L28");
        leftBorder("J26:J28");
    } else if (FShowDiscount) {
        FServicesTotalRange = "D28:K28";
        templ->Range("D26:L26").UnMerge();
        templ->Range("D26:K26").Merge(false);
        emptyFormulas("L26:L28");
        removeBorders("L26:L28");
        leftBorder("L26:L28");
        // Detaches the field from DS_2. BuildServicesRows reads NDS by name, so it has to be
        // finished by now.
        if (TField* nds = DS_2->FindField("NDS")) nds->SetDataSet(nullptr);
    } else {
        FServicesTotalRange = "D28:H28";
        templ->Range("D26:L26").UnMerge();
        templ->Range("F27:I28").Copy(templ->Range("E27:H28"));
        templ->Range("D26:H26").Merge(false);
        emptyFormulas("I26:L28");
        removeBorders("I26:L28");
        leftBorder("I26:I28");
    }
}

void TdmEXLCardClientsOperations::ExlRepBeforeBuild(TObject* /*Sender*/) {
    FormatFixedCells();
    SetSummaryDataInfo(TranslateAplText(rrstrNote), 1);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_Client), 2);
    SetSummaryDataInfo(TranslateAplText(rrstr_smb_SignsOfValues4) + " " + GetMainMes(), 3);
    if (FShowAddress)
        AddFieldToDict("POS", TranslateAplText(rrstrPOSName));
    else
        TakeOutAddressColumn();
    // With the holder history the group stays and just the text in E12 goes, on both sheets;
    // without it the whole group is removed.
    if (FUseHolderHistory) {
        ExlRep->TemplateSheet()->Range("E12").SetFormula(Variant(""));
        ExlRep->ResultSheet()->Range("E12").SetFormula(Variant(""));
    } else {
        DeleteGroup("GroupHeader3");
    }
    if (!FIsServicesTotal) {
        // Each deletion moves the rows below up, so deleting row 26 three times removes rows 26 to
        // 28, the services table.
        for (int i = 0; i < 3; ++i) DeleteRow(26);
        return;
    }
    // The rows come first because the layout step may detach the NDS field they are computed from.
    BuildServicesRows();
    LayOutServicesTable();
}

void TdmEXLCardClientsOperations::ExlRepFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int /*TemplateRow*/,
                                                   int ReportRow, int Column, TWorksheet* /*Sheet*/, const Variant& Value) {
    if (Band->BandType() != xlrbtMasterData || Column != ColumnToNumber(MarkerColumn())) return;
    // Operations of service "1" get kind 3 and the others kind 1, in the amount cell of the same
    // row.
    SetRangeNumberFormat(Variant(AmountColumn() + IntToStr(ReportRow)), Variant(), Value == Variant("1") ? 3 : 1);
}

void TdmEXLCardClientsOperations::ExlRepAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                   int /*LastColumn*/) {
    const std::string marker = MarkerColumn();
    // The marker column is a working aid for ExlRepFormatCell, so it is cleared even when there is
    // no services table.
    Sheet->Range(marker + ":" + marker).Clear();
    if (!FIsServicesTotal) return;
    TEXLReportBand* summary = FindBand("Summary");
    const int first = GetRowInReport(kServicesLineRow, summary, 0);
    const int last = GetRowInReport(kServicesLineRow, summary, 0);
    const std::string range = EXLReportGetRangeFirst(FServicesTotalRange);
    const std::string lastCell = EXLReportGetRangeLast(FServicesTotalRange);
    // Keeps the column letters and drops the row number, so "D28" becomes "D".
    auto letters = [](const std::string& Cell) {
        std::string s;
        for (char c : Cell)
            if (c >= 'A' && c <= 'Z') s += c;
        return s;
    };
    DS_2->First();
    // Moves the template range to its row in the report: with D28:L28 and template row 28 placed
    // in row 60, the target is D60:L60.
    OutTotals(DS_2, letters(range) + IntToStr(first) + ":" + letters(lastCell) + IntToStr(last), false);
}
