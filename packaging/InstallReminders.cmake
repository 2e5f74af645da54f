# Run by `cmake --install`, not at configure time: the reminder service must start the game
# where it really lands, and --prefix is only known now. BB_BINDIR, BB_UNITS_IN and BB_UNITS_OUT
# are set by the install step that includes this file.
#
# systemd's user manager reads units from /usr/lib/systemd/user and /usr/local/lib/systemd/user,
# and for one user from ~/.local/share/systemd/user ($XDG_DATA_HOME): a prefix inside the home
# folder gets its units in share/systemd/user, so `--prefix ~/.local` lands exactly there.
set(bb_prefix "${CMAKE_INSTALL_PREFIX}")
if(IS_ABSOLUTE "${BB_BINDIR}")
  set(BB_INSTALLED_GAME "${BB_BINDIR}/boltbuggies")
else()
  set(BB_INSTALLED_GAME "${bb_prefix}/${BB_BINDIR}/boltbuggies")
endif()
set(bb_units lib/systemd/user)
if(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "" AND NOT "$ENV{HOME}" STREQUAL "/")
  string(FIND "${bb_prefix}/" "$ENV{HOME}/" bb_at)
  if(bb_at EQUAL 0)
    set(bb_units share/systemd/user)
  endif()
endif()
configure_file(${BB_UNITS_IN}/boltbuggies-reminders.service.in
               ${BB_UNITS_OUT}/boltbuggies-reminders.service @ONLY)
file(INSTALL DESTINATION "${bb_prefix}/${bb_units}" TYPE FILE
     FILES ${BB_UNITS_OUT}/boltbuggies-reminders.service ${BB_UNITS_IN}/boltbuggies-reminders.timer)
