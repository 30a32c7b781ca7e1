# zym_add_test(NAME <name> SOURCES <files...> [LIBS <libs...>] LABELS <labels...>
#              [X11] [WM] [TIMEOUT <seconds>])
# Builds one Qt Test executable into build/bin and registers it with CTest.
# X11 tests run through tests/support/with-xvfb.sh, which starts a private
# Xvfb for that test alone; every other test runs on the offscreen platform.
# WM (implies X11) also runs a window manager on that Xvfb, for focus tests.
set(ZYM_WITH_XVFB ${CMAKE_SOURCE_DIR}/tests/support/with-xvfb.sh)

function(zym_add_test)
  cmake_parse_arguments(T "X11;WM" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  # Every test runs on the fake hidapi: zym_core's moc unit ties the device
  # link into any program that uses one of its Qt classes, and no test may
  # reach a real receiver.
  target_link_libraries(${T_NAME} PRIVATE zym_testsupport Qt5::Test zym_fakehidapi ${T_LIBS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(labels ${T_LABELS})
  set(xvfb_options)
  if(T_WM)
    set(T_X11 TRUE)
    set(xvfb_options --wm)
  endif()
  if(T_X11)
    list(APPEND labels x11)
    add_test(NAME ${T_NAME} COMMAND ${ZYM_WITH_XVFB} ${xvfb_options} $<TARGET_FILE:${T_NAME}>)
    set(platform xcb)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(platform offscreen)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS "${labels}"
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};ZYM_BIN_DIR=${CMAKE_BINARY_DIR}/bin;ZYM_SOURCE_DIR=${CMAKE_SOURCE_DIR};QT_LOGGING_RULES=qt.qpa.*=false")
  if(NOT T_X11)
    # Not even through a child process may a test reach the desktop of
    # whoever runs ctest.
    set_tests_properties(${T_NAME} PROPERTIES
      ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")
  endif()
endfunction()

# Adds every CMakeLists.txt below DIR (one level per area, nested freely), so a
# new test or tool folder needs no edit of a shared file.
function(zym_add_subdirectories_below dir)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(sub ${l} DIRECTORY)
    add_subdirectory(${dir}/${sub})
  endforeach()
endfunction()
