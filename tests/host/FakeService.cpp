// A service module for the console's tests: the five exports of the real module, with a service
// form of the product base whose reports are stand-ins that write a small file. The console loads
// it with --module as it loads the real one.

#include "ComUnits/uComFuncOfServices.h"
#include "FormReposit/uKV_DecorBaseForm.h"
#include "service/QuillonExports.h"
#include "vcl/DBGrids.h"
#include "win/Windows.h"

#include <fstream>

// Hands a loader three static tables (service identifiers, rights, reports) and a form built on
// the host callback it passes in. The form loads the same report table that GetReportList returns,
// and when a report is asked for it gathers client IDs and wraps them in a TStandInReport. Saving
// that report writes its title, clients and details setting as one text line, so a test can read
// back what reached it. A standard exception while the form is built ends at the export as a
// message box and a null result.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The null entry ends the list, since GetServiceList returns the bare array without a count. The
// rights table points at this same array, and the form takes its identifier from the first entry.
const char* const kServices[2] = {"4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0", nullptr};
// The row numbered -1 closes the table; the pointer goes out through GetAccessList without a
// length.
const TAccessListItem kRights[3] = {{1, &kServices[0], "Рассылка отчетов по e-mail"},
                                    {2, &kServices[0], "Определение дополнительных параметров"},
                                    {-1, nullptr, nullptr}};
// Reports are addressed by position, 0 to 4, and the all-null row ends the table. Reordering rows
// changes what a run with "--reports 0,2" makes, which the tests compare by file name.
const TReportListItem kReports[6] = {
    {"B0000000-0000-0000-0000-000000000000", "Обороты клиента", "Обороты за период"},
    {"B0000000-0000-0000-0000-000000000001", "Остатки по картам", "Остатки на конец периода"},
    {"B0000000-0000-0000-0000-000000000002", "Счет клиента", "Счет за период"},
    {"B0000000-0000-0000-0000-000000000003", "Акт сверки", "Акт сверки расчетов"},
    {"B0000000-0000-0000-0000-000000000004", "Список карт", "Карты клиента"},
    {nullptr, nullptr, nullptr}};

// The initializer exists for its side effect: the call runs while the module's statics are set up,
// and the comma operator then yields true. The address passed lies inside this library.
[[maybe_unused]] const bool kModuleAddressSet =
    (SetServiceModuleAddress(reinterpret_cast<const void*>(&kServices)), true);

// A report that writes one line naming itself and its clients.
class TStandInReport final : public IEXLReportDM {
public:
    TStandInReport(std::string ATitle, std::string AClients, bool ADetails)
        : FTitle(std::move(ATitle)), FClients(std::move(AClients)), FDetails(ADetails) {}
    // For another interface *Obj is left untouched. On success the caller receives a counted
    // reference and has to release it.
    int QueryInterface(std::string_view IID, void** Obj) override {
        if (IID != IID_IEXLReportDM) return E_NOINTERFACE;
        *Obj = static_cast<IEXLReportDM*>(this);
        _AddRef();
        return S_OK;
    }
    int _AddRef() override { return ++FRefs; }
    int _Release() override {
        // The count is copied to a local because FRefs may not be read once the object has deleted
        // itself.
        int n = --FRefs;
        if (n == 0) delete this;
        return n;
    }
    void SetOnSaveError(const TSaveErrorEvent&) override {}
    void SetPeriod(TDateTime, TDateTime) override {}
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    void SetDataSet(TDataSet*) override {}
    void SetMasterDataSet(TDataSet*) override {}
    void ReservedC() override {}
    void ReservedHook() override {}
    void SetUseProgress(bool) override {}
    void SetQuiet(bool) override {}
    void SetNoDeleteFile(bool) override {}
    std::string GetTitle() override { return FTitle; }
    void SetTitle(const std::string& Value) override { FTitle = Value; }
    bool IsEmpty() override { return false; }
    bool IsPrepared() override { return true; }
    std::string GetName() override { return "StandInReport"; }
    TDataSet* GetDataSet() override { return nullptr; }
    void Prepare() override {}
    void Execute() override { PreviewText(); }
    bool ExecuteEx(int, int) override {
        PreviewText();
        return true;
    }
    void SetPrint(int, int) override {}
    int Save(const std::string& FileName) override {
        std::ofstream f(FileName, std::ios::binary);
        // With title "Счет клиента", clients "101, 102" and details on, the file holds "Счет
        // клиента: 101, 102 (details)" and a line feed.
        f << FTitle << ": " << FClients << (FDetails ? " (details)" : "") << "\n";
        // A file that could not be opened leaves the stream failed, so this one test catches it.
        // FFileName is set after it, so a failed save keeps the earlier name.
        if (!f) return 0;
        FFileName = FileName;
        return 1;
    }
    int SaveToFolder(const std::string&, const std::string&) override { return 0; }
    std::string GetFileName() override { return FFileName; }
    TDBItemList* GetItems() override { return nullptr; }

private:
    void PreviewText() { MessageBox(nullptr, FTitle + ": " + FClients, "Preview", MB_OK | MB_ICONINFORMATION); }
    std::string FTitle, FClients, FFileName;
    bool FDetails;
    // Starts at zero: the first _AddRef makes it 1, and the release that brings it back to 0
    // deletes the object. It must therefore be created with new.
    int FRefs = 0;
};

}  // namespace

