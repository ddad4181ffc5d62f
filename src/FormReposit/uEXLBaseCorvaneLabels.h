#pragma once
// The label dictionary of the report templates: the fixed captions (column headers, totals
// captions, signature lines, month names, letter phrases ...) that a template cell names instead
// of holding a text in one language. Labels come in 27 groups; a report chooses the groups its
// template uses, and only their labels become dictionary fields ("res" + label name).
//
// This unit holds the labels as static data (uEXLBaseCorvaneLabels.def) and the rules a pass of
// the dictionary fill follows: the order in which groups are written, the group-free labels every
// pass writes, the conditions under which totals and group captions are written, and how a
// label's text is made from resource texts, literal parts and the main currency.

#include "libs/ResourcePack.h"
#include "rtl/System.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The groups, by their bit in TLabelGroups. Bit 0 has no labels; lgGroups has none of its own
// either, it only enables the group captions inside other groups.
enum TLabelGroup : int {
    lgCommon = 1,
    lgClient = 2,
    lgCard = 3,
    lgPOS = 4,
    lgEmitent = 5,
    lgWorker = 6,
    lgService = 7,
    lgGroups = 8,
    lgReportTotals = 9,
    lgTotals = 10,
    lgPricing = 11,
    lgBalance = 12,
    lgAccounting = 13,
    lgSignatures = 14,
    lgCalendar = 15,
    lgRecovery = 16,
    lgShift = 17,
    lgPhrases = 18,
    lgBonus = 19,
    lgOnline = 20,
    lgCardFormat = 21,
    lgIndebtedness = 22,
    lgGoods = 23,
    lgArrears = 24,
    lgActivity = 25,
    lgDocuments = 26,
    lgOdometer = 27,
};

// A 32-bit set of group bits; reports also give it as its value (0x1408 = lgCard, lgTotals,
// lgBalance).
class TLabelGroups {
public:
    constexpr TLabelGroups() = default;
    // The set of the bits listed ({0, lgCommon, lgSignatures}); a bit outside 0 to 31 raises
    // EListError. FromValue takes the set's value instead.
    constexpr TLabelGroups(std::initializer_list<int> bits) {
        for (int b : bits) Include(b);
    }
    static constexpr TLabelGroups FromValue(std::uint32_t value) {
        TLabelGroups s;
        s.FBits = value;
        return s;
    }

    constexpr std::uint32_t Value() const { return FBits; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr bool Contains(int bit) const { return bit >= 0 && bit < 32 && (FBits >> bit & 1u) != 0; }
    constexpr void Include(int bit) { FBits |= Bit(bit); }
    constexpr void Exclude(int bit) { FBits &= ~Bit(bit); }

    constexpr TLabelGroups operator+(TLabelGroups o) const { return FromValue(FBits | o.FBits); }
    constexpr TLabelGroups operator-(TLabelGroups o) const { return FromValue(FBits & ~o.FBits); }
    constexpr TLabelGroups operator*(TLabelGroups o) const { return FromValue(FBits & o.FBits); }
    constexpr TLabelGroups& operator+=(TLabelGroups o) { return *this = *this + o; }
    constexpr TLabelGroups& operator-=(TLabelGroups o) { return *this = *this - o; }
    constexpr bool operator==(const TLabelGroups&) const = default;

private:
    static constexpr std::uint32_t Bit(int bit) {
        if (bit < 0 || bit > 31) throw EListError("TLabelGroups: bit " + std::to_string(bit) + " out of range");
        return 1u << bit;
    }
    std::uint32_t FBits = 0;
};

// Bits 0 to 27: the bits that select groups (28 to 31 are not used).
inline constexpr TLabelGroups kLabelGroupBits = TLabelGroups::FromValue(0x0FFFFFFFu);

// When a label is written, judged on the groups kept at the moment of writing.
enum TLabelCondition : std::uint8_t {
    lcAlways,                // no mark
    lcTotals,                // [T]: lgTotals is kept
    lcGroups,                // [G]: lgGroups is kept
    lcTotalsAndGroups,       // [T+G]: both are kept
    lcTotalsOrReportTotals,  // [T/R]: lgTotals or lgReportTotals is kept
};

bool LabelConditionHolds(TLabelCondition condition, TLabelGroups kept);

// One part of a label's text.
enum TLabelPartKind : std::uint8_t {
    lpResource,         // the text of a resource string
    lpLowerResource,    // the same, in lower case
    lpLiteral,          // literal characters
    lpDefaultCurrency,  // the system's main currency text
};

struct TLabelPart {
    TLabelPartKind Kind;
    const TResString* Res = nullptr;  // lpResource, lpLowerResource
    const char* Literal = nullptr;    // lpLiteral (UTF-8)
};

inline constexpr std::size_t kMaxLabelParts = 5;

// One write of a label: its name, the group that writes it (0 for a group-free label), its
// condition and the parts of its text in order.
class TLabelDef {
public:
    constexpr TLabelDef(const char* name, int group, TLabelCondition condition,
                        std::initializer_list<TLabelPart> parts)
        : Name(name), Group(group), Condition(condition) {
        if (parts.size() == 0 || parts.size() > kMaxLabelParts) throw EListError("TLabelDef: bad text parts");
        for (const TLabelPart& p : parts) FParts[FPartCount++] = p;
    }

    const char* Name;  // UTF-8; the dictionary field is "res" + Name
    int Group;
    TLabelCondition Condition;

    std::span<const TLabelPart> Parts() const { return {FParts.data(), FPartCount}; }

private:
    std::array<TLabelPart, kMaxLabelParts> FParts{};
    std::size_t FPartCount = 0;
};

// Every write of every label, groups in the order of the table (1019 writes of 953 names).
std::span<const TLabelDef> AllLabels();
// The labels of group bit `group` in the order of writing; empty for bits without labels
// (0, lgGroups, 28 to 31) and for bits out of range.
std::span<const TLabelDef> GroupLabels(int group);
// The eleven labels that belong to no group, in the order of the table.
std::span<const TLabelDef> GroupFreeLabels();

// One step of a pass: the labels of a group (Group 1 to 27) or a block of group-free labels
// (Group 0), in the order of writing.
struct TLabelPassStep {
    int Group;
    std::span<const TLabelDef> Labels;
};

// The steps of a pass in order: group 1, the group-free label FormingOP, groups 2 to 7, 11, 12,
// 9, 10, 13 to 25, the ten group-free labels MiddleDiscount to FirmName, groups 26 and 27.
std::span<const TLabelPassStep> LabelPass();

// Walks the labels one fill call writes or removes: the groups of `groups` in pass order, the
// group-free labels always, each label only when its condition holds for `kept` (the kept groups
// as already updated for this call).
void ForEachPassLabel(TLabelGroups groups, TLabelGroups kept,
                      const std::function<void(const TLabelDef&)>& visit);

// Reads a resource string's current text (the text as it stands, or a translation).
using TLabelResText = std::function<std::string(const TResString&)>;
// Lower-cases a text.
using TLabelLowerCase = std::function<std::string(std::string_view)>;

// The label's text: its parts joined in order, resource texts as they stand, lower case by the
// run time's ANSI rules (Latin and Cyrillic letters).
std::string LabelText(const TLabelDef& label, std::string_view defaultCurrency);
// The same with the lower-casing and the resource text reader given by the caller (an empty
// lower-casing uses the run time's, an empty reader takes the texts as they stand).
std::string LabelText(const TLabelDef& label, std::string_view defaultCurrency,
                      const TLabelLowerCase& lowerCase, const TLabelResText& resText = {});
