/*
 * Builds the acts of selling for clients: a body shared by three acts, which branches on Act(),
 * and the class of act 1. The derived class binds its components in Loaded and hands them to the
 * shared body through FWorkProc, FServices, FReport and the other common pointers. For each client
 * SetParams runs the client and balance procedures, and FillData then writes the detail rows to DS
 * and adds them up by service in FServices. During the build the handlers fill the dictionary,
 * adapt the template, show each client's service totals and place page breaks.
 */
#include "reports/uCertificateActOfSelling.h"

#include "ComUnits/uComFunctions.h"
#include "FormReposit/EXLBaseReport.h"
#include "excel/ExcelConst.h"
#include "libs/ResourcePack.h"
#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

#include <cmath>

VCL_IMPLEMENT_CLASS(TCertificateActOfSellingRep, TEXLBaseAmountRep,
                    TClassBuilder<TCertificateActOfSellingRep>(m)
                        .Method("DataModuleDestroy", &TCertificateActOfSellingRep::DataModuleDestroy)
                        .Method("exlrptMainBeforeBuild", &TCertificateActOfSellingRep::exlrptMainBeforeBuild)
                        .Method("exlrptMainFormatCell", &TCertificateActOfSellingRep::exlrptMainFormatCell)
                        .Method("exlrptMainAfterBuild", &TCertificateActOfSellingRep::exlrptMainAfterBuild);)
VCL_IMPLEMENT_CLASS(TdmCertificateActOfSelling, TCertificateActOfSellingRep,
                    TClassBuilder<TdmCertificateActOfSelling>(m)
                        .Method("exlrptMainSetCellValue", &TdmCertificateActOfSelling::exlrptMainSetCellValue);)

namespace {

// The report language that gets the English column captions.
constexpr int kEnglish = 9;

// The procedures of the acts do not all declare the same parameters, so a missing one is passed
// over instead of raising.
void SetIfDeclared(TCustomOraQuery* Q, const char* Name, double Value) {
    if (TParam* p = Q->FindParam(Name)) p->SetAsFloat(Value);
}

// Sets a field the act's DS declares; the three acts share the row code but not every field.
void Put(TDataSet* DS, const char* Name, const Variant& Value) {
    if (TField* f = DS->FindField(Name)) f->SetValue(Value);
}

// A single space counts as blank too; longer runs of spaces do not.
bool IsBlank(const std::string& Text) { return Text.empty() || Text == " "; }

}  // namespace

// --- shared body ------------------------------------------------------------------------------------

double TCertificateActOfSellingRep::RoundMoney(double Value, bool Round) {
    // Without rounding the value passes through unchanged, fractions of a kopeck included.
    if (!Round) return Value;
    // to the kopeck first: 1760.0000000000002 is 1760, not 1761
    const double kopecks = std::round(Value * 100.0) / 100.0;
    return RoundAwayFromZero(kopecks);
}

void TCertificateActOfSellingRep::IntToStrZeroPad(uint32_t Value, uint32_t Width, std::string& Text) {
    // The width is a minimum, so zero makes no sense and is refused before Text is touched.
    if (Width < 1) throw Exception("IntToStrZeroPad: Width must be at least 1");
    Text.clear();
    uint32_t written = 0;
    do {
        // Digits are taken from the right and put in front. With width 2, 7 becomes "7" and then
        // "07", 123 stays "123" uncut, and 0 gives "00", because the loop runs until both the
        // value and the width are used up.
        Text.insert(Text.begin(), static_cast<char>('0' + Value % 10));
        Value /= 10;
        ++written;
    } while (Value != 0 || written < Width);
}

void TCertificateActOfSellingRep::InitAct() {
    // FReport and FServices have to be set by the derived class before this point.
    EXLReport = FReport;
    FReport->SetDataSet(DS);
    SetTemplateName("AmountReport_KV.xls");
    // The service totals are created anew, so a repeated run does not add to the sums of the one
    // before.
    FServices->Close();
    FServices->CreateDataSet();
    // the block of the client being written shows that client's services only
    FServices->OnFilterRecord = [this](TDataSet* DataSet, bool& Accept) {
        Accept = DataSet->FieldByName("client_id")->AsFloat() == FFilterClient;
    };
    TEXLBaseAmountRep::Init();
}

