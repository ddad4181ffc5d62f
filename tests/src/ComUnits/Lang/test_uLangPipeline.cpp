/*
 * Runs TranslateTextParts over a table of texts and flag sets, comparing both the parts handed to
 * the callback and the text put together from the answers. The callback brackets each part, so
 * blanks, ampersands and separators that were kept outside a part show up outside the brackets.
 */
#include "ComUnits/Lang/uLangPipeline.h"

#include <gtest/gtest.h>

namespace {

struct PipelineCase {
    const char* name;
    const char* text;
    TLangTextFlags flags;
    std::vector<std::string> sent;  // what reaches the translate event
    const char* result;             // each part translated to "<" + part + ">"
};

// The sets differ in what is markup and what is text: without ltfAccel an & is sent along with the
// text, and without ltfParts a | does not split it.
const TLangTextFlags kBase{ltfMarker, ltfAccel};
const TLangTextFlags kLabel{ltfMarker, ltfAccel, ltfParts};
const TLangTextFlags kEdit{ltfMarker};
const TLangTextFlags kMemo{ltfMarker, ltfMultiLine, ltfParts};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PipelineCase; failures then show the case name.
void PrintTo(const PipelineCase& c, std::ostream* os) { *os << c.name; }

class Pipeline : public ::testing::TestWithParam<PipelineCase> {};

TEST_P(Pipeline, SendsThePartsAndPutsTheTextTogether) {
    const PipelineCase& c = GetParam();
    std::vector<std::string> sent;
    // The third argument is the component's name: a text equal to it is returned as it is and not
    // sent.
    std::string out = TranslateTextParts(c.text, c.flags, "Label1", [&](std::string& part) {
        sent.push_back(part);
        part = "<" + part + ">";
    });
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(out, c.result);
}

// In accel_inside the & stands after two letters. "Закрыть" is sent, comes back as "<Закрыть>",
// and the & goes in again after two characters, counting the bracket: "<З&акрыть>". In memo_lines
// a lone \n also comes out as \r\n.
INSTANTIATE_TEST_SUITE_P(
    Rules, Pipeline,
    ::testing::Values(
        PipelineCase{"label_parts", "Отчет | Период", kLabel, {"Отчет", "Период"}, "<Отчет> <Период>"},
        PipelineCase{"edit_one_part", "Отчет | Период", kEdit, {"Отчет Период"}, "<Отчет Период>"},
        PipelineCase{"accel_first", "&Закрыть", kBase, {"Закрыть"}, "&<Закрыть>"},
        PipelineCase{"accel_inside", "За&крыть", kBase, {"Закрыть"}, "<З&акрыть>"},
        PipelineCase{"accel_too_far", "Сохранить &как", kBase, {"Сохранить &как"}, "<Сохранить &как>"},
        PipelineCase{"accel_single_char", "&", kBase, {"&"}, "<&>"},
        PipelineCase{"accel_only_first_part", "&Да | &Нет", kLabel, {"Да", "&Нет"}, "&<Да> <&Нет>"},
        PipelineCase{"no_accel_for_edits", "&Имя", kEdit, {"&Имя"}, "<&Имя>"},
        PipelineCase{"marker", "//Corvane", kBase, {}, "Corvane"},
        PipelineCase{"marker_part", "//ИНН | Клиент", kLabel, {"Клиент"}, "ИНН <Клиент>"},
        PipelineCase{"blanks_kept", "  Период ", kBase, {"Период"}, "  <Период> "},
        PipelineCase{"blank_part_stays", "Период |   | Клиент", kLabel, {"Период", "Клиент"}, "<Период>   <Клиент>"},
        PipelineCase{"name_stays", "Label1", kBase, {}, "Label1"},
        PipelineCase{"empty", "", kBase, {}, ""},
        PipelineCase{"blank", "   ", kBase, {}, "   "},
        PipelineCase{"memo_lines", "Один\r\nДва\nТри", kMemo, {"Один", "Два", "Три"}, "<Один>\r\n<Два>\r\n<Три>"},
        PipelineCase{"one_line_memo_equal_to_name", "Label1", kMemo, {}, "Label1"}),
    [](const ::testing::TestParamInfo<PipelineCase>& info) { return std::string(info.param.name); });

}  // namespace
