/*
 * Checks the table of report label definitions and the order in which one fill call passes them
 * on. Tests of behaviour go through Pass, which records what ForEachPassLabel hands to its
 * callback as pairs of name and text, so order, conditions and overwriting can be read from a
 * plain list. Tests of the table itself walk GroupLabels, GroupFreeLabels or AllLabels and compare
 * counts, identifiers and placeholders with fixed figures. A label added, dropped or moved to
 * another group therefore has to be followed by several expected numbers. The helpers keep no
 * state between tests.
 */
#include "FormReposit/uEXLBaseCorvaneLabels.h"

#include "libs/Ucomrepresources.h"
#include "libs/Ucomresources.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Group 0 is looked up among the group-free labels, because GroupLabels(0) is empty. The first
// match wins and nullptr means the name is not in that group. The pointer leads into the list the
// library returned, so that list has to outlive the call.
const TLabelDef* FindLabel(int group, std::string_view name) {
    for (const TLabelDef& l : group == 0 ? GroupFreeLabels() : GroupLabels(group))
        if (name == l.Name) return &l;
    return nullptr;
}

// Throws instead of returning null, so a misspelt name in a test's case table ends the test with
// the name and group in the message and callers can use the reference at once.
const TLabelDef& Label(int group, std::string_view name) {
    const TLabelDef* l = FindLabel(group, name);
    if (!l) throw EListError("no label " + std::string(name) + " in group " + std::to_string(group));
    return *l;
}

// The labels one fill call passes, as (name, text) in order.
std::vector<std::pair<std::string, std::string>> Pass(TLabelGroups groups, TLabelGroups kept,
                                                      std::string_view currency = "руб") {
    // A name written by several labels appears once per write and nothing is merged, which
    // LastText and the size checks rely on. The groups choose which labels are passed, while the
    // kept set decides their conditions.
    std::vector<std::pair<std::string, std::string>> out;
    ForEachPassLabel(groups, kept, [&](const TLabelDef& l) { out.emplace_back(l.Name, LabelText(l, currency)); });
    return out;
}

std::vector<std::string> Names(const std::vector<std::pair<std::string, std::string>>& pass) {
    std::vector<std::string> out;
    for (const auto& [name, text] : pass) out.push_back(name);
    return out;
}

bool Holds(const std::vector<std::pair<std::string, std::string>>& pass, std::string_view name) {
    for (const auto& [n, text] : pass)
        if (n == name) return true;
    return false;
}

// The text the last write of a name gives in a pass.
std::string LastText(const std::vector<std::pair<std::string, std::string>>& pass, std::string_view name) {
    // Each match overwrites the one before, as a later write to the same report field would. A
    // name that was not passed gives an empty string.
    std::string text;
    for (const auto& [n, t] : pass)
        if (n == name) text = t;
    return text;
}

std::string Str(const TResString& r) { return r.Text; }

}  // namespace

TEST(CorvaneLabels, EveryGroupHoldsItsLabels) {
    // The group counts add up to 1008, and with the 11 group-free labels that makes the 1019
    // entries expected of AllLabels below. A change to one group has to be carried through to that
    // total.
    const std::map<int, std::size_t> counts = {
        {0, 0},   {lgCommon, 189},      {lgClient, 69},     {lgCard, 98},      {lgPOS, 48},
        {lgEmitent, 24},  {lgWorker, 5},        {lgService, 8},     {lgGroups, 0},     {lgReportTotals, 11},
        {lgTotals, 13},   {lgPricing, 134},     {lgBalance, 165},   {lgAccounting, 53}, {lgSignatures, 30},
        {lgCalendar, 14}, {lgRecovery, 35},     {lgShift, 6},       {lgPhrases, 7},    {lgBonus, 11},
        {lgOnline, 27},   {lgCardFormat, 9},    {lgIndebtedness, 7}, {lgGoods, 12},    {lgArrears, 4},
        {lgActivity, 7},  {lgDocuments, 3},     {lgOdometer, 19},
    };
    for (const auto& [group, count] : counts) {
        EXPECT_EQ(GroupLabels(group).size(), count) << "group " << group;
        for (const TLabelDef& l : GroupLabels(group)) EXPECT_EQ(l.Group, group) << l.Name;
    }
    // Group numbers run from 0 to 27. The values 28 and 31 would still fit a group set but name no
    // group, while -1 and 32 lie outside the set as well; all four must give an empty list, not an
    // error.
    for (int outside : {-1, 28, 31, 32}) EXPECT_TRUE(GroupLabels(outside).empty()) << outside;

    EXPECT_EQ(GroupFreeLabels().size(), 11u);
    EXPECT_EQ(AllLabels().size(), 1019u);
    std::set<std::string> names;
    for (const TLabelDef& l : AllLabels()) names.insert(l.Name);
    // There are fewer names than entries, 953 against 1019, because some names are written by more
    // than one label. LaterWritesWinForDifferingTexts deals with what those repeats mean.
    EXPECT_EQ(names.size(), 953u);
}

