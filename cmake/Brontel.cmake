# Shared helpers for the subsystem libraries and their tests.

# Build time (docs/build.md "Build time"): the libraries compile in unity
# batches, and every target compiles against precompiled Qt and QCoro headers.
option(BRONTEL_UNITY "Compile the libraries' sources in unity batches" ON)
set(BRONTEL_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
option(BRONTEL_PCH "Precompile the Qt and QCoro headers" ON)

# What nearly every file includes. Core: Qt Core, Network and QCoro only.
set(BRONTEL_PCH_CORE
  <QByteArray> <QDateTime> <QDebug> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QList>
  <QNetworkAccessManager> <QNetworkReply> <QObject> <QPointer> <QString> <QStringList> <QTimer>
  <QUrl> <QVariant> <qcoro/qcorotask.h> <qcoro/qcorosignal.h>
  <algorithm> <functional> <memory> <optional> <vector>)
set(BRONTEL_PCH_WIDGETS
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame> <QGridLayout> <QHBoxLayout> <QKeyEvent>
  <QLabel> <QLineEdit> <QListView> <QPainter> <QPainterPath> <QPushButton> <QScrollArea>
  <QStyledItemDelegate> <QToolButton> <QVBoxLayout> <QWidget>)

# brontel_fast_build(<target> [REUSE <owner>] [HEADERS <header>...])
# Unity batches for a library, and its precompiled headers: its own from the
# headers given, or those of an owner (REUSE_FROM; see brontel_pch_owner).
function(brontel_fast_build target)
  cmake_parse_arguments(A "" "REUSE" "HEADERS" ${ARGN})
  if(BRONTEL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRONTEL_UNITY_BATCH})
  endif()
  if(BRONTEL_PCH)
    if(A_REUSE)
      target_precompile_headers(${target} REUSE_FROM ${A_REUSE})
    elseif(A_HEADERS)
      target_precompile_headers(${target} PRIVATE ${A_HEADERS})
    endif()
  endif()
endfunction()

# brontel_pch_owner(<name> HEADERS ... LIBS ...)
# A target that only builds precompiled headers for others to reuse. g++
# uses them only where every definition they were built with is defined
# alike, so the owner links no more than each user does and defines nothing
# of its own (a library's <name>_EXPORTS would stop every other library).
function(brontel_pch_owner name)
  cmake_parse_arguments(A "" "" "HEADERS;LIBS" ${ARGN})
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_precompile_headers(${name} PRIVATE ${A_HEADERS})
endfunction()

# brontel_drop_options(<target> <property> <option>...)
# Takes options a target inherited from its folder (add_compile_options,
# add_link_options) back out of it.
function(brontel_drop_options target property)
  get_target_property(have ${target} ${property})
  if(have)
    list(REMOVE_ITEM have ${ARGN})
    set_property(TARGET ${target} PROPERTY ${property} ${have})
  endif()
endfunction()

# brontel_standin(<target>)
# A stand-in (the shop service, the printer) is built in the sanitizer build
# as in the plain one, optimised and without the sanitizers: it is the peer
# the app meets, not the app, and its own tests run in the plain build. A
# sanitized service made the sanitizer suite's save tests about 40 % slower.
function(brontel_standin target)
  if(NOT BRONTEL_SANITIZE)
    return()
  endif()
  brontel_drop_options(${target} COMPILE_OPTIONS ${BRONTEL_SANITIZE_OPTIONS})
  target_compile_options(${target} PRIVATE -O2)
  brontel_drop_options(${target} LINK_OPTIONS ${BRONTEL_SANITIZE_LINK_OPTIONS})
endfunction()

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
  brontel_app_part(${name} ${A_LIBS})
  # One header build serves every widget library.
  if(BRONTEL_PCH AND NOT TARGET brontel_pch_widgets)
    brontel_pch_owner(brontel_pch_widgets HEADERS ${BRONTEL_PCH_CORE} ${BRONTEL_PCH_WIDGETS}
      LIBS brontel_core Qt6::Gui Qt6::Widgets)
  endif()
  brontel_fast_build(${name} REUSE brontel_pch_widgets)
