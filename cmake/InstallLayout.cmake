# Where an install puts things, relative to its prefix. The module, its header
# and its CMake and pkg-config files go where a system keeps libraries; the
# reference host keeps the shape of the build tree in a folder of its own
# (bin/, lib/ with the eight host libraries, share/refhost), because the host
# finds its libraries and files beside its launcher, and links its launcher and
# its files from the usual places.
include(GNUInstallDirs)
set(REFHOST_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/schedule-refhost)
set(REFHOST_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/schedule-refhost)
set(SCHEDULE_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ScheduleModule)
# The launcher looks for the installed module from its own folder.
file(RELATIVE_PATH SCHEDULE_MODULE_DIR_FROM_REFHOST_BIN /${REFHOST_INSTALL_DIR}/bin /${CMAKE_INSTALL_LIBDIR})
# The documents, in the folder of the package that carries them.
set(SCHEDULE_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/doc/schedule-doc)
