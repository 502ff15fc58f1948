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
