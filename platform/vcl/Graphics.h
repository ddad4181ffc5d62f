#pragma once
// Colours, fonts, bitmaps and a recording canvas. Nothing is drawn: values are kept and the canvas
// writes down what a painter asks of it, so that painting can be checked.
//
// The font class is TVclFont and its style enumeration TVclFontStyle: the spreadsheet layer already
// has a TFont and a TFontStyle of its own in the same global namespace.

#include "vcl/Classes.h"

#include <cstdint>
#include <string>
#include <vector>

// --- geometry -----------------------------------------------------------------------------------

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int Left, int Top, int Right, int Bottom) { return TRect{Left, Top, Right, Bottom}; }
inline TRect Bounds(int Left, int Top, int Width, int Height) { return TRect{Left, Top, Left + Width, Top + Height}; }

// --- colours ------------------------------------------------------------------------------------

// A colour: $00BBGGRR, or a system colour ($80000000 + the system index), or clNone / clDefault.
using TColor = int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

constexpr TColor SystemColor(int Index) { return static_cast<TColor>(0x80000000u | static_cast<unsigned>(Index)); }
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

// Character sets of fonts, as resources name them.
inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int RUSSIAN_CHARSET = 204;

// Text metrics of the headless model: every code point is this wide and a line this high.
inline constexpr int kAverageCharWidth = 6;
inline constexpr int kLineHeight = 13;
// Text width of the headless model: code points × kAverageCharWidth.
int TextExtentWidth(const std::string& Text);

// --- fonts --------------------------------------------------------------------------------------

enum TVclFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TVclFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

// A control's or canvas's font. Height is in pixels (negative: character height); Size in points at
// 96 pixels per inch, derived from Height.
class TVclFont : public TPersistent {
    VCL_CLASS(TVclFont)
    TVclFont() = default;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    int Size() const;
    void SetSize(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    int Charset() const { return FCharset; }
    void SetCharset(int Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);

    void Assign(const TPersistent& Source) override;
    // After a real change of any value.
    TNotifyEvent OnChange;

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    int FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    void Changed();
};

// --- bitmaps ------------------------------------------------------------------------------------

// A bitmap is its identity: the library that holds it, its resource number and the number of images
// side by side in it. Empty: no bitmap.
class TBitmap : public TPersistent {
    VCL_CLASS(TBitmap)
    TBitmap() = default;
    TBitmap(const std::string& Library, int ResId, int NumGlyphs) : Library(Library), ResId(ResId), NumGlyphs(NumGlyphs) {}

    std::string Library;
    int ResId = 0;
    int NumGlyphs = 0;

    bool Empty() const { return ResId == 0; }
    // "Library#ResId"; "" for no bitmap.
    std::string Name() const;
    void LoadFromResource(const std::string& ALibrary, int AResId, int ANumGlyphs);
    void Clear() { LoadFromResource("", 0, 0); }
    void Assign(const TPersistent& Source) override;
    bool SameAs(const TBitmap& Other) const { return Library == Other.Library && ResId == Other.ResId && NumGlyphs == Other.NumGlyphs; }
    TNotifyEvent OnChange;
};

// --- canvas -------------------------------------------------------------------------------------

class TBrush : public TPersistent {
    VCL_CLASS(TBrush)
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }

private:
    TColor FColor = clWhite;
};

// Frame controls (DrawFrameControl).
inline constexpr unsigned DFC_BUTTON = 4;
inline constexpr unsigned DFCS_BUTTONCHECK = 0x0000;
inline constexpr unsigned DFCS_INACTIVE = 0x0100;
inline constexpr unsigned DFCS_PUSHED = 0x0200;
inline constexpr unsigned DFCS_CHECKED = 0x0400;
inline constexpr unsigned DFCS_FLAT = 0x4000;

// One painting operation written down by the canvas.
struct TCanvasOp {
    enum TKind { FillRect, TextOut, FrameControl };
    TKind Kind = FillRect;
    TRect Rect;         // FillRect, FrameControl; TextOut: the clipping rectangle when given
    int X = 0, Y = 0;   // TextOut
    std::string Text;   // TextOut
    TColor Color = 0;   // FillRect: the brush colour; TextOut: the font colour
    unsigned Type = 0;  // FrameControl
    unsigned State = 0; // FrameControl
};

// A canvas that records what is painted on it.
class TCanvas : public TPersistent {
    VCL_CLASS(TCanvas)
    TCanvas();

    TBrush* Brush() { return &FBrush; }
    TVclFont* Font() { return &FFont; }
    void FillRect(const TRect& R);
    void TextOut(int X, int Y, const std::string& Text);
    void TextRect(const TRect& R, int X, int Y, const std::string& Text);
    int TextWidth(const std::string& Text) const { return TextExtentWidth(Text); }
    int TextHeight(const std::string&) const { return kLineHeight; }
    void DrawFrameControl(const TRect& R, unsigned Type, unsigned State);

    const std::vector<TCanvasOp>& Ops() const { return FOps; }
    void ClearOps() { FOps.clear(); }

private:
    TBrush FBrush;
    TVclFont FFont;
    std::vector<TCanvasOp> FOps;
};

// The system's frame control on a canvas (recorded).
bool DrawFrameControl(TCanvas* Canvas, const TRect& R, unsigned Type, unsigned State);