TEST(CorvaneLabels, MarksPerGroup) {
    // group -> number of labels with [T], [G], [T+G], [T/R]
    const std::map<int, std::array<int, 4>> marks = {
        {lgCommon, {28, 0, 0, 0}}, {lgClient, {2, 1, 0, 0}}, {lgCard, {9, 3, 0, 0}},  {lgPOS, {4, 2, 2, 0}},
        {lgEmitent, {3, 1, 0, 0}}, {lgService, {0, 0, 0, 4}}, {lgTotals, {0, 2, 0, 0}},
    };
    for (int g = 0; g < 28; ++g) {
        // The condition value less one is the index, so this relies on lcAlways being 0 and the
        // other four following as 1 to 4 in the order of the columns above. A group without an
        // entry in the map must have no conditional label.
        std::array<int, 4> got{};
        for (const TLabelDef& l : GroupLabels(g))
            if (l.Condition != lcAlways) ++got[l.Condition - 1];
        auto it = marks.find(g);
        const std::array<int, 4> expected = it == marks.end() ? std::array<int, 4>{} : it->second;
        EXPECT_EQ(got, expected) << "group " << g;
    }
    for (const TLabelDef& l : GroupFreeLabels()) EXPECT_EQ(l.Condition, lcAlways) << l.Name;

    EXPECT_EQ(Label(lgPOS, "TotalPOSGroup").Condition, lcTotalsAndGroups);
    EXPECT_EQ(Label(lgService, "fmtTotal_Service").Condition, lcTotalsOrReportTotals);
    EXPECT_EQ(Label(lgCard, "CardGrpNum").Condition, lcGroups);
    EXPECT_EQ(Label(lgCommon, "TotalProduce").Condition, lcTotals);
}