endfunction()

# brontel_app_part(<library> <libs it links>...)
# Notes a library whose objects the app executable links in directly (see
# brontel_add_app_executable), with the outside libraries they need.
function(brontel_app_part name)
  set_property(GLOBAL APPEND PROPERTY BRONTEL_APP_PARTS ${name})
  foreach(l ${ARGN})
    if(NOT l MATCHES "^brontel_")
      set_property(GLOBAL APPEND PROPERTY BRONTEL_APP_PART_LIBS ${l})
    endif()
  endforeach()
endfunction()

# The first window's code (the frame, the navigator, the theme, the
# preferences, translation, the instance lock, the start page as drawn):
# two shared libraries of its own, the one copy that the executable, the
# module (brontel_app) and the tests all use. Compiled into both the
# executable and the module, the module's load constructed the executable's
# globals a second time, and they were destroyed twice at exit.
#   brontel_first_core   Qt Core only: a part of the core (brontel_core links it)
#   brontel_first_window Qt Widgets: under brontel_shell
# They link Qt Core, Gui and Widgets alone, so the libraries the rest of the
# app needs (Qt Network with its Kerberos and proxy stack, SQLite, the secret
# store, QCoro Network) are not loaded and bound before the first frame.
set(BRONTEL_FIRST_CORE_FILES shell/AppSetting shell/InstanceLock shell/OrderedWorker shell/PreferenceStore shell/Translation)
set(BRONTEL_FIRST_WINDOW_FILES
  shell/AccessibleTree shell/AppTheme shell/Application shell/DynamicThemeManager shell/FormWheel
  shell/LineLabel shell/MyApp shell/Navigator shell/QuitOnSignal shell/ScreenFit shell/Spinner
  signin/SplashView)

# brontel_first_files(<out> <names>...): the .cpp and .h files of those names.
function(brontel_first_files out)
  set(files)
  foreach(n ${ARGN})
    foreach(ext cpp h)
      if(EXISTS ${CMAKE_SOURCE_DIR}/app/${n}.${ext})
        list(APPEND files ${CMAKE_SOURCE_DIR}/app/${n}.${ext})
      endif()
    endforeach()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
brontel_first_files(_first_core ${BRONTEL_FIRST_CORE_FILES})
# Logo.cpp draws the logo for Icons.h, whose other half is the shell's.
brontel_first_files(_first_window ${BRONTEL_FIRST_WINDOW_FILES} shell/Logo)
set_property(GLOBAL PROPERTY BRONTEL_FIRST_FILES ${_first_core} ${_first_window})

# brontel_add_first_window_libraries()
function(brontel_add_first_window_libraries)
  brontel_first_files(core_files ${BRONTEL_FIRST_CORE_FILES})
  add_library(brontel_first_core SHARED ${core_files})
  target_include_directories(brontel_first_core PUBLIC ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR}/app/shell)
  target_link_libraries(brontel_first_core PUBLIC Qt6::Core QCoro6::Core)
  target_compile_options(brontel_first_core PRIVATE -Wall -Wextra)
  target_link_options(brontel_first_core PRIVATE -Wl,--no-undefined)
  # The core's boundary check counts these as core files.
  set_property(GLOBAL APPEND PROPERTY BRONTEL_CORE_FILES ${core_files})

  brontel_first_files(window_files ${BRONTEL_FIRST_WINDOW_FILES} shell/Logo)
  add_library(brontel_first_window SHARED ${window_files})
  target_include_directories(brontel_first_window PUBLIC ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR}/app/shell
    ${CMAKE_SOURCE_DIR}/app/signin)
  target_link_libraries(brontel_first_window PUBLIC brontel_first_core Qt6::Widgets)
  target_compile_options(brontel_first_window PRIVATE -Wall -Wextra)
  target_link_options(brontel_first_window PRIVATE -Wl,--no-undefined)