// Read afresh at each call; exlrptMainBeforeBuild keeps the answer in FShowNds for the handlers
// that run per cell.
int TCertificateActOfSellingRep::ShowNds() { return PARAM_PACK->GetVariable("SHOW_NDS").AsInteger(); }

void TCertificateActOfSellingRep::AddDictionaryFields() {
    TEXLBaseAmountRep::AddDictionaryFields();
    SetLabelGroups(KeptGroups + TLabelGroups{lgCommon, lgCard, lgService, lgReportTotals, lgTotals, lgPricing,
                                             lgBalance, lgAccounting, lgSignatures});
}

TCustomOraQuery* TCertificateActOfSellingRep::GetWorkQuery() { return FWorkProc; }

void TCertificateActOfSellingRep::CreateTotalOrderList(const std::string& Range) {
    // Assigning a new list frees the one of an earlier preparation. Its event leads to
    // TotalOrderFilter, which limits the services to one client before the block is written.
    FTotalOrderList = std::make_unique<TEXLTotalOrderList>(this);
    FTotalOrderList->OutTotalEvent = [this](TEXLTotalOrderList* Sender, const std::string& TemplRange, int& Count,
                                            const std::string& BlockRange) {
        TotalOrderFilter(Sender, TemplRange, Count, BlockRange);
    };
    FTotalOrderList->AddTemplate(Range, FServices);
    FTotalOrderList->SetActive(true);
}

void TCertificateActOfSellingRep::TotalOrderFilter(TEXLTotalOrderList* Sender, const std::string& TemplRange,
                                                   int& Count, const std::string& Range) {
    Variant id;
    // The client is taken from the current row of the main data set, so the block follows the act
    // being written.
    Sender->GetMainDSFieldsValues("client_id", id);
    // a typed predicate on the number, not a filter text made of it
    FFilterClient = VarIsNull(id) || id.IsEmpty() ? 0 : id.AsDouble();
    // The filter tests FFilterClient, a member whose change the data set cannot notice. Switching
    // the filter off and on makes it test the rows again for the new client.
    FServices->SetFiltered(false);
    FServices->SetFiltered(true);
    Count = FServices->RecordCount();
    // A client without service rows, such as one printed only for its balances, has nothing to
    // total; its block is collapsed to zero height.
    if (Count == 0) {
        FReport->ResultSheet()->Range(Range).EntireRow().SetRowHeight(0);
        return;
    }
    Sender->OutTotal(Sender, TemplRange, Range, Count, false);
}

