# kelmora_windows_resources(target): gives a Windows executable the program's
# file icon, version information and manifest, compiled by CMake's own RC support.
function(kelmora_windows_resources target)
  set(KELMORA_ICON_FILE "${PROJECT_SOURCE_DIR}/packaging/icons/kelmora.ico")
  set(KELMORA_MANIFEST_FILE "${PROJECT_SOURCE_DIR}/packaging/windows/kelmora.exe.manifest")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/kelmora.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # windres reports no dependencies: a new icon or manifest must rebuild it.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
                              "${KELMORA_ICON_FILE};${KELMORA_MANIFEST_FILE}")
endfunction()
