# plinth_install_suite()
#
# Install rules of the whole suite, called once every folder is added:
# programs, components and help files go to <prefix>/lib/plinth, the
# launcher `plinth` to <prefix>/bin, with a desktop entry and an icon. The
# launcher registers the bundled components into the user's suite root on
# its first start (and again after the installation changed), then starts
# the designer. Deliverables that are not part of the build are left out.
function(plinth_install_suite)
  set(lib_dir lib/plinth)
  foreach(program IN ITEMS Plinth regsvr plinth-script plinth_verup_program plinth-site)
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${lib_dir})
    endif()
  endforeach()
  # The browser engine's module, which the designer opens from its own folder.
  if(TARGET plinth_web_engine)
    install(TARGETS plinth_web_engine LIBRARY DESTINATION ${lib_dir})
  endif()
  # Every component of the suite's folders (files named *.dll), none of the tests'.
  set(folders ${PLINTH_FOLDERS})
  list(TRANSFORM folders PREPEND ${PROJECT_SOURCE_DIR}/)
  while(folders)
    list(POP_FRONT folders folder)
    if(NOT IS_DIRECTORY ${folder} OR NOT EXISTS ${folder}/CMakeLists.txt)
      continue()
    endif()
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${children})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(file ${target} OUTPUT_NAME)
      if(type STREQUAL "MODULE_LIBRARY" AND file MATCHES "\\.dll$")
        install(TARGETS ${target} LIBRARY DESTINATION ${lib_dir})
      endif()
    endforeach()
  endwhile()
  # Help files are made during the build wherever their folders put them.
  install(CODE "
    file(GLOB_RECURSE plinth_help_files \"${CMAKE_BINARY_DIR}/*.chm\")
    list(FILTER plinth_help_files EXCLUDE REGEX \"/tests/\")
    foreach(help IN LISTS plinth_help_files)
      file(INSTALL \"\${help}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${lib_dir}\")
    endforeach()")
  install(PROGRAMS ${PROJECT_SOURCE_DIR}/designer/app/install/plinth.in DESTINATION bin RENAME plinth)
  install(FILES ${PROJECT_SOURCE_DIR}/designer/app/install/plinth.desktop
    DESTINATION share/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/designer/app/install/plinth.svg
    DESTINATION share/icons/hicolor/scalable/apps)
endfunction()
