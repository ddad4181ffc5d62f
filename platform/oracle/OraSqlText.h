#pragma once
// The texts of queries: macros ("&name"), parameters (":name") and the few rewrites that let the
// Oracle spellings of the module's queries run on SQLite. Literals, quoted identifiers and
// comments are never touched.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace OraSqlText {

// Macro names in order of first appearance, each once (compared without case).
std::vector<std::string> MacroNames(std::string_view Sql);
// Parameter names in order of first appearance, each once (compared without case). A blank between
// the colon and the name is allowed (": PID_CLIENT"); ":=" is no parameter.
std::vector<std::string> ParamNames(std::string_view Sql);
// Replaces every macro by the text Lookup gives for its name; Lookup answers nullopt for an
// unknown macro, which is left as written.
std::string ExpandMacros(std::string_view Sql, const std::function<std::optional<std::string>(const std::string&)>& Lookup);
// Writes every parameter as ":NAME" in upper case, so that names bind without regard to case.
std::string NormaliseParams(std::string_view Sql);
// "<schema>.<F>(" becomes "<F>(" when schema equals Schema (without case, quoted or not) and F is
// one of Functions (upper case).
std::string UnqualifyFunctions(std::string_view Sql, std::string_view Schema, const std::set<std::string>& Functions);
// A PL/SQL block: the first word is BEGIN or DECLARE.
bool IsPlSqlBlock(std::string_view Sql);
// Splits off the macros (and blanks) that end the text: "SELECT ... &ORDER &FIELD" gives
// {"SELECT ... ", "&ORDER &FIELD"}.
std::pair<std::string, std::string> SplitTrailingMacros(std::string_view Sql);

}  // namespace OraSqlText
