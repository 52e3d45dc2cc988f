# Sourced by the start scripts after program_process.sh: whether the window that came up works.

# first_add_shown WINDOW TRIES: presses Add once, then reads the box back the way a user copies
# it (clicked into, all selected, copied), up to TRIES times a second apart, until it shows that
# Add's line; $shown is what it showed last. False when it never did or the program ended.
first_add_shown() {
  xdotool mousemove --window "$1" 92 72 click 1 2>/dev/null
  for _ in $(seq "$2"); do
    kill -0 "$pid" 2>/dev/null || return 1
    xdotool mousemove --window "$1" 300 120 click 1 key --window "$1" ctrl+a ctrl+c 2>/dev/null
    # The shell drops the text's last line break.
    shown=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
    [ "$shown" = $'\nThere are 1 items' ] && return
    sleep 1
  done
  return 1
}

# box_drawn WINDOW TRIES: the box's empty lower corner is seen in the box's colour (fuchsia) in
# the window's picture, within TRIES tries a second apart: a window the toolkit could not give
# its drawing memory shows black. False when it never is or the program ended.
box_drawn() {
  for _ in $(seq "$2"); do
    kill -0 "$pid" 2>/dev/null || return 1
    import -window "$1" -crop 1x1+400+215 -depth 8 txt:- 2>/dev/null | grep -q '#FF00FF' && return
    sleep 1
  done
  return 1
}
