#!/usr/bin/env bash
# Usage (inside tools/demo-session.sh, with DISPLAY set): drive_window.sh TARNWICK SCREENSHOT_DIR
#
# Starts the program and does the job as a user does, with xdotool clicks and key presses: the
# "Demo" system is chosen at start, the package list fills, a package and a flow are chosen by
# clicks; with CLEANUP_STEPS=1 the flow is then analysed, cleaned through the version dialog and
# analysed again, and the tenant's request log is checked for the backup version, one deletion
# per leftover with its listed type, and the new version. Then the clean-up is undone from the
# history ("Verlauf"): the tenant's log must show the upload of the backup's archive and the
# version saved after it, and tarnwick-report must find the flow's resources as they were
# before the clean-up. Last, a second package is analysed and cleaned in one go ("Alle
# bereinigen"): the log must show each of its flows cleaned in turn, one after the other. In
# between, the flow gets unsaved changes on the tenant, and a second restore must be refused
# without a write.
# Each step waits by polling the window
# (its pixels, its dialogs) or the tenant's request log, and leaves a screenshot NN-step.png in
# SCREENSHOT_DIR.
set -euo pipefail
program=$1
shots=$2

# The steps after choosing the flow need the analysis view and the clean-up flow of the window:
# analysis, "Jetzt bereinigen", the version dialog, the summary and the re-analysis. Set to 1 once
# the window has them (they pass with the window of main at 56eeb74).
CLEANUP_STEPS=${CLEANUP_STEPS:-1}

# The window titles the walk waits for, in the language the program is started in.
if [ "${TARNWICK_LANG:-}" = en ]; then
    ADD_SYSTEM_TITLE="Add system"
    CLEANUP_DIALOG_TITLE="Configure clean-up"
    SUMMARY_TITLE="Clean-up successful"
    PACKAGE_CLEANUP_TITLE="Clean package"
    HISTORY_TITLE="History"
    RESTORE_QUESTION_TITLE="Restore\\?"
    RESTORE_SUMMARY_TITLE="Restore successful"
    UNSAVED_CHANGES_TITLE="Unsaved changes"
    YES_KEY=alt+y
    HISTORY_BUTTON="1181 101"
else
    ADD_SYSTEM_TITLE="System hinzufügen"
    CLEANUP_DIALOG_TITLE="Bereinigung konfigurieren"
    SUMMARY_TITLE="Bereinigung erfolgreich"
    PACKAGE_CLEANUP_TITLE="Package bereinigen"
    HISTORY_TITLE="Verlauf"
    RESTORE_QUESTION_TITLE="Wiederherstellen\\?"
    RESTORE_SUMMARY_TITLE="Wiederherstellung erfolgreich"
    UNSAVED_CHANGES_TITLE="Ungespeicherte Änderungen"
    # Qt's own buttons speak German too: "&Ja".
    YES_KEY=alt+j
    HISTORY_BUTTON="1152 101"
fi

# Where things are, in window coordinates of the 1400x900 window (the sidebar's layout).
ADD_SYSTEM_BUTTON="234 136"
PACKAGE_SEARCH="159 235"
PACKAGE_FIRST_ROW="119 288"
PACKAGE_LIST_AREA="270x230+22+275"
ARTIFACT_SEARCH="159 601"
ARTIFACT_FIRST_ROW="119 654"
ARTIFACT_LIST_AREA="270x230+22+642"
# The analysis pane's "Jetzt bereinigen" button, and "Bereinigung starten" measured from the
# dialog's bottom-right corner.
CLEAN_BUTTON=${CLEAN_BUTTON:-"1255 284"}
START_CLEANUP_FROM_CORNER="100 44"
# The newest history entry's "Wiederherstellen", measured from the history dialog's top-right
# corner (the analysis header's "Verlauf" button is above, by language).
RESTORE_FROM_TOP_RIGHT="143 215"
# After a restore its own entry comes first; the clean-up's entry, and its button, lie lower.
SECOND_ENTRY_OFFSET=${SECOND_ENTRY_OFFSET:-89}
# The artifact list's "Alle Artefakte analysieren" and "Alle bereinigen" buttons.
ANALYZE_ALL_BUTTON=${ANALYZE_ALL_BUTTON:-"242 561"}
CLEAN_ALL_BUTTON=${CLEAN_ALL_BUTTON:-"282 561"}

