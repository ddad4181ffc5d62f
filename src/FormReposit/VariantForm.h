#pragma once
// The form class every form of the module derives from; it adds nothing.

#include "vcl/Forms.h"

class TVariantForm : public TForm {
    VCL_CLASS(TVariantForm)
    explicit TVariantForm(TComponent* AOwner) : TForm(AOwner) {}
};
