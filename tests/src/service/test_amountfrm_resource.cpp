// Conformance of the main form's resource: the controls the form's code and the report dispatch
// name exist with their kinds, the parameter page control holds one page per report, each page
// holds a group box that fills it, and the values the code reads (tags, focus controls) are set.
//
// The resource is read as text, together with the resources of the base form levels when they are
// present in the tree, so the check does not depend on the form classes being built.

#include "vcl/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes outside ASCII can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    // "\r" is in the set because the files are read in binary: with CRLF line ends, getline leaves
    // the "\r" at the end of each line.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// One component of the merged resource levels.
struct TNode {
    std::string Name;
    std::string Class;
    // Stays false even if a later level names the component again. Checks use it to excuse what an
    // absent base level would have supplied.
    bool Resolved = true;  // false: named by "inherited" while its base level is not in the tree
    TNode* Parent = nullptr;
    std::vector<TNode*> Children;
    std::map<std::string, std::string> Props;  // upper-case property name -> value text as written

    // Null means that no level read so far writes the property, so the control has its default
    // there. Callers must tell this apart from a written value.
    const std::string* Prop(const std::string& Name) const {
        auto it = Props.find(Upper(Name));
        return it == Props.end() ? nullptr : &it->second;
    }
};

// A string value as the resource writes it: 'quoted' pieces (quotes doubled) and #nnn characters,
// joined by "+". Only what this resource uses (ASCII character codes).
std::string DecodeString(const std::string& v) {
    // For example 'It''s'#33 gives It's! in steps: the quoted piece yields It, the doubled quote
    // yields one quote, s follows, the single quote closes the piece, and #33 adds the character
    // with code 33.
    std::string out;
    size_t i = 0;
    while (i < v.size()) {
        char c = v[i];
        if (c == '\'') {
            ++i;
            while (i < v.size()) {
                if (v[i] == '\'') {
                    // Two quotes in a row stand for one quote inside the piece; a single one ends
                    // it. The bound is tested first, so a closing quote at the very end of the
                    // value is not read past.
                    if (i + 1 < v.size() && v[i + 1] == '\'') {
                        out += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += v[i++];
            }
        } else if (c == '#') {
            size_t e = i + 1;
            while (e < v.size() && std::isdigit(static_cast<unsigned char>(v[e]))) ++e;
            out += static_cast<char>(std::stoi(v.substr(i + 1, e - i - 1)));
            i = e;
        } else {
            ++i;  // blanks, "+" and line breaks between pieces
        }
    }
    return out;
}

// Brackets outside string literals: the change of depth of "(" ")" "<" ">" in a line.
int Depth(const std::string& line) {
    // The line "Items.Strings = (" gives 1, and "'a (b)')" gives -1, because the brackets inside
    // the literal are skipped. A doubled quote flips q twice and so changes nothing. The quote
    // state starts afresh on each call, so a literal has to end on its own line. Square brackets
    // and braces are not counted, so values in them are taken as one line.
    int d = 0;
    bool q = false;
    for (char c : line) {
        if (c == '\'') q = !q;
        if (q) continue;
        if (c == '(' || c == '<') ++d;
        if (c == ')' || c == '>') --d;
    }
    return d;
}

// The merged levels of one form: components by upper-case name.
class TResourceModel {
public:
    // Applies one level's text; errors (syntax, duplicates, unknown components) are collected.
    void Apply(const std::string& Text, const std::string& Source) {
        // Reads the text line by line as one of three things: the start of a component, its "end",
        // or a property. Levels have to be applied base first, because "inherited" looks for
        // components that earlier calls have added.
        std::istringstream in(Text);
        std::string raw;
        // The open components, outermost first. The last one receives the properties that are read
        // and becomes the parent of new components.
        std::vector<TNode*> stack;
        int line = 0;
        while (std::getline(in, raw)) {
            ++line;
            std::string s = Trim(raw);
            if (s.empty()) continue;
            // Without a blank in the line, find gives npos and the whole line is the head, which
            // is how a bare "end" is recognised.
            std::string head = Upper(s.substr(0, s.find(' ')));
            if (head == "OBJECT" || head == "INHERITED") {
                size_t colon = s.find(':');
                if (colon == std::string::npos) {
                    Errors.push_back(Source + ":" + std::to_string(line) + ": no class in '" + s + "'");
                    continue;
                }
                // In "object Panel5: TPanel" the head is 6 long and the colon is at 13, so the 7
                // characters from 6 on are " Panel5", trimmed to Panel5.
                std::string name = Trim(s.substr(head.size(), colon - head.size()));
                std::string cls = Trim(s.substr(colon + 1));
                TNode* node = nullptr;
                if (stack.empty()) {
                    // The outermost component of every level is the same form, whichever keyword
                    // opens it, so it goes to the shared root node and not through the duplicate
                    // check.
                    node = Root(name, cls);
                } else if (head == "OBJECT") {
                    if (Find(name) != nullptr)
                        Errors.push_back(Source + ":" + std::to_string(line) + ": duplicate component " + name);
                    // A duplicate is reported but still added, so its properties have a node to go
                    // to and its "end" has something to pop. From then on Find returns the later
                    // one.
                    node = Add(name, cls, stack.back());
                } else {
                    // A component found here stays under the parent it was first given; only its
                    // properties are changed by this level.
                    node = Find(name);
                    if (node == nullptr) {
                        // The base level that declares it has not been applied. The node is made
                        // anyway, with the class written on this line and under the current
                        // parent, so that its properties can still be checked.
                        node = Add(name, cls, stack.back());
                        node->Resolved = false;
                    } else if (Upper(node->Class) != Upper(cls) && node->Resolved) {
                        Errors.push_back(Source + ":" + std::to_string(line) + ": " + name + " is " + node->Class +
                                         " at its base level, not " + cls);
                    }
                }
                stack.push_back(node);
            } else if (head == "END") {
                if (stack.empty())
                    Errors.push_back(Source + ":" + std::to_string(line) + ": 'end' without object");
                else
                    stack.pop_back();
            } else {
                // The first "=" divides name from value, so a later one stays in the value:
                // Caption = 'a=b' gives 'a=b' with its quotes.
                size_t eq = s.find('=');
                if (eq == std::string::npos || stack.empty()) {
                    Errors.push_back(Source + ":" + std::to_string(line) + ": cannot read '" + s + "'");
                    continue;
                }
                std::string prop = Upper(Trim(s.substr(0, eq)));
                std::string value = Trim(s.substr(eq + 1));
                // Lists and collections run to their closing bracket; a trailing "+" joins lines.
                int depth = Depth(value);
                // For "(" followed by "'a'" and "'b')" the depth goes 1, 1, 0 and the loop stops
                // after the second item. Lines inside a collection, even its own "end" and "Name =
                // value" lines, are swallowed here, so they neither pop the stack nor replace
                // properties of the component.
                while ((depth > 0 || (!value.empty() && value.back() == '+')) && std::getline(in, raw)) {
                    ++line;
                    // The line breaks are kept because the check of chosen items later counts the
                    // items line by line.
                    value += "\n" + Trim(raw);
                    depth += Depth(Trim(raw));
                }
                // A later level overwrites an earlier one, so after all levels the map holds the
                // value of the most derived level that writes the property.
                stack.back()->Props[prop] = value;
            }
        }
        if (!stack.empty()) Errors.push_back(Source + ": " + std::to_string(stack.size()) + " objects not closed");
    }

    // Names are compared without regard to case, as both the key and the request go through Upper.
    // Null means that no level names the component.
    TNode* Find(const std::string& Name) const {
        auto it = FByName.find(Upper(Name));
        return it == FByName.end() ? nullptr : it->second;
    }
    // Null until a level with a readable first component has been applied, so callers have to make
    // sure that a form was loaded.
    TNode* RootNode() const { return FRoot; }
    std::vector<std::string> Errors;

private:
    // The first level creates the node and each later one renames it, so the root ends up with the
    // name and class of the last level applied. FByName keeps the key from the first level, which
    // is why the root is reached through RootNode.
    TNode* Root(const std::string& Name, const std::string& Class) {
        if (FRoot == nullptr) FRoot = Add(Name, Class, nullptr);
        FRoot->Name = Name;
        FRoot->Class = Class;
        return FRoot;
    }
    TNode* Add(const std::string& Name, const std::string& Class, TNode* Parent) {
        FNodes.push_back(std::make_unique<TNode>());
        TNode* n = FNodes.back().get();
        n->Name = Name;
        n->Class = Class;
        n->Parent = Parent;
        if (Parent != nullptr) Parent->Children.push_back(n);
        // Replaces an existing entry of the same name; the earlier node stays among its parent's
        // children.
        FByName[Upper(Name)] = n;
        return n;
    }
    // Owns every node. The nodes are allocated one by one, so the raw pointers in Parent,
    // Children, FByName and FRoot stay valid when this vector grows or the model is moved.
    std::vector<std::unique_ptr<TNode>> FNodes;
    std::map<std::string, TNode*> FByName;
    TNode* FRoot = nullptr;
};

std::string ReadFile(const fs::path& Path) {
    // Binary mode keeps the bytes as they are, so the checks see the text exactly as stored. A
    // file that cannot be opened gives an empty string.
    std::ifstream f(Path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The class a resource text declares in its first line.
std::string RootClass(const std::string& Text) {
    // "inherited AmountFrm: TAmountFrm" gives TAmountFrm. A first line without a colon gives an
    // empty class, which matches no level, so the file is passed over.
    std::string first = Trim(Text.substr(0, Text.find('\n')));
    size_t colon = first.find(':');
    return colon == std::string::npos ? std::string() : Trim(first.substr(colon + 1));
}

fs::path SourceDir() {
    // The environment variable takes precedence, so the same build can check another source tree;
    // without it the path fixed at compile time is used.
    const char* dir = std::getenv("QUILLON_SOURCE_DIR");
    return dir != nullptr ? fs::path(dir) : fs::path(QUILLON_DEFAULT_SOURCE_DIR);
}

// The class levels of the main form, base first.
const std::vector<std::string> kLevels = {"TComBaseForm",    "TBaseForm",         "TMainBaseForm",
                                          "TDecoratedMainBaseForm_1", "TKV_DecorBaseForm", "TAmountFrm"};

struct TLoadedForm {
    TResourceModel Model;
    std::string Text;                 // the main form's own level
    // In the order of kLevels, and therefore in the order in which the levels were applied.
    std::vector<std::string> Found;   // the levels whose resource is in the tree
    // As long as this is false, a component that cannot be found may belong to a level that was
    // not read, and some checks are relaxed.
    bool AllLevels() const { return Found.size() == kLevels.size(); }
};

const TLoadedForm& Form() {
    // The static is filled on the first call and then shared by all tests, which get it as const.
    // The lambda allows it to be built in several steps and still be const.
    static const TLoadedForm form = [] {
        TLoadedForm f;
        // Keyed by root class, because a file is recognised by what it declares and not by its
        // name or folder. If two files declare the same class, the one visited later is used.
        std::map<std::string, std::pair<fs::path, std::string>> levels;
        for (const char* folder : {"src/FormReposit", "src/ComUnits", "src/service"}) {
            fs::path dir = SourceDir() / folder;
            // The directory iterator throws on a folder that does not exist, so absent folders are
            // skipped.
            if (!fs::is_directory(dir)) continue;
            for (const auto& e : fs::recursive_directory_iterator(dir)) {
                if (e.path().extension() != ".dfm") continue;
                std::string text = ReadFile(e.path());
                std::string cls = RootClass(text);
                if (std::find(kLevels.begin(), kLevels.end(), cls) != kLevels.end())
                    levels[cls] = {e.path(), text};
            }
        }
        // The walk over the folders has no fixed order, so the levels are gathered first and
        // applied here, base first. An absent level is left out of both the model and Found.
        for (const std::string& cls : kLevels) {
            auto it = levels.find(cls);
            if (it == levels.end()) continue;
            f.Found.push_back(cls);
            f.Model.Apply(it->second.second, it->second.first.filename().string());
            if (cls == "TAmountFrm") f.Text = it->second.second;
        }
        return f;
    }();
    return form;
}

// Two cases are excused: a component found nowhere, and one known only from an "inherited" line.
// Both need at least one absent level; with all six read the answer is false for any node, and the
// checks are strict.
bool FromBaseLevel(const TNode* Node) {
    return Node == nullptr ? !Form().AllLevels() : !Node->Resolved && !Form().AllLevels();
}

// The controls that the form's code and the report dispatch name, by kind.
struct TKindRow {
    // Compared with the resource letter for letter, unlike the component names, which are looked
    // up without regard to case.
    const char* Class;
    const char* Names;  // blank-separated
};
// Every name here must exist, even if base levels are absent. The compiler joins the string pieces
// of a row, so each piece but the last needs its trailing blank, or two names would fuse into one.
// The TRadioGroup and TComboBox rows also feed the check of chosen items, so a control added there
// must have an Items.Strings list as well.
const TKindRow kKinds[] = {
    {"TAction",
     "acSetSignPerson SelectClientFromGroup"},
    {"TActionList",
     "ActionList1"},
    {"TCheckBox",
     "CB_Add CB_CardsNotTrn CB_CashSort CB_CashSRVItog CB_ClientItog CB_ClientNewPage CB_Comp "
     "CB_Detail CB_Disc CB_NewPage CB_SelCards cbOPType cbOSType chAccClnBlns2Correct "
     "chAccClnBlns2OnlyPostponed chAccClnBlns2Postponed chAccClnBlns2Purse chAccClnSumBlns2Correct "
     "chAccClnSumBlns2OnlyPostponed chAccClnSumBlns2Postponed chAccClnSumBlns2Purse "
     "chAccClnSumBlns2ReturnAcc chbEmployee chbEXLCardClientsOperationsShowAddress "
     "chbEXLCardClientsOperationsShowDiscount chbEXLCardClientsOperationsShowNDS chbGetPaymentName "
     "chbIsServicesTotal chbNeedForState chbNotAdvPayInvoice chboxGenerateST chboxRealizedST "
     "chboxReturnedST chboxSendST chbPOSADDRESS chbServiceSummary chbServiceSummary9 "
     "chbShowImportID chbThresholdShowFax chbThresholdShowPhone chbTotalsOnly chbTotalSRV "
     "chbWithCorr chbWithCorrClTRNOver2 CheckBoxClientPriceTotal CheckBoxCorrAccount "
     "CheckBoxCorrCard CheckBoxCorrection CheckBoxDetail CheckBoxDiscardingAccount "
     "CheckBoxDiscardingCard CheckBoxDiscount CheckBoxNoService CheckBoxNotONLYACCOUNT "
     "CheckBoxOnlyAmount CheckBoxReturnPostponedAdd CheckBoxUSE_CORR CheckBoxZeroDiscount "
     "chkBalance chkBalanceOfAccountRemainsNotNull chkBluBankUseBuxServiceName "
     "chkCalcDiscountAsTarifDif chkCalcLSKDiscont chkCardExpense_WrittenOn chkCardTypeA "
     "chkCardTypeB chkCardTypeC chkCardTypeD chkCardTypeF chkCertificateActOfSellingEmpty "
     "chkCertificateActOfSellingEmpty2 chkChangeBeginAccount chkClCrdServUseHolderHistory "
     "chkClientAddress chkClientBank chkClientCard chkClientComent chkClientContract chkClientFace "
     "chkClientFactAddress chkClientFax chkClientFullName chkClientINN chkClientKPP chkClientMail "
     "chkClientManager chkClientPhone chkConsiderHistoryCard chkCTBuyer chkCTClient chkCTCONSIGNEE "
     "chkCurrentClientCards chkCurrentClientCards2 chkDateAcRep chkDiscAsClientTarDif chkEK "
     "chkEXLAmountCardBalanceCONTRACT chkEXLClientCardCountShowAllClients "
     "chkEXLClientCardsServicesCONTRACT chkGroupByCardHolder chkGroupByHolder chkGroupByPOS "
     "chkGroupBySrv chkHideNullsBalance chkIncOnlyCurCards chkINN chkINN2 chkIsClientContract "
     "chkIsRound chkIsRound2 chkLimitForDebet chkLimitForSumm chkLimitSize chkLimitType chkMFO "
     "chkMFO2 chkNameForReport chkNeedForState chkNotEmpty chkNotViewAccountIn "
     "chkNotViewAccountOut chkNotViewServicing chkOdometrSelCards chkOdometrSelCards2 "
     "chkOILGenerateST chkOILRealizedST chkOILReturnedST chkOILSendST chkOutRestAccounFirstServ "
     "chkOverdraft chkRaiseRest chkReturnAcc chkReturnRest chkRoundVatSumPrice chkSeparateFixPrice "
     "chkServiceItog chkServQuery chkServTime chkSetFilterByCrdGrp chkShowAccSrvNames "
     "chkShowAmountTotal chkShowCardHolder chkShowCardHolder2 chkShowCardHolders "
     "chkShowClientSummary chkShowClientsWithoutTrns chkShowContactInfo chkShowContract1 "
     "chkShowContract2 chkShowContractPay chkShowContractTotal chkShowContractWithoutTrn "
     "chkShowCostPerKm chkShowCreditCard chkShowCurrentKm chkShowDiscountVat chkShowDiscountVat2 "
     "chkShowEnteringTariff chkShowHolderSummary chkShowInactiveSrv chkShowInfoCard "
     "chkShowInfoThreshold chkShowLimit chkShowLimitCard chkShowLimitClnt chkShowManager "
     "chkShowMLBarrier chkShowOnlyOverCorvaneTank chkShowOnlyOverFuelRate chkShowOperation "
     "chkShowPercentComp chkShowPOSPrise chkShowSigners chkShowSLBarrier "
     "chkShowTerminalPrice_sumPrice chkShowTotalsCln chkShowVATDiscount chkShowVirtCoupons "
     "chkShowWLBarrier chkTotals chkTurnoverByAcquirerSrvTotal chkUseBadOP_ACT "
     "chkUseBuxServiceName chkUseBuxServiceName2 chkUseEKPurses chkUseFCRest_ACT "
     "chkUseHistoryHolder chkUseHolderHistory chkUseIBSTrn chkUseNameForReport "
     "chkUseNameForReportForSum chkUseRest chkWithAccountCorrect chkWithAccountCorrectTA chOthBody "
     "chOtherViewCover chOthHead chPrintDogovor chPrintIDClient chWithTranzaction"},
    {"TCheckListBox",
     "RepItemBox"},
    {"TClientDataSet",
     "DS_TempReport"},
    {"TComboBox",
     "chFormatCover"},
    {"TDBGrid",
     "DBGrid_Clients DBGrid_Group DBGrid_GroupItems"},
    {"TDBNavigator",
     "DBNavigator DBNavigator1"},
    {"TDataSource",
     "DataSource1 DS_Group DS_GroupItems"},
    {"TDateTimePicker",
     "dtpDistributedDate dtpReportingMonth dtpTurnoverByLimitPeriod"},
    {"TDateTimeSelector",
     "dtmDateOf dtpEndDay dtsBalanceFPDateOF dtsBalAndLastNotice dtsClientTarifOnDate dtsDateAcRep "
     "dtsDateNotService"},
    {"TEdit",
     "edArrearsPhrase0 edCountDay edPometa edtLicense edtNameSystem edtNewNameClnt edtOKED "
     "Phrase_0"},
    {"TEditPanel",
     "EditPanelCards edpanAccountOperations edpanAcquirers edpDinamicsService edpEmitentSelect "
     "edpEmployeCrt edpEmployeNotice edpFace edpnlBalanceOfAccountSRV edpNoticeType "
     "edpOdometrCards edpServerListBigTrn edpSrvCrd edpSrvList1 edpSrvList2 edpSrvList3 edpTrnType "
     "edpTrnType2 edtpnlAccCngRsnListFirst edtpnlAccCngRsnListSecond edtpnlCardGroup "
     "edtpnlOdometrCards2 pnlOdometr2Service pnlOdometrService"},
    {"TGroupBox",
     "gbClient gbFirmType GroupBox2 GroupBox50"},
    {"TLabel",
     "Label2 lbFormatCover lbl2 lblCalcDiscountAsTarifDif lbPometa"},
    {"TMemo",
     "mmArrearsPhrase1 mmArrearsPhrase2 mmArrearsPhrase3 mmArrearsPhrase4 mmArrearsPhrase5 "
     "mmArrearsPhrase6 mmArrearsPhrase7 mmoReportFooter Phrase_1 Phrase_2 Phrase_3 Phrase_4 "
     "Phrase_5"},
    {"TNumberEdit",
     "edtNormOfFuelRate2 nedBegin nedNormOfFuelRate"},
    {"TOraPackage",
     "opBALANCEPACK"},
    {"TOraQuery",
     "oqAcquirers oquSrvList OraQuery1 Q_CardClients Q_Group Q_GroupItems"},
    {"TOraStoredProc",
     "ospCheckOnline ospClearTempId ospInsertTempId ospIsTable stprocDeleteTempID stprocInsTempID"},
    {"TPageControl",
     "MainPageControl PageControlClient ParamPageControl"},
    {"TPanel",
     "Panel10 pnlFilter"},
    {"TRadioButton",
     "SelectSMS0 SelectSMS1 SelectSMS2"},
    {"TRadioGroup",
     "InWorkBox RadioGroupClient RadioGroupIS_PROCESSING RadioGroupSERVICE RG_CrdOrderBy_1 "
     "RG_TypeTrnDate rgAmountCardBalanceClientSort rgContractPrepaymentType rgNoticeType "
     "rgOdometrControl rgOdometrControl2 rgOIL rgOnlineTrnType1 rgOnlineTrnType2 rgOnlineTrnType3 "
     "rgrCodeStamp rgrpDeadline rgSortAccClnBlns2 rgSortBy rgState rgTypeOI rgTypePOS "
     "rgViewAccClnBlns2 rgViewAccClnSumBlns2 SelectionBox WHOBox"},
    {"TSpinEdit",
     "seCount"},
    {"TTabSheet",
     "TabAllClients TabGroups TabSheet1 TabSheet2"},
    {"TToolBar",
     "ToolBar2"},
    {"TToolButton",
     "ToolButton1 ToolButton2 ToolButton3 ToolButton6 ToolButton7"},
    {"TUpDown",
     "UpDown1"},
    {"TcxGroupBox",
     "gbOnlineCardType"},
};
// Components of the base levels that the form's code uses.
const TKindRow kBaseKinds[] = {
    {"TReportSettings", "ReportSettings1"},
    {"TScrollDateTime", "ScrollDateTime"},
    {"TPanel", "Panel5"},
};

std::vector<std::string> Words(const char* Text) {
    std::istringstream in(Text);
    // Extraction skips any run of white space, so extra blanks in a row do not produce empty
    // names.
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(AmountFrmResource, TheFormLevelIsPresentAndReadable) {
    // Has to be a fatal assertion: with no level loaded RootNode is null, and the next line
    // dereferences it.
    ASSERT_FALSE(Form().Text.empty()) << "src/service/uAmountFrm.dfm with root class TAmountFrm not found";
    EXPECT_EQ(Form().Model.RootNode()->Name, "AmountFrm");
    // The match must start at the first byte, so nothing, not even a blank line or a byte order
    // mark, may precede the word "inherited".
    EXPECT_EQ(Form().Text.rfind("inherited AmountFrm: TAmountFrm", 0), 0u);
    // The resource reader's own syntax check.
    RegisterComponentResource("uAmountFrm.dfm", Form().Text);
    std::vector<std::string> faults = CheckComponentResources();
    std::string all;
    // The messages are gathered into one string so that a failure shows all of them in a single
    // report.
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST(AmountFrmResource, LevelsMergeWithoutConflicts) {
    std::string all;
    // The errors were collected while Form loaded the levels; this test only reports them. The
    // other tests use the merged model even if there are conflicts, so look here first when
    // several fail.
    for (const std::string& e : Form().Model.Errors) all += e + "\n";
    EXPECT_TRUE(Form().Model.Errors.empty()) << all;
}

TEST(AmountFrmResource, NamedControlsExistWithTheirKinds) {
    // Names are collected instead of asserted one by one, so one run shows every missing or
    // mistyped control.
    std::string missing, wrong;
    auto check = [&](const TKindRow& row, bool base) {
        for (const std::string& name : Words(row.Names)) {
            const TNode* n = Form().Model.Find(name);
            if (n == nullptr) {
                // Here n is null, so FromBaseLevel only asks whether some level is absent. The
                // excuse applies to kBaseKinds alone; a missing name from kKinds is reported in
                // any case.
                if (!(base && FromBaseLevel(n))) missing += " " + name;
            } else if (n->Class != row.Class) {
                // Unresolved components are checked too, against the class written on their
                // "inherited" line.
                wrong += " " + name + " (" + n->Class + ", expected " + row.Class + ")";
            }
        }
    };
    for (const TKindRow& row : kKinds) check(row, false);
    for (const TKindRow& row : kBaseKinds) check(row, true);
    EXPECT_EQ(missing, "") << "missing components";
    EXPECT_EQ(wrong, "") << "components of another kind";
}

TEST(AmountFrmResource, OnePageForEachReportWithAGroupBoxFillingIt) {
    // Only direct children of the page control count, and their place in the list is taken as the
    // page index.
    const TNode* pc = Form().Model.Find("ParamPageControl");
    ASSERT_NE(pc, nullptr);
    std::vector<const TNode*> pages;
    for (const TNode* c : pc->Children)
        if (c->Class == "TTabSheet") pages.push_back(c);
    // Fatal, since with a page too many or too few the comparison of captions with indexes would
    // fail all along the list.
    ASSERT_EQ(pages.size(), 71u);
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + pages[i]->Name);
        const std::string* caption = pages[i]->Prop("Caption");
        ASSERT_NE(caption, nullptr);
        // The property still has its quotes: '12' decodes to 12, which must be the caption of the
        // page at index 12, counted from 0.
        EXPECT_EQ(DecodeString(*caption), std::to_string(i));
        // Guards the call of front below, which is undefined on an empty list.
        ASSERT_FALSE(pages[i]->Children.empty());
        const TNode* box = pages[i]->Children.front();
        EXPECT_TRUE(box->Class == "TGroupBox" || box->Class == "TcxGroupBox") << box->Class;
        const std::string* align = box->Prop("Align");
        if (align == nullptr && FromBaseLevel(box)) continue;  // declared by a base level not in the tree
        ASSERT_NE(align, nullptr) << box->Name;
        // An enumeration value is written without quotes, so it is compared as it stands, without
        // DecodeString.
        EXPECT_EQ(*align, "alClient") << box->Name;
    }
}

TEST(AmountFrmResource, ValuesTheCodeReads) {
    struct TRow {
        const char* Name;
        const char* Prop;
        const char* Value;  // as written; "0" for an integer left at its default
    };
    // The values are compared as text and with their case, so True has to be written just like
    // that.
    const TRow rows[] = {
        {"chkCTClient", "Tag", "0"},
        {"chkCTCONSIGNEE", "Tag", "1"},
        {"chkCTBuyer", "Tag", "2"},
        {"chkUseNameForReport", "Tag", "2"},
        {"chkUseNameForReportForSum", "Tag", "2"},
        {"chkNameForReport", "Tag", "2"},
        {"lbl2", "FocusControl", "chkDiscAsClientTarDif"},
        {"lblCalcDiscountAsTarifDif", "FocusControl", "chkCalcDiscountAsTarifDif"},
        {"UpDown1", "Associate", "edCountDay"},
        {"edCountDay", "ReadOnly", "True"},
    };
    for (const TRow& r : rows) {
        const TNode* n = Form().Model.Find(r.Name);
        ASSERT_NE(n, nullptr) << r.Name;
        const std::string* v = n->Prop(r.Prop);
        // An absent property counts as "0", so chkCTClient passes both without a Tag and with Tag
        // = 0. For a row such as UpDown1.Associate the "0" differs from edCountDay, so a missing
        // property fails.
        EXPECT_EQ(v != nullptr ? *v : std::string("0"), r.Value) << r.Name << "." << r.Prop;
    }
}

// A chosen item must be one of the items, or none (-1).
TEST(AmountFrmResource, ChosenItemsLieWithinTheItems) {
    // Counts the controls actually checked, so that the test cannot pass by skipping them all.
    int seen = 0;
    for (const char* kind : {"TRadioGroup", "TComboBox"})
        for (const TKindRow& row : kKinds) {
            if (std::string(row.Class) != kind) continue;
            for (const std::string& name : Words(row.Names)) {
                const TNode* n = Form().Model.Find(name);
                // A control that is not found is already reported by
                // NamedControlsExistWithTheirKinds. An unresolved one is skipped because its item
                // list may stand in the absent base level.
                if (n == nullptr || !n->Resolved) continue;
                const std::string* items = n->Prop("Items.Strings");
                const std::string* index = n->Prop("ItemIndex");
                ASSERT_NE(items, nullptr) << name;
                std::istringstream lines(*items);
                // Counts the lines that begin with a quote. The value "(", "'a'", "'b')" has three
                // lines, of which the last two count, so there are 2 items and ItemIndex may be
                // -1, 0 or 1.
                int count = 0;
                for (std::string l; std::getline(lines, l);)
                    if (!l.empty() && l.front() == '\'') ++count;
                // Without a written ItemIndex nothing is chosen, which is -1 and lies within the
                // range even for an empty list.
                int i = index != nullptr ? std::stoi(*index) : -1;
                EXPECT_TRUE(i >= -1 && i < count) << name << " ItemIndex " << i << " of " << count;
                ++seen;
            }
        }
    // The two rows name 27 controls (26 radio groups and one combo box), so at most 6 may be
    // skipped before this fails.
    EXPECT_GT(seen, 20);
}

}  // namespace
