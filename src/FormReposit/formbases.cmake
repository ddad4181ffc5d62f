# The form bases: the translating form root, the data form, the main-form base with the console
# link, and the dialog bases (each class level with its form resource).
quillon_layer(formbases
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/uComBaseForm.cpp ${CMAKE_CURRENT_LIST_DIR}/uBaseForm.cpp
          ${CMAKE_CURRENT_LIST_DIR}/uMainBaseForm.cpp ${CMAKE_CURRENT_LIST_DIR}/uDlgBaseForm.cpp
          ${CMAKE_CURRENT_LIST_DIR}/uSelectBaseFrm.cpp
  DEPS comforms langcomp comunits oraunits ordexcomps gridtools langmodule oracle vclforms vcl platlibs win rtl)
quillon_resources(formbases ${CMAKE_CURRENT_LIST_DIR}/uComBaseForm.dfm ${CMAKE_CURRENT_LIST_DIR}/uBaseForm.dfm
  ${CMAKE_CURRENT_LIST_DIR}/uMainBaseForm.dfm ${CMAKE_CURRENT_LIST_DIR}/uDlgBaseForm.dfm
  ${CMAKE_CURRENT_LIST_DIR}/uSelectBaseFrm.dfm)
