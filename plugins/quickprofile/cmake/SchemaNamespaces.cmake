# Writes the schema fragment from its template with the namespace addresses the driver declares
# (ticket/PrintSchemaNamespaces.h and ticket/PrivateNamespace.h), so the fragment always names the
# namespaces the tickets are read and written with.
# -DHEADERS="a;b" -DIN=<template> -DOUT=<fragment>
set(text "")
foreach(header ${HEADERS})
  file(READ ${header} part)
  string(APPEND text "${part}")
endforeach()
function(uri_of constant variable)
  if(NOT text MATCHES "${constant} = L\"([^\"]*)\"")
    message(FATAL_ERROR "${constant} is not declared in ${HEADERS}")
  endif()
  set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
uri_of(kFrameworkNamespaceUri FRAMEWORK_URI)
uri_of(kKeywordsNamespaceUri KEYWORDS_URI)
uri_of(kSchemaInstanceNamespaceUri SCHEMA_INSTANCE_URI)
uri_of(kSchemaNamespaceUri SCHEMA_URI)
uri_of(kPrivateNamespaceUri PRIVATE_URI)
configure_file(${IN} ${OUT} @ONLY)
