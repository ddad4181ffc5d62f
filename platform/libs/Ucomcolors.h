#pragma once
// The colours of the resource library ($00BBGGRR values, as TColor of vcl/Graphics.h).

#include <cstdint>

inline constexpr int32_t clDisabled = 0x00E4E4E4;        // disabled edits
inline constexpr int32_t clNotRecord = 0x00F0F0F0;       // cells of a data set without records
inline constexpr int32_t clHotCaption = 0x00A00000;      // a caption that stands out (dark blue)
inline constexpr int32_t clPaleBackground = 0x00F8F0E8;  // pale panels behind captions
inline constexpr int32_t clMainBackground = 0x00FFFFFF;  // check-box cells