class TFakeServiceForm : public TKV_DecorBaseForm {
    VCL_CLASS(TFakeServiceForm)
    TFakeServiceForm(const std::string& AMode, IHostCallback* AHost)
        : TKV_DecorBaseForm(AMode, AHost, kServices[0], "ICON1") {}

    void DefineAccessList() override {
        // Stores the e-mail right for FormCreate; the handler added second ignores its value.
        AccessList()->Add([this](bool On) { FEmailRight = On; });
        AccessList()->Add([](bool) {});
    }
    void FormCreate(TObject* Sender) override {
        TKV_DecorBaseForm::FormCreate(Sender);
        LoadReportList(kReports, true);
        FillReportTypes("Excel");
        // FEmailRight is false until the access handler has run, so the rights must be applied
        // before this point for the e-mail mode to be offered.
        SetEmailModeAllowed(FEmailRight);
    }
    TDataSet* PrepareDataSet(TDataSet* DataSet, bool) override { return DataSet; }
    void FormReport(TRepCaptionItem* Item, IEXLReportDMPtr& Report) override {
        // The clients the report is made for: the marked rows, or the record of the run.
        std::string clients = Item->RecordCaption;
        // A run for a single record brings its caption, which is used as it stands. Otherwise the
        // IDs are joined from the data set: rows 101 and 102 give "101, 102", and no rows give an
        // empty string.
        if (clients.empty()) {
            TDataSet* ds = CurrentDataSet();
            // The walk moves the data set's own cursor and leaves it at the end.
            ds->First();
            while (!ds->Eof()) {
                clients += (clients.empty() ? "" : ", ") + ds->FieldByName("ID")->AsString();
                ds->Next();
            }
        }
        // A missing control, or one that is not a check box, gives null here and counts as details
        // off.
        auto* details = dynamic_cast<TCheckBox*>(FindComponent("chkDetails"));
        Report = IEXLReportDMPtr(new TStandInReport(Item->Caption, clients, details != nullptr && details->Checked()));
    }

private:
    bool FEmailRight = false;
};

VCL_IMPLEMENT_CLASS(TFakeServiceForm, TKV_DecorBaseForm)

FAKE_EXPORT const char* const* GetServiceList(void) { return kServices; }

// The service identifier is ignored, as in the two table exports below; this module answers for a
// single service.
FAKE_EXPORT void GetServiceAttribute(TServiceAttr* Attr, const char*) {
    Attr->Caption = "Проверочный сервис";
    Attr->Hint = "Проверочный сервис";
    Attr->Icon = nullptr;
    Attr->IconName = "ICON1";
}

FAKE_EXPORT const TAccessListItem* GetAccessList(const char*) { return kRights; }

FAKE_EXPORT const TReportListItem* GetReportList(const char*) { return kReports; }

FAKE_EXPORT void* InitServiceForm(const char*, const char* AccessMode, void* Host) {
    try {
        // A std::string must not be built from a null pointer, so a null access mode becomes an
        // empty one.
        TFakeServiceForm* form = New<TFakeServiceForm>(AccessMode != nullptr ? AccessMode : "", static_cast<IHostCallback*>(Host));
        form->SetCaption("Проверочный сервис");
        // The pointer is converted to TCustomForm* before it becomes void*, so a caller has to
        // cast it back to exactly that type.
        return static_cast<TCustomForm*>(form);
    } catch (const std::exception& e) {
        MessageBox(nullptr, e.what(), "InitServiceForm", MB_OK | MB_ICONERROR);
        return nullptr;
    }
}
