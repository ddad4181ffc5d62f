#pragma once
// The maker's component package OrdexComponents_009.bpl: the report settings panel, the period
// selector and date editors, the edit panel, the number edit, the quick search, and the text
// sources that these controls take their own texts from.
//
// Nothing is drawn. Writes from code change a component's state silently; the operator operations
// (Operator*) stand for what a user does and fire the events when a value changes. Each control
// publishes SourceReference, the form's link to its text sources.

#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <map>
#include <string>

class TOrdexDefSources;

// --- text sources ---------------------------------------------------------------------------------

// Numbered texts of a form (the stand-ins read 108-111 for print options and 139-141, 145 for the
// period units, among others).
class TOrdexDefSources : public TComponent {
    VCL_CLASS(TOrdexDefSources)
    explicit TOrdexDefSources(TComponent* AOwner) : TComponent(AOwner) {}
    void SetSource(int Number, const std::string& Text);
    // "" for a number without text.
    std::string GetSource(int Number) const;
    int SourceCount() const { return static_cast<int>(FSources.size()); }

private:
    std::map<int, std::string> FSources;
};

// The component that controls point to through SourceReference.
class TOrdexSourcesReference : public TComponent {
    VCL_CLASS(TOrdexSourcesReference)
    explicit TOrdexSourcesReference(TComponent* AOwner) : TComponent(AOwner) {}
    TOrdexDefSources* OrdexSources() const { return FSources; }
    void SetOrdexSources(TOrdexDefSources* Value);
    // The numbered text of the linked sources, "" without them.
    std::string GetSource(int Number) const;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TOrdexDefSources* FSources = nullptr;
};

// The link every maker control keeps to the form's text sources.
class TSourceReferenced {
public:
    TOrdexSourcesReference* SourceReference() const { return FSourceReference; }
    // The numbered text, "" without a reference.
    std::string SourceText(int Number) const;

protected:
    TOrdexSourcesReference* FSourceReference = nullptr;
};

// --- TReportSettings --------------------------------------------------------------------------------

enum TReportMode { rmdPreview, rmdSave, rmdEMail };
using TReportModes = TSet<TReportMode>;

class TReportSettings : public TCustomControl, public TSourceReferenced {
    VCL_CLASS(TReportSettings)
    explicit TReportSettings(TComponent* AOwner);
    ~TReportSettings() override;

    // 0 preview, 1 save, 2 prepare for e-mail. A mode that ModeList does not offer is refused with
    // EInvalidOperation.
    int RepMode() const { return FRepMode; }
    void SetRepMode(int Value);
    TReportModes ModeList() const { return FModeList; }
    // Taking the current mode out of the list goes back to the first mode offered.
    void SetModeList(TReportModes Value);
    bool ByEmailMode() const { return FRepMode == rmdEMail; }

    bool UseCurrentRecord() const { return FUseCurrentRecord; }
    void SetUseCurrentRecord(bool Value) { FUseCurrentRecord = Value; }
    bool CurrentRecordVisible() const { return FCurrentRecordVisible; }
    void SetCurrentRecordVisible(bool Value) { FCurrentRecordVisible = Value; }

    TStringList* EmailList() { return &FEmailList; }
    int EmailIndex() const { return FEmailIndex; }
    void SetEmailIndex(int Value) { FEmailIndex = Value < -1 ? -1 : Value; }
    bool UseCurrentAddress() const { return FUseCurrentAddress; }
    void SetUseCurrentAddress(bool Value) { FUseCurrentAddress = Value; }
    // EmailList[EmailIndex], or "" when the index is outside the list.
    std::string CurrentEmail() const;

    // Folders end with "/" once set (an empty folder stays empty). Changing one tells the folder
    // menus (their OnChange).
    const std::string& FldrSavingRep() const { return FFldrSavingRep; }
    void SetFldrSavingRep(const std::string& Value);
    const std::string& FldrSendRep() const { return FFldrSendRep; }
    void SetFldrSendRep(const std::string& Value);
    // The folder of the current address under the send folder: FldrSendRep + the address made a
    // valid file name + "/" ("" while there is no current address or no send folder).
    std::string FldrEmailAddr() const;

