/*
 * Keeps the template labels as a compile-time table and serves them by group, as group-free labels
 * or as an ordered pass. The first lookup builds an index of spans into that table, which later
 * calls share. ForEachPassLabel walks the pass, filters by group and condition and hands each
 * label to the visitor; LabelText then joins the label's parts into its text. The index copies no
 * labels, so the spans stay valid as long as the static table does.
 */
#include "FormReposit/uEXLBaseCorvaneLabels.h"

#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "rtl/SysUtils.h"

#include <vector>

namespace {

// A part keeps the address of the resource string, not its text, so LabelText reads the text at
// the time of the call.
constexpr TLabelPart Res(const TResString& r) { return {lpResource, &r, nullptr}; }
constexpr TLabelPart Lower(const TResString& r) { return {lpLowerResource, &r, nullptr}; }
constexpr TLabelPart Text(const char* s) { return {lpLiteral, nullptr, s}; }
constexpr TLabelPart kCurrency{lpDefaultCurrency, nullptr, nullptr};

constexpr int FREE = 0;

// The trailing comma makes each LABEL entry of the included table one array element. The helper
// macros are needed only for that include and are undefined right after it.
#define LABEL(group, name, condition, ...) TLabelDef(name, group, condition, {__VA_ARGS__}),
#define RES(id) Res(id)
#define LOWER(id) Lower(id)
#define TEXT(s) Text(s)
#define CURRENCY kCurrency
constexpr TLabelDef kLabels[] = {
#include "FormReposit/uEXLBaseCorvaneLabels.def"
};
#undef LABEL
#undef RES
#undef LOWER
#undef TEXT
#undef CURRENCY

constexpr int kGroupCount = 28;  // bits 0 to 27

// Group order of a pass; FREE steps take the group-free labels [first, last).
struct TPassEntry {
    // First and Last count within the group-free labels, not the whole table, and are used by FREE
    // steps only. {FREE, 0, 1} takes the first label and {FREE, 1, 11} the other ten; a label
    // added beyond these ranges would be skipped by the pass.
    int Group;
    std::size_t First = 0, Last = 0;
};
constexpr TPassEntry kPassOrder[] = {
    {lgCommon},     {FREE, 0, 1},  {lgClient},      {lgCard},     {lgPOS},          {lgEmitent},
    {lgWorker},     {lgService},   {lgPricing},     {lgBalance},  {lgReportTotals}, {lgTotals},
    {lgAccounting}, {lgSignatures}, {lgCalendar},   {lgRecovery}, {lgShift},        {lgPhrases},
    {lgBonus},      {lgOnline},    {lgCardFormat},  {lgIndebtedness}, {lgGoods},    {lgArrears},
    {lgActivity},   {FREE, 1, 11}, {lgDocuments},   {lgOdometer},
};

struct TIndex {
    std::span<const TLabelDef> groups[kGroupCount];
    std::span<const TLabelDef> free;
    std::vector<TLabelPassStep> pass;
};

const TIndex& Index() {
    // Built on the first call and constant afterwards; C++ guarantees that concurrent first calls
    // initialise it once.
    static const TIndex index = [] {
        TIndex ix;
        std::span<const TLabelDef> all(kLabels);
        // Each group's labels stand together in the table.
        std::size_t i = 0;
        // Cuts the table into runs of equal group: if entries 0 to 2 share a group and entry 3
        // does not, i = 0 and j = 3 give a span of three, and the scan goes on at 3. A group met
        // in a second run would replace its first span, hence the assertion.
        while (i < all.size()) {
            std::size_t j = i;
            while (j < all.size() && all[j].Group == all[i].Group) ++j;
            int g = all[i].Group;
            std::span<const TLabelDef>& slot = g == FREE ? ix.free : ix.groups[g];
            Assert(slot.empty(), "uEXLBaseCorvaneLabels: labels of one group apart in the table");
            slot = all.subspan(i, j - i);
            i = j;
        }
        // Steps follow kPassOrder rather than the table, so moving a whole group within the table
        // does not change the order of writing.
        for (const TPassEntry& e : kPassOrder) {
            if (e.Group == FREE) ix.pass.push_back({FREE, ix.free.subspan(e.First, e.Last - e.First)});
            else ix.pass.push_back({e.Group, ix.groups[e.Group]});
        }
        return ix;
    }();
    return index;
}

}  // namespace

bool LabelConditionHolds(TLabelCondition condition, TLabelGroups kept) {
    switch (condition) {
    case lcAlways: return true;
    case lcTotals: return kept.Contains(lgTotals);
    case lcGroups: return kept.Contains(lgGroups);
    case lcTotalsAndGroups: return kept.Contains(lgTotals) && kept.Contains(lgGroups);
    case lcTotalsOrReportTotals: return kept.Contains(lgTotals) || kept.Contains(lgReportTotals);
    }
    // Reached only by a value outside the enumeration; such a label is not written.
    return false;
}

std::span<const TLabelDef> AllLabels() { return kLabels; }

std::span<const TLabelDef> GroupLabels(int group) {
    if (group < 0 || group >= kGroupCount) return {};
    // Slot 0 is never filled, because group-free labels go to their own span; asking for group 0
    // therefore gives an empty span.
    return Index().groups[group];
}

std::span<const TLabelDef> GroupFreeLabels() { return Index().free; }

std::span<const TLabelPassStep> LabelPass() { return Index().pass; }

// The two sets play different parts: groups selects the steps, kept decides the conditions. With
// groups {lgCard} and kept {lgCard, lgTotals}, the card labels marked lcTotals are visited, but
// the labels of lgTotals itself are not. Group-free labels skip the first test, not the second.
void ForEachPassLabel(TLabelGroups groups, TLabelGroups kept,
                      const std::function<void(const TLabelDef&)>& visit) {
    for (const TLabelPassStep& step : LabelPass()) {
        if (step.Group != FREE && !groups.Contains(step.Group)) continue;
        for (const TLabelDef& label : step.Labels)
            if (LabelConditionHolds(label.Condition, kept)) visit(label);
    }
}

std::string LabelText(const TLabelDef& label, std::string_view defaultCurrency) {
    return LabelText(label, defaultCurrency, {}, {});
}

std::string LabelText(const TLabelDef& label, std::string_view defaultCurrency,
                      const TLabelLowerCase& lowerCase, const TLabelResText& resText) {
    // An empty reader falls back to the resource's own text. Lower-casing is applied to what the
    // reader returns, so a translation is lowered too, while literals and the currency are
    // appended unchanged. Parts "Total", ", " and the currency "USD" give "Total, USD".
    auto text = [&](const TResString& r) { return resText ? resText(r) : std::string(r.Text); };
    std::string out;
    for (const TLabelPart& p : label.Parts()) {
        switch (p.Kind) {
        case lpResource: out += text(*p.Res); break;
        case lpLowerResource: out += lowerCase ? lowerCase(text(*p.Res)) : AnsiLowerCase(text(*p.Res)); break;
        case lpLiteral: out += p.Literal; break;
        case lpDefaultCurrency: out += defaultCurrency; break;
        }
    }
    return out;
}
