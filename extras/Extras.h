// The extras mode (`knobix --extras`): a third menu "&Extras" in the main
// window and what hangs on it. Nothing of it exists in the default start:
// the program calls StartenExtras only when the switch is given, so the
// default path never reads or writes the extras' settings or table.
#pragma once

class QMenu;
class TKnobix;

// Sets up the extras around the main window: its menu "&Extras" and the
// entries of the extras. Called once, after the windows are created and
// before the main window is shown.
void StartenExtras(TKnobix& hauptfenster);

// The menu "&Extras" of the main window, nullptr outside the extras mode.
// Every window of the extras adds its entries here.
QMenu* ExtrasMenue();
