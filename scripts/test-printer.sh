#!/usr/bin/env bash
# Sets up the local PDF printer queue the printing tests print through:
# "KelvaTestPDF" on the cups-pdf backend, A4 by default, writing its PDFs into
# <build>/test-printer/pdf. Starts cupsd when it is not running. Idempotent;
# the machine's other queues and its default printer are left as they are.
#
# The PostScript step renders with pdftocairo: text stays text with its
# Unicode mapping, so the tests can read back what was printed.
#
# The outcome goes to <build>/test-printer/state, which the tests read:
#   status=ready|unavailable, reason=..., queue=..., out=...
# Where CUPS cannot be used (no permission, no daemon) the state says why and
# the printing tests skip with that reason. Always exits 0.
#
# Usage: scripts/test-printer.sh [build-dir]   (default: build)
set -uo pipefail
cd "$(dirname "$0")/.."

QUEUE=KelvaTestPDF
BUILD=$(realpath -m "${1:-build}")
DIR="$BUILD/test-printer"
OUT="$DIR/pdf"
STATE="$DIR/state"
PPD_MODEL=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
PPD_FILE=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
# cups-pdf reads the settings of a queue named by its device URI from here.
PDF_CONF=/etc/cups/cups-pdf-$QUEUE.conf

mkdir -p "$DIR"

unavailable() {
  printf 'status=unavailable\nreason=%s\nqueue=%s\nout=%s\n' "$1" "$QUEUE" "$OUT" >"$STATE"
  echo "test printer: unavailable: $1"
  exit 0
}

for tool in cupsd lpadmin lpstat cupsenable cupsaccept; do
  command -v "$tool" >/dev/null 2>&1 || PATH="$PATH:/usr/sbin"
  command -v "$tool" >/dev/null 2>&1 || unavailable "$tool is not installed (scripts/deps.sh installs cups)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || unavailable "the cups-pdf backend is not installed (printer-driver-cups-pdf)"

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  if [ "$(id -u)" -ne 0 ]; then
    unavailable "the CUPS scheduler is not running and only root may start it"
  fi
  cupsd >/dev/null 2>&1 || unavailable "cupsd could not be started"
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
  lpstat -r 2>/dev/null | grep -q "is running" || unavailable "cupsd was started but does not answer"
fi

# Queues that printing tests make for themselves are named KelvaXtra<what><pid>_<n>
# and removed by the test; a test that was killed leaves its queue behind.
for q in $(lpstat -e 2>/dev/null | grep -E '^Kelva[A-Za-z]+[0-9]+_[0-9]+$'); do
  pid=$(printf '%s' "$q" | sed -E 's/^Kelva[A-Za-z]+([0-9]+)_[0-9]+$/\1/')
  if ! kill -0 "$pid" 2>/dev/null; then
    lpadmin -x "$q" >/dev/null 2>&1
    rm -f "/etc/cups/cups-pdf-$q.conf"
  fi
done

mkdir -p "$OUT"
rm -f "$OUT"/*.pdf "$OUT"/*_log 2>/dev/null

conf="Out $OUT
AnonDirName $OUT
"
if [ ! -f "$PDF_CONF" ] || [ "$(cat "$PDF_CONF")" != "$conf" ]; then
  printf '%s' "$conf" >"$PDF_CONF" 2>/dev/null || unavailable "$PDF_CONF cannot be written (needs root)"
fi

if lpinfo -m 2>/dev/null | grep -q "^$PPD_MODEL "; then
  driver=(-m "$PPD_MODEL")
else
  driver=(-P "$PPD_FILE")
fi
if ! lpadmin -p "$QUEUE" -E -v "cups-pdf:/$QUEUE" "${driver[@]}" -o PageSize=A4 -o printer-error-policy=abort-job \
    -o pdftops-renderer-default=pdftocairo \
    >/dev/null 2>"$DIR/lpadmin.err"; then
  unavailable "lpadmin could not add the queue: $(tr '\n' ' ' <"$DIR/lpadmin.err")"
fi
cupsenable "$QUEUE" >/dev/null 2>&1
cupsaccept "$QUEUE" >/dev/null 2>&1
lpstat -p "$QUEUE" 2>/dev/null | grep -q "enabled" || unavailable "the queue $QUEUE is not enabled"

printf 'status=ready\nreason=\nqueue=%s\nout=%s\n' "$QUEUE" "$OUT" >"$STATE"
echo "test printer: $QUEUE ready, PDFs in $OUT"
