# Installed, the programs, their helpers, the two outside libraries and the help file share one
# private folder, lib/quillon, as they share bin/ in the build tree: each finds the others beside
# itself. The commands a user types are links to it from the folder of programs.
set(QUILLON_INSTALL_PRIVATEDIR lib/quillon)

# Installs the program `target` into the private folder, with a link to it named as the target
# in the folder of programs.
function(quillon_install_command target)
  install(TARGETS ${target} RUNTIME DESTINATION ${QUILLON_INSTALL_PRIVATEDIR})
  file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${QUILLON_INSTALL_PRIVATEDIR}/${target})
  install(CODE "
    set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${folder}\")
    file(REMOVE \"\${folder}/${target}\")
    file(CREATE_LINK \"${link_target}\" \"\${folder}/${target}\" SYMBOLIC)
    message(STATUS \"Installing: \${folder}/${target} -> ${link_target}\")")
endfunction()
