# What the install adds beyond the targets' own rules, by component:
#   dev      the CMake package and the pkg-config file of the module
#   refhost  the manual page of schedule-host
#   docs     the documents for integrators and the example host
# debian/ splits the same install into the Debian packages.
include(CMakePackageConfigHelpers)
set(packaging ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging})

# find_package(ScheduleModule) gives ScheduleModule::schedule (the library with
# the header) and ScheduleModule::exports (the header alone, for a host that
# loads the module by name).
install(EXPORT ScheduleModuleTargets NAMESPACE ScheduleModule::
  DESTINATION ${SCHEDULE_CMAKE_INSTALL_DIR} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/ScheduleModuleConfig.cmake.in
  ${packaging}/ScheduleModuleConfig.cmake INSTALL_DESTINATION ${SCHEDULE_CMAKE_INSTALL_DIR})
write_basic_package_version_file(${packaging}/ScheduleModuleConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${packaging}/ScheduleModuleConfig.cmake ${packaging}/ScheduleModuleConfigVersion.cmake
  DESTINATION ${SCHEDULE_CMAKE_INSTALL_DIR} COMPONENT dev)

# pkg-config: the prefix written as installed (known only at install time, so
# `cmake --install --prefix P` works too), which lets pkgconf drop the system's
# own folders from the flags.
set(SCHEDULE_PC_PREFIX @SCHEDULE_PC_PREFIX@)
configure_file(${PROJECT_SOURCE_DIR}/packaging/schedule-module.pc.in ${packaging}/schedule-module.pc.in @ONLY)
install(CODE "
  set(SCHEDULE_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${packaging}/schedule-module.pc.in\" \"${packaging}/schedule-module.pc\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\"
    TYPE FILE FILES \"${packaging}/schedule-module.pc\")
  " COMPONENT dev)

# The manual page carries the version and date of the changelog's first entry.
configure_file(${PROJECT_SOURCE_DIR}/packaging/schedule-host.1.in ${packaging}/schedule-host.1 @ONLY)
install(FILES ${packaging}/schedule-host.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT refhost)

# The documents for integrators and the example host.
file(GLOB integration_docs ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${integration_docs} DESTINATION ${SCHEDULE_DOC_INSTALL_DIR} COMPONENT docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/minimal-host
  DESTINATION ${SCHEDULE_DOC_INSTALL_DIR}/examples COMPONENT docs)
