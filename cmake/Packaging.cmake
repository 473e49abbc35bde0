# What the install adds beyond the targets' own rules: the CMake package and the
# pkg-config file of the module, the licence, the documentation and, with CPack,
# three Debian packages:
#   schedule-module      the module library (component module)
#   schedule-module-dev  header, development link, CMake and pkg-config files,
#                        the integration documents and the example host (dev, docs)
#   schedule-refhost     the reference host (refhost)
include(CMakePackageConfigHelpers)

set(SCHEDULE_PACKAGE_MAINTAINER "Schedule module developers <schedule-module@example.org>"
  CACHE STRING "Maintainer named in the Debian packages and their changelog")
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

# pkg-config: paths relative to the file, so an install to any prefix works.
file(RELATIVE_PATH SCHEDULE_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" SCHEDULE_PC_PREFIX "${SCHEDULE_PC_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/schedule-module.pc.in ${packaging}/schedule-module.pc @ONLY)
install(FILES ${packaging}/schedule-module.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# Each package's doc folder: the licence as a Debian copyright file and the
# changelog, both as Debian policy wants them (gzip -9n keeps them reproducible).
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "\n$" "" license_text "${license_text}")
string(REGEX REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REGEX REPLACE "\n" "\n " license_text "${license_text}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${packaging}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${packaging}/changelog @ONLY)
find_program(SCHEDULE_GZIP gzip)
if(SCHEDULE_GZIP)
  foreach(file changelog schedule-host.1)
    if(file STREQUAL changelog)
      set(source ${packaging}/changelog)
    else()
      set(source ${PROJECT_SOURCE_DIR}/packaging/${file})
    endif()
    execute_process(COMMAND ${SCHEDULE_GZIP} -9n -c ${source} OUTPUT_FILE ${packaging}/${file}.gz)
  endforeach()
  install(FILES ${packaging}/schedule-host.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT refhost)
endif()
foreach(pair module:schedule-module dev:schedule-module-dev refhost:schedule-refhost)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 component)
  list(GET pair 1 package)
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/${package})
  install(FILES ${packaging}/copyright DESTINATION ${doc} COMPONENT ${component})
  if(SCHEDULE_GZIP)
    install(FILES ${packaging}/changelog.gz DESTINATION ${doc} COMPONENT ${component})
  endif()
endforeach()

# The documents for integrators and the example host, with the development files.
file(GLOB integration_docs ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${integration_docs}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/schedule-module-dev COMPONENT docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/minimal-host
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/schedule-module-dev/examples COMPONENT docs)

# CPack: one Debian package per group, dependencies from dpkg-shlibdeps, binaries
# stripped with their debug information in -dbgsym packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME schedule-module)
set(CPACK_PACKAGE_VENDOR "The schedule module developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SCHEDULE_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL module dev docs refhost)
set(CPACK_COMPONENT_MODULE_GROUP module)
set(CPACK_COMPONENT_DEV_GROUP dev)
set(CPACK_COMPONENT_DOCS_GROUP dev)
set(CPACK_COMPONENT_REFHOST_GROUP refhost)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SCHEDULE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(exact "schedule-module (= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_MODULE_PACKAGE_NAME schedule-module)
set(CPACK_DEBIAN_MODULE_PACKAGE_SECTION libs)
# ldconfig through dpkg's trigger, as Debian wants it (CPack's postinst and
# postrm still call it directly as well).
set(CPACK_DEBIAN_MODULE_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/triggers)
set(CPACK_DEBIAN_MODULE_DESCRIPTION "schedule module for an office-automation client
A shared library (libschedule.so.2) that the client loads by name and calls
through six exports: a personal schedule with calendar, date, week and month
views, entries, reminders, search and printing, kept in the client's MySQL
database and reached only through the client's own libraries.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME schedule-module-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${exact}")
set(CPACK_DEBIAN_DEV_DESCRIPTION "schedule module for an office-automation client - development files
The public header of the module's six exports (schedule/exports.h), the
development link, a CMake package (find_package(ScheduleModule)) and a
pkg-config file, with the documents for integrators and a minimal example
host.")

set(CPACK_DEBIAN_REFHOST_PACKAGE_NAME schedule-refhost)
set(CPACK_DEBIAN_REFHOST_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_REFHOST_PACKAGE_DEPENDS "${exact}")
set(CPACK_DEBIAN_REFHOST_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_REFHOST_PACKAGE_SUGGESTS "mariadb-server")
set(CPACK_DEBIAN_REFHOST_DESCRIPTION "reference host for the schedule module
The launcher schedule-host and the eight host libraries the module calls,
with their schema, message catalogue, skin and help pages: a small client
that runs the module against a real MariaDB or MySQL server.")
include(CPack)
