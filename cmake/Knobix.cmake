# Compiler settings shared by every layer, and small helpers for tests.

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra -Wpedantic)
    if(KNOBIX_WERROR)
        add_compile_options(-Werror)
    endif()
endif()

if(KNOBIX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(KNOBIX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "KNOBIX_FUZZ needs clang (CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Where the suppressions for leaks inside system libraries live.
set(KNOBIX_LSAN_SUPP ${PROJECT_SOURCE_DIR}/tests/lsan.supp)

# knobix_gtest(name SOURCES ... LIBS ...): a GoogleTest program, each test
# run by ctest in a temporary directory of its own (see tests/im_tmp.sh).
function(knobix_gtest name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS;ENV" ${ARGN})
    find_package(GTest REQUIRED)
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    add_test(NAME ${name}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/im_tmp.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "LSAN_OPTIONS=suppressions=${KNOBIX_LSAN_SUPP};${A_ENV}")
endfunction()

# knobix_qtest(name SOURCES ... LIBS ...): a Qt Test program on the offscreen
# platform, in a temporary directory of its own.
function(knobix_qtest name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS;ENV" ${ARGN})
    find_package(Qt6 REQUIRED COMPONENTS Test)
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_LIBS} Qt6::Test)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    add_test(NAME ${name}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/im_tmp.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${KNOBIX_LSAN_SUPP};${A_ENV}")
endfunction()

# knobix_fuzz(name SOURCES ... LIBS ... SEEDS dir): a libFuzzer target and a
# test that runs it for KNOBIX_FUZZ_SEKUNDEN seconds on a scratch corpus.
set(KNOBIX_FUZZ_SEKUNDEN 30 CACHE STRING "Seconds each fuzz target runs under ctest")
function(knobix_fuzz name)
    cmake_parse_arguments(A "" "SEEDS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_test(NAME ${name}
             COMMAND ${PROJECT_SOURCE_DIR}/fuzz/lauf.sh $<TARGET_FILE:${name}>
                     ${KNOBIX_FUZZ_SEKUNDEN} ${A_SEEDS})
    set_tests_properties(${name} PROPERTIES
        LABELS fuzz
        TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${KNOBIX_LSAN_SUPP}")
endfunction()
