#!/usr/bin/env bash
# The check's outputs as the tools that read them read them: the gnu lines in Vim's quickfix
# (with :compiler gcc, and with the errorformat README gives) and in Emacs' compilation mode,
# the JSON with Python's json and with jq, the SARIF with the SARIF Multitool's validate verb.
# Also what a file that cannot be read gives: a JSON and a SARIF that say so.
#
# Usage: check_formats.sh PARAMKEY FIXTURES
set -euo pipefail
paramkey=$1
fixtures=$2
validator=/usr/local/lib/paramkey-sarif-validator/node_modules/.bin/sarif-multitool
for tool in vim emacs jq python3 "$validator"; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$fixtures/check/formats.dat" param.dat
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

# The findings: an error on line 2, two warnings on line 3, a note on line 6, and the count
# note about the whole file.
expected_places="2:21 3:25 3:29 6:1 1:1"
set +e
"$paramkey" --check -d param.dat --format gnu >out.gnu
[ $? -eq 1 ] || fail "gnu: exit code"
set -e

# Vim: the gcc compiler's errorformat knows errors and warnings; README's also notes.
vim_types() {
  vim -es -N -u NONE -i NONE -c "$1" -c 'cgetfile out.gnu' \
    -c 'call writefile(map(getqflist(), {_, e -> e.lnum . ":" . e.col . ":" . e.type . ":" . e.valid}), "qf.txt")' \
    -c 'qa!'
  tr '\n' ' ' <qf.txt
}
got=$(vim_types 'compiler gcc')
[ "$got" = "2:21:e:1 3:25:w:1 3:29:w:1 6:1::1 1:1::1 " ] || fail "vim, compiler gcc: $got"
got=$(vim_types 'set efm=%f:%l:%c:\ %trror:\ %m,%f:%l:%c:\ %tarning:\ %m,%f:%l:%c:\ %tote:\ %m')
[ "$got" = "2:21:e:1 3:25:w:1 3:29:w:1 6:1:n:1 1:1:n:1 " ] || fail "vim, README's errorformat: $got"

