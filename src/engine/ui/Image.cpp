#include "engine/ui/Image.hpp"

namespace gb {

float Image::GetFillAmount() const {
    // Content files write the member directly; keep the reading side within 0..1 as well.
    return fillAmount >= 0.0f ? (fillAmount <= 1.0f ? fillAmount : 1.0f) : 0.0f;
}

void Image::SetFillAmount(float value) {
    // Written so that NaN fails both tests and lands on 0.
    fillAmount = value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f;
}

GB_REGISTER(Image)
    .Base<Graphic>()
    .Field(GB_MEMBER(fillMethod))
    .Field(GB_MEMBER(fillOrigin))
    .Field("fillAmount", Image::FillAmountField())
    .Field(GB_MEMBER(sprite))
    .Method(GB_MEMBER(SetFillAmount));

}  // namespace gb