void TCertificateActOfSellingRep::SetParams(TDBItem* Item, TCustomOraQuery* Query) {
    // The inherited step has to come first, because the client and its kind are read back from the
    // work query's parameters just below.
    TEXLBaseAmountRep::SetParams(Item, Query);
    TCustomOraQuery* w = GetWorkQuery();
    const double clientId = w->ParamByName("PID_CLIENT")->AsInteger();
    const int who = w->ParamByName("PWHO")->AsInteger();
    SetIfDeclared(w, "P_ONLYCURRENTCLIENTCARDS", OnlyCurrentCards);
    // Act 3 always asks for unrounded figures, matching FillData, which does not round there
    // either.
    SetIfDeclared(w, "IS_ROUND", Act() == actThird ? 0 : IsRound);
    if (Act() != actSecond) SetIfDeclared(w, "P_CALC_DISC_DIFF_TARIF", CalcDiscDiffTarif);

    TOraStoredProc* c = FInfOfClientProc;
    // The procedure is closed and unprepared before it gets new values. All four parameters are
    // set each time, because exlrptMainBeforeBuild runs the same procedure for the firm with other
    // values.
    c->Close();
        c->UnPrepare();
    c->ParamByName("P_CLIENT_ID")->SetAsFloat(clientId);
    c->ParamByName("P_WHO")->SetAsFloat(who);
    c->ParamByName("P_ANOTHER_IS_BUYER")->SetAsFloat(0);
    c->ParamByName("P_IS_BELAR")->SetAsFloat(Act() == actThird ? 0 : IsBelar);
    c->Prepare();
    c->Open();

    // Opened before the balance call, which needs its ID_USLUGI. It is left open, since
    // exlrptMainBeforeBuild reads the currency name from it.
    FMainServiceProc->Close();
    FMainServiceProc->Open();

    TOraStoredProc* b = FBalanceProc;
    b->UnPrepare();
    b->ParamByName("P_CLIENT_ID")->SetAsFloat(clientId);
    b->ParamByName("P_WHO")->SetAsFloat(who);
    b->ParamByName("P_BEGIN_DATE")->SetAsDateTime(PeriodBegin);
    b->ParamByName("P_END_DATE")->SetAsDateTime(PeriodEnd);
    b->ParamByName("P_SERVICE_ID")->SetAsFloat(FMainServiceProc->FieldByName("ID_USLUGI")->AsFloat());
    b->ParamByName("P_BALANCE_TYPE")->SetAsFloat(1);
    b->ParamByName("P_ONLY_ACCOUNT")->SetAsFloat(0);
    b->ParamByName("P_IS_PROCESSING")->SetAsFloat(0);
    b->Prepare();
    // The results stay in the output parameters, where FillData reads them. They belong to this
    // client only until the next SetParams, so the two steps have to alternate.
    b->ExecProc();
}

void TCertificateActOfSellingRep::AddServiceTotal(double ClientId, TCustomOraQuery* Q, const std::string& ServiceName,
                                                  double Vat, double Sum, double Disc, double DVat) {
    const double serviceId = Q->FieldByName("service_id")->AsFloat();
    // A filter still set for another client would hide existing rows from Locate and lead to a
    // second row for the same service.
    FServices->SetFiltered(false);
    // One row is kept per client and service: sales of 100 and 50 of the same service end as a
    // single row of 150.
    if (FServices->Locate("client_id;service_id", VarArrayOf({ClientId, serviceId}))) {
        FServices->Edit();
        auto add = [this](const char* Name, double Value) {
            TField* f = FServices->FieldByName(Name);
            f->SetAsFloat(f->AsFloat() + Value);
        };
        add("amount", Q->FieldByName("amount")->AsFloat());
        add("vat_sumprice", Vat);
        add("after_sumprice", Sum);
        add("discount", Disc);
        if (Act() == actThird) add("discount_vat", DVat);
        FServices->Post();
        return;
    }
    FServices->Append();
    FServices->FieldByName("client_id")->SetAsFloat(ClientId);
    FServices->FieldByName("service_id")->SetAsFloat(serviceId);
    // The name and the unit come from the first sale of the service; later sales change only the
    // figures.
    FServices->FieldByName("service_name")->SetAsString(ServiceName);
    FServices->FieldByName("amount")->SetAsFloat(Q->FieldByName("amount")->AsFloat());
    FServices->FieldByName("vat_sumprice")->SetAsFloat(Vat);
    FServices->FieldByName("after_sumprice")->SetAsFloat(Sum);
    FServices->FieldByName("discount")->SetAsFloat(Disc);
    FServices->FieldByName("service_unit")->SetAsString(Q->FieldByName("service_unit")->AsString());
    if (Act() == actThird) FServices->FieldByName("discount_vat")->SetAsFloat(DVat);
    FServices->Post();
}

