# The build's check that the service client never includes a document-engine
# header, run on a planted folder: an engine header reached by its folder
# path or by its bare name through an include root stops it; client and
# shell headers do not. -DSOURCE=<source tree> -DWORK=<scratch folder>
set(check ${SOURCE}/cmake/CheckClientBoundary.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app/client ${WORK}/app/documents ${WORK}/app/shell)
file(WRITE ${WORK}/app/documents/SaveJournal.h "#pragma once\n")
file(WRITE ${WORK}/app/client/ApiCore.h "#pragma once\n")
file(WRITE ${WORK}/app/shell/Money.h "#pragma once\n")
file(WRITE ${WORK}/roots.txt "${WORK}/app;${WORK}/app/client;${WORK}/app/documents;${WORK}/app/shell")

function(run_check expect_ok what)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCLIENT=${WORK}/app/client -DENGINE=${WORK}/app/documents
      -DROOTS=${WORK}/roots.txt -P ${check}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: refused a clean client\n${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "${what}: let an engine header into the client")
  elseif(NOT expect_ok AND NOT err MATCHES "Planted\\.(h|cpp): \"[a-z/]*SaveJournal\\.h\" is the document engine's")
    message(FATAL_ERROR "${what}: the message does not name the file and the header\n${err}")
  endif()
endfunction()

file(WRITE ${WORK}/app/client/Planted.cpp "#include \"ApiCore.h\"\n#include \"client/ApiCore.h\"\n#include \"shell/Money.h\"\n#include <QString>\n")
run_check(TRUE "client and shell headers")
foreach(header "documents/SaveJournal.h" "SaveJournal.h")
  file(WRITE ${WORK}/app/client/Planted.h "#pragma once\n#  include \"${header}\"\n")
  run_check(FALSE "\"${header}\" from a client header")
  file(REMOVE ${WORK}/app/client/Planted.h)
endforeach()
