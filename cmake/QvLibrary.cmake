# One library per subsystem folder. Sources are picked up from the folder so that
# adding a unit is adding its files; CONFIGURE_DEPENDS re-globs on every build.
function(qv_sources out_var dir)
  file(GLOB _found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  set(${out_var} ${_found} PARENT_SCOPE)
endfunction()

# A GoogleTest executable built from every .cpp in a tests/<folder>.
function(qv_test_suite name dir)
  file(GLOB _found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  add_executable(${name} ${_found})
  target_link_libraries(${name} PRIVATE ${ARGN} qv_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