    bool IsNewFileName() const { return FIsNewFileName; }
    void SetIsNewFileName(bool Value) { FIsNewFileName = Value; }
    bool AutoPrint() const { return FAutoPrint; }
    void SetAutoPrint(bool Value) { FAutoPrint = Value; }
    int Copies() const { return FCopies; }
    void SetCopies(int Value) { FCopies = Value < 1 ? 1 : Value; }
    // -1: the default printer.
    int PrinterIndex() const { return FPrinterIndex; }
    void SetPrinterIndex(int Value) { FPrinterIndex = Value < -1 ? -1 : Value; }
    bool PrintersExists() const;

    bool ShortStyle() const { return FShortStyle; }
    void SetShortStyle(bool Value) { FShortStyle = Value; }
    int TopPanelHeight() const { return FTopPanelHeight; }
    void SetTopPanelHeight(int Value) { FTopPanelHeight = Value; }
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value) { FHotTrack = Value; }
    void SetSourceReference(TOrdexSourcesReference* Value);

    // The folder menus of the panel (owned by it).
    TPopupMenu* Mn_EmailFolder() const { return FMnEmailFolder; }
    TPopupMenu* Mn_SendRepFolder() const { return FMnSendRepFolder; }

    TNotifyEvent OnChangeMode;
    TNotifyEvent OnCurrentRecChange;

    // --- operator operations ---
    // Chooses a mode the list offers (EInvalidOperation otherwise); OnChangeMode on a change.
    void OperatorChooseMode(int Mode);
    // Toggles the current-record switch; OnCurrentRecChange.
    void OperatorToggleCurrentRecord();
    // Chooses an address of the list (-1 for none).
    void OperatorChooseEmail(int Index);

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    int FRepMode = rmdPreview;
    TReportModes FModeList{rmdPreview, rmdSave};
    bool FUseCurrentRecord = false;
    bool FCurrentRecordVisible = true;
    TStringList FEmailList;
    int FEmailIndex = -1;
    bool FUseCurrentAddress = false;
    std::string FFldrSavingRep;
    std::string FFldrSendRep;
    bool FIsNewFileName = true;
    bool FAutoPrint = false;
    int FCopies = 1;
    int FPrinterIndex = -1;
    bool FShortStyle = true;
    int FTopPanelHeight = 20;
    bool FHotTrack = true;
    TPopupMenu* FMnEmailFolder = nullptr;
    TPopupMenu* FMnSendRepFolder = nullptr;
    void FolderChanged(TPopupMenu* Menu);
};

// --- dates ---------------------------------------------------------------------------------------

// A date and time editor with its display format.
class TDateTimeSelector : public TWinControl, public TSourceReferenced {
    VCL_CLASS(TDateTimeSelector)
    explicit TDateTimeSelector(TComponent* AOwner);

    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime Value) { FDateTime = Value; }
    // The date part; setting it keeps the time of day.
    TDateTime Date() const;
    void SetDate(TDateTime Value);
    const std::string& Format() const { return FFormat; }
    void SetFormat(const std::string& Value) { FFormat = Value; }
    void SetSourceReference(TOrdexSourcesReference* Value);
    // The value shown in Format.
    std::string DisplayText() const;

    TNotifyEvent OnChange;
    // The operator enters a date and time (the module's date and time notation); OnChange on a
    // change. EConvertError for a text that is no date.
    void OperatorEnter(const std::string& Text);
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TDateTime FDateTime = 0;
    std::string FFormat;
};

// The report period: a begin and an end editor.
class TScrollDateTime : public TCustomControl, public TSourceReferenced {
    VCL_CLASS(TScrollDateTime)
    explicit TScrollDateTime(TComponent* AOwner);

