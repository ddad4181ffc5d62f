// Class identities, published properties and enumeration names of the data classes.

#include "vcl/DB.h"
#include "vcl/DBClient.h"

// Only names are handed over, without values, so the position of a name is what ties it to its
// enumerator: ftUnknown comes first, and ftInteger is at position 3 counted from 0. A name added,
// dropped or moved in this list shifts all those behind it, so the list has to change together
// with the declaration of TFieldType. The same holds for the enumerations that follow. Spelling
// counts as well, letter case included: ftBCD and ftFMTBcd, for example, are written differently.
VCL_ENUM_INFO(TFieldType, "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
              "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob",
              "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor",
              "ftFixedChar", "ftWideString", "ftLargeint", "ftADT", "ftArray", "ftReference", "ftDataSet",
              "ftOraBlob", "ftOraClob", "ftVariant", "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd")
VCL_ENUM_INFO(TFieldKind, "fkData", "fkCalculated", "fkLookup", "fkInternalCalc", "fkAggregate")
VCL_ENUM_INFO(TDataSetState, "dsInactive", "dsBrowse", "dsEdit", "dsInsert", "dsSetKey", "dsCalcFields", "dsFilter",
              "dsNewValue", "dsOldValue", "dsCurValue", "dsBlockRead", "dsInternalCalc", "dsOpening")
VCL_ENUM_INFO(TParamType, "ptUnknown", "ptInput", "ptOutput", "ptInputOutput", "ptResult")
VCL_ENUM_INFO(TIndexOption, "ixPrimary", "ixUnique", "ixDescending", "ixCaseInsensitive", "ixExpression",
              "ixNonMaintained")
VCL_ENUM_INFO(TLocateOption, "loCaseInsensitive", "loPartialKey")

// --- fields ---