endfunction()

# brontel_drop_first_files(<list variable>): takes the first window's files
# out of a folder's list (they are built once, in the libraries above).
macro(brontel_drop_first_files var)
  get_property(_brontel_first GLOBAL PROPERTY BRONTEL_FIRST_FILES)
  list(REMOVE_ITEM ${var} ${_brontel_first})
endmacro()

# A build id: the executable starts only a module of its own build.
if(NOT BRONTEL_BUILD_ID)
  string(RANDOM LENGTH 16 ALPHABET 0123456789abcdef _id)
  set(BRONTEL_BUILD_ID "${PROJECT_VERSION}-${_id}" CACHE STRING
    "The id the app executable and its module (brontel_app) share; new for each build folder")
endif()

# brontel_add_app_library(<name> SOURCES ...)
# The rest of the app, a module the executable loads once its first window
# has painted: every library's object files (outside libraries included)
# linked into one, rather than a dozen shared libraries of our own, whose
# symbol look-ups cost more. The first window's code is not in it: it links
# the first window's libraries, which the executable has loaded already.
function(brontel_add_app_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  get_property(parts GLOBAL PROPERTY BRONTEL_APP_PARTS)
  get_property(libs GLOBAL PROPERTY BRONTEL_APP_PART_LIBS)
  list(REMOVE_DUPLICATES libs)
  set(objects)
  add_library(${name} MODULE)
  foreach(p ${parts})
    list(APPEND objects $<TARGET_OBJECTS:${p}>)
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${p},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${p},INTERFACE_COMPILE_DEFINITIONS>)
    add_dependencies(${name} ${p})
  endforeach()
  target_sources(${name} PRIVATE ${A_SOURCES} ${objects})
  target_link_libraries(${name} PRIVATE brontel_first_window brontel_first_core ${libs} ${A_LIBS})
  target_compile_definitions(${name} PRIVATE BRONTEL_BUILD_ID="${BRONTEL_BUILD_ID}")
  # Everything it calls is in it or in the libraries it names.
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)
endfunction()

# brontel_add_app_executable(<name> SOURCES ... [LIBS ...])
# An executable that shows the first window (the first window's libraries)
# and then starts brontel_app from beside itself, when the module there is
# of its own build.
function(brontel_add_app_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  target_sources(${name} PRIVATE ${A_SOURCES})
  target_link_libraries(${name} PRIVATE brontel_first_window Qt6::Widgets QCoro6::Core ${A_LIBS})
  target_compile_definitions(${name} PRIVATE
    BRONTEL_BUILD_ID="${BRONTEL_BUILD_ID}"
    BRONTEL_APP_LIBRARY_NAME="$<TARGET_FILE_NAME:brontel_app>")
  if(TARGET PkgConfig::XCB)
    target_link_libraries(${name} PRIVATE PkgConfig::XCB)
    target_compile_definitions(${name} PRIVATE BRONTEL_XCB)
  endif()
  add_dependencies(${name} brontel_app)
  # Its module beside it, as an install puts them (the build's own app is
  # in the module's folder already).
  if(NOT CMAKE_CURRENT_BINARY_DIR STREQUAL "${CMAKE_BINARY_DIR}/app")
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:brontel_app>
        $<TARGET_FILE_DIR:${name}>/$<TARGET_FILE_NAME:brontel_app>
      VERBATIM)
  endif()
endfunction()

# Where the tests' temporary folders go (the stand-in's databases, the
# preferences and save journals): a memory file system when there is room.
# Each write of a journal or a database flushes to disk; on a disk shared
# with other builds a flush waited for up to a second, and the fault tables
# spent most of their time there. Empty: the system's temporary folder.
set(_brontel_test_tmp "")
if(IS_DIRECTORY /dev/shm)
  execute_process(COMMAND df -Pk /dev/shm OUTPUT_VARIABLE _df RESULT_VARIABLE _df_rc ERROR_QUIET)
  # 1 GB free at least: a Docker default of 64 MB would fill up.
  if(_df_rc EQUAL 0 AND _df MATCHES "\n[^ ]+ +[0-9]+ +[0-9]+ +([0-9]+)" AND CMAKE_MATCH_1 GREATER 1000000)
    set(_brontel_test_tmp /dev/shm)
  endif()
