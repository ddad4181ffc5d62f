#pragma once
// Unit EXLBaseTWComReport_KV: the sixth level of the report data modules, with what the product
// edition needs on top of the general framework: the host parameter module (and through it the
// template folder), the report legend of up to twelve note lines chosen by a set of legend bits,
// the stored procedure as the work query with the per-item steps SetParams and FillData, and the
// automatic width of one column after the build.

#include "ComUnits/uParamDMInt.h"
#include "FormReposit/uEXLBaseCorvaneReport.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

// The legend bits: a 32-bit set; bits 0 to 19 have a meaning.
class TLegendSymbols {
public:
    constexpr TLegendSymbols() = default;
    // A bit outside 0 to 31 raises EListError.
    constexpr TLegendSymbols(std::initializer_list<int> Bits) {
        for (int b : Bits) Include(b);
    }
    static constexpr TLegendSymbols FromValue(uint32_t Value) {
        TLegendSymbols s;
        s.FBits = Value;
        return s;
    }
    constexpr uint32_t Value() const { return FBits; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr bool Contains(int Bit) const { return Bit >= 0 && Bit < 32 && (FBits >> Bit & 1u) != 0; }
    constexpr void Include(int Bit) { FBits |= Mask(Bit); }
    constexpr void Exclude(int Bit) { FBits &= ~Mask(Bit); }
    constexpr TLegendSymbols operator+(TLegendSymbols o) const { return FromValue(FBits | o.FBits); }
    constexpr TLegendSymbols operator-(TLegendSymbols o) const { return FromValue(FBits & ~o.FBits); }
    constexpr TLegendSymbols operator*(TLegendSymbols o) const { return FromValue(FBits & o.FBits); }
    constexpr bool operator==(const TLegendSymbols&) const = default;

private:
    static constexpr uint32_t Mask(int Bit) {
        if (Bit < 0 || Bit > 31) throw EListError("TLegendSymbols: bit " + std::to_string(Bit) + " out of range");
        return 1u << Bit;
    }
    uint32_t FBits = 0;
};

class TEXLBaseTWComReport_KVDM : public TEXLBaseCorvaneReport {
    VCL_CLASS(TEXLBaseTWComReport_KVDM)
    using TEXLBaseCorvaneReport::TEXLBaseCorvaneReport;

    // --- fields ---
    // The letters of the column fitted after the build when AutoFitEnabled is on.
    std::string AutoFitColumn;
    bool AutoFitEnabled = false;
    // The host's parameter module; nil when it is not available.
    IParamDMPtr FParamDM;
    // The host parameter "COM_SETTINGS&RepTmpltFldr" (it belongs to the parameter module), or nil.
    TMyParam* FTemplFolderParam = nullptr;
    // Set by the reports before preparation.
    TLegendSymbols LegendSymbols;

    // --- virtual operations of this level ---
    // Not called by the framework; reports may add legend bits in it.
    virtual void SetLegendSymbols() {}
    virtual void BeforePrepare() {}
    // The work query as a stored procedure.
    virtual TOraStoredProc* GetspProc();
    // Sets the work query's parameters for one item.
    virtual void SetParams(TDBItem* Item, TCustomOraQuery* Query);
    // Copies the opened work query into the report's rows for one item.
    virtual void FillData(TDBItem* Item, TCustomOraQuery* Query);
    // The lines of legend bit 16 (a new list; empty here).
    virtual std::unique_ptr<TStringList> GetExtraLegend();

    void Init() override;
    // Writes the legend from LegendSymbols.
    void PrepareData() override;
    std::string GetTemplatesFolder() override;
    void DoAfterBuild(TObject* Sender, TWorksheet* Sheet, int LastRow, int LastColumn) override;
    void Prepare() override;
    TClass DefaultQueryClass() override;

    void DataModuleCreate(TObject* Sender) override;

    // The host parameter of that name; a missing module or parameter reads as empty (False, 0, "").
    TMyParam* GetParam(const std::string& Name);
};