TEST(CorvaneLabels, ConditionsJudgeTheKeptGroups) {
    // Each row sets a condition against a kept set. Report totals do not stand in for totals under
    // lcTotals, but either of the two is enough for lcTotalsOrReportTotals, and lcTotalsAndGroups
    // fails as soon as one of its two groups is missing.
    struct Case {
        TLabelCondition condition;
        TLabelGroups kept;
        bool holds;
    } cases[] = {
        {lcAlways, {}, true},
        {lcTotals, {lgTotals}, true},
        {lcTotals, {lgReportTotals, lgGroups}, false},
        {lcGroups, {lgGroups}, true},
        {lcGroups, {lgTotals}, false},
        {lcTotalsAndGroups, {lgTotals, lgGroups}, true},
        {lcTotalsAndGroups, {lgTotals}, false},
        {lcTotalsAndGroups, {lgGroups}, false},
        {lcTotalsOrReportTotals, {lgReportTotals}, true},
        {lcTotalsOrReportTotals, {lgTotals}, true},
        {lcTotalsOrReportTotals, {lgGroups}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelConditionHolds(c.condition, c.kept), c.holds) << int(c.condition) << " " << c.kept.Value();
}

TEST(CorvaneLabels, PassOrder) {
    // The order is not simply numeric: 11 and 12 come before 9 and 10, 8 has no step, and 0 has
    // two. Since a later write replaces an earlier one, moving a step can change the text a report
    // ends up with.
    std::vector<int> order;
    for (const TLabelPassStep& s : LabelPass()) order.push_back(s.Group);
    const std::vector<int> expected = {1, 0, 2, 3, 4, 5, 6, 7, 11, 12, 9, 10, 13, 14, 15, 16,
                                       17, 18, 19, 20, 21, 22, 23, 24, 25, 0, 26, 27};
    EXPECT_EQ(order, expected);

    const auto& pass = LabelPass();
    // The 11 group-free labels are split over the two steps of group 0: FormingOP alone at index
    // 1, right after group 1, and the other ten at index 25, before groups 26 and 27.
    ASSERT_EQ(pass[1].Labels.size(), 1u);
    EXPECT_STREQ(pass[1].Labels[0].Name, "FormingOP");
    ASSERT_EQ(pass[25].Labels.size(), 10u);
    EXPECT_STREQ(pass[25].Labels.front().Name, "MiddleDiscount");
    EXPECT_STREQ(pass[25].Labels.back().Name, "FirmName");

    // Group-free labels are passed by every call, whatever the groups.
    EXPECT_EQ(Names(Pass({}, {})),
              (std::vector<std::string>{"FormingOP", "MiddleDiscount", "QuantitySMSsend", "QuantitySMSget",
                                        "SMSstatus", "DateSend", "DateSost", "PhoneNum", "TextSMS",
                                        "OrganizationID", "FirmName"}));
    // lgGroups has no labels of its own, so the 13 come from lgTotals. Two of those carry the
    // groups condition and are counted only because lgGroups is in the kept set.
    EXPECT_EQ(Pass({lgGroups, lgTotals}, {lgGroups, lgTotals}).size(), 11u + 13u);

    // Within a pass, group 1 first, then FormingOP, then group 2.
    auto names = Names(Pass({lgCommon, lgClient}, {lgCommon, lgClient}));
    // Conditional labels drop out because neither totals nor groups are kept: 189 - 28 = 161
    // remain of lgCommon and 69 - 2 - 1 = 66 of lgClient. With the group-free 1 and 10 that makes
    // 238 names, and FormingOP lands at index 161, just behind the first group.
    ASSERT_EQ(names.size(), 161u + 1 + 66 + 10);
    EXPECT_EQ(names[0], "Title");
    EXPECT_EQ(names[161], "FormingOP");
    EXPECT_EQ(names[162], "Client");
    EXPECT_EQ(names.back(), "FirmName");
}

TEST(CorvaneLabels, ConditionalLabelsFollowTheKeptGroups) {
    // The rows come in pairs that differ by one group, so a failure points to the condition and
    // not to the label's own group. TotalPOSGroup, for one, needs both groups and totals, and
    // vanishes when lgGroups is taken out.
    struct Case {
        TLabelGroups groups;
        const char* name;
        bool written;
    } cases[] = {
        {{lgClient, lgTotals}, "TotalClient", true},
        {{lgClient, lgTotals}, "fmtTotal_Client", true},
        {{lgClient}, "TotalClient", false},
        {{lgClient}, "fmtTotal_Client", false},
        {{lgPOS, lgGroups, lgTotals}, "TotalPOSGroup", true},
        {{lgPOS, lgTotals}, "TotalPOSGroup", false},
        {{lgPOS, lgGroups}, "POSGrpNum", true},
        {{lgPOS}, "POSGrpNum", false},
        {{lgService, lgReportTotals}, "TotalIncServices", true},
        {{lgService}, "TotalIncServices", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Holds(Pass(c.groups, c.groups), c.name), c.written) << c.name;

    // The conditions read the kept set handed over, not the groups being written.
    EXPECT_TRUE(Holds(Pass({lgClient}, {lgClient, lgTotals}), "TotalClient"));
}

TEST(CorvaneLabels, LaterWritesWinForDifferingTexts) {
    // Most rows come in pairs: with both groups the later step's text must win, and with one group
    // alone its own text must show. For fmtTotal_Emitent the added lgGroups holds no labels, so it
    // changes the result purely through the conditions.
    struct Case {
        TLabelGroups groups;
        const char* name;
        const TResString& last;
    } cases[] = {
        {{lgCommon, lgPOS}, "From", rrstrDateFrom},
        {{lgCommon}, "From", rrstrFrom},
        {{lgCommon, lgPOS}, "Act", rrstr_ActOfSmartCard},
        {{lgCommon, lgPOS}, "TotalRealized", rrstr_TotalRealized},
        {{lgCard, lgBalance}, "Return", rrstr_Return},
        {{lgCard}, "Return", rrstrReturn},
        {{lgBalance, lgAccounting}, "Expense", rrstrExpense},
        {{lgBalance}, "Expense", rrstr_Expense},
        {{lgEmitent, lgTotals, lgGroups}, "fmtTotal_Emitent", rrstr_fmt_TotalGroup},
        {{lgEmitent, lgTotals}, "fmtTotal_Emitent", rrstr_fmt_TotalEmitent},
        {{lgShift}, "OrganizationID", rstrOrganizationID},
    };
    for (const Case& c : cases) EXPECT_EQ(LastText(Pass(c.groups, c.groups), c.name), Str(c.last)) << c.name;

    // Every other label written by several groups carries one text.
    std::map<std::string, std::set<std::string>> texts;
    // All labels are gathered here regardless of groups and conditions, so two texts for one name
    // are found even if no single call would write both.
    for (const TLabelDef& l : AllLabels()) texts[l.Name].insert(LabelText(l, "руб"));
    const std::set<std::string> differing = {"From", "Act", "TotalRealized", "Return",
                                             "Expense", "fmtTotal_Emitent", "OrganizationID"};
    // Comparing the two truths checks both directions: a name that gains a second text without
    // being listed fails, and so does a listed name whose texts have become equal.
    for (const auto& [name, set] : texts) EXPECT_EQ(set.size() > 1, differing.count(name) == 1) << name;
}

TEST(CorvaneLabels, ComposedTexts) {
    // Differs from the currency Pass uses by default, so a label with a currency fixed in its text
    // would not match.
    const std::string cur = "BYN";
    auto lower = [](const TResString& r) { return AnsiLowerCase(r.Text); };
    struct Case {
        int group;
        const char* name;
        std::string text;
    } cases[] = {
        {lgCommon, "Title", Str(rrstrTitle)},
        {lgCommon, "Fax", Str(rstr_Fax)},
        {lgCommon, "TitleSmall", lower(rrstrTitle1)},
        {lgCommon, "Currency", Str(rrstr_Currency)},
        {lgClient, "FirmPrvPrs", Str(rrstrFirm) + "/" + Str(rstrPrivatePersonSmall)},
        {lgCard, "CardsHolder", Str(rrstrCard) + "\n" + Str(rrstrHolder)},
        {lgCard, "totalSumma", Str(rrstrTotal) + " " + lower(rrstrSum)},
        {lgPOS, "CompensationCurrency", Str(rrstrCompensation) + " (" + cur + ")"},
        {lgPricing, "IncreaseDiscount", Str(rrstrDscnt) + "(" + cur + ")"},
        {lgBalance, "ReplenishedAll", Str(rrstr_stt_Replenished) + " " + lower(rrstrAll)},
        {lgBalance, "IncreasePercentAmount", Str(rrstrIncreasePercent) + "(" + Str(rrstrVolume) + ")"},
        {lgAccounting, "VATRateWithPrcnt", Str(rrstrVATrate) + ", %"},
        {lgAccounting, "SumOfVATWithCurr", Str(rrstrSumOfVAT) + ", " + cur},
        {lgAccounting, "FDefaultCurrency", cur},
        {lgBonus, "IndexActivityCardCounts",
         Str(rrstrIndexActivityCard) + "(" + lower(rrstrCountOfServices) + ")"},
        {lgBonus, "SymbolDiscount", Str(rrstrDscnt) + "(" + Str(rrstrPercent) + ")"},
        {lgArrears, "ArrearsSize", Str(rrstrArrearsSize) + ", " + cur},
        {lgActivity, "AmountTrn", Str(rrstrAmountTrn) + ", " + Str(rstr_msg_Items)},
        {lgActivity, "RealizWithoutDis", Str(rrstrRealizWithoutDis) + ", " + Str(rrstrThous) + " " + cur},
        {lgActivity, "RealizationThous", Str(rrstrRealization) + ", " + Str(rrstrThous) + " " + Str(rrstrLitre)},
        {lgPhrases, "\u0420hrase_3", Str(rrstrPhrase_3)},
    };
    // Expected texts are put together from the same resource strings the labels refer to, so what
    // is tested is the joining: separators, brackets, the place of the currency and which part is
    // lower-cased. Rewording a resource does not break these rows.
    for (const Case& c : cases) EXPECT_EQ(LabelText(Label(c.group, c.name), cur), c.text) << c.name;

    // Lower case follows the run time's rules for Cyrillic too.
    EXPECT_EQ(LabelText(Label(lgCommon, "SettlAccntSml"), cur), "расчетный счет");

    // The caller's lower-casing and text reader are the ones used.
    auto marked = [](std::string_view s) { return "<" + std::string(s) + ">"; };
    auto english = [](const TResString& r) { return std::string(r.EnText); };
    // Only the second word comes out in angle brackets, which shows that lower-casing is applied
    // part by part and not to the finished text.
    EXPECT_EQ(LabelText(Label(lgCard, "totalSumma"), cur, marked, english),
              std::string(rrstrTotal.EnText) + " <" + rrstrSum.EnText + ">");
}

TEST(CorvaneLabels, EveryIdentifierExists) {
    for (const TLabelDef& l : AllLabels()) {
        ASSERT_FALSE(l.Parts().empty()) << l.Name;
        for (const TLabelPart& p : l.Parts()) {
            // Literal parts and the currency part are left before Res is read, since they need no
            // resource string.
            if (p.Kind == lpLiteral) {
                EXPECT_NE(p.Literal, nullptr) << l.Name;
                continue;
            }
            if (p.Kind == lpDefaultCurrency) continue;
            ASSERT_NE(p.Res, nullptr) << l.Name;
            // The part's resource is looked up again by its name, and the text found must equal
            // the part's own. The assertion on the result has to be fatal, because the lines after
            // it read through the pointer.
            const TResString* r = FindResourceString(p.Res->Name);
            ASSERT_NE(r, nullptr) << p.Res->Name;
            EXPECT_STREQ(r->Text, p.Res->Text);
            EXPECT_STRNE(r->Text, "") << r->Name;
            EXPECT_STRNE(r->EnText, "") << r->Name;
        }
    }
}

TEST(CorvaneLabels, PlaceholdersMatchTheirUse) {
    // Formatted labels get one value, the data field's; letter phrases are filled by substitution.
    const std::map<std::string, int> phrases = {{"rrstrPhrase_0", 0}, {"rrstrPhrase_1", 1}, {"rrstrPhrase_2", 1},
                                                {"rrstrPhrase_3", 1}, {"rrstrPhrase_4", 1}, {"rrstrPhrase_5", 2}};
    // Searching goes on two characters after each hit, so the same placeholder is not counted
    // twice: "%s%s" gives 2.
    auto countS = [](std::string_view s) {
        int n = 0;
        for (std::size_t p = s.find("%s"); p != std::string_view::npos; p = s.find("%s", p + 2)) ++n;
        return n;
    };
    int patterns = 0;
    for (const TLabelDef& l : AllLabels()) {
        for (const TLabelPart& p : l.Parts()) {
            if (!p.Res) continue;
            const std::string id = p.Res->Name;
            for (std::string_view text : {std::string_view(p.Res->Text), std::string_view(p.Res->EnText)}) {
                // An identifier containing "fmt" must take exactly one string argument, in the
                // Russian and in the English text. It is formatted with a text and with the number
                // 42, as the value put in may be either. Letter phrases have their own expected
                // counts, and any other text must hold no format argument.
                if (id.find("fmt") != std::string::npos) {
                    ++patterns;
                    EXPECT_EQ(FormatArgumentKinds(text), std::vector<char>{'s'}) << id;
                    EXPECT_NE(Format(text, {Variant("X-42")}).find("X-42"), std::string::npos) << id;
                    EXPECT_NO_THROW(Format(text, {Variant(42)})) << id;
                } else if (phrases.count(id)) {
                    EXPECT_EQ(countS(text), phrases.at(id)) << id;
                } else {
                    EXPECT_TRUE(FormatArgumentKinds(text).empty()) << id << ": " << text;
                }
            }
        }
    }
    // Guards against an empty success: if no identifier contained "fmt" any more, the loop above
    // would pass without formatting anything.
    EXPECT_GT(patterns, 0);
    // A formatted label's name begins with "fmt", and only such labels hold patterns.
    for (const TLabelDef& l : AllLabels()) {
        for (const TLabelPart& p : l.Parts()) {
            // The identifier may hold "fmt" anywhere, as rrstr_fmt_TotalGroup does, whereas the
            // label's name has to start with it.
            if (p.Res && std::string_view(p.Res->Name).find("fmt") != std::string_view::npos) {
                EXPECT_EQ(std::string_view(l.Name).substr(0, 3), "fmt") << l.Name;
            }
        }
    }
}

TEST(CorvaneLabels, PhraseNamesBeginWithCyrillicEr) {
    std::vector<std::string> nonAscii;
    // The byte is cast to unsigned because plain char may be signed, and bytes from 0x80 up would
    // then compare as negative. The break records a name once although its Cyrillic letter takes
    // two bytes.
    for (const TLabelDef& l : AllLabels())
        for (const char* c = l.Name; *c; ++c)
            if (static_cast<unsigned char>(*c) >= 0x80) {
                nonAscii.push_back(l.Name);
                break;
            }
    ASSERT_EQ(nonAscii.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // D0 A0 is the UTF-8 form of U+0420, which looks like a Latin P. The names must be found
        // with that letter, and the Latin spelling must find nothing.
        const std::string name = "\xD0\xA0hrase_" + std::to_string(i);
        EXPECT_EQ(nonAscii[i], name);
        const TLabelDef& l = Label(lgPhrases, name);
        ASSERT_EQ(l.Parts().size(), 1u);
        EXPECT_EQ(std::string(l.Parts()[0].Res->Name), "rrstrPhrase_" + std::to_string(i));
        EXPECT_EQ(FindLabel(lgPhrases, "Phrase_" + std::to_string(i)), nullptr);
    }
}

TEST(CorvaneLabels, GroupSets) {
    EXPECT_EQ(TLabelGroups({0, lgCommon, lgSignatures}).Value(), 0x4003u);
    EXPECT_EQ(TLabelGroups::FromValue(0x1408), (TLabelGroups{lgCard, lgTotals, lgBalance}));
    TLabelGroups kept{0, lgCommon, lgSignatures};
    // Taking out groups 1 and 14 leaves only 0, and 0 survives the intersection with
    // kLabelGroupBits, so it counts as a valid member although GroupLabels(0) is empty.
    EXPECT_EQ((kept - TLabelGroups{lgCommon, lgSignatures}) * kLabelGroupBits, TLabelGroups{0});
    EXPECT_EQ(kept + TLabelGroups{lgCard}, TLabelGroups::FromValue(0x400B));
    // Asking for a number outside the set is harmless and answers false, while building a set from
    // one throws.
    EXPECT_FALSE(kept.Contains(32));
    EXPECT_THROW(TLabelGroups({32}), EListError);
    EXPECT_THROW(TLabelGroups({-1}), EListError);
}