endif()
set(BRONTEL_TEST_TMPDIR "${_brontel_test_tmp}" CACHE PATH "Temporary folder of the tests (empty: the system's)")

# brontel_test_functions(<out> <source>)
# The test functions of a Qt Test source: the slots under `private slots:`
# less initTestCase, cleanupTestCase, init, cleanup and the *_data tables.
function(brontel_test_functions out source)
  file(STRINGS ${source} lines REGEX
    "^[ \t]*((public|private|protected|signals|Q_SIGNALS)[ \ta-zA-Z_]*:|void[ \t]+[A-Za-z_][A-Za-z_0-9]*[ \t]*\\([ \t]*\\))")
  set(in_slots FALSE)
  set(found)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*private[ \t]+(slots|Q_SLOTS)[ \t]*:")
      set(in_slots TRUE)
    elseif(line MATCHES "^[ \t]*(public|private|protected|signals|Q_SIGNALS)")
      set(in_slots FALSE)
    elseif(in_slots AND line MATCHES "void[ \t]+([A-Za-z_][A-Za-z_0-9]*)")
      set(f ${CMAKE_MATCH_1})
      if(NOT f MATCHES "_data$" AND NOT f MATCHES "^(initTestCase|cleanupTestCase|init|cleanup)$")
        list(APPEND found ${f})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# brontel_test_fast_build(<test> <libs it links>...)
# A test program's precompiled headers: those of the core tests (Qt Core,
# Network and QCoro) or of the widget tests (Gui and Widgets as well), each
# built once by an executable of its own that links no more than its users
# and not Qt Test (whose headers read a definition that differs per folder),
# so that g++ takes them for every user.
function(brontel_test_fast_build name)
  # A test's own code runs once and briefly, and the code it tests is built
  # optimised in the libraries: unoptimised, a test compiles in about 60 %
  # of the time.
  set(options -O0)
  if(BRONTEL_SANITIZE)
    # Under the sanitizers the code a test drives is checked (the libraries,
    # and the tills and app a test starts); the test's own code is built as
    # in the plain build and only runs on the sanitizers' runtime. Checked
    # too, a test compiled in about 1.6 times the time, and the test programs
    # were half of the sanitizer build.
    brontel_drop_options(${name} COMPILE_OPTIONS ${BRONTEL_SANITIZE_OPTIONS})
    target_compile_definitions(${name} PRIVATE BRONTEL_SANITIZER_RUNTIME)
  endif()
  target_compile_options(${name} PRIVATE ${options})
  if(NOT BRONTEL_PCH)
    return()
  endif()
  # By what the test links, through our libraries: a test without the core
  # (and QCoro) gets none, one without Widgets the core's.
  set(seen)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo l)
    if(l IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${l})
    if(l MATCHES "^brontel_" AND TARGET ${l})
      get_target_property(direct ${l} LINK_LIBRARIES)
      get_target_property(public ${l} INTERFACE_LINK_LIBRARIES)
      foreach(d ${direct} ${public})
        if(d AND NOT d MATCHES "NOTFOUND$")
          list(APPEND todo ${d})
        endif()
      endforeach()
    endif()
  endwhile()
  if("brontel_core" IN_LIST seen AND "Qt6::Widgets" IN_LIST seen)
    set(owner brontel_pch_tests_widgets)
    set(libs brontel_core Qt6::Network Qt6::Gui Qt6::Widgets)
    set(headers ${BRONTEL_PCH_CORE} ${BRONTEL_PCH_WIDGETS})
  elseif("brontel_core" IN_LIST seen)
    set(owner brontel_pch_tests_core)
    set(libs brontel_core Qt6::Network)
    set(headers ${BRONTEL_PCH_CORE})
  else()
    return()
  endif()
  if(NOT TARGET ${owner})
    add_executable(${owner} ${CMAKE_SOURCE_DIR}/cmake/pch_main.cpp)
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    if(BRONTEL_SANITIZE)
      brontel_drop_options(${owner} COMPILE_OPTIONS ${BRONTEL_SANITIZE_OPTIONS})
    endif()
    target_link_libraries(${owner} PRIVATE ${libs})
    target_compile_options(${owner} PRIVATE ${options})
    target_precompile_headers(${owner} PRIVATE ${headers})
  endif()
  target_precompile_headers(${name} REUSE_FROM ${owner})
