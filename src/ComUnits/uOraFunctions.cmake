# Target of the unit uOraFunctions (schema and session binding), kept apart from comunits because
# it needs the Oracle components.
if(NOT TARGET oraunits)
  quillon_layer(oraunits SOURCES ${CMAKE_CURRENT_LIST_DIR}/uOraFunctions.cpp DEPS comunits oracle vcl rtl)
endif()
