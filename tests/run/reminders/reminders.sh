#!/usr/bin/env bash
# reminders.sh GAME FAKE_SERVICE SCRIPT WORKDIR: the come-back reminder over nine days, the
# player having chosen German. The garage is visited on day 0 and day 3; the daily timer's
# run (--deliver-reminders) then finds nothing due on day 7, keeps the reminder when no
# notification service is there on day 9, and shows exactly one through the service after.
# A game running when a reminder is due shows it too.
set -u
game=$1 service=$2 script=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data" "$work/bus/services" "$work/runtime" && cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
command -v dbus-run-session >/dev/null || fail "no dbus-run-session (scripts/install-deps.sh installs it)"

# No session bus at all: nothing can reach the user's real desktop.
nobus() { env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" "$@"; }
# A private session bus whose only notification service is the stand-in, started on demand.
cat >bus/session.conf <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work/bus</listen>
  <servicedir>$work/bus/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/>
  </policy>
</busconfig>
CONF
printf '[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=%s %s\n' \
  "$service" "$work/shown.txt" >bus/services/org.freedesktop.Notifications.service
withbus() { env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
  dbus-run-session --config-file="$work/bus/session.conf" -- "$@"; }

echo '{"Localization_selectedLocale": "de"}' >data/prefs.json
pending() { grep -c '"id":' data/notifications.json; }
due() { sed -n 's/.*"deliveryTime": "\(.*\)".*/\1/p' data/notifications.json; }

visit() {  # visit DAY NOW
  BB_NOW=$2 BB_FIRST_SCENE=GarageScene nobus "$game" --headless --no-draw --log --seconds 4 \
    --data-dir data --script "$script" >"day$1.out" 2>"day$1.err" || fail "day $1: exit code $?"
  [ "$(grep -c '^OnSceneLoaded: GarageScene$' "day$1.err")" -eq 2 ] || fail "day $1: garage not entered twice"
  [ "$(grep -c '^Send ComeBack Notification$' "day$1.err")" -eq 1 ] ||
    fail "day $1: the garage start before the scheduler was ready should change nothing"
}
deliver() {  # deliver DAY NOW nobus|withbus
  BB_NOW=$2 $3 "$game" --deliver-reminders --log --data-dir data >"deliver$1.out" 2>"deliver$1.err" ||
    fail "day $1 delivery: exit code $?"
  grep -c '^Reminder delivered: ' "deliver$1.err"
}

visit 0 2027-01-01T10:00:00
[ "$(pending)" -eq 1 ] && [ "$(due)" = 2027-01-06T10:00:00 ] || fail "day 0: $(cat data/notifications.json)"
visit 3 2027-01-04T10:00:00
[ "$(pending)" -eq 1 ] && [ "$(due)" = 2027-01-09T10:00:00 ] || fail "day 3: $(cat data/notifications.json)"
grep -q '"title": "Deine Autos warten!"' data/notifications.json || fail "not in German"

[ "$(deliver 7 2027-01-08T10:00:00 withbus)" -eq 0 ] || fail "day 7 delivered something"
[ -e shown.txt ] && fail "day 7 showed: $(cat shown.txt)"
[ "$(pending)" -eq 1 ] || fail "day 7 lost the reminder"

[ "$(deliver 9 2027-01-10T10:00:00 nobus)" -eq 0 ] || fail "delivered without a notification service"
[ "$(grep -c 'No desktop notification service' deliver9.err)" -eq 1 ] || fail "no service: not logged once"
[ "$(pending)" -eq 1 ] || fail "no service: the reminder was not kept"

[ "$(deliver 9b 2027-01-10T10:05:00 withbus)" -eq 1 ] || fail "day 9: $(cat deliver9b.err)"
grep -qx 'Reminder delivered: Deine Autos warten!' deliver9b.err || fail "day 9: $(cat deliver9b.err)"
[ "$(wc -l <shown.txt)" -eq 1 ] || fail "the service showed $(wc -l <shown.txt) notifications"
grep -q $'^Bolt Buggies\tDeine Autos warten!\tEs ist eine Weile her' shown.txt || fail "shown: $(cat shown.txt)"
[ "$(pending)" -eq 0 ] || fail "delivered but still pending"
[ "$(deliver 10 2027-01-11T10:00:00 withbus)" -eq 0 ] || fail "delivered twice"

# While the game runs it delivers by itself: a visit on day 10, then the game played on day 16.
visit 10 2027-01-11T10:00:00
BB_NOW=2027-01-17T10:00:00 withbus "$game" --headless --no-draw --log --seconds 3 --data-dir data \
  >play16.out 2>play16.err || fail "day 16: exit code $?"
[ "$(grep -c '^Reminder delivered: Deine Autos warten!$' play16.err)" -eq 1 ] || fail "day 16: $(cat play16.err)"
[ "$(wc -l <shown.txt)" -eq 2 ] && [ "$(pending)" -eq 0 ] || fail "day 16: not shown while playing"
echo "ok: reminders"