    TDateTimeSelector* SelectorBegin() const { return FBegin; }
    TDateTimeSelector* SelectorEnd() const { return FEnd; }
    TDateTime BeginDate() const;
    void SetBeginDate(TDateTime Value);
    TDateTime EndDate() const;
    void SetEndDate(TDateTime Value);
    // Given to both editors.
    const std::string& Format() const { return FFormat; }
    void SetFormat(const std::string& Value);
    void SetSourceReference(TOrdexSourcesReference* Value);

    TNotifyEvent OnChange;
    // The operator enters both ends (see TDateTimeSelector::OperatorEnter); OnChange on a change.
    void OperatorSetPeriod(const std::string& BeginText, const std::string& EndText);
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void EnabledChanged() override;

private:
    TDateTimeSelector* FBegin = nullptr;
    TDateTimeSelector* FEnd = nullptr;
    std::string FFormat;
};

// --- edit panel ----------------------------------------------------------------------------------

// The text box of an edit panel.
class TEditPanelBox : public TPersistent {
    VCL_CLASS(TEditPanelBox)
    TEditPanelBox() = default;
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value) { FText = Value; }
    // Shown while Text is empty.
    const std::string& TextEmpty() const { return FTextEmpty; }
    void SetTextEmpty(const std::string& Value) { FTextEmpty = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    void Clear() { FText.clear(); }
    std::string DisplayText() const { return FText.empty() ? FTextEmpty : FText; }

private:
    std::string FText;
    std::string FTextEmpty;
    TColor FColor = clWindow;
};

using TDeleteClickEvent = std::function<void(TObject* Sender, bool& Flag)>;

// A caption, a text box, an action button (OnClick) and a delete button (OnDeleteClick).
class TEditPanel : public TWinControl, public TSourceReferenced {
    VCL_CLASS(TEditPanel)
    explicit TEditPanel(TComponent* AOwner);

    TEditPanelBox* EditBox() { return &FEditBox; }
    bool CanDelete() const { return FCanDelete; }
    void SetCanDelete(bool Value) { FCanDelete = Value; }
    void SetSourceReference(TOrdexSourcesReference* Value);

    // Flag True after the handler: the panel clears its text itself.
    TDeleteClickEvent OnDeleteClick;

    // The action button: OnClick.
    void OperatorPick();
    // The delete button (refused unless CanDelete): OnDeleteClick, then the text is cleared when
    // the handler left Flag True.
    void OperatorDelete();
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TEditPanelBox FEditBox;
    bool FCanDelete = true;
};

// --- number edit ---------------------------------------------------------------------------------

// An edit of a number in the module's notation (its decimal separator); an empty text is 0.
class TNumberEdit : public TCustomEdit, public TSourceReferenced {
    VCL_CLASS(TNumberEdit)
    explicit TNumberEdit(TComponent* AOwner);

    // The number of the text; 0 for an empty text or one that is no number.
    double Value() const;
    // Writes the number with DecimalPlaces decimals.
    void SetValue(double Value);
    int DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(int Value) { FDecimalPlaces = Value < 0 ? 0 : Value; }
    const std::string& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const std::string& Value) { FDisplayFormat = Value; }
    // 0: no limit. Typed values above it become it.
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double Value) { FMaxValue = Value; }
    void SetSourceReference(TOrdexSourcesReference* Value);
    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    // Digits (up to DecimalPlaces after the separator), one decimal separator and a leading minus
    // are typed; other keys are dropped.
    void TypeChar(char32_t Key) override;

private:
    int FDecimalPlaces = 0;
    std::string FDisplayFormat;
    double FMaxValue = 0;
};

// --- quick search ----------------------------------------------------------------------------------

// The quick search of a form's grids; present only.
class TFrmQSearch : public TComponent {
    VCL_CLASS(TFrmQSearch)
    explicit TFrmQSearch(TComponent* AOwner) : TComponent(AOwner) {}
};
