#pragma once
// The base of the module's modal dialogs: a data form with an OK and a Cancel button centred at the
// bottom, or (mode 1) a single close button.

#include "FormReposit/uBaseForm.h"
#include "vcl/Buttons.h"

class TDlgBaseForm : public TBaseForm {
    VCL_CLASS(TDlgBaseForm)
    TDlgBaseForm(TComponent* AOwner, TOraSession* ASession, const std::string& AShema, bool ANoCentering, int AMode);

    void Construct() override;

    // Pixels between the two buttons (40).
    virtual int GetButtonsGap() { return 40; }
    // Mode 1: a single close button (OK kept, Cancel hidden, Escape presses OK).
    void SetDlgMode(int AMode);
    int DlgMode() const { return FDlgMode; }
    bool NoCentering() const { return FNoCentering; }
    int ButtonsGap() const { return FButtonsGap; }
    // Puts the buttons around the middle of the client width (halves rounded to even) unless they
    // would not fit.
    void CenterButtons();
    // The form class's own modal showing returned OK.
    bool ShowModalOK();

    void LoadGlyphs() override;

    TPanel* Panel1() const;
    TBitBtn* OkBtn() const;
    TBitBtn* CancelBtn() const;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;

private:
    bool FArgNoCentering = false;
    int FArgMode = 0;
    int FDlgMode = 0;
    int FButtonsGap = 0;
    bool FNoCentering = false;
};
