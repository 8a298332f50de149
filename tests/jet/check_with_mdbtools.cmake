# Reads a database written by the Jet writer with mdbtools' own programs (libmdb) and compares
# the table list, the schema and every row with what the writer was given.
# cmake -DDATABASE=... -DEXPECTED=NAME.expected (without .csv/.jsonl) -P check_with_mdbtools.cmake

foreach(tool mdb-tables mdb-schema mdb-export)
  find_program(${tool}_PATH ${tool})
  if(NOT ${tool}_PATH)
    message(FATAL_ERROR "${tool} is missing: install mdbtools (scripts/install-deps.sh)")
  endif()
endforeach()

file(STRINGS "${EXPECTED}.jsonl" header LIMIT_COUNT 1 ENCODING UTF-8)
string(JSON table GET "${header}" table)
string(JSON column_count LENGTH "${header}" columns)

function(run output)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  # libmdb reports what it cannot make sense of on stderr and carries on.
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${err}")
  endif()
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

run(tables ${mdb-tables_PATH} -1 "${DATABASE}")
if(NOT tables STREQUAL "${table}\n")
  message(FATAL_ERROR "mdb-tables lists:\n${tables}")
endif()
run(all_tables ${mdb-tables_PATH} -1 -S "${DATABASE}")
foreach(system MSysObjects MSysACEs MSysQueries MSysRelationships)
  if(NOT all_tables MATCHES "(^|\n)${system}\n")
    message(FATAL_ERROR "mdb-tables -S does not list ${system}:\n${all_tables}")
  endif()
endforeach()

run(schema ${mdb-schema_PATH} "${DATABASE}")
math(EXPR last "${column_count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${header}" columns ${i} name)
  string(JSON type GET "${header}" columns ${i} type)
  if(type STREQUAL "memo")
    set(declared "Memo/Hyperlink \\(255\\)")
  else()
    set(declared "Text \\(255\\)")
  endif()
  if(NOT schema MATCHES "\t\\[${name}\\]\t+${declared}")
    message(FATAL_ERROR "mdb-schema does not declare ${name} as ${type}:\n${schema}")
  endif()
endforeach()

set(exported "${DATABASE}.exported.csv")
execute_process(COMMAND ${mdb-export_PATH} "${DATABASE}" "${table}"
                OUTPUT_FILE "${exported}" ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "mdb-export failed (${rc}):\n${err}")
endif()
execute_process(COMMAND cmp "${exported}" "${EXPECTED}.csv" OUTPUT_VARIABLE difference
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mdb-export's rows differ from those written: ${difference}"
                      "compare ${exported} with ${EXPECTED}.csv")
endif()
file(REMOVE "${exported}")