void TCertificateActOfSellingRep::FillData(TDBItem* Item, TCustomOraQuery* Query) {
    TEXLBaseAmountRep::FillData(Item, Query);
    TCustomOraQuery* q = GetWorkQuery();
    // Rounding needs IsRound to be exactly 1 and never applies to act 3; R hides that choice from
    // the code below.
    const bool round = Act() != actThird && IsRound == 1;
    auto R = [round](double X) { return RoundMoney(X, round); };
    const double clientId = Item->GetID();
    TCustomOraQuery* info = FInfOfClientProc;
    const double begin = FBalanceProc->ParamByName("P_AMOUNT_ON_BEGIN")->AsFloat();
    const double end = FBalanceProc->ParamByName("P_AMOUNT_ON_END")->AsFloat();
    // The turnover is what was written on less what was written off, so it is negative when more
    // was written off.
    const double turnover = FBalanceProc->ParamByName("P_AMOUNT_WRITTEN_ON")->AsFloat() -
                            FBalanceProc->ParamByName("P_AMOUNT_WRITTEN_OFF")->AsFloat();
    const bool third = Act() == actThird;
    // Act 3 always uses the VAT number label; in the other acts InnAsVatNumber decides. The label
    // is cut to ten characters.
    const std::string innLabel =
        Utf8Left(TranslateAplText(third || InnAsVatNumber == 1 ? rrstrVATNumber : rrstrUVATNumber), 10);

    // Shared by the empty act and the detail rows, so both carry the same client data. It has to
    // be called after DS->Append, as it writes into the new record.
    auto clientFields = [&] {
        Put(DS, "client_id", clientId);
        Put(DS, "client_name", Item->Name);
        Put(DS, "client_inn", VarToStr(Item->Key[3]));
        Put(DS, "client_address", VarToStr(Item->Key[4]));
        Put(DS, "client_phone", info->FieldByName("client_phone")->AsString());
        Put(DS, "client_desc_bank", info->FieldByName("client_desc_bank")->AsString());
        Put(DS, "client_primechanie", info->FieldByName("client_primechanie")->AsString());
        Put(DS, "client_country", info->FieldByName("country")->AsString());
        Put(DS, "client_city", info->FieldByName("city")->AsString());
        Put(DS, "amount_on_begin", third ? begin : R(begin));
        Put(DS, "amount_on_end", third ? end : R(end));
        Put(DS, "account_turnover", third ? turnover : R(turnover));
    };

    // There is no First here: the query is expected to stand on its first row, so Eof at once
    // means a client without sales.
    if (q->Eof()) {
        if (!PrintEmptyClients) return;
        // One record without sales still prints the client's balances. No service total is added,
        // so TotalOrderFilter finds none and collapses the block.
        DS->Append();
        clientFields();
        Put(DS, "pos_emitent", "");
        Put(DS, "card", "");
        Put(DS, "service_name", "");
        if (Act() == actFirst || third) {
            Put(DS, "pos_id", "");
            Put(DS, "INN", innLabel);
        }
        if (Act() == actFirst) Put(DS, "add_discount", 0.0);
        DS->Post();
        return;
    }

    for (; !q->Eof(); q->Next()) {
        // The raw values are kept beside the rounded ones, so differences can be formed before
        // rounding.
        const double sumRaw = q->FieldByName("after_sumprice")->AsFloat();
        const double discRaw = q->FieldByName("discount")->AsFloat();
        double vatRaw, vatWoRaw, dvatRaw = 0;
        if (Act() == actSecond) {
            // the VAT contained in the VAT-inclusive sums, product first
            const double r = q->FieldByName("vat")->AsFloat();
            // A sum of 120 at 20 percent contains 120 * 20 / 120 = 20 of VAT. With a discount of
            // 30 the sum before discount is 150 and contains 25, and the discount itself contains
            // 5.
            vatRaw = sumRaw * r / (r + 100);
            vatWoRaw = (sumRaw + discRaw) * r / (r + 100);
            if (ShowDiscountVat) dvatRaw = discRaw * r / (r + 100);
        } else {
            // Acts 1 and 3 take the VAT amounts as the procedure delivers them. With
            // ShowDiscountVat off, the VAT of the discount stays 0 in every act.
            vatRaw = q->FieldByName("amount_valt_saved")->AsFloat();
            vatWoRaw = q->FieldByName("amount_vat_without_vat")->AsFloat();
            if (ShowDiscountVat) dvatRaw = q->FieldByName("discount_vat")->AsFloat();
        }
        const double vat = R(vatRaw), sum = R(sumRaw), vatWo = R(vatWoRaw), disc = R(discRaw), dvat = R(dvatRaw);
        // The same text goes into the row and into the service total, so both show the same kind
        // of name.
        const std::string serviceName = q->FieldByName(UseAccountingNames == 0 ? "service_name" : "sname")->AsString();
        const std::string posId = q->FieldByName("pos_id")->AsString();

        DS->Append();
        clientFields();
        Put(DS, "pos_emitent", q->FieldByName("pos_emitent")->AsString());
        if (Act() == actSecond) {
            // a numeric read: a missing point of service is 0, never a conversion failure
            const int pos = q->FieldByName("pos_id")->AsInteger();
            Put(DS, "pos_id", pos);
            Put(DS, "pos", pos);
        } else {
            Put(DS, "pos_id", posId);
        }
        Put(DS, "date_of", Variant::FromDate(q->FieldByName("date_of")->AsDateTime()));
        Put(DS, "card", q->FieldByName("card_gr_number")->AsString());
        Put(DS, "service_id", q->FieldByName("service_id")->AsFloat());
        Put(DS, "service_name", serviceName);
        Put(DS, "amount", q->FieldByName("amount")->AsFloat());
        Put(DS, "after_price", q->FieldByName("after_price")->AsFloat());
        Put(DS, "vat", q->FieldByName("vat")->AsFloat());
        Put(DS, "after_sumprice", sum);
        Put(DS, "vat_amount", vat);
        Put(DS, "discount", disc);
        // Outside act 3 the raw difference is rounded once, so with rounding on it need not equal
        // the rounded sum less the rounded VAT.
        Put(DS, "after_sumprice_without_vat", third ? sum - vat : R(sumRaw - vatRaw));
        Put(DS, "amount_vat_without_vat", vatWo);
        Put(DS, "INN", innLabel);
        // The limit of 40 counts the separator and the label too, so a long holder name is cut
        // short.
        Put(DS, "CARD_HOLDER",
            ShowCardHolder ? Utf8Left(", " + AnsiLowerCase(TranslateAplText(rrstrHolder)) + ": " +
                                         q->FieldByName("CARD_HOLDER")->AsString(),
                                     40)
                           : std::string());
        Put(DS, "DISCOUNT_VAT", dvat);
        if (Act() != actSecond) {
            Put(DS, "pos_full_name", q->FieldByName("pos_full_name")->AsString());
            // Copied as a Variant, so a missing reading stays Null instead of turning into 0.
            Put(DS, "odometr", q->FieldByName("odometr")->Value());
            Put(DS, "pos_price", q->FieldByName("pos_price")->AsFloat());
        }
        if (Act() == actFirst) Put(DS, "add_discount", q->FieldByName("add_dsum")->AsFloat());
        DS->Post();
        // The figures passed on are the rounded ones, so the service totals equal the sum of the
        // rows as printed.
        AddServiceTotal(clientId, q, serviceName, vat, sum, disc, dvat);
    }
}

