# plinth_add_help_file(<target> PROJECT <folder>/<name>.hhp OUTPUT <path>.chm)
#
# Compiles a help project with chmcmd (fp-utils). The sources are UTF-8 like
# every source of the suite; the project's folder is copied into the build with
# its pages, contents and index converted to code page 936 (what the viewer
# reads), then compiled there, so no compiler output lands in the source tree.
# The file is rebuilt whenever anything in the folder changes.
find_program(PLINTH_CHMCMD chmcmd REQUIRED)
find_program(PLINTH_ICONV iconv REQUIRED)
set(PLINTH_HELP_STAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/PlinthHelpStage.cmake.in)

function(plinth_add_help_file target)
  cmake_parse_arguments(ARG "" "PROJECT;OUTPUT" "" ${ARGN})
  get_filename_component(project_dir ${ARG_PROJECT} DIRECTORY)
  get_filename_component(project_file ${ARG_PROJECT} NAME)
  get_filename_component(project_name ${ARG_PROJECT} NAME_WE)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${project_dir}/*)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/${target}_stage)
  get_filename_component(output_dir ${ARG_OUTPUT} DIRECTORY)
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${project_dir} -DSTAGE=${stage} -DICONV=${PLINTH_ICONV}
            -P ${PLINTH_HELP_STAGE_SCRIPT}
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${PLINTH_CHMCMD} --no-html-scan --verbosity 0 ${project_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${stage}/${project_name}.chm ${ARG_OUTPUT}
    DEPENDS ${sources} ${PLINTH_HELP_STAGE_SCRIPT}
    COMMENT "Compiling help file ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
endfunction()
