# The report-service form base with the run pipeline and e-mail sending, and the product base of
# the service's main form (each class level with its form resource).
quillon_layer(decorforms
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/uDecoratedMainBaseForm1.cpp ${CMAKE_CURRENT_LIST_DIR}/uKV_DecorBaseForm.cpp
  DEPS formbases formreposit comforms comunits oraunits ordexcomps oracle vclforms vcl platlibs win rtl)
quillon_resources(decorforms ${CMAKE_CURRENT_LIST_DIR}/uDecoratedMainBaseForm1.dfm
  ${CMAKE_CURRENT_LIST_DIR}/uKV_DecorBaseForm.dfm)