endfunction()

# brontel_add_test(<name> SOURCES ... LIBS ... [ENV k=v ...] [LABELS ...]
#                  [TIMEOUT s] [SPLIT [FUNCTIONS f...] [PARTS f=n ...]])
# A Qt Test executable run by ctest under the offscreen platform.
# SPLIT: one ctest entry per test function, <name>/<function>, running
# `<name> <function>` (initTestCase and cleanupTestCase included, so each
# starts a service of its own), so that a long program's functions run side
# by side under `ctest -j`. The functions are read from the first source's
# `private slots:` (configure runs again when it changes) unless FUNCTIONS
# names them; <name>/functions fails when the program has others. Every
# entry has the label <name>: `ctest -L <name>` runs them all.
# PARTS f=n: function f's data rows run as n entries, <name>/<f>/part<k>,
# each a run of the program over its share of the rows in their order
# (cmake/run-test-part.sh), for a function whose table alone runs long.
function(brontel_add_test name)
  cmake_parse_arguments(A "SPLIT" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS;FUNCTIONS;PARTS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${A_LIBS})
  target_compile_definitions(${name} PRIVATE
    BRONTEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BRONTEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  brontel_test_fast_build(${name} ${A_LIBS})
  set_property(GLOBAL APPEND PROPERTY BRONTEL_TEST_PROGRAMS ${name})
  # The app's modules, found where the build puts them.
  if(TARGET brontel_modules)
    add_dependencies(${name} brontel_modules)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false;BRONTEL_MODULE_PATH=${BRONTEL_MODULE_DIR}")
  if(BRONTEL_TEST_TMPDIR)
    list(APPEND env "TMPDIR=${BRONTEL_TEST_TMPDIR}")
  endif()
  set(env "${env};${A_ENV}")
  if(NOT A_SPLIT)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT} ENVIRONMENT "${env}" LABELS "${A_LABELS}")
    return()
  endif()
  set(functions ${A_FUNCTIONS})
  if(NOT functions)
    list(GET A_SOURCES 0 source)
    get_filename_component(source ${source} ABSOLUTE)
    brontel_test_functions(functions ${source})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    if(NOT functions)
      message(FATAL_ERROR "${name}: no test function found under `private slots:` in ${source}")
    endif()
  endif()
  set(parted)
  foreach(p IN LISTS A_PARTS)
    if(NOT p MATCHES "^([A-Za-z_][A-Za-z_0-9]*)=([2-9]|[1-9][0-9]+)$")
      message(FATAL_ERROR "${name}: PARTS takes function=count (2 or more), not `${p}`")
    endif()
    set(f ${CMAKE_MATCH_1})
    set(n ${CMAKE_MATCH_2})
    if(NOT f IN_LIST functions)
      message(FATAL_ERROR "${name}: PARTS names ${f}, which is not one of its test functions")
    endif()
    list(APPEND parted ${f})
    foreach(k RANGE 1 ${n})
      add_test(NAME ${name}/${f}/part${k}
        COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/run-test-part.sh $<TARGET_FILE:${name}> ${f} ${k} ${n})
      set_tests_properties(${name}/${f}/part${k} PROPERTIES
        TIMEOUT ${A_TIMEOUT} ENVIRONMENT "${env}" LABELS "${A_LABELS};${name}")
    endforeach()
  endforeach()
  foreach(f IN LISTS functions)
    if(f IN_LIST parted)
      continue()
    endif()
    add_test(NAME ${name}/${f} COMMAND ${name} ${f})
    set_tests_properties(${name}/${f} PROPERTIES
      TIMEOUT ${A_TIMEOUT} ENVIRONMENT "${env}" LABELS "${A_LABELS};${name}")
  endforeach()
  # Every function of the program has an entry.
  string(REPLACE ";" "," listed "${functions}")
  add_test(NAME ${name}/functions
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DFUNCTIONS=${listed}
      -P ${CMAKE_SOURCE_DIR}/cmake/CheckTestFunctions.cmake)
  set_tests_properties(${name}/functions PROPERTIES
    TIMEOUT 60 ENVIRONMENT "${env}" LABELS "${A_LABELS};${name}")
