#pragma once
// Unit EXLBaseTWComReport: the fourth level of the report data modules. It gives every report the
// reference-counted report interface IEXLReportDM through which the service form drives it, the item
// loop (one selection item per marked client row; for each the work query is prepared, run and
// handed to the report) and the issuer and operator data of the dictionary.
//
// Life of a module: created with New<T>(owner, session, schema, client data set); the owner is the
// module's creator and does not own it. The first IEXLReportDMPtr taken on it counts as the first
// reference; the module frees itself when the last reference goes.

#include "ComUnits/uItemID.h"
#include "FormReposit/uEXLOraBaseForm.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TEXLBaseTWComReportDM;

inline constexpr std::string_view IID_IEXLReportDM = "{BD8174C0-7656-43B3-87CE-1838D0548FE2}";
inline constexpr std::string_view IID_IUnknown = "{00000000-0000-0000-C000-000000000046}";
inline constexpr int S_OK = 0;
inline constexpr int E_NOINTERFACE = static_cast<int>(0x80004002u);

// The save-error callback: the failure's message and the module.
using TSaveErrorEvent = std::function<void(const std::string& Msg, TObject* Report)>;

// The report interface; operations in their fixed order.
class IEXLReportDM {
public:
    // The interface query; S_OK with Obj set (and a reference taken) for this interface.
    virtual int QueryInterface(std::string_view IID, void** Obj) = 0;
    virtual int _AddRef() = 0;
    virtual int _Release() = 0;
    virtual void SetOnSaveError(const TSaveErrorEvent& Value) = 0;
    virtual void SetPeriod(TDateTime Begin, TDateTime End) = 0;
    virtual int ReservedA() = 0;
    virtual int ReservedB() = 0;
    virtual void SetDataSet(TDataSet* Value) = 0;
    virtual void SetMasterDataSet(TDataSet* Value) = 0;
    virtual void ReservedC() = 0;
    virtual void ReservedHook() = 0;
    virtual void SetUseProgress(bool Value) = 0;
    virtual void SetQuiet(bool Value) = 0;
    virtual void SetNoDeleteFile(bool Value) = 0;
    virtual std::string GetTitle() = 0;
    virtual void SetTitle(const std::string& Value) = 0;
    virtual bool IsEmpty() = 0;
    virtual bool IsPrepared() = 0;
    virtual std::string GetName() = 0;
    virtual TDataSet* GetDataSet() = 0;
    virtual void Prepare() = 0;
    virtual void Execute() = 0;
    virtual bool ExecuteEx(int Param1, int Param2) = 0;
    virtual void SetPrint(int Copies, int PrinterIndex) = 0;
    virtual int Save(const std::string& FileName) = 0;
    virtual int SaveToFolder(const std::string& Folder, const std::string& Ext) = 0;
    virtual std::string GetFileName() = 0;
    virtual TDBItemList* GetItems() = 0;

protected:
    // Never deleted through the interface: the module frees itself.
    ~IEXLReportDM() = default;
};

// A counted reference to a report interface: taking one adds a reference, dropping it releases one.
class IEXLReportDMPtr {
public:
    IEXLReportDMPtr() = default;
    IEXLReportDMPtr(IEXLReportDM* Intf);
    IEXLReportDMPtr(const IEXLReportDMPtr& Other);
    IEXLReportDMPtr(IEXLReportDMPtr&& Other) noexcept;
    IEXLReportDMPtr& operator=(IEXLReportDMPtr Other) noexcept;
    // A failure of the module's destruction is shown as an error box here; Release passes it on.
    ~IEXLReportDMPtr();

    IEXLReportDM* operator->() const { return FIntf; }
    IEXLReportDM* get() const { return FIntf; }
    explicit operator bool() const { return FIntf != nullptr; }
    // Drops the reference now; an exception of the module's destruction reaches the caller.
    void Release();

private:
    IEXLReportDM* FIntf = nullptr;
};

// How the work query is run: opened (a cursor) or executed.
enum TOpenModeItem { omOpen, omExec };
using TOpenMode = TSet<TOpenModeItem>;

// A stopwatch on the monotonic clock, in milliseconds.
class TTickInfo {
public:
    void Start();
    void Stop();
    bool Running() const { return FRunning; }
    // Stop - start, or now - start while running.
    int64_t Elapsed() const;
    // m:s:fff of a time in milliseconds ("0:3:723" for 3723).
    static std::string ElapsedText(int64_t Milliseconds);

private:
    std::chrono::steady_clock::time_point FStart{}, FStop{};
    bool FRunning = false;
};

using TItemQueryEvent = std::function<void(TDBItem* Item, TCustomOraQuery* Query)>;

class TEXLBaseTWComReportDM : public TEXLOraBaseReportDM, public IEXLReportDM {
    VCL_CLASS(TEXLBaseTWComReportDM)
    TEXLBaseTWComReportDM(TComponent* AOwner, TOraSession* ASession, const std::string& ASchema, TDataSet* ADataSet);
    ~TEXLBaseTWComReportDM() override;

