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
  qv_autogen_follows_sources(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} qv_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()

# CMake 3.25 does not rerun moc when a globbed Q_OBJECT header joins a target
# in an existing build tree. When the target's source list changes, removing
# moc's timestamp makes the next build run it again.
function(qv_autogen_follows_sources target)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_bin ${target} BINARY_DIR)
  string(SHA1 _hash "${_sources}")
  set(_record ${_bin}/CMakeFiles/${target}_sources.sha1)
  set(_previous "")
  if(EXISTS ${_record})
    file(READ ${_record} _previous)
  endif()
  if(NOT _previous STREQUAL _hash)
    file(REMOVE ${_bin}/${target}_autogen/timestamp)
    file(WRITE ${_record} ${_hash})
  endif()
endfunction()
