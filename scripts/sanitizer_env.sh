# Sourced by scripts/test --sanitize and scripts/fuzz: how the sanitizers
# report. Only Qt's own leaks are suppressed (tests/sanitizer/lsan.supp).
root="${root:?set root before sourcing}"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