    // --- fields, in the order of the level ---
    int RefCount = 0;
    // The caller's client rows (not owned): fields ID, NAME and RCHECK at least.
    TDataSet* DataSet = nullptr;
    TDataSet* MasterDataSet = nullptr;
    // The list the last count worked on (not owned).
    TDBItemList* Items = nullptr;
    std::unique_ptr<TDBItemListEx> ItemList;
    // "field=text" of the issuer record.
    std::unique_ptr<TStringList> EmitentInfo;
    bool UseMaster = false;
    std::function<void()> CountMethod;
    bool CountMode = false;
    int CountedItems = 0;
    // The registry entry of the module's TCustomOraQuery components.
    TScrollComponent* QueryEntry = nullptr;
    TCustomOraQuery* FDefaultQuery = nullptr;
    TItemQueryEvent OnSetParams;
    TItemQueryEvent OnAfterCount;
    TOpenMode OpenMode;
    std::string FirmName;
    int EmitentCode = 0;
    std::string UserName;
    TSaveErrorEvent OnSaveError;
    // The issuer's MARK.
    int Mark = 0;

    // The component the module was created for (it does not own the module).
    TComponent* Creator() const { return FCreator; }

    // --- virtual operations of this level ---
    virtual void CountItem(TDBItem* Item);
    virtual TCustomOraQuery* GetWorkQuery();
    virtual TClass DefaultQueryClass();
    virtual void BeforeCountData() {}
    virtual void AfterCountData() {}
    virtual std::unique_ptr<TDBItem> CreateItem(TDataSet* Master, TDataSet* ADataSet);
    virtual bool ShowTiming();
    virtual void SetUseMaster(bool Value);
    virtual TOraStoredProc* GetInfEmitentProc();
    // Save of the interface: 1 saved, 0 not. A failure calls OnSaveError and passes on.
    virtual int Save(const std::string& AFileName) override;

    void Init() override;
    void Done() override;
    void PrepareData() override;
    void Prepare() override;

    // Published handlers of the resource.
    virtual void DataModuleCreate(TObject* Sender);
    virtual void DataModuleDestroy(TObject* Sender);

    // --- other operations ---
    // A new procedure of the module on its session and schema, prepared; nil when any step fails.
    TOraStoredProc* CreateStoredProc(const std::string& AName);
    TOraStoredProc* GetUserProc();
    void FindWorkQuery();
    void FillList(TDBItemList* List);
    void CountData();
    void DoCountData();
    void SetCountMode(bool Value);
    bool OpenWorkQuery(TCustomOraQuery* Query);
    void ExecGetUser();
    void ReadEmitentInfo();

    // --- IEXLReportDM ---
    int QueryInterface(std::string_view IID, void** Obj) override;
    int _AddRef() override;
    int _Release() override;
    void SetOnSaveError(const TSaveErrorEvent& Value) override { OnSaveError = Value; }
    void SetPeriod(TDateTime Begin, TDateTime End) override;
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    void SetDataSet(TDataSet* Value) override;
    void SetMasterDataSet(TDataSet* Value) override;
    void ReservedC() override {}
    void ReservedHook() override {}
    void SetUseProgress(bool Value) override { TEXLOraBaseReportDM::SetUseProgress(Value); }
    void SetQuiet(bool Value) override { TEXLOraBaseReportDM::SetQuiet(Value); }
    void SetNoDeleteFile(bool Value) override { TEXLOraBaseReportDM::SetNoDeleteFile(Value); }
    std::string GetTitle() override { return TEXLOraBaseReportDM::GetTitle(); }
    void SetTitle(const std::string& Value) override;
    bool IsEmpty() override { return TEXLOraBaseReportDM::IsEmpty(); }
    bool IsPrepared() override { return TEXLOraBaseReportDM::IsPrepared(); }
    std::string GetName() override { return TEXLOraBaseReportDM::GetName(); }
    TDataSet* GetDataSet() override { return DataSet; }
    void Execute() override;
    bool ExecuteEx(int Param1, int Param2) override { return TEXLOraBaseReportDM::ExecuteEx(Param1, Param2); }
    void SetPrint(int ACopies, int APrinterIndex) override { TEXLOraBaseReportDM::SetPrint(ACopies, APrinterIndex); }
    int SaveToFolder(const std::string& Folder, const std::string& Ext) override;
    std::string GetFileName() override { return TEXLOraBaseReportDM::GetFileName(); }
    TDBItemList* GetItems() override { return Items; }

    void Construct() override;
    void AfterConstruction() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TComponent* FCreator = nullptr;
    TDataSet* FCreateDataSet = nullptr;
    TOraStoredProc* FGetUserProc = nullptr;
    TOraStoredProc* FInfEmitentProc = nullptr;

    void CountSingle();
    void RunCount(const std::function<void()>& Body);
    void FillListFromDataSet(TDBItemList* List, bool AllRows);
    void StepLoading();
    void Watch(TDataSet* Old, TDataSet* New);
};
