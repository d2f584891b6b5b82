// A score image of the main window: a drawing surface that keeps its picture
// until it is drawn again, and reports a press of any mouse button. The
// picture is kept as what was drawn into it (background and texts), and
// painted from that at the screen's resolution, so it is sharp at any scale.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

class TPunktbild : public QWidget {
    Q_OBJECT
public:
    TPunktbild(int zeilen, QWidget* parent = nullptr);
    int Zeilen() const { return zeilen_; }

    // Fills the whole picture with the background colour and sets the
    // drawing font (Arial, 10 points).
    void Leeren(const QColor& hintergrund);
    // Draws `text` into row `index`: centred, its top at
    // height / rows * index + 4 (rounded half to even).
    void Schreiben(int index, const QString& text, const QColor& farbe);

    // The text top and the left edge of a text in row `index`.
    int TextOben(int index) const;
    int TextLinks(const QString& text) const;
    // Row index of a press at line y: y * rows / (height - 1), the bottom
    // line counting as the last row.
    static int ZeileBeiY(int y, int zeilen, int hoehe);

    // The picture at device resolution.
    QImage Bild() const;

signals:
    void Gedrueckt(int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Eintrag {
        int index;
        QString text;
        QColor farbe;
    };
    void Malen(QPainter& p) const;

    int zeilen_;
    QFont schrift_;
    QColor hintergrund_ = Qt::white;
    std::vector<Eintrag> eintraege_;
};
