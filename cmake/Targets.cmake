# varnel_library(<name> STATIC|SHARED [PUBLIC <lib>...] [PRIVATE <lib>...])
#
# A library made of every source in and below the current directory. Headers are included by their path from the
# top of the tree. A library whose state the executable and the servlet must share is SHARED.
function(varnel_library name kind)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_library(${name} ${kind} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    if(kind STREQUAL SHARED)
        install(TARGETS ${name} LIBRARY DESTINATION lib/varnel)
    endif()
endfunction()

# varnel_test(<name> <directory> <lib>...)
#
# One GoogleTest executable from every source in and below <directory>.
function(varnel_test name directory)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${directory}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gmock GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 180 LABELS ${name})
endfunction()
