# The browser build's share of the unit suite, run under node: what the WebAssembly build changes
# underneath the game (its C++ library, the number conversions, the random draws, the file system)
# shows in the engine core, the saves, the scene and state-machine assets, navigation, collision,
# the tables and the account. Tests that start programs or threads stay with the desktop suite.
set(QV_WEB_TEST_FOLDERS engine/core engine/persist engine/assets engine/fsm engine/nav engine/physics
                        game/tables game/account)
set(QV_WEB_TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/support/TestEnvironment.cpp)
foreach(folder ${QV_WEB_TEST_FOLDERS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND QV_WEB_TEST_SOURCES ${sources})
endforeach()
list(REMOVE_ITEM QV_WEB_TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/game/tables/TableCheckTest.cpp
                                     ${CMAKE_CURRENT_SOURCE_DIR}/game/account/SaveFaultTest.cpp)
add_executable(quorvane_web_tests ${QV_WEB_TEST_SOURCES})
target_include_directories(quorvane_web_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(quorvane_web_tests PRIVATE QV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
target_link_libraries(quorvane_web_tests PRIVATE ${QV_WHOLE_GAME} nlohmann_json::nlohmann_json GTest::gmock GTest::gtest
                                                 GTest::gtest_main)
# Under node, on the machine's real files (the assets, the test data, temporary folders).
target_link_options(quorvane_web_tests PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
qv_warnings(quorvane_web_tests)
# One node process runs them all: one WebAssembly start instead of hundreds, and no two test processes
# sharing a folder (every process here has the same id). Left to the desktop: the linked backup (the
# browser's file systems have no hard links; the saves copy instead) and the hostile save files made of
# sockets and devices, which a browser's file system cannot hold.
add_test(NAME web_unit_suite COMMAND quorvane_web_tests
         --gtest_filter=-AtomicFileTest.ALinkedBackupKeepsTheOldContentsWhenTheFileIsReplaced:SaveRecoveryTest.EveryHostileSaveFileIsToldAndLosesNothing)
set_tests_properties(web_unit_suite PROPERTIES TIMEOUT 900)
