# Run by the build (see brontel_check_core_boundary), and by a source check
# on a planted include: the service client sits under the document engine.
# The engine uses the client; a client file that includes an engine header
# (found through the folder itself or any include root) stops the build.
# -DCLIENT=<client folder> -DENGINE=<engine folder> -DROOTS=<file listing
# the include roots> [-DSTAMP=<file touched when clean>]
file(READ ${ROOTS} roots)
get_filename_component(engine ${ENGINE} ABSOLUTE)
file(GLOB files ${CLIENT}/*.h ${CLIENT}/*.cpp)
set(errors "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(dir ${f} DIRECTORY)
  foreach(line ${lines})
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(inc ${CMAKE_MATCH_1})
    foreach(r ${dir} ${roots})
      if(EXISTS ${r}/${inc})
        get_filename_component(found ${r}/${inc} ABSOLUTE)
        get_filename_component(found_dir ${found} DIRECTORY)
        if(found_dir STREQUAL engine)
          string(APPEND errors "  ${f}: \"${inc}\" is the document engine's\n")
        endif()
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "The service client never uses the document engine (the engine uses the client); "
    "move what needs the engine into the engine's folder:\n${errors}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