std::string TCertificateActOfSellingRep::ReportDate(bool ShortYear) const {
    int y, m, d;
    DecodeDate(PeriodEnd, y, m, d);
    // The day is not padded: the fifth gives «5». The month name is formatted first and then
    // translated into the report language.
    return "«" + IntToStr(d) + "» " + TranslateAplText(FormatDateTime("mmmm", PeriodEnd)) + " " + IntToStr(y) +
           (ShortYear ? TranslateAplText(rstr_ShortYear) : std::string());
}

void TCertificateActOfSellingRep::exlrptMainBeforeBuild(TObject* /*Sender*/) {
    const TAct act = Act();
    // Kept for the whole build: the column shift below and the caption handler of act 1 both use
    // it.
    FShowNds = ShowNds();
    // The addresses differ because each act has its own template layout; kind 1 is used for
    // quantities, 2 for prices and 3 for money.
    switch (act) {
        case actFirst:
            SetRangeNumberFormat(Variant("G24;G26;G28;G30;E33;E35"), Variant(), 1);
            SetRangeNumberFormat(Variant("H24;I24"), Variant(), 2);
            SetRangeNumberFormat(Variant("K24;K24:M24;K26:M26;K28:M28;K30:M30;C33;F33:G33;E37:E45"), Variant(), 3);
            break;
        case actSecond:
            SetRangeNumberFormat(Variant("G24;G26;G28;G30;E33;E35;E37"), Variant(), 1);
            SetRangeNumberFormat(Variant("H22"), Variant(), 2);
            SetRangeNumberFormat(Variant("K22:L22;J24:L30;C33;F33:G33;F35:G35;E38:E45"), Variant(), 3);
            break;
        case actThird:
            SetRangeNumberFormat(Variant("G17;G19;G21;G23;E26;E28"), Variant(), 1);
            SetRangeNumberFormat(Variant("H17"), Variant(), 2);
            SetRangeNumberFormat(Variant("K17;K17:M17;K19:M19;K21:M21;K23:M23;C26;F26:H26"), Variant(), 3);
            break;
    }
    const bool shortYear = act != actFirst;
    if (act != actSecond) AddFieldToDict("AddedInformation", AddedInformation());
    // The procedure is opened in SetParams, so it may be closed when no client was processed; the
    // currency name is then empty instead of raising.
    AddFieldToDict("currency_name", FMainServiceProc->Active() ? FMainServiceProc->FieldByName("sname")->AsString()
                                                                : std::string());
    AddFieldToDict("report_date", ReportDate(shortYear));

    TOraStoredProc* config = FGetConfigProc;
    config->Close();
    config->Open();
    AddFieldToDict("accountant_general", config->FieldByName("mainbuh")->AsString());
    std::string city = config->FieldByName("city")->AsString();
    // A city of one space is treated as missing, so the line below leaves out the comma as well.
    if (IsBlank(city)) city.clear();
    int y, m, d;
    // This year is that of GetSysDate, while the "year" and "month" fields come from the end of
    // the period; the two can differ.
    DecodeDate(GetSysDate(), y, m, d);
    const std::string serverYear = IntToStr(y) + (shortYear ? TranslateAplText(rstr_ShortYear) : std::string());
    AddFieldToDict("emitent_city", city.empty() ? serverYear : city + ", " + serverYear);
    // The same variables now take the end of the period, so serverYear has to be ready before this
    // line.
    DecodeDate(PeriodEnd, y, m, d);
    AddFieldToDict("year", IntToStr(y));
    std::string month;
    // March gives "03".
    IntToStrZeroPad(m, 2, month);
    AddFieldToDict("month", month);

    // With firm 0 no firm is looked up, and none of the four emitent fields below is set here.
    const int firm = config->FieldByName("id_firmy")->AsInteger();
    if (firm != 0) {
        // This is the procedure that served the clients. From here on it holds the firm's data, so
        // FillData must not rely on it again before SetParams has reopened it.
        TOraStoredProc* c = FInfOfClientProc;
        c->Close();
        c->UnPrepare();
        c->ParamByName("P_CLIENT_ID")->SetAsFloat(firm);
        c->ParamByName("P_WHO")->SetAsFloat(1);
        c->ParamByName("P_ANOTHER_IS_BUYER")->SetAsFloat(0);
        c->ParamByName("P_IS_BELAR")->SetAsFloat(1);
        c->Prepare();
        c->Open();
        AddFieldToDict("emitent_sett_acc", c->FieldByName("client_sett_acc")->AsString());
        AddFieldToDict("emitent_bank", c->FieldByName("client_bank_name")->AsString());
        AddFieldToDict("emitent_inn", c->FieldByName("inn")->AsString());
        AddFieldToDict("emitent_address", c->FieldByName("address")->AsString());
    }
    // Act 2 gets no such field; act 3 uses the VAT number label whatever InnAsVatNumber says.
    if (act == actFirst)
        AddFieldToDict("inn", TranslateAplText(InnAsVatNumber == 1 ? rrstrVATNumber : rrstrUVATNumber));
    else if (act == actThird)
        AddFieldToDict("inn", TranslateAplText(rrstrVATNumber));

    TWorksheet* templ = FReport->TemplateSheet();
    if (act != actThird) {
        if (ShowDiscountVat) {
            // With the VAT of the discount shown, the formulas of row 44 move to row 40 and the
            // emptied place is collapsed. Without it row 43 is collapsed instead.
            for (const char* col : {"B", "C", "D", "E"})
                templ->Range(std::string(col) + "40").SetFormula(Variant(templ->Range(std::string(col) + "44").Formula()));
            // A height of zero hides the row but keeps it, so the rows below do not change their
            // numbers.
            templ->Range("B44:E44").EntireRow().SetRowHeight(0);
        } else {
            templ->Range("B43:E43").EntireRow().SetRowHeight(0);
        }
        // What follows fits the template of act 3 only.
        return;
    }
    // act 3: the card label in capitals, Cyrillic included
    if (TEXLReportField* card = FReport->Dictionary()->FindField(ResPrefix + "Card"))
        card->SetValue(Variant(AnsiUpperCase(card->AsString())));
    // Without the VAT of the discount one column is surplus, so the later columns move one place
    // left and H is emptied.
    if (!ShowDiscountVat && FShowNds == 1) {
        for (int row = 25; row <= 28; ++row) {
            const std::string r = IntToStr(row);
            // F has to take over G before G is overwritten from H; the other order would put H
            // into both.
            templ->Range("F" + r).SetFormula(Variant(templ->Range("G" + r).Formula()));
            templ->Range("G" + r).SetFormula(Variant(templ->Range("H" + r).Formula()));
        }
        TRange h = templ->Range("H25:H26");
        h.Borders().SetLineStyle(xlLineStyleNone);
        // Removing all borders also takes away the line shared with column G, so it is drawn again
        // as the right edge of the table.
        h.Borders(xlEdgeLeft).SetLineStyle(xlContinuous);
        h.SetFormula(Variant(""));
        // the emptied heading would otherwise keep the heading fill
        templ->Range("H25").Interior().SetColorIndex(xlColorIndexNone);
        TRange h28 = templ->Range("H28");
        h28.Borders().SetLineStyle(xlLineStyleNone);
        h28.SetFormula(Variant(""));
        h28.Interior().SetColorIndex(xlColorIndexNone);
    }
}

