// What an assistive technology reads of a one-line text field (the players'
// names): its text by characters, words, sentences and lines, its cursor
// and selection, and the edits it may make. Every question is answered in
// a bounded number of steps, also at the end of the text, where a screen
// reader asks for the word before the cursor.
#pragma once

class QAccessibleInterface;
class QLineEdit;

QAccessibleInterface* NeuerFeldzugang(QLineEdit* feld);
