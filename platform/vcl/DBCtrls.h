#pragma once
// The data navigator: ten buttons that move through and edit its data source's data set.

#include "vcl/DB.h"
#include "vcl/ExtCtrls.h"

#include <array>
#include <functional>

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
using TButtonSet = TSet<TNavigateBtn>;
using TNavClick = std::function<void(TObject* Sender, TNavigateBtn Button)>;

class TDBNavigator : public TCustomPanel {
    VCL_CLASS(TDBNavigator)
    explicit TDBNavigator(TComponent* AOwner);
    ~TDBNavigator() override;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value);
    TButtonSet VisibleButtons() const { return FVisibleButtons; }
    void SetVisibleButtons(TButtonSet Value) { FVisibleButtons = Value; }
    // One hint per button, in button order.
    TStringList* Hints() { return &FHints; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value) { FFlat = Value; }
    bool ConfirmDelete() const { return FConfirmDelete; }
    void SetConfirmDelete(bool Value) { FConfirmDelete = Value; }
    // The two-image bitmap of a button.
    TBitmap* Glyph(TNavigateBtn Button) { return &FGlyphs[static_cast<size_t>(Button)]; }
    // Whether the button can act on the data set as it stands now.
    bool ButtonEnabled(TNavigateBtn Button) const;

    TNavClick BeforeAction;
    TNavClick OnClick;

    // Runs the button's data-set operation (a delete is asked first with ConfirmDelete), then
    // OnClick.
    void BtnClick(TNavigateBtn Button);
    // The operator clicks a button: refused when it is hidden or cannot act.
    void OperatorClickButton(TNavigateBtn Button);

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TDataSource* FDataSource = nullptr;
    TButtonSet FVisibleButtons{nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh};
    TStringList FHints;
    bool FFlat = false;
    bool FConfirmDelete = true;
    std::array<TBitmap, 10> FGlyphs;
};
