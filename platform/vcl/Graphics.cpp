/*
 * Keeps font, brush and bitmap values in memory and records paint requests as a list of
 * operations. A canvas owns its brush and font, and the fill and text calls copy the current
 * colour into a new entry at the end of the list, so a colour must be set before the call it is
 * meant for. Fonts and bitmaps report through OnChange when the values given differ from those
 * held. The registrations let these values be reached by name.
 */
#include "vcl/Graphics.h"

#include "rtl/SysUtils.h"
#include "vcl/Resources.h"

VCL_ENUM_INFO(TVclFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
VCL_ENUM_INFO(TFontPitch, "fpDefault", "fpVariable", "fpFixed")

VCL_IMPLEMENT_CLASS(TVclFont, TPersistent,
                    TClassBuilder<TVclFont>(m)
                        .Property("Charset", &TVclFont::Charset, &TVclFont::SetCharset)
                        .Property("Color", &TVclFont::Color, &TVclFont::SetColor)
                        .Property("Height", &TVclFont::Height, &TVclFont::SetHeight)
                        .Property("Name", &TVclFont::Name, &TVclFont::SetName)
                        .Property("Pitch", &TVclFont::Pitch, &TVclFont::SetPitch)
                        .Property("Size", &TVclFont::Size, &TVclFont::SetSize)
                        .Property("Style", &TVclFont::Style, &TVclFont::SetStyle);)
VCL_IMPLEMENT_CLASS(TBitmap, TPersistent,
                    TClassBuilder<TBitmap>(m)
                        .Field("Library", &TBitmap::Library)
                        .Field("ResId", &TBitmap::ResId)
                        .Field("NumGlyphs", &TBitmap::NumGlyphs);)
VCL_IMPLEMENT_CLASS(TBrush, TPersistent,
                    TClassBuilder<TBrush>(m).Property("Color", &TBrush::Color, &TBrush::SetColor);)
VCL_IMPLEMENT_CLASS(TCanvas, TPersistent)

namespace {

// The names resources may give for colours and character sets.
struct TGraphicsConstants {
    // Runs while the program's static objects are set up, through gGraphicsConstants below, so no
    // explicit call is needed. A colour added to the header is known by name only once it is also
    // listed here.
    TGraphicsConstants() {
        const std::pair<const char*, TColor> colours[] = {
            {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
            {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
            {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
            {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
            {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream}, {"clMedGray", clMedGray},
            {"clNone", clNone}, {"clDefault", clDefault}, {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
            {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption}, {"clMenu", clMenu},
            {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame}, {"clMenuText", clMenuText},
            {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText}, {"clActiveBorder", clActiveBorder},
            {"clInactiveBorder", clInactiveBorder}, {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight},
            {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
            {"clGrayText", clGrayText}, {"clBtnText", clBtnText}, {"clInactiveCaptionText", clInactiveCaptionText},
            {"clBtnHighlight", clBtnHighlight}, {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight},
            {"clInfoText", clInfoText}, {"clInfoBk", clInfoBk}};
        for (const auto& c : colours) RegisterIntegerConstant(c.first, c.second);
        RegisterIntegerConstant("ANSI_CHARSET", ANSI_CHARSET);
        RegisterIntegerConstant("DEFAULT_CHARSET", DEFAULT_CHARSET);
        RegisterIntegerConstant("RUSSIAN_CHARSET", RUSSIAN_CHARSET);
    }
} gGraphicsConstants;

}  // namespace

// Counts code points, not bytes: a two-letter Cyrillic word takes four bytes in UTF-8 but measures
// 2 × 6 = 12 pixels.
int TextExtentWidth(const std::string& Text) { return static_cast<int>(Utf8Length(Text)) * kAverageCharWidth; }

// --- TVclFont ---

void TVclFont::Changed() {
    // The handler is optional; it runs after the new value is stored, so it reads the new state.
    if (OnChange) OnChange(this);
}

void TVclFont::SetName(const std::string& Value) {
    // Setting an equal value ends here, which keeps OnChange silent; the other setters follow the
    // same rule.
    if (Value == FName) return;
    FName = Value;
    Changed();
}

void TVclFont::SetHeight(int Value) {
    if (Value == FHeight) return;
    FHeight = Value;
    Changed();
}

// The default height of -11 gives 11 × 72 / 96 = 8.25, so 8 points. A positive height gives a
// negative size.
int TVclFont::Size() const {
    // points = -height × 72 / 96, rounded as the original does
    return static_cast<int>(Round(-FHeight * 72.0 / 96.0));
}

// Stores no size of its own: 8 points become 10.67 pixels, rounded to a height of -11. Going
// through SetHeight also brings its equality test and notification.
void TVclFont::SetSize(int Value) { SetHeight(-static_cast<int>(Round(Value * 96.0 / 72.0))); }

void TVclFont::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

void TVclFont::SetStyle(TFontStyles Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TVclFont::SetCharset(int Value) {
    if (Value == FCharset) return;
    FCharset = Value;
    Changed();
}

void TVclFont::SetPitch(TFontPitch Value) {
    if (Value == FPitch) return;
    FPitch = Value;
    Changed();
}

void TVclFont::Assign(const TPersistent& Source) {
    const auto* f = dynamic_cast<const TVclFont*>(&Source);
    // A source that is not a font is left to the base class.
    if (f == nullptr) return TPersistent::Assign(Source);
    if (f == this) return;
    // Compared before copying, since afterwards the two fonts would always be equal. However many
    // values differ, OnChange fires once, and the handler itself is not copied.
    bool changed = FName != f->FName || FHeight != f->FHeight || FColor != f->FColor || FStyle != f->FStyle ||
                   FCharset != f->FCharset || FPitch != f->FPitch;
    FName = f->FName;
    FHeight = f->FHeight;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FCharset = f->FCharset;
    FPitch = f->FPitch;
    if (changed) Changed();
}

// --- TBitmap ---

std::string TBitmap::Name() const { return Empty() ? std::string() : Library + "#" + IntToStr(ResId); }

void TBitmap::LoadFromResource(const std::string& ALibrary, int AResId, int ANumGlyphs) {
    // Also ends a self-assignment, because Assign then passes this bitmap's own values.
    if (ALibrary == Library && AResId == ResId && ANumGlyphs == NumGlyphs) return;
    // Resource number 0 means no bitmap, so the library and glyph count are reset with it. Loading
    // ("Lib", 0, 4) therefore stores the same values as Clear.
    Library = AResId == 0 ? std::string() : ALibrary;
    ResId = AResId;
    NumGlyphs = AResId == 0 ? 0 : ANumGlyphs;
    if (OnChange) OnChange(this);
}

void TBitmap::Assign(const TPersistent& Source) {
    const auto* b = dynamic_cast<const TBitmap*>(&Source);
    if (b == nullptr) return TPersistent::Assign(Source);
    // Going through LoadFromResource keeps the empty-bitmap rule and the notification in one
    // place; the source's OnChange is not taken over.
    LoadFromResource(b->Library, b->ResId, b->NumGlyphs);
}

// --- TCanvas ---

TCanvas::TCanvas() { FFont.SetColor(clWindowText); }

void TCanvas::FillRect(const TRect& R) {
    TCanvasOp op;
    op.Kind = TCanvasOp::FillRect;
    op.Rect = R;
    // The colour is copied, so a later brush change leaves this entry as it was.
    op.Color = FBrush.Color();
    FOps.push_back(std::move(op));
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
    TCanvasOp op;
    // Rect stays all zeros here, which tells this entry from one made by TextRect with a real
    // rectangle.
    op.Kind = TCanvasOp::TextOut;
    op.X = X;
    op.Y = Y;
    op.Text = Text;
    op.Color = FFont.Color();
    FOps.push_back(std::move(op));
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text) {
    TCanvasOp op;
    // Shares the TextOut kind; the rectangle is only recorded, and the text is kept whole even
    // where it would extend beyond it.
    op.Kind = TCanvasOp::TextOut;
    op.Rect = R;
    op.X = X;
    op.Y = Y;
    op.Text = Text;
    op.Color = FFont.Color();
    FOps.push_back(std::move(op));
}

void TCanvas::DrawFrameControl(const TRect& R, unsigned Type, unsigned State) {
    TCanvasOp op;
    op.Kind = TCanvasOp::FrameControl;
    op.Rect = R;
    // Type and State are stored as given, without checking the flags; Color keeps its default of
    // 0.
    op.Type = Type;
    op.State = State;
    FOps.push_back(std::move(op));
}

bool DrawFrameControl(TCanvas* Canvas, const TRect& R, unsigned Type, unsigned State) {
    // A null canvas records nothing and returns false; otherwise the member function adds the
    // entry and the result is true.
    if (Canvas == nullptr) return false;
    Canvas->DrawFrameControl(R, Type, State);
    return true;
}
