# cmake -DIDENTIFIERS=<ModelIdentifiers.cpp> -DTAB_IN=<tab .xul.in> -DTAB_OUT=<tab .xul> -DSQL_OUT=<.sql>
# -P ModelNumberList.cmake: the "ModelNumber" list of the device settings tab and the feature's
# options, one per model identifier of the identifier table in its order, then "RQX". The
# feature starts at "0", the value of a printer never set up.
file(READ ${IDENTIFIERS} source)
string(REGEX MATCHALL "\n    {\"[^\"]+\"" rows "${source}")
set(identifiers)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "\n    {\"([^\"]+)\"" "\\1" identifier "${row}")
  list(APPEND identifiers "${identifier}")
endforeach()
list(LENGTH identifiers count)
if(count LESS 100)
  message(FATAL_ERROR "Only ${count} model identifiers found in ${IDENTIFIERS}")
endif()
list(APPEND identifiers RQX)

set(base 10027264) # 0x990100
set(items "")
set(sql "-- Made at build time from the model identifier table: the options of \"ModelNumber\".\n")
math(EXPR atom "${base} + 1")
string(APPEND sql "insert into features values (${base}, 'ModelNumber', null, 'enum', ${atom});\n")
string(APPEND sql "insert into atoms values (${atom}, ${base}, '0', 1);\n")
foreach(identifier IN LISTS identifiers)
  string(APPEND items "        <menuitem value=\"${identifier}\" label=\"${identifier}\"/>\n")
  math(EXPR atom "${atom} + 1")
  string(APPEND sql "insert into atoms values (${atom}, ${base}, '${identifier}', 1);\n")
endforeach()
file(READ ${TAB_IN} tab)
string(REPLACE "@MODEL_ITEMS@" "${items}" tab "${tab}")
file(WRITE ${TAB_OUT} "${tab}")
file(WRITE ${SQL_OUT} "${sql}")
