# qv_plugin_package(TARGET ARCHIVE MODULE [SCHEMA name] [RULES prefix] [PICTURES args...]
#                   [COMMENT text]): a UI plug-in's package bin/packages/ARCHIVE, made by the
# custom target TARGET (part of "all") from the files of the calling folder's package/, the
# module MODULE under its file name, and:
# - SCHEMA: the schema fragment package/NAME.in with the driver's print-schema namespace
#   addresses filled in, as NAME; its path is left in TARGET_SCHEMA_FILE;
# - RULES: the rule file rules/PREFIX.db made by the demo's qvrulesdb from rules/metadata.sql and
#   rules/PREFIX_*.sql of the calling folder;
# - PICTURES: the demo's qvpreviewpictures run with ARGS and the package's "bitmaps" folder.
# The zip file is written by the demo's qvpackzip (QV_PACKAGE_ZIP): libraries stored, the rest
# deflated.
set(QV_PACKAGE_ZIP $<TARGET_FILE:qvpackzip>)
function(qv_plugin_package target)
  cmake_parse_arguments(P "" "ARCHIVE;MODULE;SCHEMA;RULES;COMMENT" "PICTURES" ${ARGN})
  set(package ${CMAKE_CURRENT_SOURCE_DIR}/package)
  string(REGEX REPLACE "\\.zip$" "" base "${P_ARCHIVE}")
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${base})
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(packages ${CMAKE_BINARY_DIR}/bin/packages)
  file(GLOB_RECURSE package_files RELATIVE ${package} CONFIGURE_DEPENDS ${package}/*)
  list(FILTER package_files EXCLUDE REGEX "\\.in$")
  list(TRANSFORM package_files PREPEND ${package}/ OUTPUT_VARIABLE package_sources)
  set(entries ${package_files})
  set(steps)
  set(depends ${P_MODULE} ${package_sources})
  get_target_property(module_file ${P_MODULE} OUTPUT_NAME)
  get_target_property(module_suffix ${P_MODULE} SUFFIX)
  set(module_name ${module_file}${module_suffix})

  if(P_SCHEMA)
    set(namespaces ${CMAKE_SOURCE_DIR}/driversdk/drvservices/ticket/PrintSchemaNamespaces.h
                   ${CMAKE_SOURCE_DIR}/driversdk/drvservices/ticket/PrivateNamespace.h)
    add_custom_command(
      OUTPUT ${generated}/${P_SCHEMA}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
      COMMAND ${CMAKE_COMMAND} "-DHEADERS=${namespaces}" -DIN=${package}/${P_SCHEMA}.in
              -DOUT=${generated}/${P_SCHEMA} -P ${CMAKE_SOURCE_DIR}/cmake/SchemaNamespaces.cmake
      DEPENDS ${namespaces} ${package}/${P_SCHEMA}.in ${CMAKE_SOURCE_DIR}/cmake/SchemaNamespaces.cmake
      COMMENT "The schema fragment ${P_SCHEMA}"
      VERBATIM)
    list(APPEND steps COMMAND ${CMAKE_COMMAND} -E rm -f ${work}/${P_SCHEMA}.in
                      COMMAND ${CMAKE_COMMAND} -E copy ${generated}/${P_SCHEMA} ${work}/${P_SCHEMA})
    list(APPEND entries ${P_SCHEMA})
    list(APPEND depends ${generated}/${P_SCHEMA})
    set(${target}_SCHEMA_FILE ${generated}/${P_SCHEMA} PARENT_SCOPE)
  endif()
  if(P_PICTURES)
    list(APPEND steps COMMAND qvpreviewpictures ${P_PICTURES} ${work}/bitmaps)
    list(APPEND entries bitmaps)
    list(APPEND depends qvpreviewpictures)
  endif()
  if(P_RULES)
    file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/rules/${P_RULES}_*.sql)
    list(SORT scripts)
    set(rule_sources ${CMAKE_SOURCE_DIR}/sdk/properties/RuleFileSchema.sql ${CMAKE_CURRENT_SOURCE_DIR}/rules/metadata.sql
                     ${scripts})
    list(APPEND steps COMMAND ${CMAKE_COMMAND} -E make_directory ${work}/rules
                      COMMAND qvrulesdb ${work}/rules/${P_RULES}.db ${rule_sources})
    list(APPEND entries rules/${P_RULES}.db)
    list(APPEND depends qvrulesdb ${rule_sources})
  endif()

  add_custom_command(
    OUTPUT ${packages}/${P_ARCHIVE}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${work}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${work} ${packages}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${package} ${work}
    ${steps}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${P_MODULE}> ${work}/${module_name}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${packages}/${P_ARCHIVE}
    COMMAND ${CMAKE_COMMAND} -E chdir ${work} ${QV_PACKAGE_ZIP} ${packages}/${P_ARCHIVE} ${entries} ${module_name}
    DEPENDS qvpackzip ${depends}
    COMMENT "${P_COMMENT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${packages}/${P_ARCHIVE})
endfunction()
