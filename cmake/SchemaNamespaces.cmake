# cmake -DHEADERS=a.h;b.h -DIN=fragment.xml.in -DOUT=fragment.xml -P SchemaNamespaces.cmake: the
# schema fragment with the print-schema namespaces the driver's code declares, so the package's
# document and the code cannot name different URIs. The template names them @kName@ after the
# constants (kFrameworkNamespaceUri, kKeywordsNamespaceUri, kSchemaInstanceNamespaceUri,
# kSchemaNamespaceUri, kPrivateNamespaceUri).
set(text "")
foreach(header IN LISTS HEADERS)
  file(READ ${header} part)
  string(APPEND text "${part}")
endforeach()
foreach(name kFrameworkNamespaceUri kKeywordsNamespaceUri kSchemaInstanceNamespaceUri kSchemaNamespaceUri
             kPrivateNamespaceUri)
  if(NOT text MATCHES "${name} =[ \t\r\n]*L\"([^\"]*)\"")
    message(FATAL_ERROR "${name} is not declared in ${HEADERS}")
  endif()
  set(${name} "${CMAKE_MATCH_1}")
endforeach()
configure_file(${IN} ${OUT} @ONLY)
