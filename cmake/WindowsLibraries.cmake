# The MySQL client library on 32-bit Windows: the module and the host libraries
# call the functions of the DLL the host itself uses, libmysql.dll (here MariaDB
# Connector/C built under that name by scripts/windows). Its exports carry no
# __stdcall decoration while its header declares the functions __stdcall, so
# its import library does not match: the DLL itself is linked, the linker
# resolving each _name@N to the undecorated export.
set(SCHEDULE_WINDOWS_PREFIX "" CACHE PATH "Install tree of the libraries cross-built for Windows")
find_file(SCHEDULE_LIBMYSQL_DLL libmysql.dll PATHS ${SCHEDULE_WINDOWS_PREFIX}/lib/mariadb
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(PkgConfig::MARIADB INTERFACE IMPORTED)
set_target_properties(PkgConfig::MARIADB PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${SCHEDULE_WINDOWS_PREFIX}/include/mariadb
  INTERFACE_LINK_LIBRARIES ${SCHEDULE_LIBMYSQL_DLL})

# A .def whose export names are the GBK bytes of the UTF-8 names given, each
# bound to the function of that (UTF-8) name: the hosts pass GBK names to
# GetProcAddress. __stdcall functions are found without their @N (stdcall fixup).
#   schedule_gbk_exports(target LIBRARY name EXPORTS name1 [@ordinal] name2 ...)
function(schedule_gbk_exports target)
  cmake_parse_arguments(arg "" "LIBRARY" "EXPORTS" ${ARGN})
  set(def ${CMAKE_CURRENT_BINARY_DIR}/${target}.def)
  set(name_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.export-name)
  set(lines "LIBRARY ${arg_LIBRARY}\nEXPORTS")
  foreach(item IN LISTS arg_EXPORTS)
    if(item MATCHES "^@[0-9]+$")
      string(APPEND lines " ${item}")
      continue()
    endif()
    file(WRITE ${name_file} "${item}")
    execute_process(COMMAND iconv -f UTF-8 -t GBK INPUT_FILE ${name_file} OUTPUT_VARIABLE gbk_name
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${target}: the export ${item} has no GBK spelling")
    endif()
    string(APPEND lines "\n    \"${gbk_name}\"=\"${item}\"")
  endforeach()
  file(WRITE ${def} "${lines}\n")
  target_sources(${target} PRIVATE ${def})
  target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup)
endfunction()
