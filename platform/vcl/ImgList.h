#pragma once
// Image lists: the bitmaps that tool bars, menus and actions show by index. A bitmap is its
// identity (vcl/Graphics.h); nothing is drawn.

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

#include <vector>

class TCustomImageList : public TComponent {
    VCL_CLASS(TCustomImageList)
    explicit TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

    int Width() const { return FWidth; }
    void SetWidth(int Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    int Count() const { return static_cast<int>(FImages.size()); }
    void Clear();
    // Appends the bitmap as one image and returns its index; -1 for an empty bitmap. The mask colour
    // is kept with the image.
    int Add(const TBitmap* Image, const TBitmap* Mask);
    int AddMasked(const TBitmap* Image, TColor MaskColor);
    void Delete(int Index);  // EListError outside the range
    // Copies image Index into Image; false (Image emptied) outside the range.
    bool GetBitmap(int Index, TBitmap* Image) const;
    TColor MaskColor(int Index) const;

    TNotifyEvent OnChange;

private:
    struct TImage {
        TBitmap Bitmap;
        TColor Mask = clNone;
    };
    int FWidth = 16;
    int FHeight = 16;
    std::vector<TImage> FImages;
    void Change();
};

class TImageList : public TCustomImageList {
    VCL_CLASS(TImageList)
    explicit TImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}
};