void TCertificateActOfSellingRep::exlrptMainFormatCell(TObject* /*Sender*/, TEXLReportBand* Band, int TemplateRow,
                                                       int ReportRow, int Column, TWorksheet* /*Sheet*/,
                                                       const Variant& Value) {
    const TAct act = Act();
    const int lastFooterRow = act == actThird ? 44 : 51;
    // The handler runs per cell, so testing column 1 records each footer row once. Report rows are
    // collected, because one template row is repeated for each client.
    if (act != actSecond && Column == 1 && TemplateRow == lastFooterRow) FPageBreakRows.push_back(ReportRow);
    if (act == actThird) return;
    if (Column != ColumnToNumber("A")) return;
    // Only detail rows and the footer of group 3 carry the mark in column A that decides the
    // format.
    if (Band->BandType() != xlrbtMasterData && Band->Name() != GroupFooterName(3)) return;
    // A mark of "1" in column A gives the quantity in column G of the same row format kind 3,
    // anything else kind 1.
    SetRangeNumberFormat(Variant("G" + IntToStr(ReportRow)), Variant(), Value == Variant("1") ? 3 : 1);
}

void TCertificateActOfSellingRep::exlrptMainAfterBuild(TObject* /*Sender*/, TWorksheet* Sheet, int /*LastRow*/,
                                                       int /*LastColumn*/) {
    // Column A held the marks read by exlrptMainFormatCell. They are no longer needed once the
    // rows are formatted, so the whole column is emptied.
    Sheet->Range("A:A").SetFormula(Variant(""));
    // each client's act on a page of its own when the operator asks for new pages
    if (Act() == actSecond || !ClientNewPage) return;
    // A break is placed above the given cell, so the row after the footer is used: a footer in row
    // 51 puts the break at A52.
    for (int row : FPageBreakRows) Sheet->HPageBreaks().Add(Sheet->Range("A" + IntToStr(row + 1)));
}

