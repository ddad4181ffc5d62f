/*
 * Lays out and dresses the OK and Cancel buttons of a modal dialog. The constructor only stores
 * its arguments; Construct applies them once the base has done its own construction. FormCreate
 * then stores the button gap and FormShow uses it to centre the pair, unless FNoCentering is set
 * by the caller or by mode 1. Buttons are looked up by component name each time, so a form lacking
 * one is tolerated.
 */
#include "FormReposit/uDlgBaseForm.h"

#include "ComUnits/uComFormLibInt.h"

#include <cmath>

VCL_IMPLEMENT_CLASS(TDlgBaseForm, TBaseForm)

namespace {

// Halves go to the even neighbour.
int RoundHalfEven(double Value) { return static_cast<int>(std::nearbyint(Value)); }

void LoadButtonGlyph(TBitBtn* Button, int ResId) {
    TBitmapRes res = LoadResBitmap(ResId);
    Button->Glyph()->LoadFromResource(res.Library, res.ResId, res.NumGlyphs);
    Button->SetNumGlyphs(2);
}

}  // namespace

TDlgBaseForm::TDlgBaseForm(TComponent* AOwner, TOraSession* ASession, const std::string& AShema, bool ANoCentering,
                           int AMode)
    : TBaseForm(AOwner, ASession, AShema), FArgNoCentering(ANoCentering), FArgMode(AMode) {}

// FNoCentering is assigned before SetDlgMode because mode 1 forces it to true; in the reverse
// order the constructor argument would overwrite that.
void TDlgBaseForm::Construct() {
    TBaseForm::Construct();
    FNoCentering = FArgNoCentering;
    SetDlgMode(FArgMode);
}

TPanel* TDlgBaseForm::Panel1() const { return dynamic_cast<TPanel*>(FindComponent("Panel1")); }
TBitBtn* TDlgBaseForm::OkBtn() const { return dynamic_cast<TBitBtn*>(FindComponent("OkBtn")); }
TBitBtn* TDlgBaseForm::CancelBtn() const { return dynamic_cast<TBitBtn*>(FindComponent("CancelBtn")); }

// Modes other than 1 are only recorded: they neither show Cancel again nor turn centring back on
// after an earlier mode 1.
void TDlgBaseForm::SetDlgMode(int AMode) {
    FDlgMode = AMode;
    if (AMode != 1) return;
    FNoCentering = true;
    TBitBtn* ok = OkBtn();
    if (TBitBtn* cancel = CancelBtn()) cancel->SetVisible(false);
    if (ok == nullptr || Panel1() == nullptr) return;
    int W = Panel1()->Width(), w = ok->Width();
    // A button taking at least 40% of the panel is centred, a smaller one goes 10 pixels from the
    // right edge. With w = 75, W = 180 gives 187.5 >= 180 and Left 52 (52.5 to even); W = 300
    // gives Left 215.
    if (2.5 * w >= W) {
        ok->SetLeft(RoundHalfEven((W - w) / 2.0));
        ok->SetAnchors({akTop});
    } else {
        ok->SetLeft(W - w - 10);
        ok->SetAnchors({akTop, akRight});
    }
    ok->SetVisible(true);
    ok->SetCancel(true);
    if (ok->Action() == nullptr) {
        if (IsOrdexResLoaded()) LoadButtonGlyph(ok, 53);
        std::string caption = LoadResString(146);
        if (!caption.empty()) ok->SetCaption(caption);
    }
}

// With a client width of 400, a gap of 40 and buttons 75 wide, OK lands at 105 and Cancel at 220.
// If either would touch or cross an edge, both keep their places, so the pair never moves halfway.
void TDlgBaseForm::CenterButtons() {
    TBitBtn* ok = OkBtn();
    TBitBtn* cancel = CancelBtn();
    if (ok == nullptr || cancel == nullptr) return;
    double c = ClientWidth(), g = FButtonsGap;
    int left1 = RoundHalfEven(c / 2 - g / 2) - ok->Width();
    int left2 = RoundHalfEven(c / 2 + g / 2);
    if (left1 < 1 || cancel->Width() + left2 >= ClientWidth()) return;
    ok->SetLeft(left1);
    cancel->SetLeft(left2);
}

// The qualified call goes to TCustomForm's ShowModal even where a descendant declares its own;
// every result but mrOk counts as false.
bool TDlgBaseForm::ShowModalOK() { return TCustomForm::ShowModal() == mrOk; }

void TDlgBaseForm::LoadGlyphs() {
    TBaseForm::LoadGlyphs();
    struct TButtonRes {
        TBitBtn* Button;
        int Bitmap;
        int Caption;
    } buttons[] = {{OkBtn(), 51, 148}, {CancelBtn(), 52, 147}};
    for (const TButtonRes& b : buttons) {
        // A button linked to an action is left alone, since the action supplies its caption. An
        // empty resource text likewise keeps the caption the button has.
        if (b.Button == nullptr || b.Button->Action() != nullptr) continue;
        if (IsOrdexResLoaded()) LoadButtonGlyph(b.Button, b.Bitmap);
        std::string caption = LoadResString(b.Caption);
        if (!caption.empty()) b.Button->SetCaption(caption);
    }
}

void TDlgBaseForm::FormCreate(TObject* Sender) {
    TBaseForm::FormCreate(Sender);
    // The dialog's pop-up keeps find, sort, report and filter.
    for (const char* name : {"N1", "pFirst1", "pPrev1", "pNext1", "pLast1", "pRefresh1"})
        if (auto* item = dynamic_cast<TMenuItem*>(FindComponent(name))) item->SetVisible(false);
    for (const char* name : {"pFirst", "pPrev", "pNext", "pLast", "pRefresh"})
        if (TCustomAction* a = Action(name)) a->SetVisible(false);
    // Read through the virtual method so that a descendant's gap counts; it must be stored before
    // FormShow centres the buttons.
    FButtonsGap = GetButtonsGap();
}

void TDlgBaseForm::FormShow(TObject* Sender) {
    TBaseForm::FormShow(Sender);
    if (!FNoCentering) CenterButtons();
}
