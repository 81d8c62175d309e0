# Shared by the scripts that drive a program of ours on a virtual X display.
# The sourcing script sets DRIVEN (the program's name in messages), log (the file its
# output goes to, through new_log) and driven_pid (its process); WAIT_LIMIT_S, the limit
# of every wait, is 120 s unless it sets another.

driven_pid=""
log=""
WAIT_LIMIT_S=120
# ImageMagick runs each picture on a thread per core, which spin against the tests
# running beside it; its pictures here are small enough for one.
export MAGICK_THREAD_LIMIT=1

# run_on_virtual_display [--skip] SCREEN ARGUMENTS...: runs the sourcing script again
# with its arguments on a virtual X display of its own, a screen of that size
# (WIDTHxHEIGHTxDEPTH), unless it runs there already, and ends with the script's status.
# Xvfb takes the first free display number itself and says which (-displayfd): a number
# picked beforehand, as xvfb-run -a picks it, is taken by another script that starts at
# the same moment. The server does not reset when its last client goes (-noreset): one
# that resets refuses a connection made meanwhile, as a driver's next xdotool call after
# the program it drove has ended. With --skip, a display that cannot start here ends the script as
# skipped (status 77, which its ctest entry names as its skip code) with a message; every
# other missing tool is a failure.
run_on_virtual_display() {
    local missing_status=1 missing=FAIL
    if [ "$1" = --skip ]; then
        missing_status=77
        missing=SKIP
        shift
    fi
    local screen="$1" server_log display display_fd status=0
    shift
    [ -z "${XDRIVER_ON_DISPLAY:-}" ] || return 0
    if ! command -v Xvfb >/dev/null; then
        echo "$missing: Xvfb is not installed, so no virtual X display can start" >&2
        exit "$missing_status"
    fi
    server_log=$(mktemp)
    exec {display_fd}< <(exec Xvfb -displayfd 1 -noreset -screen 0 "$screen" 2>"$server_log")
    virtual_display_pid=$!
    trap 'kill "$virtual_display_pid" 2>/dev/null' EXIT
    if ! read -r -t "$WAIT_LIMIT_S" -u "$display_fd" display; then
        echo "$missing: no virtual X display started within $WAIT_LIMIT_S s: $(cat "$server_log")" >&2
        rm -f "$server_log"
        exit "$missing_status"
    fi
    XDRIVER_ON_DISPLAY=1 DISPLAY=":$display" bash "$0" "$@" || status=$?
    # Xvfb ends with a status of its own on SIGTERM; the script's is the one that counts.
    trap - EXIT
    kill "$virtual_display_pid" 2>/dev/null || true
    wait "$virtual_display_pid" 2>/dev/null || true
    rm -f "$server_log"
    exit "$status"
}

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$log" ] && [ -f "$log" ]; then
        sed "s/^/  $DRIVEN: /" "$log" >&2
        if [ -f "${log%.log}.stderr" ]; then
            tail -n 40 "${log%.log}.stderr" | sed "s/^/  $DRIVEN stderr: /" >&2
        fi
    fi
    fail_script
}

# fail_script: ends the script as failed. From a subshell (a command substitution, a
# pipeline, a process substitution) an exit ends only the subshell, whose status the
# caller may never look at: the script's own shell is told too, and ends at once.
fail_script() {
    [ "$BASHPID" = "$$" ] || kill -USR1 "$$"
    exit 1
}
trap 'exit 1' USR1

stop_driven() {
    if [ -n "$driven_pid" ] && kill -0 "$driven_pid" 2>/dev/null; then
        kill "$driven_pid" 2>/dev/null || true
        wait "$driven_pid" 2>/dev/null || true
    fi
    driven_pid=""
}
trap stop_driven EXIT

# pause SECONDS: waits that long without starting a process: a read with a time limit
# from a pipe that nothing writes to.
pause_fd=""
pause() {
    [ -n "$pause_fd" ] || exec {pause_fd}<> <(:)
    read -r -t "$1" -u "$pause_fd" || true
}

# The display agent (see displayagent.cpp) answers the script's pings, looks at the
# screen and presses, one request and answer a line through a pair of pipes, so that
# none of them starts a process. Subshells of the script ask it too, one at a time as
# the script goes.
display_agent_pid=""
agent_answer=""

# start_display_agent AGENT FOLDER: starts the agent, its pipes in FOLDER. It keeps what
# the script has open, so it starts before a pipe whose reader waits for its end.
start_display_agent() {
    mkfifo "$2/agent.in" "$2/agent.out"
    "$1" <"$2/agent.in" >"$2/agent.out" &
    display_agent_pid=$!
    exec {agent_to}>"$2/agent.in" {agent_from}<"$2/agent.out"
}

# stop_display_agent: ends the agent, which a program the script started could otherwise
# keep waiting on the pipe it was given.
stop_display_agent() {
    [ -n "$display_agent_pid" ] || return 0
    exec {agent_to}>&- {agent_from}<&-
    kill "$display_agent_pid" 2>/dev/null || true
    wait "$display_agent_pid" 2>/dev/null || true
    display_agent_pid=""
}

# ask REQUEST...: the display agent's answer to the request, in $agent_answer.
ask() {
    [ -n "$display_agent_pid" ] || fail "no display agent started"
    kill -0 "$display_agent_pid" 2>/dev/null || fail "the display agent has ended"
    echo "$*" >&"$agent_to"
    IFS= read -r agent_answer <&"$agent_from" || fail "the display agent ended without answering '$1'"
    [[ $agent_answer != error* ]] || fail "the display agent could not serve '$1': ${agent_answer#error }"
}

