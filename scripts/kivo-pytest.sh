# Sourced by the test scripts: kivo_pytest runs pytest with the skip reasons
# listed (-rs) and the strict-run plugin, which fails a run that skipped
# anything when KIVO_STRICT=1.
kivo_pytest() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  PYTHONPATH="$root/tests/harness${PYTHONPATH:+:$PYTHONPATH}" /usr/bin/python3 -m pytest -q -rs -p strict_run "$@"
}