void TCertificateActOfSellingRep::DataModuleDestroy(TObject* Sender) {
    try {
        // The pointer is still null when the module goes away before Loaded has bound its
        // components.
        if (FMainServiceProc != nullptr) FMainServiceProc->Close();
    } catch (const std::exception&) {
        // closing at the end may fail with the session gone; nothing is lost
    }
    // Reached even after a failed close, so the inherited clean-up below always gets its turn.
    FPageBreakRows.clear();
    TEXLBaseAmountRep::DataModuleDestroy(Sender);
}

// --- act 1 ------------------------------------------------------------------------------------------

void TdmCertificateActOfSelling::Loaded() {
    TCertificateActOfSellingRep::Loaded();
    // Each component is looked up by its name in the resource.
    stprocCertificateActOfSelling = ResourceComponent<TOraStoredProc>("stprocCertificateActOfSelling");
    stprocMainService = ResourceComponent<TOraStoredProc>("stprocMainService");
    stprocInfOfClient = ResourceComponent<TOraStoredProc>("stprocInfOfClient");
    stprocGetConfig = ResourceComponent<TOraStoredProc>("stprocGetConfig");
    stprocBalanceOfClient = ResourceComponent<TOraStoredProc>("stprocBalanceOfClient");
    pckLANG_PACK = ResourceComponent<TOraPackage>("pckLANG_PACK");
    cldsService = ResourceComponent<TClientDataSet>("cldsService");
    exlrptMain = ResourceComponent<TEXLReport>("exlrptMain");
    // The shared body knows only these common pointers, so each has to be set here, before Init
    // runs.
    FWorkProc = stprocCertificateActOfSelling;
    FMainServiceProc = stprocMainService;
    FInfOfClientProc = stprocInfOfClient;
    FGetConfigProc = stprocGetConfig;
    FBalanceProc = stprocBalanceOfClient;
    FServices = cldsService;
    FReport = exlrptMain;
}

