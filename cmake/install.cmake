# Installation (cmake --install BUILD --prefix P):
#   P/lib/mirva/         mirva, pexo, MIRVA.MNE, PEXO.MNE and DEMO.BIN: the
#                        programs find their mnemonic files (and the demo
#                        configuration its image) beside their executable
#   P/bin/mirva, pexo    relative links to the programs; /proc/self/exe names
#                        the link's target, so the program directory stays
#                        P/lib/mirva when a program is started through a link
#   P/share/mirva/demo/  DEMO.ASM, DEMO.BIN and DEMO.CFG, whose listing goes to
#                        the current directory (P/lib/mirva need not be writable)
#   P/share/man/man1/    the manual pages mirva.1 and pexo.1
set(mirva_program_dir lib/mirva)

install(TARGETS mirva pexo RUNTIME DESTINATION ${mirva_program_dir})
install(FILES
  ${CMAKE_SOURCE_DIR}/common/instruction/MIRVA.MNE
  ${CMAKE_SOURCE_DIR}/common/instruction/PEXO.MNE
  ${CMAKE_SOURCE_DIR}/demo/DEMO.BIN
  DESTINATION ${mirva_program_dir})
install(FILES ${CMAKE_SOURCE_DIR}/demo/DEMO.ASM ${CMAKE_SOURCE_DIR}/demo/DEMO.BIN
  DESTINATION share/mirva/demo)
install(FILES ${CMAKE_SOURCE_DIR}/man/mirva.1 ${CMAKE_SOURCE_DIR}/man/pexo.1
  DESTINATION share/man/man1)

# The links in bin and the installed demo configuration are made by a script
# at install time, when the prefix is known.
install(CODE "
  set(mirva_source_dir \"${CMAKE_SOURCE_DIR}\")
  set(mirva_program_dir \"${mirva_program_dir}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/install_steps.cmake\")
")
