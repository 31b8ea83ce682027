#!/usr/bin/python3
"""What a screen reader hears of paramkey's windows, read through AT-SPI.

Started by accessibility_test.sh with paramkey running on the session's accessibility bus.
It walks the main window, the main parameters' list and the question before writing, and
presses the buttons and menu commands through their accessible actions, as a screen reader
user would. Exit 0 when everything holds, 1 with the findings otherwise.
"""
import sys
import time

import pyatspi

FINDINGS = []


def expect(ok, what):
    if not ok:
        FINDINGS.append(what)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def wait_for(find, what, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    FINDINGS.append("nicht gefunden: " + what)
    report()


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == "paramkey":
            return a
    return None


def shown(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def window(title, role):
    def find():
        a = app()
        if a is None:
            return None
        for i in range(a.childCount):
            w = a.getChildAtIndex(i)
            if w is not None and w.name == title and w.getRole() == role and shown(w):
                return w
        return None
    return wait_for(find, f"{title} ({role})")


def press(root, role, name):
    for node in walk(root):
        if node.getRole() == role and node.name == name:
            action = node.queryAction()
            for i in range(action.nActions):
                if action.getName(i) in ("press", "click", "Press", "toggle"):
                    action.doAction(i)
                    return
            action.doAction(0)
            return
    FINDINGS.append(f"kein {role} „{name}“")
    report()


def report():
    if FINDINGS:
        print("\n".join(FINDINGS))
        sys.exit(1)
    print("accessibility: alles gefunden")
    sys.exit(0)


main = window("Hauptmenü", pyatspi.ROLE_FRAME)  # a frame with its title, not a filler
press(main, pyatspi.ROLE_PUSH_BUTTON, "Hauptparameter eingeben / aendern")

values = window("Hauptparameter", pyatspi.ROLE_FRAME)
text_roles = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
boxes = {n.name: n for n in walk(values) if n.getRole() in text_roles and shown(n)}
expect("Masse in kg" in boxes, "kein Wert namens „Masse in kg“: " + ", ".join(boxes))
if "Masse in kg" in boxes:
    description = boxes["Masse in kg"].description
    for part in ("Name: MASSE", "Typ: REAL NUMBER", "bezeichnet", "Dezimalkomma", "Aus dem Modell"):
        expect(part in description, f"„Masse in kg“ ohne „{part}“: {description!r}")
expect("" not in boxes, "ein Wert ohne Namen")
# A YES NO row is an open drop-down: its text is named and described like a value box.
expect("Geprüft" in boxes, "kein Wert namens „Geprüft“: " + ", ".join(boxes))
if "Geprüft" in boxes:
    description = boxes["Geprüft"].description
    expect("Typ: YES NO" in description, f"„Geprüft“ ohne „Typ: YES NO“: {description!r}")
# The drop-down itself is named by its caption too, not by its value, described by the status
# line's text, labelled by its caption, and its value is read from its text.
combos = {n.name: n for n in walk(values) if n.getRole() == pyatspi.ROLE_COMBO_BOX and shown(n)}
expect(list(combos) == ["Geprüft"], "Auswahllisten: " + ", ".join(combos))
if "Geprüft" in combos:
    combo = combos["Geprüft"]
    expect("Typ: YES NO" in combo.description, f"Auswahlliste ohne „Typ: YES NO“: {combo.description!r}")
    labels = [
        relation.getTarget(i).name
        for relation in combo.getRelationSet()
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
        for i in range(relation.getNTargets())
    ]
    expect(labels == ["Geprüft"], f"Auswahlliste beschriftet von {labels}")
    texts = [n.queryText().getText(0, -1) for n in walk(combo) if n.getRole() in text_roles]
    expect(texts == ["ja"], f"Wert der Auswahlliste: {texts}")
checks = [n.name for n in walk(values) if n.getRole() == pyatspi.ROLE_CHECK_BOX and shown(n)]
expect(len(checks) == 5, f"{len(checks)} Kontrollkästchen statt 5")
expect(all(name.startswith("Bezeichnet: ") for name in checks), f"Kontrollkästchen: {checks}")
expect("Bezeichnet: Masse in kg" in checks, f"Kontrollkästchen: {checks}")
press(values, pyatspi.ROLE_MENU_ITEM, "Zurück (Esc)")

main = window("Hauptmenü", pyatspi.ROLE_FRAME)
press(main, pyatspi.ROLE_PUSH_BUTTON, "PARAMETER SETZEN")
question = window("paramkey", pyatspi.ROLE_DIALOG)
lists = [n for n in walk(question) if n.getRole() == pyatspi.ROLE_LIST]
expect(len(lists) == 1, f"{len(lists)} Listen in der Frage")
if lists:
    expect(lists[0].name == "Markierte Werte", f"die Liste heißt {lists[0].name!r}")
    entries = [n.name for n in walk(lists[0]) if n.getRole() == pyatspi.ROLE_LIST_ITEM]
    # Entry by entry: list, caption, value and reason in each.
    expect(entries == [
        "Hauptparameter · Masse in kg: „12,5“ · Dezimalkomma: Das CAD-System erwartet einen "
        "Punkt (12.5 statt 12,5).",
        "Hauptparameter · Geprüft: „ja“ · Erwartet wird YES oder NO.",
    ], f"Einträge: {entries}")
buttons = [n.name for n in walk(question) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
expect("Trotzdem schreiben" in buttons and "Zurück" in buttons, f"Knöpfe: {buttons}")
press(question, pyatspi.ROLE_PUSH_BUTTON, "Zurück")
window("Hauptmenü", pyatspi.ROLE_FRAME)
report()
