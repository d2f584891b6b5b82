#!/usr/bin/python3
"""Plays a whole game of two players in the running knobix3 through the
accessibility bus alone, as a screen reader's user would: the dice found by
their names and read from them, marked and thrown by their actions, the rows
chosen through the actions of the score pad's cells, every booked value read
back from the pad and checked, with the totals, against the game's own
scoring of the dice that were read. What the game tells after a throw or a
booking is heard as its notifications.

atspi_spiel.py WERTUNG   (WERTUNG: the scoring program, tests/e2e/wertung.cpp)
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

AUGEN = {"Eins": 1, "Zwei": 2, "Drei": 3, "Vier": 4, "Fünf": 5, "Sechs": 6}
OBEN = range(1, 7)            # the rows of the faces
BUCHBAR = [s for s in range(1, 24) if s not in (7, 8, 23)]
ZWISCHENSTAND, GESAMT = 8, 23
NAMEN = ["Anna", "Bert"]

gehoert = []  # the objects shown (the notifications among them), as their events came
zellen_neu = []  # the objects that told a new name


def fehler(text):
    print("atspi: " + text, file=sys.stderr)
    sys.exit(1)


def pumpen():
    kontext = GLib.MainContext.default()
    while kontext.pending():
        kontext.iteration(False)


def warten(bedingung, was, sekunden=20.0):
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        pumpen()
        try:
            wert = bedingung()
        except Exception:  # an object that went away while it was read
            wert = None
        if wert:
            return wert
        time.sleep(0.05)
    fehler("gewartet auf " + was)


def gehoert_neu(ereignis):
    # no call to the program here (see zelle_neu): read in gehoert_jetzt
    if ereignis.detail1:
        gehoert.append(ereignis.source)


def gehoert_jetzt():
    """What the notifications shown since the list was emptied tell now
    (the game's notification keeps its news until the next one)."""
    return [o.name for o in gehoert if o.getRole() == pyatspi.ROLE_NOTIFICATION]


def zelle_neu(ereignis):
    # no call to the program here (asking the source for its name or role
    # may time out under load and lose the event): only counted
    zellen_neu.append(ereignis.source)


def finden(wurzel, passt):
    if wurzel is None:
        return None
    if passt(wurzel):
        return wurzel
    for kind in wurzel:
        treffer = finden(kind, passt)
        if treffer is not None:
            return treffer
    return None


def programm():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "Knobix":
            return a
    return None


def fenster(app, name):
    for f in app:
        if f is not None and f.name == name and f.getState().contains(pyatspi.STATE_SHOWING):
            return f
    return None


def aktion(obj, name="Press"):
    a = obj.queryAction()
    for i in range(a.nActions):
        if a.getName(i) == name:
            a.doAction(i)
            return
    fehler("%s '%s' hat keine Aktion %s" % (obj.getRoleName(), obj.name, name))


def hat(obj, zustand):
    return obj.getState().contains(zustand)


def knopf(wurzel, muster):
    return finden(wurzel, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                  and re.match(muster, o.name or ""))


def wuerfel(haupt):
    """The six dice: their objects and faces, read from their names."""
    knoepfe, augen = [], []
    for i in range(1, 7):
        k = knopf(haupt, "^Würfel %d: " % i)
        if k is None:
            fehler("Würfel %d ohne Augen im Namen" % i)
        wert = k.name.split(": ", 1)[1]
        if wert not in AUGEN:
            fehler("Würfel %d: '%s'" % (i, k.name))
        knoepfe.append(k)
        augen.append(AUGEN[wert])
    return knoepfe, augen


def zelle(tabelle, slot, spieler):
    return tabelle.queryTable().getAccessibleAt(slot - 1, spieler - 1)


def am_zug(tabelle):
    """The player whose free cells offer the action that chooses the row."""
    for spieler in (1, 2):
        for slot in BUCHBAR:
            z = zelle(tabelle, slot, spieler)
            if hat(z, pyatspi.STATE_SELECTABLE):
                return spieler
    return 0


def gehoerter_wurf(nummer):
    """The faces of throw `nummer` as last heard, or None."""
    for g in reversed(gehoert_jetzt()):
        treffer = re.search(r"Wurf %d: ([1-6](, [1-6]){5})" % nummer, g)
        if treffer:
            return [int(a) for a in treffer.group(1).split(", ")]
    return None


def gelesener_wurf(haupt, nummer):
    """The dice once they show the faces heard for throw `nummer`."""
    gehoert_augen = warten(lambda: gehoerter_wurf(nummer), "die Ansage von Wurf %d" % nummer)
    return warten(lambda: (lambda k, a: (k, a) if a == gehoert_augen else None)(*wuerfel(haupt)),
                  "Würfel mit den Augen der Ansage %s" % gehoert_augen)


def zug(haupt, tabelle, spieler, runde, buchungen):
    knoepfe, augen = gelesener_wurf(haupt, 1)
    if runde % 2 == 0:  # keep all but the first die, throw it again
        aktion(knoepfe[0])
        warten(lambda: hat(knoepfe[0], pyatspi.STATE_CHECKED), "Würfel 1 markiert")
        if knoepfe[0].description != "wird neu geworfen":
            fehler("Würfel 1 markiert: '%s'" % knoepfe[0].description)
        del gehoert[:]
        aktion(knopf(haupt, "^Neuer Wurf$"))
        knoepfe, augen = gelesener_wurf(haupt, 2)
    frei = [s for s in BUCHBAR if hat(zelle(tabelle, s, spieler), pyatspi.STATE_SELECTABLE)]
    slot = frei[(runde * 7) % len(frei)]
    z = zelle(tabelle, slot, spieler)
    del gehoert[:]
    aktion(z)
    warten(lambda: hat(z, pyatspi.STATE_SELECTED), "Zeile %d gewählt" % slot)
    # the value is read from the cell itself, not waited for as an event
    wert = int(warten(lambda: z.name if re.match(r"^\d+$", z.name or "") else None,
                      "den Wert der Zelle %d" % slot))
    aktion(knopf(haupt, "^(Nächster|Fertig)"))
    warten(lambda: hat(z, pyatspi.STATE_CHECKED), "Zeile %d gebucht" % slot)
    zeile = tabelle.queryTable().getRowDescription(slot - 1)
    satz = "Spieler %d bucht %s: %d Punkt" % (spieler, zeile, wert)
    warten(lambda: any(satz in g for g in gehoert_jetzt()), "die Ansage '%s'" % satz)
    buchungen.append((spieler, slot, augen, wert))


def textende(feld):
    """What a screen reader asks of a name field on End and Ctrl+Left: the
    word, sentence and line at the end of its text, and the word before;
    each answered (a call that is not answered raises)."""
    feld.queryEditableText().setTextContents("Anna Maria")
    text = feld.queryText()
    warten(lambda: text.characterCount == 10, "den Text 'Anna Maria' im Namensfeld")
    faelle = [(text.getTextAtOffset, 10, pyatspi.TEXT_BOUNDARY_WORD_START, ("Maria", 5, 10)),
              (text.getTextAtOffset, 10, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
               ("Anna Maria", 0, 10)),
              (text.getTextAtOffset, 10, pyatspi.TEXT_BOUNDARY_LINE_START, ("Anna Maria", 0, 10)),
              (text.getTextBeforeOffset, 4, pyatspi.TEXT_BOUNDARY_WORD_START, ("Anna", 0, 4)),
              (text.getTextAfterOffset, 4, pyatspi.TEXT_BOUNDARY_WORD_START, ("Maria", 5, 10))]
    for frage, stelle, grenze, soll in faelle:
        ist = tuple(frage(stelle, grenze))
        if ist != soll:
            fehler("%s(%d, %s) im Namensfeld: %s, erwartet %s" %
                   (frage.__name__, stelle, grenze, ist, soll))


def sammeln(wurzel, texte):
    """The texts of the labels below `wurzel`, in order."""
    for kind in wurzel:
        if kind is None:
            continue
        if kind.getRole() == pyatspi.ROLE_LABEL and kind.name:
            texte.append(kind.name)
        sammeln(kind, texte)


def baum(wurzel):
    """Walks the whole tree below `wurzel`, reading what a screen reader
    reads of each object; the number of objects."""
    if wurzel is None:
        return 0
    wurzel.name, wurzel.getRole(), wurzel.getState(), wurzel.description
    return 1 + sum(baum(kind) for kind in wurzel)


def spielende(app):
    """Answers what the end of the game asks with its buttons: OK."""
    for _ in range(10):
        pumpen()
        offen = [f for f in app if f is not None and f.getRole() in
                 (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
                 and hat(f, pyatspi.STATE_SHOWING)]
        if not offen:
            return
        for f in offen:
            texte = []
            sammeln(f, texte)
            print("atspi: Dialog '%s': %s" % (f.name, " / ".join(texte)))
            ok = knopf(f, "^(OK|&OK)$")
            if ok is None:
                fehler("Dialog '%s' ohne OK" % f.name)
            aktion(ok)
        time.sleep(1.0)
    fehler("die Dialoge am Spielende schließen nicht")


def pruefen(tabelle, buchungen, wertung):
    eingabe = "".join("%d %d %s\n" % (sp, sl, " ".join(map(str, a)))
                      for sp, sl, a, _ in buchungen)
    aus = subprocess.run([wertung], input=eingabe, capture_output=True, text=True, check=True)
    zeilen = aus.stdout.split("\n")
    for (sp, sl, a, gelesen), soll in zip(buchungen, zeilen):
        if gelesen != int(soll):
            fehler("Spieler %d Zeile %d mit %s: %d gelesen, %s nach den Regeln" %
                   (sp, sl, a, gelesen, soll))
        if zelle(tabelle, sl, sp).name != soll:
            fehler("Spieler %d Zeile %d zeigt jetzt '%s'" % (sp, sl, zelle(tabelle, sl, sp).name))
    for z in zeilen[len(buchungen):]:
        if not z:
            continue
        _, sp, _, zw, gs = z.split()
        sp = int(sp)
        gelesen = (zelle(tabelle, ZWISCHENSTAND, sp).name, zelle(tabelle, GESAMT, sp).name)
        if gelesen != (zw, gs):
            fehler("Spieler %d: Zwischenstand/Gesamt %s, nach den Regeln %s" % (sp, gelesen, (zw, gs)))
        print("atspi: Spieler %d (%s): Zwischenstand %s, Gesamt %s" % (sp, NAMEN[sp - 1], zw, gs))


def main():
    wertung = sys.argv[1]
    pyatspi.Registry.registerEventListener(gehoert_neu, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(zelle_neu, "object:property-change:accessible-name")
    app = warten(programm, "das Programm auf dem Bus")
    info = warten(lambda: fenster(app, "Info"), "die Info")
    aktion(warten(lambda: knopf(info, "^Schließen$"), "den Knopf der Info"))
    warten(lambda: fenster(app, "Info") is None, "das Schließen der Info")

    haupt = warten(lambda: fenster(app, "Knobix"), "das Hauptfenster")
    for n, name in enumerate(NAMEN, 1):
        feld = finden(haupt, lambda o: o.getRole() == pyatspi.ROLE_TEXT
                      and o.name == "Name Spieler %d" % n)
        textende(feld)
        feld.queryEditableText().setTextContents(name)
    menue = finden(haupt, lambda o: o.getRole() == pyatspi.ROLE_MENU_ITEM
                   and o.name == "Neues Spiel")
    del gehoert[:]
    aktion(menue)
    tabelle = finden(haupt, lambda o: o.getRole() == pyatspi.ROLE_TABLE and o.name == "Spielblock")
    t = tabelle.queryTable()
    if (t.nRows, t.nColumns) != (23, 4) or t.getColumnDescription(1) != "Bert":
        fehler("Spielblock %dx%d, Spalte 2 '%s'" % (t.nRows, t.nColumns, t.getColumnDescription(1)))

    beginn = time.monotonic()
    knoten = baum(haupt)
    print("atspi: Gang durch den Baum des Hauptfensters über den Bus: %d Objekte in %.0f ms" %
          (knoten, (time.monotonic() - beginn) * 1000))

    buchungen = []
    for runde in range(20):
        for spieler in (1, 2):
            warten(lambda: am_zug(tabelle) == spieler, "Spieler %d am Zug" % spieler)
            zug(haupt, tabelle, spieler, runde, buchungen)
    spielende(app)
    pruefen(tabelle, buchungen, wertung)
    print("atspi: %d Züge über den Bus gespielt, %d Ansagen gehört zuletzt: %s; %d neue Namen" %
          (len(buchungen), len(gehoert), gehoert_jetzt()[-1:] or "-", len(zellen_neu)))


main()
