# Installs the build into a fresh prefix and checks the installed tree: the
# programs, the data folder, the desktop files, and that the installed
# quillstack-cli makes the demo from the installed data folder.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty dir> -DWITH_GUI=ON|OFF -P install_check.cmake
foreach(var BUILD_DIR PREFIX)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
file(MAKE_DIRECTORY "${PREFIX}")
file(REAL_PATH "${PREFIX}" PREFIX)

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(expected
  bin/quillstack-cli
  share/quillstack/Component.dat
  share/quillstack/todtest.tip
  share/quillstack/Component/GridLib.txt
  "share/quillstack/sample/Header Files"
  "share/quillstack/sample/Source Code"
  share/quillstack/site/site.css
  share/quillstack/site/site.js)
if(WITH_GUI)
  list(APPEND expected
    bin/quillstack
    share/applications/quillstack.desktop
    share/mime/packages/quillstack-qsp.xml
    share/icons/hicolor/scalable/apps/quillstack.svg
    share/quillstack/Pagelorn.chm
    share/quillstack/help/index.htm)
endif()
foreach(item IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${item}")
    message(FATAL_ERROR "not installed: ${item}")
  endif()
endforeach()
foreach(program quillstack quillstack-cli)
  if(EXISTS "${PREFIX}/bin/${program}")
    execute_process(COMMAND test -x "${PREFIX}/bin/${program}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "not executable: bin/${program}")
    endif()
  endif()
endforeach()
# Nothing but the data itself goes into the data folder.
if(EXISTS "${PREFIX}/share/quillstack/gui")
  message(FATAL_ERROR "the desktop files went into the data folder")
endif()

# The demo from the installed program alone: no data folder from the
# environment, a working folder outside the build.
set(work "${PREFIX}/work")
file(MAKE_DIRECTORY "${work}")
function(run_demo folder)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=QUILLSTACK_DATA
    "${PREFIX}/bin/quillstack-cli" demo "${folder}"
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(demo_rc "${rc}" PARENT_SCOPE)
  set(demo_out "${out}" PARENT_SCOPE)
  set(demo_err "${err}" PARENT_SCOPE)
endfunction()

run_demo(demo)
if(NOT demo_rc EQUAL 0)
  message(FATAL_ERROR "installed quillstack-cli demo failed (${demo_rc}):\n${demo_out}\n${demo_err}")
endif()
if(NOT EXISTS "${work}/demo/Demo.qsp")
  message(FATAL_ERROR "the demo wrote no project file:\n${demo_out}")
endif()
string(REGEX MATCH "[^\n]*Index\\.htm" index "${demo_out}")
if(NOT index OR NOT EXISTS "${index}")
  message(FATAL_ERROR "the demo's index page is missing:\n${demo_out}")
endif()

# The sample came from the installed data folder: without it the demo names
# the installed path.
file(RENAME "${PREFIX}/share/quillstack/sample" "${PREFIX}/share/quillstack/sample.off")
run_demo(demo2)
file(RENAME "${PREFIX}/share/quillstack/sample.off" "${PREFIX}/share/quillstack/sample")
if(demo_rc EQUAL 0)
  message(FATAL_ERROR "the demo ran without the installed sample: it read another data folder")
endif()
string(FIND "${demo_err}${demo_out}" "${PREFIX}/share/quillstack/sample/" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the demo did not look in the installed data folder:\n${demo_err}${demo_out}")
endif()
message(STATUS "install check passed: ${PREFIX}")