VCL_IMPLEMENT_CLASS(TField, TComponent,
                    TClassBuilder<TField>(m)
                        .Property("FieldName", &TField::FieldName, &TField::SetFieldName)
                        .Property("FieldKind", &TField::FieldKind, &TField::SetFieldKind)
                        .Property("DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel)
                        .Property("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth)
                        .Property("Size", &TField::Size, &TField::SetSize)
                        .Property("Visible", &TField::Visible, &TField::SetVisible)
                        .Property("Required", &TField::Required, &TField::SetRequired)
                        .Property("ReadOnly", &TField::ReadOnly, &TField::SetReadOnly)
                        .Property("Calculated", &TField::Calculated, &TField::SetCalculated)
                        .Property("Index", &TField::Index, &TField::SetIndex)
                        .Reference("DataSet", &TField::DataSet, &TField::SetDataSet)
                        .Event("OnChange", &TField::OnChange);)
VCL_IMPLEMENT_CLASS(TStringField, TField,
                    TClassBuilder<TStringField>(m).Component().Property("FixedChar", &TStringField::FixedChar,
                                                                        &TStringField::SetFixedChar);)
VCL_IMPLEMENT_CLASS(TWideStringField, TStringField, TClassBuilder<TWideStringField>(m).Component();)
VCL_IMPLEMENT_CLASS(TNumericField, TField,
                    TClassBuilder<TNumericField>(m).Property("DisplayFormat", &TNumericField::DisplayFormat,
                                                             &TNumericField::SetDisplayFormat);)
VCL_IMPLEMENT_CLASS(TIntegerField, TNumericField, TClassBuilder<TIntegerField>(m).Component();)
VCL_IMPLEMENT_CLASS(TSmallintField, TIntegerField, TClassBuilder<TSmallintField>(m).Component();)
VCL_IMPLEMENT_CLASS(TWordField, TIntegerField, TClassBuilder<TWordField>(m).Component();)
VCL_IMPLEMENT_CLASS(TAutoIncField, TIntegerField, TClassBuilder<TAutoIncField>(m).Component();)
VCL_IMPLEMENT_CLASS(TLargeintField, TNumericField, TClassBuilder<TLargeintField>(m).Component();)
VCL_IMPLEMENT_CLASS(TFloatField, TNumericField,
                    TClassBuilder<TFloatField>(m)
                        .Component()
                        .Property("Currency", &TFloatField::Currency, &TFloatField::SetCurrency)
                        .Property("Precision", &TFloatField::Precision, &TFloatField::SetPrecision);)
VCL_IMPLEMENT_CLASS(TCurrencyField, TFloatField, TClassBuilder<TCurrencyField>(m).Component();)
VCL_IMPLEMENT_CLASS(TBCDField, TNumericField, TClassBuilder<TBCDField>(m).Component();)
VCL_IMPLEMENT_CLASS(TFMTBCDField, TNumericField, TClassBuilder<TFMTBCDField>(m).Component();)
VCL_IMPLEMENT_CLASS(TBooleanField, TField, TClassBuilder<TBooleanField>(m).Component();)
VCL_IMPLEMENT_CLASS(TDateTimeField, TField,
                    TClassBuilder<TDateTimeField>(m).Component().Property("DisplayFormat", &TDateTimeField::DisplayFormat,
                                                                          &TDateTimeField::SetDisplayFormat);)
VCL_IMPLEMENT_CLASS(TDateField, TDateTimeField, TClassBuilder<TDateField>(m).Component();)
VCL_IMPLEMENT_CLASS(TTimeField, TDateTimeField, TClassBuilder<TTimeField>(m).Component();)
VCL_IMPLEMENT_CLASS(TSQLTimeStampField, TDateTimeField, TClassBuilder<TSQLTimeStampField>(m).Component();)
VCL_IMPLEMENT_CLASS(TBlobField, TField, TClassBuilder<TBlobField>(m).Component();)
VCL_IMPLEMENT_CLASS(TMemoField, TBlobField, TClassBuilder<TMemoField>(m).Component();)
VCL_IMPLEMENT_CLASS(TVariantField, TField, TClassBuilder<TVariantField>(m).Component();)
VCL_IMPLEMENT_CLASS(TAggregateField, TField,
                    TClassBuilder<TAggregateField>(m)
                        .Component()
                        .Property("Expression", &TAggregateField::Expression, &TAggregateField::SetExpression)
                        .Property("IndexName", &TAggregateField::IndexName, &TAggregateField::SetIndexName)
                        .Property("GroupingLevel", &TAggregateField::GroupingLevel, &TAggregateField::SetGroupingLevel)
                        .Property("Active", &TAggregateField::Active, &TAggregateField::SetActive);)

// --- definitions ---

VCL_IMPLEMENT_CLASS(TFieldDef, TCollectionItem,
                    TClassBuilder<TFieldDef>(m)
                        .Item()
                        .Property("Name", &TFieldDef::Name, &TFieldDef::SetName)
                        .Property("DataType", &TFieldDef::DataType, &TFieldDef::SetDataType)
                        .Property("Size", &TFieldDef::Size, &TFieldDef::SetSize)
                        .Property("Required", &TFieldDef::Required, &TFieldDef::SetRequired)
                        .Property("Precision", &TFieldDef::Precision, &TFieldDef::SetPrecision)
                        .Property("InternalCalcField", &TFieldDef::InternalCalcField, &TFieldDef::SetInternalCalcField);)
VCL_IMPLEMENT_CLASS(TFieldDefs, TCollection)
VCL_IMPLEMENT_CLASS(TIndexDef, TCollectionItem,
                    TClassBuilder<TIndexDef>(m)
                        .Item()
                        .Property("Name", &TIndexDef::Name, &TIndexDef::SetName)
                        .Property("Fields", &TIndexDef::Fields, &TIndexDef::SetFields)
                        .Property("Options", &TIndexDef::Options, &TIndexDef::SetOptions)
                        .Property("GroupingLevel", &TIndexDef::GroupingLevel, &TIndexDef::SetGroupingLevel)
                        .Property("DescFields", &TIndexDef::DescFields, &TIndexDef::SetDescFields)
                        .Property("CaseInsFields", &TIndexDef::CaseInsFields, &TIndexDef::SetCaseInsFields);)
VCL_IMPLEMENT_CLASS(TIndexDefs, TCollection)
VCL_IMPLEMENT_CLASS(TParam, TCollectionItem,
                    TClassBuilder<TParam>(m)
                        .Item()
                        .Property("Name", &TParam::Name, &TParam::SetName)
                        .Property("DataType", &TParam::DataType, &TParam::SetDataType)
                        .Property("ParamType", &TParam::ParamType, &TParam::SetParamType)
                        .Property("Size", &TParam::Size, &TParam::SetSize)
                        .Property("Value", &TParam::Value, &TParam::SetValue);)
VCL_IMPLEMENT_CLASS(TParams, TCollection)

// --- data sets and sources ---

VCL_IMPLEMENT_CLASS(TDataSet, TComponent,
                    TClassBuilder<TDataSet>(m)
                        .Property("Filter", &TDataSet::Filter, &TDataSet::SetFilter)
                        .Property("Filtered", &TDataSet::Filtered, &TDataSet::SetFiltered)
                        .Property("ReadOnly", &TDataSet::ReadOnly, &TDataSet::SetReadOnly)
                        .Reference("MasterSource", &TDataSet::MasterSource, &TDataSet::SetMasterSource)
                        .Property("MasterFields", &TDataSet::MasterFields, &TDataSet::SetMasterFields)
                        .Property("DetailFields", &TDataSet::DetailFields, &TDataSet::SetDetailFields)
                        .Object("FieldDefs", static_cast<TFieldDefs* (TDataSet::*)()>(&TDataSet::FieldDefs))
                        .Event("BeforeOpen", &TDataSet::BeforeOpen)
                        .Event("AfterOpen", &TDataSet::AfterOpen)
                        .Event("BeforeClose", &TDataSet::BeforeClose)
                        .Event("AfterClose", &TDataSet::AfterClose)
                        .Event("BeforeInsert", &TDataSet::BeforeInsert)
                        .Event("AfterInsert", &TDataSet::AfterInsert)
                        .Event("BeforeEdit", &TDataSet::BeforeEdit)
                        .Event("AfterEdit", &TDataSet::AfterEdit)
                        .Event("BeforePost", &TDataSet::BeforePost)
                        .Event("AfterPost", &TDataSet::AfterPost)
                        .Event("BeforeCancel", &TDataSet::BeforeCancel)
                        .Event("AfterCancel", &TDataSet::AfterCancel)
                        .Event("BeforeDelete", &TDataSet::BeforeDelete)
                        .Event("AfterDelete", &TDataSet::AfterDelete)
                        .Event("BeforeScroll", &TDataSet::BeforeScroll)
                        .Event("AfterScroll", &TDataSet::AfterScroll)
                        .Event("BeforeRefresh", &TDataSet::BeforeRefresh)
                        .Event("AfterRefresh", &TDataSet::AfterRefresh)
                        .Event("OnNewRecord", &TDataSet::OnNewRecord)
                        .Event("OnCalcFields", &TDataSet::OnCalcFields)
                        .Event("OnFilterRecord", &TDataSet::OnFilterRecord);)
VCL_IMPLEMENT_CLASS(TClientDataSet, TDataSet,
                    TClassBuilder<TClientDataSet>(m)
                        .Component()
                        .Object("IndexDefs", &TClientDataSet::IndexDefs)
                        .Property("IndexName", &TClientDataSet::IndexName, &TClientDataSet::SetIndexName)
                        .Property("IndexFieldNames", &TClientDataSet::IndexFieldNames, &TClientDataSet::SetIndexFieldNames)
                        .Property("StoreDefs", &TClientDataSet::StoreDefs, &TClientDataSet::SetStoreDefs)
                        .Property("AggregatesActive", &TClientDataSet::AggregatesActive,
                                  &TClientDataSet::SetAggregatesActive);)
VCL_IMPLEMENT_CLASS(TDataSource, TComponent,
                    TClassBuilder<TDataSource>(m)
                        .Component()
                        .Reference("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet)
                        .Property("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled)
                        .Property("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit)
                        .Event("OnDataChange", &TDataSource::OnDataChange)
                        .Event("OnStateChange", &TDataSource::OnStateChange)
                        .Event("OnUpdateData", &TDataSource::OnUpdateData);)
