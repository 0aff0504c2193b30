# Every piece of artwork compiled into the editor, relative to resources/.
set(KERUMINA_ARTWORK
  buttons/abort.svg
  cells/blocked-marker.svg
  cells/blocked.svg
  cells/empty-marker.svg
  cells/empty.svg
  cells/repeat-marker.svg
  cells/repeat-start-marker.svg
  cursors/drag.svg
  cursors/palette.svg
  dialogs/about.svg
  dialogs/notice.svg
  dialogs/value-background.svg
  kerumina.svg
  palette/forward.svg
  palette/left-turn.svg
  palette/repeat-start.svg
  palette/repeat.svg
  palette/right-turn.svg
  palette/sensor-0.svg
  palette/sensor-1.svg
  palette/sensor-2.svg
  palette/sensor-3.svg
  palette/sensor-4.svg
  palette/sensor-5.svg
  palette/sensor-6.svg
  palette/sensor-7.svg
  palette/sensor-reference.svg
  palette/stop.svg
  palette/sub1-call.svg
  palette/sub2-call.svg
  palette/time-0.svg
  palette/time-1.svg
  palette/time-2.svg
  palette/time-3.svg
  palette/time-4.svg
  palette/time-5.svg
  palette/time-6.svg
  palette/time-7.svg
  palette/time-8.svg
  palette/touch.svg
  rows/condition.svg
  rows/main-action.svg
  rows/main-marker.svg
  rows/sub-action.svg
  rows/sub1-marker.svg
  rows/sub2-marker.svg
  transfer/target.svg
)
# The resource compiler resolves names against the directory that calls it;
# absolute paths keep the list usable from anywhere, and BASE keeps the
# resource names short (":/cells/empty.svg").
list(TRANSFORM KERUMINA_ARTWORK PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