endfunction()

# brontel_core_sources([ALL] [STATES] [NAMES name...] [EXCEPT name...])
# Puts this folder's logic into brontel_core, the library every widget library
# sits on (Qt Core, Network and QCoro only): every file (ALL), every *State
# (STATES) and the named files (Name.cpp and Name.h), less EXCEPT. Sets
# BRONTEL_WIDGET_SOURCES in the caller to the folder's other files.
function(brontel_core_sources)
  cmake_parse_arguments(A "ALL;STATES" "" "NAMES;EXCEPT" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(core)
  set(rest)
  get_property(first GLOBAL PROPERTY BRONTEL_FIRST_FILES)
  foreach(f ${all})
    get_filename_component(base ${f} NAME_WE)
    if(f IN_LIST first)
      continue()  # the first window's libraries have it
    endif()
    if(A_ALL OR (NOT base IN_LIST A_EXCEPT AND (base IN_LIST A_NAMES OR (A_STATES AND base MATCHES "State$"))))
      list(APPEND core ${f})
    else()
      list(APPEND rest ${f})
    endif()
  endforeach()
  if(core)
    target_sources(brontel_core PRIVATE ${core})
    target_include_directories(brontel_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY BRONTEL_CORE_FILES ${core})
  endif()
  set(BRONTEL_WIDGET_SOURCES ${rest} PARENT_SCOPE)
endfunction()

# brontel_check_core_boundary()
# Fails the build when a core file includes anything but Qt Core, Qt Network,
# QCoro, the standard library or another core file, when a file of the
# service client (app/client) includes one of the document engine
# (app/documents), or when an include across app/ folders does not name its
# folder or a file of app/tills includes one of app/sale or app/checkout.
function(brontel_check_core_boundary)
  get_property(files GLOBAL PROPERTY BRONTEL_CORE_FILES)
  get_target_property(roots brontel_core INCLUDE_DIRECTORIES)
  set(list_file ${CMAKE_BINARY_DIR}/core-files.txt)
  file(WRITE ${list_file} "${files}")
  file(WRITE ${CMAKE_BINARY_DIR}/core-roots.txt "${roots}")
  get_target_property(qtcore_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  set(stamp ${CMAKE_BINARY_DIR}/core-boundary.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFILES=${list_file} -DROOTS=${CMAKE_BINARY_DIR}/core-roots.txt
      "-DQT_DIRS=${qtcore_dirs}" -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckCoreBoundary.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckCoreBoundary.cmake
    COMMENT "Checking that the core includes no widget, GUI or app-side header"
    VERBATIM)
  # The client under the document engine: no client file includes an engine header.
  file(GLOB client_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/client/*.h ${CMAKE_SOURCE_DIR}/app/client/*.cpp)
  set(client_stamp ${CMAKE_BINARY_DIR}/client-boundary.stamp)
  add_custom_command(OUTPUT ${client_stamp}
    COMMAND ${CMAKE_COMMAND} -DCLIENT=${CMAKE_SOURCE_DIR}/app/client -DENGINE=${CMAKE_SOURCE_DIR}/app/documents
      -DROOTS=${CMAKE_BINARY_DIR}/core-roots.txt -DSTAMP=${client_stamp}
      -P ${CMAKE_SOURCE_DIR}/cmake/CheckClientBoundary.cmake
    DEPENDS ${client_files} ${CMAKE_SOURCE_DIR}/cmake/CheckClientBoundary.cmake
    COMMENT "Checking that the service client includes no document-engine header"
    VERBATIM)
  # Includes across folders name their folder; the tills below the sale.
  file(GLOB_RECURSE app_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.h ${CMAKE_SOURCE_DIR}/app/*.cpp)
  set(folders_stamp ${CMAKE_BINARY_DIR}/folder-includes.stamp)
  add_custom_command(OUTPUT ${folders_stamp}
    COMMAND ${CMAKE_COMMAND} -DAPP=${CMAKE_SOURCE_DIR}/app -DSTAMP=${folders_stamp}
      -P ${CMAKE_SOURCE_DIR}/cmake/CheckFolderIncludes.cmake
    DEPENDS ${app_files} ${CMAKE_SOURCE_DIR}/cmake/CheckFolderIncludes.cmake
    COMMENT "Checking that includes across app/ folders name their folder"
    VERBATIM)
  add_custom_target(brontel_core_boundary DEPENDS ${stamp} ${client_stamp} ${folders_stamp})
  add_dependencies(brontel_core brontel_core_boundary)
endfunction()

# brontel_add_core_test(<name> SOURCES ... [ENV k=v ...] [TIMEOUT s])
# A test of the core alone: it links brontel_core and the service fixture,
# nothing with widgets; tst_core_links checks the built programs.
function(brontel_add_core_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;ENV" ${ARGN})
  set(extra)
  if(A_TIMEOUT)
    set(extra TIMEOUT ${A_TIMEOUT})
  endif()
  brontel_add_test(${name} SOURCES ${A_SOURCES} LIBS brontel_core brontel_test_support
    ENV ${A_ENV} LABELS core ${extra})
  set_property(GLOBAL APPEND PROPERTY BRONTEL_CORE_TESTS ${name})
endfunction()

# brontel_moc_settings(<dir>)
# For every AUTOMOC target under <dir>: moc through cmake/moc-wrapper.sh.in
# (the compiler's include folders left out), and a test's mocs_compilation
# file, empty when the test includes its own .moc, compiled without the
# precompiled headers (loading them cost about 2 CPU seconds per test).
function(brontel_moc_settings dir)
  if(NOT BRONTEL_MOC_WRAPPER)
    get_target_property(moc Qt6::moc LOCATION)
    set(BRONTEL_MOC ${moc})
    set(skip)
    foreach(d ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
      if(NOT d MATCHES " ")
        list(APPEND skip ${d})
      endif()
    endforeach()
    string(REPLACE ";" " " BRONTEL_MOC_SKIP "${skip}")
    set(BRONTEL_MOC_WRAPPER ${CMAKE_BINARY_DIR}/moc-wrapper.sh)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-wrapper.sh.in ${BRONTEL_MOC_WRAPPER}
      @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(BRONTEL_MOC_WRAPPER ${BRONTEL_MOC_WRAPPER} PARENT_SCOPE)
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(tests GLOBAL PROPERTY BRONTEL_TEST_PROGRAMS)
  foreach(t ${targets})
    get_target_property(automoc ${t} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${BRONTEL_MOC_WRAPPER})
    if(t IN_LIST tests)
      get_target_property(bin ${t} BINARY_DIR)
      set_source_files_properties(${bin}/${t}_autogen/mocs_compilation.cpp
        DIRECTORY ${dir} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${subdirs})
    brontel_moc_settings(${s})
  endforeach()
endfunction()
