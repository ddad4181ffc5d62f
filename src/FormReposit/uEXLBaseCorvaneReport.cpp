/*
 * Reads the main currency and the decimals for number formats from the schema's parameter
 * packages, and keeps the report dictionary supplied with caption labels. Init does the reading;
 * label texts take FDefaultCurrency as it stands when they are written, so the currency has to be
 * read first. Adding and removing labels both pass through FillLabelDictionary, which tells them
 * apart by the callback and records the result in KeptGroups. The remaining helpers build number
 * masks and cell addresses.
 */
#include "FormReposit/uEXLBaseCorvaneReport.h"

#include "oracle/OraSQLite.h"
#include "rtl/Format.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TEXLBaseCorvaneReport, TEXLBaseTWComReportDM)

namespace {
const char* const kDefaultCurrency = "руб";
}  // namespace

void TEXLBaseCorvaneReport::Init() {
    TEXLBaseTWComReportDM::Init();
    // the schema goes into the query text, so it must be a plain schema name
    if (!IsValidSchemaName(Schema))
        throw Exception("TEXLBaseCorvaneReport.Init: \"" + Schema + "\" is not a valid schema name");
    TOwned<TOraQuery> query(New<TOraQuery>(nullptr));
    query->SetSession(Session);
    // The schema qualifies an object name, and Oracle bind variables can stand for values only,
    // hence the concatenation. Any answer other than "1" leads to PC_PARAM_PACK for the currency
    // and leaves the three digit fields as they were.
    query->SQL()->SetText("SELECT " + Schema + ".REQUEST('OBJECT', 'PACKAGE', 'PARAM_PACK', NULL) as vrequest FROM DUAL");
    query->Open();
    const std::string request = query->FieldByName("vrequest")->AsString();
    query->Close();
    if (request == "1") {
        ReadMainCurrency("PARAM_PACK");
        // a failed read may have left the fallback package's name: the digits are PARAM_PACK's
        PARAM_PACK->SetPackageName(Schema + ".PARAM_PACK");
        // Each variable is read on its own, so one that cannot be read becomes 2 without
        // disturbing the others.
        auto digits = [this](const char* Name) {
            try {
                return PARAM_PACK->GetVariable(Name).AsInteger();
            } catch (const std::exception&) {
                return 2;
            }
        };
        DigitsAmount = digits("DIGITS_AFTER_POINT_AMOUNT");
        DigitsCurrency = digits("DIGITS_AFTER_POINT_CURRENCY");
        DigitsCost = digits("DIGITS_AFTER_POINT_COST");
    } else {
        ReadMainCurrency("PC_PARAM_PACK");
    }
}

void TEXLBaseCorvaneReport::ReadMainCurrency(const std::string& PackageName) {
    PARAM_PACK->SetPackageName(Schema + "." + PackageName);
    PARAM_PACK->SetSession(Session);
    try {
        FDefaultCurrency = PARAM_PACK->ExecProc("GET_MAIN_MES").AsString();
    } catch (const std::exception&) {
        if (PackageName != "PC_PARAM_PACK") ReadMainCurrency("PC_PARAM_PACK");
        FDefaultCurrency = kDefaultCurrency;
    }
}

void TEXLBaseCorvaneReport::AddDictionaryFields() {
    TEXLBaseTWComReportDM::AddDictionaryFields();
    FillLabelDictionary(TLabelGroups{0, lgCommon, lgSignatures}, AddResFieldCallback());
}

TLabelCallback TEXLBaseCorvaneReport::AddResFieldCallback() { return MakeMethod(this, &TEXLBaseReportDM::AddResField); }

TLabelCallback TEXLBaseCorvaneReport::DelResFieldCallback() {
    return MakeMethod(this, &TEXLBaseCorvaneReport::DelResFieldAdapter);
}

void TEXLBaseCorvaneReport::DelResFieldAdapter(const std::string& Name, const std::string& /*Text*/) {
    DelResField(Name);
}

