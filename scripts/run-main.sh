#!/usr/bin/env bash
# The main job: build the installer and show it at work in a scratch
# Chinese 64-bit Wine machine.
#
#   bash scripts/run-main.sh            the wizard, as a person sees it:
#                                       without a display it runs in a virtual one,
#                                       is clicked through welcome -> licence ->
#                                       install -> finish and photographed page by
#                                       page (build/wizard-tour/); with DISPLAY set
#                                       it is simply started there
#   bash scripts/run-main.sh --docs     the same, and the photographs replace the
#                                       README's pictures in docs/
#   bash scripts/run-main.sh --silent   the silent installation into
#                                       "C:\Program Files (x86)\Kivo 伴侣"
#
# Then it prints the exit code, the installed tree and the installer's log.
# It exits with 0 only when the installer ended with 0, the installation is
# what it promises and (for the tour) every page came as it should; else
# with the installer's own code when that is not 0, or 1.
#
# It installs only the main job's packages and builds only the installer
# (and, for the tour, the test helper that holds the start-up event).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mode=wizard
docs=""
case "${1:-}" in
  --silent) mode=silent ;;
  --docs) docs="$root/docs" ;;
  "") ;;
  *) echo "usage: $0 [--silent|--docs]" >&2; exit 2 ;;
esac

if [ "$(id -u)" = 0 ] && [ -z "${KIVO_SETUP_DONE:-}" ]; then
  bash scripts/setup.sh --main
  # A locale that the set-up has just generated stays invisible to this
  # shell (the C library looked for its locale archive once, before it
  # existed): go on in a fresh one.
  KIVO_SETUP_DONE=1 exec bash "$0" "$@"
fi

cmake --preset windows >/dev/null
targets=(KivoMixerSetup)
[ "$mode" = wizard ] && [ -z "${DISPLAY:-}" ] && targets+=(kivo_test_helper)
cmake --build --preset windows --target "${targets[@]}"

source scripts/wine-env.sh
template="$root/build/wine/template"
( kivo_wine_boot "$template" )

show_result() {  # code, Windows target dir, host target dir, prefix
  local code=$1 target=$2 host_target=$3 prefix=$4
  echo
  echo "exit code: $code"
  echo
  echo "installed tree ($target):"
  if [ -d "$host_target" ]; then (cd "$host_target" && find . | sort); else echo "(nothing)"; fi
  echo
  # The payload is the sample application (or KIVO_PAYLOAD_APP_DIR's folder).
  local app
  app=$(sed -n 's/^KIVO_PAYLOAD_APP_DIR:PATH=//p' build/windows/CMakeCache.txt)
  [ -n "$app" ] || app=build/windows/packages/tool/setupv2/testing/sample_app/app
  # What the installation promises: the application folder byte for byte,
  # this build's uninstaller, and the documented copies in D and D\Stable.
  if [ -d "$host_target" ]; then
    python3 scripts/check-installation.py "$app" build/windows/packages/tool/setupv2/uninstaller/Uninstall.exe \
      "$host_target" || verdict=1
  else
    echo "installation: nothing installed"
    verdict=1
  fi
  echo
  local log="$prefix/drive_c/users/${USER:-root}/AppData/Roaming/tarlan/kivomixer/setup/setupV2.log"
  echo "log ($log):"
  if [ -f "$log" ]; then iconv -f UTF-16 -t UTF-8 "$log" | tr -d '\r'; else echo "(no log)"; verdict=1; fi
}

# The job's own exit code: the installer's when it is not 0, else 1 when
# the installation or the tour did not hold, else 0.
finish() {
  local code=$1
  case "$code" in
    0) exit "${verdict:-0}" ;;
    -[0-9]*|[0-9]*) echo "the installer ended with $code"; exit "$code" ;;
    *) echo "the installer's exit code is unknown"; exit 1 ;;
  esac
}

installer=build/windows/packages/tool/setupv2/installer/KivoMixerSetup.exe
user_dir="C:\\users\\${USER:-root}"

if [ "$mode" = silent ]; then
  scratch="$root/build/wine/main-run"
  rm -rf "$scratch" "$scratch.home"
  cp -a "$template" "$scratch"
  kivo_wine_env "$scratch"
  wineserver -p </dev/null >/dev/null 2>&1
  target='C:\Program Files (x86)\Kivo 伴侣'
  downloads="$scratch/drive_c/users/${USER:-root}/Downloads"
  mkdir -p "$downloads"
  cp "$installer" "$downloads/"
  echo "Installing silently into $target ..."
  set +e
  wine "$user_dir\\Downloads\\KivoMixerSetup.exe" -silence "$target" </dev/null
  status=$?
  set -e
  # wine reports the exit code modulo 256.
  code=$(( status > 127 ? status - 256 : status ))
  wineserver -k
  show_result "$code" "$target" "$scratch/drive_c/Program Files (x86)/Kivo 伴侣" "$scratch"
  finish "$code"
fi

target="$user_dir\\AppData\\Local\\tarlan\\kivomixer"
host_target_of() { echo "$1/drive_c/users/${USER:-root}/AppData/Local/tarlan/kivomixer"; }

if [ -n "${DISPLAY:-}" ]; then
  scratch="$root/build/wine/main-run"
  rm -rf "$scratch" "$scratch.home"
  cp -a "$template" "$scratch"
  kivo_wine_env "$scratch"
  wineserver -p </dev/null >/dev/null 2>&1
  downloads="$scratch/drive_c/users/${USER:-root}/Downloads"
  mkdir -p "$downloads"
  cp "$installer" "$downloads/"
  echo "Starting the wizard on $DISPLAY ..."
  set +e
  wine "$user_dir\\Downloads\\KivoMixerSetup.exe" </dev/null
  status=$?
  set -e
  code=$(( status > 127 ? status - 256 : status ))
  wineserver -k
  show_result "$code" "$target" "$(host_target_of "$scratch")" "$scratch"
  finish "$code"
fi

scratch="$root/build/wine/wizard-tour"
shots="$root/build/wizard-tour"
echo "Running the wizard in a virtual display; photographs in $shots ..."
set +e
tour=$(/usr/bin/python3 scripts/wizard-tour.py "$template" "$scratch" "$shots" $docs 2>&1)
tour_status=$?
set -e
echo "$tour"
code=$(sed -n 's/^exit code: //p' <<<"$tour")
show_result "${code:-?}" "$target" "$(host_target_of "$scratch/prefix")" "$scratch/prefix"
[ "$tour_status" = 0 ] || { echo; echo "the wizard tour failed"; verdict=1; }
finish "${code:-?}"
