# build-windows/deploy: the folder a Windows host gets, in the shape of the
# Linux build tree: bin\ with the module, the host libraries, the test host and
# every DLL they load (Qt, ICU, libmysql, libsodium, muParser, the MinGW
# runtime), Qt's platform and style plugins and its Chinese texts beside the
# module; share\refhost\ with the host's files.
set(deploy ${CMAKE_BINARY_DIR}/deploy)
set(deploy_bin ${deploy}/bin)
set(qt_prefix ${SCHEDULE_WINDOWS_PREFIX})
file(GLOB third_party_dlls ${qt_prefix}/bin/*.dll)
# ICU's MinGW install names its data DLL libicudt72.dll and puts the stub
# without data under the name its libraries load, icudt72.dll: the data DLL
# goes beside them under that name.
list(FILTER third_party_dlls EXCLUDE REGEX "/(lib)?icudt[0-9]+\\.dll$")
file(GLOB icu_data ${qt_prefix}/bin/libicudt*.dll)
get_filename_component(icu_data_name ${icu_data} NAME)
string(REGEX REPLACE "^lib" "" icu_data_name ${icu_data_name})
list(APPEND third_party_dlls ${SCHEDULE_LIBMYSQL_DLL})
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_dw2-1.dll
  OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(SCHEDULE_WINPTHREAD_DLL libwinpthread-1.dll PATHS /usr/i686-w64-mingw32/lib NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
list(APPEND third_party_dlls ${libstdcxx} ${libgcc} ${SCHEDULE_WINPTHREAD_DLL})
find_file(SCHEDULE_QT_ZH_CN qtbase_zh_CN.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(deployed_targets schedule hostbase hostshared skinkit multitool msgnotify filterkit helpview aboutbox
  schedule-host schedule_windows_host)
set(copy_targets)
foreach(target IN LISTS deployed_targets)
  list(APPEND copy_targets $<TARGET_FILE:${target}>)
endforeach()
add_custom_target(windows_deploy ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${deploy_bin}/platforms ${deploy_bin}/styles
          ${deploy_bin}/translations ${deploy}/share
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${third_party_dlls} ${copy_targets} ${deploy_bin}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icu_data} ${deploy_bin}/${icu_data_name}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_prefix}/plugins/platforms/qwindows.dll
          ${qt_prefix}/plugins/platforms/qoffscreen.dll ${deploy_bin}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll
          ${deploy_bin}/styles
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SCHEDULE_QT_ZH_CN} ${deploy_bin}/translations
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/share/refhost ${deploy}/share/refhost
  # What goes beside a host carries no symbols (libstdc++ alone is 20 MB with them).
  COMMAND sh -c "${CMAKE_STRIP} --strip-unneeded '${deploy_bin}'/*.dll '${deploy_bin}'/*/*.dll '${deploy_bin}'/*.exe"
  DEPENDS ${deployed_targets} refhost_schema refhost_messages refhost_help
  COMMENT "Deploying the module and what it loads into deploy/"
  VERBATIM)
