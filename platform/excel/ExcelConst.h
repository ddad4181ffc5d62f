/*
 * Names the integer codes for a spreadsheet's shifts, borders, alignment, fills, underlines and
 * page setup, as compile-time constants. A number has meaning only within its group: 4 is a
 * dash-dot line, a thick border, a single accounting underline or the index of the thousands
 * separator, depending on where it is used. Code that stores or compares such values must know
 * which property they belong to.
 */
#pragma once
// The spreadsheet application's constants, with the values its automation interface uses.

// Shift directions of Insert and Delete.
inline constexpr int xlShiftDown = -4121;
inline constexpr int xlShiftToRight = -4161;
// Deleting shifts the remaining cells left or up; the two codes above push cells away to make room
// for an insert.
inline constexpr int xlToLeft = -4159;
inline constexpr int xlUp = -4162;

// Border indexes.
inline constexpr int xlDiagonalDown = 5;
inline constexpr int xlDiagonalUp = 6;
inline constexpr int xlEdgeLeft = 7;
inline constexpr int xlEdgeTop = 8;
inline constexpr int xlEdgeBottom = 9;
inline constexpr int xlEdgeRight = 10;
// The lines between neighbouring cells inside a range; its outline has the edge indexes above.
inline constexpr int xlInsideVertical = 11;
inline constexpr int xlInsideHorizontal = 12;

// Line styles.
inline constexpr int xlContinuous = 1;
inline constexpr int xlDash = -4115;
inline constexpr int xlDashDot = 4;
inline constexpr int xlDashDotDot = 5;
inline constexpr int xlDot = -4118;
inline constexpr int xlDouble = -4119;
inline constexpr int xlSlantDashDot = 13;
inline constexpr int xlLineStyleNone = -4142;
// Equal to xlLineStyleNone, xlPatternNone, xlColorIndexNone and xlUnderlineStyleNone, so a
// comparison cannot tell these names apart.
inline constexpr int xlNone = -4142;

// Border weights.
inline constexpr int xlHairline = 1;
inline constexpr int xlThin = 2;
inline constexpr int xlMedium = -4138;
inline constexpr int xlThick = 4;

// Alignment.
inline constexpr int xlGeneral = 1;
inline constexpr int xlLeft = -4131;
inline constexpr int xlCenter = -4108;
inline constexpr int xlRight = -4152;
inline constexpr int xlFill = 5;
inline constexpr int xlJustify = -4130;
// Centres a text over the blank cells beside it without merging them.
inline constexpr int xlCenterAcrossSelection = 7;
inline constexpr int xlDistributed = -4117;
inline constexpr int xlTop = -4160;
inline constexpr int xlBottom = -4107;

// Interior patterns and colour indexes.
inline constexpr int xlSolid = 1;
inline constexpr int xlPatternNone = -4142;
inline constexpr int xlGray50 = -4125;
inline constexpr int xlGray75 = -4126;
inline constexpr int xlGray25 = -4124;
inline constexpr int xlColorIndexAutomatic = -4105;
inline constexpr int xlColorIndexNone = -4142;

// Underline styles.
inline constexpr int xlUnderlineStyleNone = -4142;
inline constexpr int xlUnderlineStyleSingle = 2;
inline constexpr int xlUnderlineStyleDouble = -4119;
inline constexpr int xlUnderlineStyleSingleAccounting = 4;
inline constexpr int xlUnderlineStyleDoubleAccounting = 5;

// Application.International indexes.
inline constexpr int xlDecimalSeparator = 3;
inline constexpr int xlThousandsSeparator = 4;
inline constexpr int xlListSeparator = 5;

// Application.CutCopyMode.
inline constexpr int xlCopy = 1;
inline constexpr int xlCut = 2;

// Page setup.
inline constexpr int xlPortrait = 1;
inline constexpr int xlLandscape = 2;