# wait_for_end WHAT: until the program has ended by itself, which must be with status 0;
# WHAT names the deed it should have ended after, in the failure message.
wait_for_end() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    while kill -0 "$driven_pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the $DRIVEN did not end after $1"
        pause 0.1
    done
    wait "$driven_pid" || fail "the $DRIVEN ended with status $?"
    driven_pid=""
}

# The log as read so far through log_fd: its complete lines in log_lines and a last line
# still without its newline in log_rest. A program that reports its pictures (the menu
# sandbox) ends the lines of each with a "shown " line: the newest finished picture is
# log_lines from picture_first to before picture_shown, the index of the newest such line.
log_fd=""

# new_log FILE: makes FILE, emptied, the log that the waits read from its start. A program
# started in the background opens its redirection only after the fork, so a wait could
# otherwise read the lines of an earlier run into the same file.
new_log() {
    log="$1"
    : >"$log"
    [ -z "$log_fd" ] || exec {log_fd}<&-
    exec {log_fd}<"$log"
    log_lines=()
    log_rest=""
    block_first=0
    picture_first=0
    picture_shown=-1
}

# read_log: takes in what the program has added to the log since the last call. Only the
# script's own shell may read: a subshell would take the lines from it.
read_log() {
    [ "$BASHPID" = $$ ] || fail "the log is read in a subshell"
    local line
    while IFS= read -r -u "$log_fd" line; do
        line=$log_rest$line
        log_rest=""
        if [[ $line == "shown "* ]]; then
            picture_first=$block_first
            picture_shown=${#log_lines[@]}
            block_first=$((picture_shown + 1))
        fi
        log_lines+=("$line")
    done
    log_rest+=$line
}

# printed PATTERN TESTED: whether a line of the log, read on first, matches the extended
# regex; the lines before the index in the variable named TESTED are known not to, and
# it moves on past those found not to.
printed() {
    local -n next=$2
    read_log
    while [ "$next" -lt ${#log_lines[@]} ]; do
        [[ ${log_lines[next]} =~ $1 ]] && return
        next=$((next + 1))
    done
    [ -n "$log_rest" ] && [[ $log_rest =~ $1 ]]
}

# find_line PATTERN FROM TO [NTH]: the last line of log_lines FROM to before TO that
# matches the extended regular expression (the NTH one from FROM, counted from 1, when
# given), in $found; false when there is none.
find_line() {
    local pattern="$1" i seen=0
    if [ -n "${4:-}" ]; then
        for ((i = $2; i < $3; i++)); do
            [[ ${log_lines[i]} =~ $pattern ]] && seen=$((seen + 1)) && [ "$seen" -eq "$4" ] &&
                found=${log_lines[i]} && return
        done
    else
        for ((i = $3 - 1; i >= $2; i--)); do
            [[ ${log_lines[i]} =~ $pattern ]] && found=${log_lines[i]} && return
        done
    fi
    return 1
}

# picture_line PATTERN [NTH]: the last line of the newest finished picture, as last read,
# that matches PATTERN (the NTH one, when given), in $found; false when there is none.
picture_line() {
    find_line "$1" "$picture_first" "$picture_shown" "${2:-}"
}

# picture_has PATTERN: whether a line of the newest finished picture, as last read,
# matches the extended regex.
picture_has() {
    picture_line "$1"
}

# picture_pair FIRST SECOND: the last button line of the newest finished picture, as last
# read, with the caption FIRST whose next line matches "^SECOND$", in $found; false when
# there is none.
picture_pair() {
    local i first="^button [0-9]+ [0-9]+ $1\$" second="^$2\$"
    for ((i = picture_shown - 1; i > picture_first; i--)); do
        [[ ${log_lines[i]} =~ $second && ${log_lines[i - 1]} =~ $first ]] && found=${log_lines[i - 1]} && return
    done
    return 1
}

# grab WINDOW PICTURE [CONVERT_OPTIONS...]: a picture of the window ("root": the whole
# screen), in the format the file's name gives, through one pipe from xwd to convert.
# Options given go to convert after it wrote the picture, so that the same call can
# print its size or compare it with another ("-format %wx%h info:-"). xwd walks the
# windows on the screen and ends on the first one that goes meanwhile, as a closing list
# or dialog does: a dump broken so is taken again, the last attempt with its errors shown.
grab() {
    local - target=(-id "$1") output=("$2") attempt
    set -o pipefail
    [ "$1" != root ] || target=(-root)
    [ $# -eq 2 ] || output=(-write "$2" "${@:3}")
    for attempt in 1 2 3 4; do
        xwd "${target[@]}" -silent 2>/dev/null | convert xwd:- "${output[@]}" 2>/dev/null && return 0
        pause 0.2
    done
    xwd "${target[@]}" -silent | convert xwd:- "${output[@]}"
}

# wait_for_line PATTERN: until the program printed a line matching the extended regex.
wait_for_line() {
    local deadline=$((SECONDS + WAIT_LIMIT_S)) tested=0
    until printed "$1" tested; do
        kill -0 "$driven_pid" 2>/dev/null || printed "$1" tested || fail "the $DRIVEN ended before printing '$1'"
        [ $SECONDS -lt $deadline ] || fail "no line '$1' within $WAIT_LIMIT_S s"
        pause 0.1
    done
}
