/*
 * Supplies a main form with a parameter module and fills the mail settings from it. AfterCreate
 * obtains the module, ParamByName looks values up in it, and PrepareByEmail copies them into the
 * connection, message and recipient records that the base class exposes by reference.
 */
#include "FormReposit/uKV_DecorBaseForm.h"

#include "libs/ResourcePack.h"
#include "oracle/OraPackage.h"

VCL_IMPLEMENT_CLASS(TKV_DecorBaseForm, TDecoratedMainBaseForm_1,
                    TClassBuilder<TKV_DecorBaseForm>(m)
                        .Method("actRunReportsExecute", &TKV_DecorBaseForm::actRunReportsExecute)
                        .Method("FormActivate", &TKV_DecorBaseForm::FormActivate);)

void TKV_DecorBaseForm::AfterCreate() {
    // Comes before the inherited AfterCreate, so that the parameters can already be looked up
    // while that runs.
    GetIntParamDM(FParamDM, GetSession(), GetShema());
    TDecoratedMainBaseForm_1::AfterCreate();
}

TMyParam* TKV_DecorBaseForm::ParamByName(const std::string& Name) { return ParamByNameOrEmpty(FParamDM.get(), Name); }

void TKV_DecorBaseForm::PrepareByEmail() {
    // Checked before anything is changed: without the parameter module the mail records keep their
    // previous contents.
    if (!FParamDM)
        throw Exception("TKV_DecorBaseForm.PrepareByEmail: " +
                        CaseMessageTxt("модуль параметров ZozODUded.dll недоступен, почтовые настройки не прочитаны",
                                       "the parameter module of ZozODUded.dll is not available, the mail settings "
                                       "cannot be read"));
    // The inherited preparation goes first, because the assignments below are meant to override
    // its values.
    TDecoratedMainBaseForm_1::PrepareByEmail();
    TSMTPConnectInfo& smtp = SMTPInfo();
    TEMailMessageComInfo& com = ComInfo();
    TEMailMessageToInfo& to = ToInfo();
    smtp.Server = ParamByName("E-MAIL&Srv")->AsString();
    smtp.Port = ParamByName("E-MAIL&Port")->AsInteger();
    smtp.NeedPassword = ParamByName("E-MAIL&ISPswrd")->AsBoolean();
    smtp.UseSSL = ParamByName("E-MAIL&USESSL")->AsBoolean();
    // Without a required password, User and Password are not assigned here and keep what the
    // inherited preparation left in them.
    if (smtp.NeedPassword) {
        smtp.User = ParamByName("E-MAIL&Usr")->AsString();
        smtp.Password = ParamByName("E-MAIL&Wrd")->AsString();
    }
    smtp.ConnectionName = kMailerName;
    com.Charset = "Windows-1251";
    com.FromAddress = ParamByName("E-MAIL&From")->AsString();
    // A flag parameter picks between the name kept for mail and the general one; the firm name
    // below follows the same pattern with its own flag.
    com.SenderName = ParamByName("USER_OF_EML")->AsBoolean() ? ParamByName("EML_USER_NAME")->AsString()
                                                             : ParamByName("USER_NAME")->AsString();
    com.FirmName = ParamByName("FIRM_OF_EML")->AsBoolean() ? ParamByName("EML_FIRM_NAME")->AsString()
                                                           : ParamByName("FIRM_NAME")->AsString();
    com.Flag = false;
    // Recipient and text start empty on each preparation, so nothing from an earlier message is
    // carried over, while copy address, subject and body come from the parameters.
    to.Recipient.clear();
    to.Copy = ParamByName("E-MAIL&Copy")->AsString();
    to.Text.clear();
    to.Subject = ParamByName("E-MAIL&Sbct")->AsString();
    to.Body = ParamByName("E-MAIL&Txt")->AsString();
}

void TKV_DecorBaseForm::actRunReportsExecute(TObject* Sender) { TDecoratedMainBaseForm_1::actRunReportsExecute(Sender); }

void TKV_DecorBaseForm::FormActivate(TObject* Sender) { TDecoratedMainBaseForm_1::FormActivate(Sender); }

// Looked up by name on each call; the result is null when the form has no such component or it is
// not a TOraPackage, so callers must test it.
TOraPackage* TKV_DecorBaseForm::opTemp_Tbls() const { return dynamic_cast<TOraPackage*>(FindComponent("opTemp_Tbls")); }
