#pragma once
// Unit uEXLBaseCorvaneReport: the fifth level of the report data modules. It gives the report
// templates their fixed captions: the labels of the label dictionary (uEXLBaseCorvaneLabels), of
// which each report chooses the groups its template uses. It also reads, once per module, the main
// currency and the digits of the amount, currency and cost number formats, and offers small number
// format helpers.

#include "FormReposit/EXLBaseTWComReport.h"
#include "FormReposit/uEXLBaseCorvaneLabels.h"

#include <cstdint>
#include <string>

// Receives one label: its name and its text.
using TLabelCallback = TMethodPtr<void(const std::string& Name, const std::string& Text)>;

class TEXLBaseCorvaneReport : public TEXLBaseTWComReportDM {
    VCL_CLASS(TEXLBaseCorvaneReport)
    using TEXLBaseTWComReportDM::TEXLBaseTWComReportDM;

    // The groups whose labels are in the dictionary now.
    TLabelGroups KeptGroups;

    void Init() override;
    // The groups lgCommon and lgSignatures (and bit 0) for every report.
    void AddDictionaryFields() override;
    void FindFormatSource(TEXLReportField* Field, TField*& Source) override;

    // Makes the dictionary hold exactly the labels of Groups.
    void SetLabelGroups(TLabelGroups Groups);
    // Writes (Callback AddResField) or removes (any other callback) the labels of Groups.
    void FillLabelDictionary(TLabelGroups Groups, const TLabelCallback& Callback);
    // The callback FillLabelDictionary is given to remove labels.
    TLabelCallback DelResFieldCallback();
    TLabelCallback AddResFieldCallback();

    // "0,." and the digits of the kind as zeros (at least one); "0,.00" for another kind.
    std::string GetFloatMask(uint8_t Kind);
    // Count times SetRangeNumberFormat(Col1 + Row1, Col2 + Row2, Kind) (the second cell left out
    // when Col2 is empty), both rows moving on by Step after each call.
    void SetRowsNumberFormat(int Count, int Step, int Row1, const std::string& Col1, uint8_t Kind, int Row2,
                             const std::string& Col2);
    // Col + FirstRow, Col + (FirstRow + 1) ... (Count names) joined by ";".
    static std::string MakeRowList(const std::string& Col, int FirstRow, int Count);

    // Reads the main currency from PackageName's GET_MAIN_MES.
    void ReadMainCurrency(const std::string& PackageName);

private:
    void DelResFieldAdapter(const std::string& Name, const std::string& Text);
};