// InitAct calls the inherited Init itself, so it is not called again here.
void TdmCertificateActOfSelling::Init() { InitAct(); }

void TdmCertificateActOfSelling::Prepare() {
    // Read directly, since FShowNds gets its value only later, in exlrptMainBeforeBuild.
    const int showNds = ShowNds();
    // With VAT shown the totals block is one column wider, and the range has to fit the template
    // sheet chosen below. Both choices are made before the inherited Prepare.
    CreateTotalOrderList(showNds == 1 ? "B33:G33" : "B33:F33");
    // Two switches select one of four sheets: with or without VAT columns, and rounded or with
    // fractions.
    if (showNds == 1)
        exlrptMain->SetTemplSheet(IsRound == 1 ? "CertificateActOfSelling" : "CertificateActOfSellingFloat");
    else
        exlrptMain->SetTemplSheet(IsRound == 1 ? "CertificateActOfSelling_no_nds" : "CertActOfSellingFloat_no_nds");
    TCertificateActOfSellingRep::Prepare();
}

void TdmCertificateActOfSelling::exlrptMainBeforeBuild(TObject* Sender) {
    // The inherited handler goes first; it also sets FShowNds, which exlrptMainSetCellValue needs.
    TCertificateActOfSellingRep::exlrptMainBeforeBuild(Sender);
    // once per build, not once per cell
    FRepLang = pckLANG_PACK->ExecProc("get_user_rep_lang_id").AsInteger();
}

void TdmCertificateActOfSelling::exlrptMainSetCellValue(TObject* /*Sender*/, TEXLReportBand* /*Band*/, int TemplateRow,
                                                        int /*ReportRow*/, int Column, Variant& Value) {
    // Only the heading row of the template is changed, and only for an English report; other cells
    // keep the value they came with.
    if (FRepLang != kEnglish || TemplateRow != 20) return;
    // The amount stands in column 13 with VAT and in column 11 without it, so the caption depends
    // on the sheet chosen in Prepare.
    const int showNds = FShowNds;
    if (Column == 5)
        Value = Variant("Product");
    else if (Column == 7)
        Value = Variant("Quantity");
    else if ((Column == 13 && showNds == 1) || (Column == 11 && showNds == 0))
        Value = Variant("Amount");
}