FLOW_ID=Demo_Order_to_ERP
LISTED_VERSION=1.2.0
BACKUP_VERSION=1.2.0.backup
NEW_VERSION=1.2.1
RESTORED_VERSION=1.2.2
# The flow's leftovers with their listed types, as the demo tenant holds them.
UNUSED="EnrichOrder_old.groovy:groovy FormatDate.gsh:gsh Order_to_ORDERS05_v1.mmap:mmap
Order_v1.xsd:xsd old-endpoints.properties:properties"

log=$TARNWICK_DEMO_LOG
report="$(dirname "$program")/tarnwick-report"
step_number=0
window=""

fail() {
    echo "FAILED: $*" >&2
    [ -z "$window" ] || import -window root "$shots/failure.png" || true
    echo "--- tenant requests ---" >&2
    cat "$log" >&2 || true
    exit 1
}

# Runs the test until it succeeds, for at most $1 seconds.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

screenshot() {
    step_number=$((step_number + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$shots" "$step_number" "$1")
    import -window root "$file"
    echo "step $step_number: $1 ($file)"
}

click() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $1 click 1
}

type_text() {
    xdotool type --delay 15 "$1"
}

# Distinct colours in an area of the window: a list that shows rows has many, an empty one few.
area_colours() {
    import -window "$window" -crop "$1" +repage -format %k info:
}

area_shows_rows() {
    [ "$(area_colours "$1")" -gt 20 ]
}

area_differs_from() {
    local now
    now=$(mktemp --suffix=.png)
    import -window "$window" -crop "$1" +repage "$now"
    local differing
    differing=$(compare -metric AE "$2" "$now" null: 2>&1 || true)
    rm -f "$now"
    [ "${differing%% *}" != 0 ]
}

keep_area() {
    import -window "$window" -crop "$1" +repage "$2"
}

# Waits until the area looks the same twice in a row (typing has been drawn).
area_settles() {
    local first
    first=$(mktemp --suffix=.png)
    keep_area "$1" "$first"
    sleep 0.1
    ! area_differs_from "$1" "$first"
    local settled=$?
    rm -f "$first"
    return "$settled"
}

logged() {
    grep -qF -- "$1" "$log"
}

find_window() {
    window=$(xdotool search --onlyvisible --name '^Tarnwick$' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

# A visible top-level window with this title (a dialog or a message box).
find_dialog() {
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

dialog_closed() {
    ! find_dialog "$1"
}

# Clicks a list's search field, types the text and waits until the list has drawn the result.
search_list() {
    local field=$1 text=$2 area=$3 list_name=$4
    click "$field"
    type_text "$text"
    wait_until 10 area_settles "$area" || fail "the $list_name did not settle"
}

program_runs() {
    kill -0 "$program_pid" 2>/dev/null
}

# 1. Start: the window opens with the "Demo" system chosen and loads its listing.
"$program" >"$shots/tarnwick.log" 2>&1 &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null || true' EXIT
wait_until 30 find_window || fail "no Tarnwick window appeared"
wait_until 30 logged "GET /api/v1/IntegrationPackages 200" ||
    fail "the window did not read the package list"
wait_until 30 area_shows_rows "$PACKAGE_LIST_AREA" || fail "the package list stayed empty"
screenshot packages-listed

# The "+" beside the system opens the dialog for a new system; Escape closes it unchanged.
click "$ADD_SYSTEM_BUTTON"
wait_until 10 find_dialog "$ADD_SYSTEM_TITLE" || fail "the dialog for a new system did not open"
screenshot add-system-dialog
xdotool key Escape
wait_until 10 dialog_closed "$ADD_SYSTEM_TITLE" || fail "the dialog for a new system stayed open"

# 2. Choose the package "Auftragsabwicklung" by searching for it and clicking it.
search_list "$PACKAGE_SEARCH" "Auftrag" "$PACKAGE_LIST_AREA" "package list"
click "$PACKAGE_FIRST_ROW"
wait_until 10 area_shows_rows "$ARTIFACT_LIST_AREA" || fail "the package's flows were not listed"
screenshot package-chosen

# 3. Choose the flow "Auftrag an ERP senden" the same way.
search_list "$ARTIFACT_SEARCH" "ERP" "$ARTIFACT_LIST_AREA" "flow list"
before=$(mktemp --suffix=.png)
keep_area "$ARTIFACT_LIST_AREA" "$before"
click "$ARTIFACT_FIRST_ROW"
wait_until 10 area_differs_from "$ARTIFACT_LIST_AREA" "$before" || fail "the flow was not chosen"
rm -f "$before"
screenshot flow-chosen

if [ "$CLEANUP_STEPS" = 1 ]; then
    # 4. The analysis reads the flow's resources and archive and shows its leftovers.
    wait_until 30 logged "GET /api/v1/IntegrationDesigntimeArtifacts(Id='$FLOW_ID',Version='$LISTED_VERSION')/\$value 200" ||
        fail "the flow was not analysed"
    sleep 0.5
    screenshot analysis
    # The flow's resources as the tenant holds them before the clean-up, by name and type.
    "$report" --system Demo --flow "$FLOW_ID" --format json >"$shots/resources-before.json" ||
        fail "tarnwick-report could not read the flow"

    # 5. "Jetzt bereinigen" opens the version dialog; its suggestions are taken as they are.
    click "$CLEAN_BUTTON"
    wait_until 10 find_dialog "$CLEANUP_DIALOG_TITLE" || fail "the clean-up dialog did not open"
    screenshot cleanup-dialog
    dialog=$(xdotool search --onlyvisible --name "^$CLEANUP_DIALOG_TITLE\$" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    read -r from_right from_bottom <<<"$START_CLEANUP_FROM_CORNER"
    xdotool mousemove --window "$dialog" $((WIDTH - from_right)) $((HEIGHT - from_bottom)) click 1

    # 6. The summary box; dismissing it starts the re-analysis.
    wait_until 30 find_dialog "$SUMMARY_TITLE" || fail "no clean-up summary appeared"
    screenshot cleanup-summary
    xdotool key Return
    wait_until 10 dialog_closed "$SUMMARY_TITLE" || fail "the summary stayed open"

    # 7. The re-analysis reads the new version and finds nothing more to clean.
    wait_until 30 logged "GET /api/v1/IntegrationDesigntimeArtifacts(Id='$FLOW_ID',Version='$NEW_VERSION')/\$value 200" ||
        fail "the flow was not analysed again"
    sleep 0.5
    screenshot reanalysis-clean

    # What reached the tenant: the backup, one deletion per leftover with its listed type, the
    # new version; nothing else was deleted.
    logged "POST /api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='$FLOW_ID'&SaveAsVersion='$BACKUP_VERSION' 200" ||
        fail "no backup version was saved"
    for entry in $UNUSED; do
        logged "DELETE /api/v1/IntegrationDesigntimeArtifacts(Id='$FLOW_ID',Version='Active')/\$links/Resources(Name='${entry%%:*}',ResourceType='${entry##*:}') 200" ||
            fail "${entry%%:*} was not deleted as ${entry##*:}"
    done
    [ "$(grep -c '^DELETE ' "$log")" = "$(echo $UNUSED | wc -w)" ] || fail "more was deleted"
    logged "POST /api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='$FLOW_ID'&SaveAsVersion='$NEW_VERSION' 200" ||
        fail "no new version was saved"
    backup_line=$(grep -nF "SaveAsVersion='$BACKUP_VERSION'" "$log" | cut -d: -f1)
    first_delete=$(grep -n '^DELETE ' "$log" | head -n 1 | cut -d: -f1)
    new_line=$(grep -nF "SaveAsVersion='$NEW_VERSION'" "$log" | cut -d: -f1)
    [ "$backup_line" -lt "$first_delete" ] && [ "$first_delete" -lt "$new_line" ] ||
        fail "backup, deletions and new version came in another order"

    # 8. "Verlauf" lists the clean-up; its "Wiederherstellen" suggests the next version.
    click "$HISTORY_BUTTON"
    wait_until 10 find_dialog "$HISTORY_TITLE" || fail "the history did not open"
    sleep 0.3
    screenshot history
    history=$(xdotool search --onlyvisible --name "^$HISTORY_TITLE\$" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$history")"
    read -r from_right from_top <<<"$RESTORE_FROM_TOP_RIGHT"
    xdotool mousemove --window "$history" $((WIDTH - from_right)) "$from_top" click 1

    # 9. One question, "Nein" the default: answered with "Ja" (Qt's own button, in German).
    wait_until 10 find_dialog "$RESTORE_QUESTION_TITLE" || fail "the restore question did not appear"
    sleep 0.3
    screenshot restore-question
    question=$(xdotool search --onlyvisible --name "^$RESTORE_QUESTION_TITLE\$" | head -n 1)
    xdotool key --window "$question" "$YES_KEY"
    wait_until 30 find_dialog "$RESTORE_SUMMARY_TITLE" || fail "no restore summary appeared"
    sleep 0.3
    screenshot restore-summary
    xdotool key Return
    wait_until 10 dialog_closed "$RESTORE_SUMMARY_TITLE" || fail "the summary stayed open"

    # 10. What reached the tenant: the backup's archive read, uploaded as the flow's content,
    # then saved as the next version, in this order; the window analyses the restored flow.
    download_line=$(grep -nF "GET /api/v1/IntegrationDesigntimeArtifacts(Id='$FLOW_ID',Version='$BACKUP_VERSION')/\$value 200" "$log" | tail -n 1 | cut -d: -f1)
    upload_line=$(grep -nF "PUT /api/v1/IntegrationDesigntimeArtifacts(Id='$FLOW_ID',Version='active') 200" "$log" | cut -d: -f1)
    restored_line=$(grep -nF "SaveAsVersion='$RESTORED_VERSION' 200" "$log" | cut -d: -f1)
    [ -n "$download_line" ] || fail "the backup version's archive was not read"
    [ -n "$upload_line" ] || fail "the backup's archive was not uploaded"
    [ -n "$restored_line" ] || fail "no version was saved after the restore"
    [ "$download_line" -lt "$upload_line" ] && [ "$upload_line" -lt "$restored_line" ] ||
        fail "download, upload and new version came in another order"
    wait_until 30 logged "GET /api/v1/IntegrationDesigntimeArtifacts(Id='$FLOW_ID',Version='$RESTORED_VERSION')/\$value 200" ||
        fail "the restored flow was not analysed again"
    sleep 1.5
    screenshot restored-analysis

    # The flow's resources are those before the clean-up again (all but the run's time and the
    # flow's version are compared).
    "$report" --system Demo --flow "$FLOW_ID" --format json >"$shots/resources-after.json" ||
        fail "tarnwick-report could not read the restored flow"
    diff <(grep -v -e '"time"' -e '"version"' "$shots/resources-before.json") \
        <(grep -v -e '"time"' -e '"version"' "$shots/resources-after.json") >&2 ||
        fail "the restored flow's resources differ from those before the clean-up"

    # 11. Someone edits the flow in the web designer and saves no version. A restore now would
    # overwrite that work: the window reads the flow first and refuses, and nothing is written.
    kill -USR1 "$TARNWICK_DEMO_PID"
    sleep 1
    requests_before=$(wc -l <"$log")
    click "$HISTORY_BUTTON"
    wait_until 10 find_dialog "$HISTORY_TITLE" || fail "the history did not open again"
    sleep 0.3
    screenshot history-after-restore
    history=$(xdotool search --onlyvisible --name "^$HISTORY_TITLE\$" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$history")"
    read -r from_right from_top <<<"$RESTORE_FROM_TOP_RIGHT"
    xdotool mousemove --window "$history" $((WIDTH - from_right)) $((from_top + SECOND_ENTRY_OFFSET)) click 1
    wait_until 10 find_dialog "$UNSAVED_CHANGES_TITLE" ||
        fail "a restore over unsaved changes was not refused"
    sleep 0.3
    screenshot restore-over-draft-refused
    xdotool key Return
    wait_until 10 dialog_closed "$UNSAVED_CHANGES_TITLE" || fail "the refusal stayed open"
    if find_dialog "$HISTORY_TITLE"; then
        xdotool key Escape
        wait_until 10 dialog_closed "$HISTORY_TITLE" || fail "the history stayed open"
    fi
    if tail -n "+$((requests_before + 1))" "$log" | grep -qE '^(PUT|POST|DELETE) '; then
        fail "the tenant was changed over unsaved work"
    fi

    # 12. The master-data package: both of its flows are analysed at once, then cleaned in one go.
    click "$PACKAGE_SEARCH"
    xdotool key ctrl+a BackSpace
    search_list "$PACKAGE_SEARCH" "Stammdaten" "$PACKAGE_LIST_AREA" "package list"
    click "$ARTIFACT_SEARCH"
    xdotool key ctrl+a BackSpace
    click "$PACKAGE_FIRST_ROW"
    wait_until 10 logged "GET /api/v1/IntegrationPackages('DemoMasterDataReplication')/IntegrationDesigntimeArtifacts 200" ||
        fail "the master-data package's flows were not listed"
    wait_until 10 area_shows_rows "$ARTIFACT_LIST_AREA" || fail "the package's flows were not shown"
    click "$ANALYZE_ALL_BUTTON"
    for flow in Demo_BusinessPartner_Replication:2.0.0 Demo_Material_Send:1.0.0; do
        wait_until 30 logged "GET /api/v1/IntegrationDesigntimeArtifacts(Id='${flow%%:*}',Version='${flow##*:}')/\$value 200" ||
            fail "${flow%%:*} was not analysed"
    done
    sleep 0.5
    click "$CLEAN_ALL_BUTTON"
    wait_until 10 find_dialog "$PACKAGE_CLEANUP_TITLE" || fail "the package clean-up dialog did not open"
    sleep 0.3
    screenshot package-cleanup-dialog
    dialog=$(xdotool search --onlyvisible --name "^$PACKAGE_CLEANUP_TITLE\$" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    read -r from_right from_bottom <<<"$START_CLEANUP_FROM_CORNER"
    xdotool mousemove --window "$dialog" $((WIDTH - from_right)) $((HEIGHT - from_bottom)) click 1
    wait_until 60 find_dialog "$SUMMARY_TITLE" || fail "no summary of the package clean-up appeared"
    sleep 0.3
    screenshot package-cleanup-summary
    xdotool key Return
    wait_until 10 dialog_closed "$SUMMARY_TITLE" || fail "the summary stayed open"

    # Each flow as one clean-up, in the list's order, the second begun after the first was
    # analysed again: backup, its leftovers deleted, new version, re-analysis.
    previous=0
    for flow in Demo_BusinessPartner_Replication:2.0.0:2.0.1 Demo_Material_Send:1.0.0:1.0.1; do
        IFS=: read -r id listed next <<<"$flow"
        for line in "SaveAsVersion?Id='$id'&SaveAsVersion='$listed.backup' 200" \
            "DELETE /api/v1/IntegrationDesigntimeArtifacts(Id='$id',Version='Active')/\$links/Resources(" \
            "SaveAsVersion?Id='$id'&SaveAsVersion='$next' 200" \
            "GET /api/v1/IntegrationDesigntimeArtifacts(Id='$id',Version='$next')/\$value 200"; do
            at=$(grep -nF -- "$line" "$log" | tail -n 1 | cut -d: -f1)
            [ -n "$at" ] || fail "$id: missing $line"
            [ "$at" -gt "$previous" ] || fail "$id: $line came out of turn"
            previous=$at
        done
    done
    sleep 0.5
    screenshot package-cleaned
fi

program_runs || fail "the program ended by itself"
echo "end-to-end test passed"
