#!/usr/bin/env bash
# install.sh BUILD_DIR WORKDIR: the install step ships the daily reminder timer for the
# user's service manager, disabled (no enablement link), and the service it starts runs the
# installed game with --deliver-reminders.
set -u
build=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
DESTDIR="$work/root" cmake --install "$build" >"$work/install.txt" 2>&1 ||
  fail "install: $(tail -3 "$work/install.txt")"
units=$(find "$work/root" -path '*/lib/systemd/user/boltbuggies-reminders.*' -type f | sort)
[ "$(echo "$units" | grep -c .)" -eq 2 ] || fail "units installed: $units"
timer=$(echo "$units" | grep '\.timer$') service=$(echo "$units" | grep '\.service$')
grep -qx 'OnCalendar=.*' "$timer" && grep -qx 'Persistent=true' "$timer" || fail "timer not daily"
grep -qx 'WantedBy=timers.target' "$timer" || fail "timer cannot be enabled"
find "$work/root" -name '*.wants' | grep -q . && fail "the timer is enabled at install"
exec_line=$(sed -n 's/^ExecStart=//p' "$service")
set -- $exec_line
[ "$2 $3" = "--deliver-reminders --log" ] || fail "service runs: $exec_line"
[ -x "$work/root$1" ] || fail "service starts $1, which is not installed"
echo "ok: install"
