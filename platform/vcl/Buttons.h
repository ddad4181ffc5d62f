#pragma once
// Bitmap buttons and speed buttons. Glyphs are bitmap identities (vcl/Graphics.h).

#include "vcl/StdCtrls.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TBitBtn : public TButton {
    VCL_CLASS(TBitBtn)
    explicit TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

    // A kind other than bkCustom sets ModalResult, Default (OK, Yes), Cancel (Cancel, No) and, unless
    // a resource gives a caption, the kind's caption.
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind Value);
    TBitmap* Glyph() { return &FGlyph; }
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value) { FNumGlyphs = Value < 1 ? 1 : (Value > 4 ? 4 : Value); }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value) { FLayout = Value; }
    int Margin() const { return FMargin; }
    void SetMargin(int Value) { FMargin = Value; }
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value) { FSpacing = Value; }

    // bkClose closes the form; other kinds click as a button does.
    void Click() override;

private:
    TBitBtnKind FKind = bkCustom;
    TBitmap FGlyph;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
};

class TSpeedButton : public TGraphicControl {
    VCL_CLASS(TSpeedButton)
    explicit TSpeedButton(TComponent* AOwner);

    TBitmap* Glyph() { return &FGlyph; }
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value) { FNumGlyphs = Value < 1 ? 1 : (Value > 4 ? 4 : Value); }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value) { FFlat = Value; }
    // Buttons of one GroupIndex (not 0) stay down one at a time.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value) { FGroupIndex = Value; }
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value) { FLayout = Value; }

    // In a group the click puts the button down (or up again with AllowAllUp), then OnClick.
    void Click() override;

private:
    TBitmap FGlyph;
    int FNumGlyphs = 1;
    bool FFlat = false;
    int FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphLeft;
};
