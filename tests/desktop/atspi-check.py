"""What a screen reader finds of a running program through AT-SPI: the tree's
roles and names, the value after a roll, the option buttons' actions, the
frame as a grouping, the list's lines as the rows shown, the buttons' key
bindings, the window's shortcuts, the count box tied to "Roll for N times"
and, in Rondelay Adv, the fairness window's focus chain.

    atspi-check.py rondelay|rondelay-adv

Run by atspi.sh's session (a private session bus with the AT-SPI bus) while
the program runs on $DISPLAY. Exits non-zero on the first fault."""

import re
import subprocess
import sys
import time

import pyatspi


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def note(message):
    print("-- " + message, flush=True)


def wait_for(what, condition, seconds=10):
    deadline = time.monotonic() + seconds
    while True:
        try:
            result = condition()
        except Exception:  # a node went away while it was read
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(0.1)


def application():
    def found():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Rondelay":
                return app
        return None
    return wait_for("the program on the AT-SPI bus", found, 20)


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)


def role(node):
    return node.getRoleName()


def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def window(app, caption):
    return wait_for("the window \"%s\"" % caption.strip(),
                    lambda: next((w for w in app if w is not None and w.name.strip() == caption.strip()
                                  and showing(w)), None))


def find(root, role_name, name=None, pattern=None):
    for node in nodes(root):
        if role(node) != role_name:
            continue
        if name is not None and node.name != name:
            continue
        if pattern is not None and not re.fullmatch(pattern, node.name):
            continue
        return node
    fail("no %s named %r under %s" % (role_name, name if name is not None else pattern, root.name))


def action(node, action_name):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action_name:
            return actions, i
    fail("%s %r has no action %s" % (role(node), node.name, action_name))


def do(node, action_name):
    actions, i = action(node, action_name)
    actions.doAction(i)


def key_binding(node):
    actions, i = action(node, "Press")
    return actions.getKeyBinding(i)


def checked(node):
    return states(node).contains(pyatspi.STATE_CHECKED)


def focused(app):
    """The control with the keyboard focus. A table's cells keep the state
    after the table has lost the focus, so the table stands for them."""
    for node in nodes(app):
        if role(node) not in ("table cell", "table column header", "table row header") \
                and states(node).contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def check_button(root, caption, binding):
    button = find(root, "push button", caption)
    if key_binding(button) != binding:
        fail("%r has the key binding %r, not %r" % (caption, key_binding(button), binding))
    return button


# The focus sink's role: one a screen reader leaves unsaid.
SINK = "unknown"


def check_shortcuts_told(form, sink_name, told):
    """The window tells its shortcuts as it opens; the focus sink, which has
    the keyboard then, does not tell them again."""
    if form.description != told:
        fail("the window is described %r, not %r" % (form.description, told))
    sink = find(form, SINK, sink_name)
    if sink.description:
        fail("the focus sink %r also tells %r" % (sink.name, sink.description))
    note("the window tells %r" % form.description)


def labelled(node, relation_type):
    """The nodes `node` has the relation `relation_type` to."""
    targets = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == relation_type:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def check_value_after_roll(form, roll):
    label = find(form, "label", "")  # Label1 is empty before a roll
    do(roll, "Press")
    wait_for("Label1 to read as the value", lambda: re.fullmatch(r" [1-6]", label.name))
    board = find(form, "image", pattern=r"front [1-6], top [1-6], right [1-6]")
    if not board.name.startswith("front " + label.name.strip()):
        fail("Label1 reads %r, the board %r" % (label.name, board.name))
    # The focus sink is named after the result; a screen reader hears it
    # as the focus arrives there, or else from the notification inside it.
    sink = find(form, SINK, "Rolled " + label.name.strip())
    note("after Roll, Label1 reads %r and the focus sink is named %r" % (label.name, sink.name))
    return label


def check_frame_is_a_grouping(form, inside):
    frames = [n for n in nodes(form) if role(n) == "frame" and n is not form]
    if frames:
        fail("a control poses as a window: %s" % [f.name for f in frames])
    panel = find(form, "panel")
    names = [c.name for c in panel]
    for name in inside:
        if name not in names:
            fail("the grouping holds %s, not %r" % (names, name))
    note("Frame1 is a grouping of %s" % names)


def rondelay(app):
    form = window(app, "     Pipcaster by Orvandel")
    check_shortcuts_told(form, "Nothing rolled yet", "Shortcuts: Ctrl+R Roll, Ctrl+Q Exit")
    check_frame_is_a_grouping(form, ["Roll ", "Value :"])
    roll = check_button(form, "Roll ", "Ctrl+R")
    check_button(form, "Exit", "Ctrl+Q")
    check_value_after_roll(form, roll)


def text_rows(text):
    """The rows of a text through its LINE_START boundaries."""
    rows = []
    offset = 0
    while offset < text.characterCount:
        row, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        if start != offset or end <= start:
            fail("the line at %d runs from %d to %d" % (offset, start, end))
        rows.append(row)
        offset = end
    return rows