void TEXLBaseCorvaneReport::FillLabelDictionary(TLabelGroups Groups, const TLabelCallback& Callback) {
    if (!Callback) return;
    // KeptGroups changes before the pass, so ForEachPassLabel is given the groups as they will
    // stand afterwards.
    if (Callback == AddResFieldCallback())
        KeptGroups += Groups;
    else
        KeptGroups -= Groups;
    ForEachPassLabel(Groups, KeptGroups,
                     [&](const TLabelDef& Label) { Callback(Label.Name, LabelText(Label, FDefaultCurrency)); });
}

void TEXLBaseCorvaneReport::SetLabelGroups(TLabelGroups Groups) {
    // With groups 1 and 2 kept and 2 and 3 requested, group 1 is removed, provided kLabelGroupBits
    // contains it; groups 2 and 3 are then both passed for writing, the one already kept included.
    const TLabelGroups remove = (KeptGroups - Groups) * kLabelGroupBits;
    if (!remove.Empty()) FillLabelDictionary(remove, DelResFieldCallback());
    FillLabelDictionary(Groups, AddResFieldCallback());
}

void TEXLBaseCorvaneReport::FindFormatSource(TEXLReportField* Field, TField*& Source) {
    TEXLBaseTWComReportDM::FindFormatSource(Field, Source);
    const std::string& name = Field->FieldName();
    // Both prefixes are cut off by length, without comparing them. From a rest of "X_Client" the
    // part after the first underscore is used, and Client_FullName, Client_Name, Client_Caption
    // and Client are tried in that order.
    const size_t prefix = ResPrefix.size() + FmtPrefix.size();
    const std::string rest = name.size() > prefix ? name.substr(prefix) : std::string();
    if (TDataSet* ds = EXLReport->DataSet()) {
        const size_t bar = rest.find('_');
        const std::string y = bar == std::string::npos ? rest : rest.substr(bar + 1);
        for (const char* suffix : {"_FullName", "_Name", "_Caption", ""}) {
            if ((Source = ds->FindField(y + suffix)) != nullptr) break;
        }
    }
    // Without a source field the value comes from the dictionary entry named by ResPrefix and the
    // same rest, if there is one.
    if (Source == nullptr) {
        if (TEXLReportField* plain = EXLReport->Dictionary()->FindField(ResPrefix + rest))
            Field->SetValue(plain->Value());
    }
}

std::string TEXLBaseCorvaneReport::GetFloatMask(uint8_t Kind) {
    int digits;
    switch (Kind) {
        case 1: digits = DigitsAmount; break;
        case 2: digits = DigitsCurrency; break;
        case 3: digits = DigitsCost; break;
        default: return "0,.00";
    }
    // With 3 digits the mask is "0,.000"; a count of 0 or less still yields one zero.
    return "0,." + StringOfChar('0', std::max(digits, 1));
}

void TEXLBaseCorvaneReport::SetRowsNumberFormat(int Count, int Step, int Row1, const std::string& Col1, uint8_t Kind,
                                                int Row2, const std::string& Col2) {
    for (int i = 0; i < Count; ++i) {
        // Row2 moves on even when Col2 is empty; the empty Variant is what tells
        // SetRangeNumberFormat that there is no second cell.
        const Variant cell2 = Col2.empty() ? Variant() : Variant(Format("%s%d", {Col2, Row2}));
        SetRangeNumberFormat(Format("%s%d", {Col1, Row1}), cell2, Kind);
        Row1 += Step;
        Row2 += Step;
    }
}

std::string TEXLBaseCorvaneReport::MakeRowList(const std::string& Col, int FirstRow, int Count) {
    std::string list;
    // "C", 4 and 3 give "C4;C5;C6"; a Count of 0 or less gives an empty text.
    for (int i = 0; i < Count; ++i) {
        if (i > 0) list += ";";
        list += Col + IntToStr(FirstRow + i);
    }
    return list;
}
