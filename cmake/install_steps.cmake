# Run by cmake --install (included from the install script, which sets
# mirva_source_dir and mirva_program_dir): the links P/bin/mirva and
# P/bin/pexo, and P/share/mirva/demo/DEMO.CFG, the demo configuration with
# its listing in the current directory instead of beside the programs.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

file(MAKE_DIRECTORY "${prefix}/bin")
foreach(program mirva pexo)
  set(link "${prefix}/bin/${program}")
  set(target "../${mirva_program_dir}/${program}")
  message(STATUS "Installing: ${link} -> ${target}")
  file(REMOVE "${link}")
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
endforeach()

# Each replaced line must be found: a changed demo configuration fails the
# installation here instead of installing one that writes its listing into the
# program directory. file(READ) drops the CRs, which the file gets back when
# it is written.
file(READ "${mirva_source_dir}/demo/DEMO.CFG" config)
function(replace_line start text)
  if(NOT config MATCHES "\n${start}[^\n]*")
    message(FATAL_ERROR "demo/DEMO.CFG: no line begins with '${start}'")
  endif()
  string(REGEX REPLACE "\n${start}[^\n]*" "\n${text}" replaced "${config}")
  set(config "${replaced}" PARENT_SCOPE)
endfunction()
replace_line("; Aufruf "
  "; Aufruf aus einem beliebigen Verzeichnis: mirva ${CMAKE_INSTALL_PREFIX}/share/mirva/demo/DEMO.CFG")
replace_line("; Das Listing entsteht " "; Das Listing entsteht als DEMO.OUT im aktuellen Verzeichnis.")
replace_line("OutputFile[ =]" "OutputFile   = DEMO.OUT")

set(installed "${prefix}/share/mirva/demo/DEMO.CFG")
message(STATUS "Installing: ${installed}")
string(REPLACE "\n" "\r\n" config "${config}")
file(WRITE "${installed}" "${config}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
