#pragma once

#include <QDialog>
#include <QString>

class QKeyEvent;
class QShowEvent;
class QTextEdit;

// The help window "Knobix-Hilfe": shows "Liesmich.txt" from the current
// directory, RTF or plain Windows-1252 text, in an editable view. The file is
// read at every showing and never written.
class TKnobixHilfe : public QDialog {
    Q_OBJECT
public:
    explicit TKnobixHilfe(QWidget* parent = nullptr);

    // Each showing: the file replaces the view's content; without the file
    // one error line is added instead. The caret goes to the start and the
    // view counts as unmodified.
    void FormShow();

    // "Liesmich.txt" if it exists, else a file of the current directory whose
    // name differs from it in letter case only, else "Liesmich.txt".
    static QString PfadLiesmich();

    // Only a regular file of at most this size is read (16 MiB: the help
    // text of the game has 9 KB, and the view takes about a megabyte of text
    // at most). A larger file, a FIFO, a device or a directory counts as
    // missing; none of them is read, nor waited for when opened.
    static constexpr qint64 MaxDateigroesse = 16 * 1024 * 1024;

    QTextEdit* Editor;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    bool LadenDatei(const QString& pfad);
    void AnhaengenFehlerzeile();
};