# Emacs: compilation mode's types are 2 error, 1 warning, 0 info.
cat >types.el <<'ELISP'
(require 'compile)
(with-temp-buffer
  (insert-file-contents (car command-line-args-left))
  (compilation-mode)
  (compilation--ensure-parse (point-max))
  (goto-char (point-min))
  (while (not (eobp))
    (let ((msg (get-text-property (point) 'compilation-message)))
      (princ (format "%s " (if msg (compilation--message->type msg) "none"))))
    (forward-line 1)))
ELISP
got=$(emacs --batch -Q -l types.el out.gnu)
[ "$got" = "2 1 1 0 0 " ] || fail "emacs compilation mode: $got"

# JSON: Python's json and jq read the same counts and levels.
set +e
"$paramkey" --check -d param.dat --format json >out.json
[ $? -eq 1 ] || fail "json: exit code"
set -e
python3 - out.json <<'PY' || fail "json: python"
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert d["format"] == "paramkey-check" and d["formatVersion"] == 2, d
assert d["paramkeyVersion"], d
levels = [f["level"] for f in d["findings"]]
assert levels == ["error", "warning", "warning", "note", "note"], levels
words = {"error": "Fehler", "warning": "Warnung", "note": "Hinweis"}
assert all(words[f["level"]] == f["severity"] for f in d["findings"])
assert (d["errors"], d["warnings"], d["notes"]) == (1, 2, 2)
v = d["verdict"]
assert v == {"outcome": "refuses", "startupStops": False, "batchWrites": False,
             "ruleErrors": 0, "decidedBy": [0]}, v
assert [d["findings"][i]["code"] for i in v["decidedBy"]] == ["PK108"]
assert all(len(f["fingerprint"]) == 16 for f in d["findings"])
PY
got=$(jq -r '[.errors, ([.findings[] | select(.level == "warning")] | length), .findings[0].code] | join(" ")' out.json)
[ "$got" = "1 2 PK108" ] || fail "json: jq: $got"

# SARIF: valid for the validator (no result of its own above note), and the same findings.
validate() {
  rm -f "$1.check"
  "$validator" validate "$1" -o "$1.check" --quiet >/dev/null 2>&1 || true
  [ -s "$1.check" ] || { fail "sarif: the validator wrote nothing for $1"; return; }
  local found='[.runs[].results[] | select(.level == "error" or .level == "warning" or .level == null)]'
  jq -e "$found | length == 0" "$1.check" >/dev/null ||
    fail "sarif: $1: $(jq -c "$found | map({ruleId, message})" "$1.check")"
}
set +e
"$paramkey" --check -d param.dat --format sarif >out.sarif
[ $? -eq 1 ] || fail "sarif: exit code"
set -e
validate out.sarif
got=$(jq -r '.runs[0].results | map(.ruleId + "@" + (.level) + "@" + ((.locations[0].physicalLocation.region.startLine // 0) | tostring)) | join(" ")' out.sarif)
[ "$got" = "PK108@error@2 PK201@warning@3 PK208@warning@3 PK301@note@6 PK405@note@1" ] || fail "sarif results: $got"
got=$(jq -r '.runs[0].tool.driver | .name + " " + (.rules | length | tostring) + " " + (.rules[] | select(.id == "PK108") | .shortDescription.text)' out.sarif)
[ "$got" = "paramkey 57 Unbekannter Typ" ] || fail "sarif rules: $got"
# What a code-scanning page shows and a gate decides on: every rule with its help and link,
# the verdict in the run's properties, a fingerprint on every result.
jq -e '.runs[0].tool.driver.informationUri and
       all(.runs[0].tool.driver.rules[]; .fullDescription.text and .help.text and .help.markdown
           and (. as $r | .helpUri | endswith("#" + ($r.id | ascii_downcase))) and .properties.effect) and
       .runs[0].properties.verdict.outcome == "refuses" and
       .runs[0].properties.verdict.decidedBy == [0] and
       all(.runs[0].results[]; .partialFingerprints["paramkeyFinding/v1"] | length == 16)' \
  out.sarif >/dev/null || fail "sarif: help, verdict or fingerprints"
got=$(jq -r '.runs[0] | .properties.verdict.decidedBy[] as $i | .results[$i].ruleId' out.sarif)
[ "$got" = "PK108" ] || fail "sarif: the deciding result: $got"

# A file that cannot be read: exit 3 (no verdict), the message on stderr, and an object on
# stdout.
for format in json sarif; do
  set +e
  "$paramkey" --check -d fehlt.dat --format $format >fail.$format 2>fail.err
  code=$?
  set -e
  [ $code -eq 3 ] || fail "$format: a missing file gives $code"
  grep -q 'fehlt.dat“ gibt es nicht' fail.err || fail "$format: stderr: $(cat fail.err)"
done
jq -e '.error.file == "fehlt.dat" and (.error.message | test("gibt es nicht"))' fail.json >/dev/null ||
  fail "json: error object: $(cat fail.json)"
validate fail.sarif
jq -e '.runs[0].invocations[0].executionSuccessful == false' fail.sarif >/dev/null ||
  fail "sarif: a failed run: $(cat fail.sarif)"

# --output: every format the same bytes as on stdout, also the object of a failure, and no
# temporary file left beside it.
mkdir out
for format in text gnu json sarif; do
  set +e
  "$paramkey" --check -d param.dat --format $format >stdout.$format
  "$paramkey" --check -d param.dat --format $format --output out/report.$format
  code=$?
  set -e
  [ $code -eq 1 ] || fail "--output $format: exit code $code"
  cmp -s stdout.$format out/report.$format || fail "--output $format: other bytes than stdout"
done
set +e
"$paramkey" --check -d fehlt.dat --format json --output out/fail.json 2>/dev/null
set -e
cmp -s fail.json out/fail.json || fail "--output: the failure object"
[ "$(ls out | tr '\n' ' ')" = "fail.json report.gnu report.json report.sarif report.text " ] ||
  fail "--output left: $(ls out)"
set +e
"$paramkey" --check -d param.dat --output nirgends/report.txt 2>out.err
code=$?
set -e
[ $code -eq 1 ] && grep -q 'nirgends' out.err || fail "--output into a missing folder: $code $(cat out.err)"

if [ $failed -eq 0 ]; then
  echo "check_formats: gnu (Vim, Emacs), json (python, jq), sarif (validator): passed"
fi
exit $failed
