// An image component with a retained picture and a drawing canvas, as the
// high score list draws into it. Drawing goes through the small interface
// TZeichenflaeche, so that the list's drawing can also be recorded.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <map>

// A drawing canvas: brush, pen and font are set first, then rectangles and
// texts are drawn with them.
class TZeichenflaeche {
public:
    virtual ~TZeichenflaeche() = default;
    virtual int Breite() const = 0;
    virtual int Hoehe() const = 0;
    // A solid brush: fills rectangles and the background of texts.
    virtual void SetzenPinsel(const QColor& farbe) = 0;
    // A solid pen: the outline of rectangles.
    virtual void SetzenStift(const QColor& farbe, int breite) = 0;
    // Font by name and size in points; colour and style stay as they are.
    virtual void SetzenSchrift(const QString& name, int punkte) = 0;
    // Fills the pixels x1..x2-1, y1..y2-1 and draws their outline.
    virtual void Rechteck(int x1, int y1, int x2, int y2) = 0;
    // A text with the top left corner of its cell at x, y, on the brush.
    virtual void SchreibenText(int x, int y, const QString& text) = 0;
};

// The image component: shows its picture, which keeps its size and content
// until it is drawn anew.
class TListenbild : public QWidget {
    Q_OBJECT
public:
    explicit TListenbild(QWidget* parent = nullptr);
    const QImage& Bild() const { return bild; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TBildLeinwand;
    QImage bild;
};

// The canvas of a TListenbild; the picture is shown anew when it ends.
// Texts are drawn in the window-text colour, as a fresh canvas does. What
// the picture says, a line of it per text line ("1, Anna, 01.02.03, 321"),
// becomes its accessible description, for a screen reader.
class TBildLeinwand : public TZeichenflaeche {
public:
    explicit TBildLeinwand(TListenbild& ziel);
    ~TBildLeinwand() override;
    TBildLeinwand(const TBildLeinwand&) = delete;
    TBildLeinwand& operator=(const TBildLeinwand&) = delete;

    int Breite() const override;
    int Hoehe() const override;
    void SetzenPinsel(const QColor& farbe) override;
    void SetzenStift(const QColor& farbe, int breite) override;
    void SetzenSchrift(const QString& name, int punkte) override;
    void Rechteck(int x1, int y1, int x2, int y2) override;
    void SchreibenText(int x, int y, const QString& text) override;

private:
    TListenbild& bild;
    QPainter maler;
    QColor pinsel = Qt::white;
    QColor stift = Qt::black;
    int stiftbreite = 1;
    QColor schriftfarbe;
    QFont schrift;
    std::map<int, std::map<int, QString>> zeilen; // the texts by their top and left
};
