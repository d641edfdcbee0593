# Shared helpers for the subsystem libraries and their tests.

# brontel_add_library(<name> SOURCES ... LIBS ...)
# One library per subsystem folder; the folder is its include root.
function(brontel_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  # Shared, so the many test programs share one copy of the code: a static
  # build put 130 MB into each of them and filled the CI machine's disk.
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/app)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# brontel_add_test(<name> SOURCES ... LIBS ... [ENV k=v ...] [LABELS ...])
# A Qt Test executable run by ctest under the offscreen platform.
function(brontel_add_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${A_LIBS})
  target_compile_definitions(${name} PRIVATE
    BRONTEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BRONTEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  # The app's modules, found where the build puts them.
  if(TARGET brontel_modules)
    add_dependencies(${name} brontel_modules)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false;BRONTEL_MODULE_PATH=${BRONTEL_MODULE_DIR};${A_ENV}"
    LABELS "${A_LABELS}")
endfunction()
