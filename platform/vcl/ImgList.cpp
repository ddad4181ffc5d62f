/*
 * Keeps an ordered list of bitmap identities, each with a mask colour. Adding, deleting and
 * clearing go through Change, which tells the listener. Indexes start at 0 and shift down after a
 * deletion.
 */
#include "vcl/ImgList.h"

#include "rtl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TCustomImageList, TComponent,
                    TClassBuilder<TCustomImageList>(m)
                        .Property("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth)
                        .Property("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight)
                        .Event("OnChange", &TCustomImageList::OnChange);)
VCL_IMPLEMENT_CLASS(TImageList, TCustomImageList, TClassBuilder<TImageList>(m).Component();)

void TCustomImageList::Change() {
    // Stays silent while the component is loading.
    if (OnChange && !ComponentState().Contains(csLoading)) OnChange(this);
}

void TCustomImageList::SetWidth(int Value) {
    if (Value == FWidth) return;
    FWidth = Value;
    // A new size empties the list, so set Width and Height before adding images.
    Clear();
}

void TCustomImageList::SetHeight(int Value) {
    if (Value == FHeight) return;
    FHeight = Value;
    Clear();
}

void TCustomImageList::Clear() {
    if (FImages.empty()) return;
    FImages.clear();
    Change();
}

int TCustomImageList::Add(const TBitmap* Image, const TBitmap* /*Mask*/) { return AddMasked(Image, clNone); }

int TCustomImageList::AddMasked(const TBitmap* Image, TColor MaskColor) {
    // Nothing is added for a null or empty bitmap, and -1 is returned instead of an index.
    if (Image == nullptr || Image->Empty()) return -1;
    TImage img;
    // Copies the identity, so the caller keeps its own bitmap. Several glyphs still make one
    // entry.
    img.Bitmap.LoadFromResource(Image->Library, Image->ResId, Image->NumGlyphs);
    img.Mask = MaskColor;
    FImages.push_back(std::move(img));
    Change();
    return Count() - 1;
}

void TCustomImageList::Delete(int Index) {
    // A bad index throws here, while GetBitmap and MaskColor answer with false and clNone.
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    FImages.erase(FImages.begin() + Index);
    Change();
}

bool TCustomImageList::GetBitmap(int Index, TBitmap* Image) const {
    if (Image == nullptr) return false;
    if (Index < 0 || Index >= Count()) {
        // Cleared so that the caller is not left with an earlier image.
        Image->Clear();
        return false;
    }
    Image->Assign(FImages[static_cast<size_t>(Index)].Bitmap);
    return true;
}

TColor TCustomImageList::MaskColor(int Index) const {
    if (Index < 0 || Index >= Count()) return clNone;
    return FImages[static_cast<size_t>(Index)].Mask;
}
