# The three kinds of target: layers, programs and test suites.

# Sets `result` to the .cpp files below the given folders.
function(quellrun_sources result)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A layer is linked whole, because components and asset kinds register themselves and nothing else may name them.
# PUBLIC lists what shows in its headers, PRIVATE the libraries it wraps.
function(quellrun_layer name)
    cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARG_INCLUDE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
    if(NOT ARG_SOURCES)
        return()
    endif()
    add_library(${name}_objects OBJECT ${ARG_SOURCES})
    target_include_directories(${name}_objects PRIVATE ${ARG_INCLUDE_ROOT})
    target_link_libraries(${name}_objects PRIVATE ${ARG_PUBLIC} ${ARG_PRIVATE})
    target_link_libraries(${name} INTERFACE ${name}_objects $<TARGET_OBJECTS:${name}_objects>)
endfunction()

# Everything that ./run needs: the programs and the package.
add_custom_target(programs)

function(quellrun_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} CLI11::CLI11)
    add_dependencies(programs ${name})
endfunction()

# One test program from the .cpp files below FOLDERS. CTest runs each of its tests in a process of its own.
function(quellrun_tests name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;LINK;NEEDS" ${ARGN})
    quellrun_sources(sources ${ARG_FOLDERS})
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_LINK} test_support GTest::gmock GTest::gtest_main)
    if(ARG_NEEDS)
        add_dependencies(${name} ${ARG_NEEDS})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# Fails the build when an include points up the layers.
function(quellrun_check_layers)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS platform/*.h platform/*.cpp src/*.h src/*.cpp services/*.h services/*.cpp)
    set(script ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
    add_custom_command(OUTPUT layers.checked
        COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${script}
        COMMAND ${CMAKE_COMMAND} -E touch layers.checked
        DEPENDS ${files} ${script}
        COMMENT "Checking the layers")
    add_custom_target(layers ALL DEPENDS layers.checked)
endfunction()
