# The build's check on includes across app/ folders, run on a planted tree:
# a bare name from another folder stops it, and so does a tills file that
# includes the sale's or the check-out's header (by folder or by "../");
# an include of the own folder, a named folder below, and a .moc pass.
# -DSOURCE=<source tree> -DWORK=<scratch folder>
set(check ${SOURCE}/cmake/CheckFolderIncludes.cmake)
file(REMOVE_RECURSE ${WORK})
foreach(folder client documents sale checkout tills)
  file(MAKE_DIRECTORY ${WORK}/app/${folder})
endforeach()
file(WRITE ${WORK}/app/client/ApiCore.h "#pragma once\n")
file(WRITE ${WORK}/app/sale/CounterSaleReceipt.h "#pragma once\n")
file(WRITE ${WORK}/app/checkout/ReceiptManState.h "#pragma once\n")
file(WRITE ${WORK}/app/tills/PaidOrders.h "#pragma once\n")
file(WRITE ${WORK}/app/main.cpp "#include \"AppDriver.h\"\n")

function(run_check expect_ok what pattern)
  execute_process(COMMAND ${CMAKE_COMMAND} -DAPP=${WORK}/app -P ${check}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: refused clean includes\n${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "${what}: let it through")
  elseif(NOT expect_ok AND NOT err MATCHES "Planted\\.(h|cpp): ${pattern}")
    message(FATAL_ERROR "${what}: the message does not name the file and the include\n${err}")
  endif()
endfunction()

file(WRITE ${WORK}/app/sale/Planted.cpp
  "#include \"CounterSaleReceipt.h\"\n#include \"tills/PaidOrders.h\"\n#include \"client/ApiCore.h\"\n#include \"Planted.moc\"\n#include <QString>\n")
file(WRITE ${WORK}/app/tills/Planted.h "#pragma once\n#include \"PaidOrders.h\"\n#include \"client/ApiCore.h\"\n")
run_check(TRUE "own folder, named folders below, a .moc" "")

file(WRITE ${WORK}/app/sale/Planted.cpp "#include \"PaidOrders.h\"\n")
run_check(FALSE "a bare name from another folder" "\"PaidOrders.h\" is not in sale")
file(REMOVE ${WORK}/app/sale/Planted.cpp)

foreach(header "sale/CounterSaleReceipt.h" "checkout/ReceiptManState.h" "../sale/CounterSaleReceipt.h")
  file(WRITE ${WORK}/app/tills/Planted.h "#pragma once\n#  include \"${header}\"\n")
  run_check(FALSE "\"${header}\" from a tills header" "\"[./a-z]*/[A-Za-z]*\\.h\" is the (sale|checkout)'s")
endforeach()
