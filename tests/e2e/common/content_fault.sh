# Sourced by the e2e scripts that damage content: one case copies the content folder, damages
# the copy, runs the game headless on it and expects status 3 with exactly one content error
# line that holds the expected text (never an abort or a hang). The caller sets $bin, $work
# and $src, and defines whatever functions its damage commands use.

# expect_content_fault NAME DAMAGE EXPECT: runs one case; prints a FAIL line and returns 1 when
# it does not hold. The damaged copy stays at $work/NAME/content and the run's log at
# $work/NAME/out.log for further checks; drop_case NAME removes the copy.
expect_content_fault() {
  local name="$1" damage="$2" expect="$3"
  local content="$work/$name/content" log="$work/$name/out.log"
  mkdir -p "$work/$name"
  cp -r "$src" "$content"
  (cd "$content" && eval "$damage") || { echo "FAIL: $name: could not damage the content"; exit 1; }
  timeout -s KILL 60 "$bin" --headless --frames 600 --data-dir "$work/$name/data" --content-dir "$content" >"$log" 2>&1
  local status=$?
  # The line that ends the run; a loader may have logged the same fault just before it.
  local errors lines
  errors=$(grep '^\[error\] Content: ' "$log")
  lines=$(grep -c '^\[error\] Content: ' "$log")
  if [ $status -ne 3 ]; then
    echo "FAIL: $name: exit status $status, not 3 ($(tail -2 "$log" | cut -c1-300))"
    return 1
  fi
  case "$errors" in
    *"$expect"*) ;;
    *) echo "FAIL: $name: the error line does not hold '$expect': $errors" | cut -c1-500; return 1 ;;
  esac
  [ "$lines" -eq 1 ] || { echo "FAIL: $name: $lines error lines, not 1: $errors" | cut -c1-600; return 1; }
}

drop_case() { rm -rf "$work/$1/content"; }
