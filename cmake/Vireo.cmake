# vireo_test(NAME [GUI] SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest binary with a Qt application object (QApplication with GUI, else QCoreApplication);
# its cases are registered with CTest one by one at test time.
include(GoogleTest)
find_package(GTest REQUIRED)
function(vireo_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    set(main vireo_gui_test_main)
  else()
    set(main vireo_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${main} GTest::gtest)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE VIREO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                             VIREO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# A Debug build links the subsystem libraries as shared objects, so each of the many test binaries carries only
# its own code and debug information instead of a static copy of every library below it; other builds stay
# static. A shared library must name every library it uses (no undefined symbols), which keeps the folders'
# dependencies honest.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(VIREO_LIBRARY_TYPE SHARED)
else()
  set(VIREO_LIBRARY_TYPE STATIC)
endif()

# vireo_library(NAME [LIBS ...]): a library of every .cpp of the calling folder; includes are rooted at src/.
function(vireo_library name)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} ${VIREO_LIBRARY_TYPE} ${sources})
  if(VIREO_LIBRARY_TYPE STREQUAL "SHARED")
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

# vireo_tests_per_file(PREFIX LIBS ... [GUI] [LABELS ...]): one test binary per *Test.cpp of the calling folder,
# so a file being written by one hand never breaks the build of another's tests.
function(vireo_tests_per_file prefix)
  cmake_parse_arguments(P "GUI" "" "LIBS;LABELS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  foreach(t IN LISTS tests)
    get_filename_component(base ${t} NAME_WE)
    if(P_GUI)
      vireo_test(${prefix}_${base} GUI SOURCES ${t} LIBS ${P_LIBS} LABELS ${P_LABELS})
    else()
      vireo_test(${prefix}_${base} SOURCES ${t} LIBS ${P_LIBS} LABELS ${P_LABELS})
    endif()
  endforeach()
endfunction()