def rondelay_adv(app):
    form = window(app, "     Pipcaster by Orvandel")
    keys = "Shortcuts: Ctrl+R Roll, Ctrl+L Clear List, Ctrl+Q Exit"
    check_shortcuts_told(form, "Nothing rolled yet", keys)
    once = find(form, "radio button", "Roll Once")
    times = find(form, "radio button", "Roll for N times")
    check_frame_is_a_grouping(form, ["Roll ", "Value :", "Roll Once"])
    roll = check_button(form, "Roll ", "Ctrl+R")
    check_button(form, "Clear List", "Ctrl+L")
    check_button(form, "Exit", "Ctrl+Q")
    find(form, "text", "Output values")
    count = find(form, "text", "Number of rolls")
    if count not in labelled(times, pyatspi.RELATION_LABEL_FOR):
        fail("%r labels %r, not the count box" % (times.name, [n.name for n in labelled(times, pyatspi.RELATION_LABEL_FOR)]))
    note("%r, described %r, labels the count box" % (times.name, times.description))

    # Every action selects its option as a click does, and only it.
    for action_name in ("Toggle", "Press"):
        do(times, action_name)
        wait_for("%s to select Roll for times" % action_name, lambda: checked(times) and not checked(once))
        do(times, action_name)
        time.sleep(0.3)
        if not (checked(times) and not checked(once)):
            fail("%s on the selected option changed the selection" % action_name)
        do(once, action_name)
        wait_for("%s to select Roll Once" % action_name, lambda: checked(once) and not checked(times))
    note("Toggle and Press select an option and clear the other")

    check_value_after_roll(form, roll)

    # 201 rolls make a list of 402 characters over several rows.
    do(find(form, "push button", "Clear List"), "Press")
    do(times, "Toggle")
    count.queryEditableText().setTextContents("201")
    do(roll, "Press")
    listing = find(form, "text", "Output values").queryText()
    wait_for("the list of 201 values", lambda: listing.characterCount == 402)
    rows = text_rows(listing)
    if len(rows) < 2:
        fail("the list of 402 characters is one line: %r" % rows)
    if "".join(rows) != listing.getText(0, -1):
        fail("the rows do not make up the list")
    note("the list's 402 characters are %d lines, the first %r" % (len(rows), rows[0]))

    # The simulation window, a batch of 600, and its fairness window.
    do(find(form, "push button", "Simulation"), "Press")
    simulation = window(app, "     Pipcasting by Orvandel")
    if simulation.description != keys:
        fail("the simulation window is described %r, not %r" % (simulation.description, keys))
    find(simulation, SINK, "No batch rolled yet")
    simulation_count = find(simulation, "text", "Number of rolls")
    if [n.name for n in labelled(simulation_count, pyatspi.RELATION_LABELLED_BY)] != ["Roll for N times"]:
        fail("the count box is labelled by %r" % [n.name for n in labelled(simulation_count, pyatspi.RELATION_LABELLED_BY)])
    note("the simulation window's count box is labelled \"Roll for N times\"")
    check_button(simulation, "Roll ", "Ctrl+R")
    check_button(simulation, "Clear List", "Ctrl+L")
    check_button(simulation, "Exit", "Ctrl+Q")
    find(simulation, "text", "Number of rolls").queryEditableText().setTextContents("600")
    do(find(simulation, "push button", "Roll "), "Press")
    report = find(simulation, "text", "Report").queryText()
    wait_for("the report", lambda: report.characterCount > 0)
    sink = find(simulation, SINK, pattern=r"600 rolls: ones \d+, twos \d+, threes \d+, "
                                                   r"fours \d+, fives \d+, sixes \d+")
    note("the focus sink tells the batch: %r" % sink.name)
    report_rows = text_rows(report)
    if not any(re.fullmatch(r" 6 -  \d+", r.rstrip("\r\n")) for r in report_rows):
        fail("no line of the report is face 6's: %r" % report_rows)
    note("the report's lines are its rows: %r" % report_rows[-1])

    # The report's context menu, from the keyboard, opens the fairness
    # window: its last two entries are "Fairness…" and "Copy as CSV". (Qt
    # keeps its popup menus out of the tree, so the keys choose the entry.)
    report_box = find(simulation, "text", "Report")
    do(report_box, "SetFocus")
    wait_for("the focus on the report", lambda: focused(simulation) == report_box)
    key("Menu")
    time.sleep(0.5)
    key("Up", "Up")
    # Return released only once the menu has gone: Qt's bridge keeps a copy
    # of each key event until the screen reader answers, and one whose
    # receiver (the menu) was deleted meanwhile is never freed.
    subprocess.run(["xdotool", "keydown", "Return"], check=True)
    time.sleep(1.5)
    subprocess.run(["xdotool", "keyup", "Return"], check=True)
    fairness = window(app, "Fairness of the last batch")
    chart = wait_for("the focus on the chart", lambda: (lambda f: f if f is not None and f.name else None)(focused(fairness)))
    verdict = find(fairness, "label", pattern=r"Verdict: .*")
    if chart.description != verdict.name:
        fail("the focused %s %r is described %r, not by the verdict %r"
             % (role(chart), chart.name, chart.description, verdict.name))
    note("the fairness window opens on %r, described %r" % (chart.name, chart.description))
    chain = []
    for _ in range(10):
        key("Tab")
        previous = chain[-1] if chain else chart
        now = wait_for("the focus to move on Tab", lambda: (lambda f: f if f is not None and f != previous else None)(focused(fairness)), 5)
        if now == chart:
            break
        chain.append(now)
    else:
        fail("Tab never came back to the chart: %s" % [(role(n), n.name) for n in chain])
    roles = [role(n) for n in chain]
    if "table" not in roles or not any(n == verdict for n in chain):
        fail("Tab visits %s, not the table and the verdict" % [(role(n), n.name) for n in chain])
    note("Tab from the chart visits %s and comes back" % [(role(n), n.name[:30]) for n in chain])
    key("Escape")
    wait_for("Esc to close the fairness window", lambda: not showing(fairness))
    note("Esc closed the fairness window")


def main():
    kind = sys.argv[1]
    app = application()
    {"rondelay": rondelay, "rondelay-adv": rondelay_adv}[kind](app)
    print("PASS")


main()
